#pragma once
// The drives of the computer level: the home folder first, then the real mount points of the
// mount table, each with its drive type and picture.
#include <functional>
#include <string>
#include <vector>

#include "browser/RomList.h"

namespace zd {

// Drive types.
inline constexpr int kDriveUnknown = 0;
inline constexpr int kDriveNoRoot = 1;
inline constexpr int kDriveRemovable = 2;
inline constexpr int kDriveFixed = 3;
inline constexpr int kDriveRemote = 4;
inline constexpr int kDriveCdRom = 5;
inline constexpr int kDriveRamDisk = 6;

inline constexpr char kHomeDriveName[] = "Home";

// One line of a mountinfo text.
struct MountEntry {
  std::string mountPoint;  // without trailing "/" except for the root
  std::string fileSystem;
  std::string source;  // "/dev/sdb1", "server:/export" ...
};

struct DriveEntry {
  std::string name;  // "Home", "/", or the mount point's last name
  std::string root;  // ends with "/"
  int type = kDriveUnknown;
  bool operator==(const DriveEntry&) const = default;
};

// The lines of /proc/self/mountinfo, with octal escapes ("\040") decoded. Damaged lines are
// skipped.
std::vector<MountEntry> ParseMountInfo(const std::string& text);
// A mount of a pseudo file system (proc, sysfs, cgroup ...) or of the system's own runtime
// folders, which the computer level leaves out.
bool IsSystemMount(const MountEntry& mount);
// The drive type of a mount. `removableDevice` says whether a block device (by its path) has
// its removable flag set.
int DriveTypeOf(const MountEntry& mount,
                const std::function<bool(const std::string&)>& removableDevice);
// The list picture of a drive type; 0 for types that get no item.
int DriveIcon(int type);
// True when /sys says the block device (or the disk a partition belongs to) is removable.
bool BlockDeviceRemovable(const std::string& devicePath);

class clsDriveList {
 public:
  // Reads /proc/self/mountinfo and the home folder ($HOME).
  clsDriveList();
  // From a given mount table and home folder.
  clsDriveList(const std::string& mountInfoText, const std::string& homeFolder,
               const std::function<bool(const std::string&)>& removableDevice);

  int NumDrives() const { return static_cast<int>(drives_.size()); }
  // The type of drive `index` (0 is the home folder); 0 for any other index.
  int GetDriveTypeS(int index) const;
  const std::vector<DriveEntry>& Drives() const { return drives_; }
  // The computer level's items: drives of known types, with their pictures and the drive tag.
  std::vector<RomListRow> DriveRows() const;

 private:
  std::vector<DriveEntry> drives_;
};

}  // namespace zd
