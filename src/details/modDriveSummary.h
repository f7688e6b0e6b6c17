#pragma once
// The drive summary shown in the details pane when a drive of the computer level is clicked.
#include <cstdint>
#include <string>

namespace zd {

inline constexpr char kDefaultFontTag[] = "<font size=\"2\" face=\"Tahoma\">";
inline constexpr char kDriveNotAvailable[] =
    "Not available at this time!<br>You might like to check if the drive's ready.";

// What the system tells about a mounted file system.
struct DriveInfo {
  bool available = false;  // false when the volume could not be asked
  std::string label;       // "" when it has none
  std::string serial;      // upper-case hexadecimal or the file system's UUID
  std::string fileSystem;  // "ext4", "vfat" ...
  uint64_t freeBytes = 0;
  uint64_t totalBytes = 0;
};

// The notice HTML of the drive summary: the not-available text, or the table of label, serial,
// file system, free and total space and the percentage free (left out for a total of 0).
// `fontTag` is the configured default font tag; outside texts are escaped.
std::string BuildDriveSummaryHtml(const DriveInfo& info, const std::string& fontTag,
                                  const std::string& decimalSeparator);
// "Drive " + the drive item's name ("Drive Home", "Drive games", "Drive /").
std::string DriveSummaryHeading(const std::string& driveName);

// Asks the system about the file system mounted at `rootPath`: the label from
// /dev/disk/by-label, the serial from the UUID (/dev/disk/by-uuid, else the statvfs id),
// the type from the mount table and the sizes from statvfs.
DriveInfo QueryDriveInfo(const std::string& rootPath);

}  // namespace zd
