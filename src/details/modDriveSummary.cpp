/*
 * Gathers facts about a mounted file system on Linux and renders them as an HTML table for the
 * drive notice page. QueryDriveInfo takes the sizes from statvfs and finds the mount in
 * /proc/self/mountinfo to get its type and source device. It then matches that device against the
 * links under /dev/disk/by-label and /dev/disk/by-uuid to find the label and serial. Names read
 * from these system sources are unescaped before they are compared. BuildDriveSummaryHtml escapes
 * the outside texts and shows sizes in binary megabytes with the caller's decimal separator.
 */
#include "details/modDriveSummary.h"

#include <sys/statvfs.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "details/modTemplateText.h"
#include "shell/modHtmlText.h"

namespace zd {
namespace {

constexpr char kCellOpen[] = "<tr><td width=\"50%\"><b>";
constexpr char kCellBreak[] = "</b></td><td width=\"50%\">";
constexpr char kEmptyRow[] = "<tr><td width=\"50%\">&nbsp;</td><td width=\"50%\">&nbsp;</td></tr>";

std::string Row(const std::string& font, const std::string& label, const std::string& value) {
  // The label and the value each open the font tag and close it inside their own 50% cell.
  return kCellOpen + font + label + "</font>" + kCellBreak + font + value + "</font></td></tr>";
}

std::string Megabytes(uint64_t bytes, const std::string& separator) {
  // Bytes are divided by 1024 twice, so 1572864 bytes gives "1.5 Megabytes".
  return FormatOneDecimal(static_cast<double>(bytes) / 1024.0 / 1024.0, separator) + " Megabytes";
}

// Decodes the escapes of a system name: "\\xHH" in /dev/disk link names, "\\OOO" (octal) in the
// mount table. Anything that is not a complete escape stays as it is.
std::string DecodeEscapes(const std::string& name) {
  auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  auto isOctal = [](char c) { return c >= '0' && c <= '7'; };
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // The check i + 3 < size makes sure all four characters of the escape exist; "My\x20Disk"
    // becomes "My Disk", and mountinfo's "\040" becomes a space.
    if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' && isHex(name[i + 2]) &&
        isHex(name[i + 3])) {
      out += static_cast<char>(std::stoi(name.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else if (name[i] == '\\' && i + 3 < name.size() && isOctal(name[i + 1]) &&
               isOctal(name[i + 2]) && isOctal(name[i + 3])) {
      out += static_cast<char>(std::stoi(name.substr(i + 1, 3), nullptr, 8));
      i += 3;
    } else {
      out += name[i];
    }
  }
  return out;
}

// The link name in `folder` that leads to `device`, decoded; "" when none does.
std::string LinkNameFor(const std::string& folder, const std::filesystem::path& device) {
  std::error_code error;
  // An error opening the folder leaves the iterator at its end instead of throwing, so a missing
  // folder gives "".
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::error_code linkError;
    // Each link is resolved to its final target; a link that can't be resolved sets linkError and
    // is skipped.
    if (std::filesystem::canonical(entry.path(), linkError) == device && !linkError)
      return DecodeEscapes(entry.path().filename().string());
  }
  return "";
}

struct MountEntry {
  std::string source;
  std::string type;
};

// The entry of /proc/self/mountinfo for the mount point; the last one wins (it is on top).
MountEntry FindMount(const std::filesystem::path& mountPoint) {
  MountEntry found;
  std::ifstream table("/proc/self/mountinfo");
  std::string line;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string id, parent, devices, root, point;
    // The first five mountinfo fields are the id, parent id, major:minor, root and mount point;
    // optional fields follow up to " - ", after which come the type and the source.
    fields >> id >> parent >> devices >> root >> point;
    std::size_t separator = line.find(" - ");
    if (separator == std::string::npos) continue;
    // The mount point is decoded before comparing, so a point containing spaces still matches.
    if (std::filesystem::path(DecodeEscapes(point)) != mountPoint) continue;
    std::istringstream tail(line.substr(separator + 3));
    MountEntry entry;
    tail >> entry.type >> entry.source;
    entry.source = DecodeEscapes(entry.source);
    found = entry;
  }
  return found;
}

std::string UpperHex(uint64_t value) {
  char text[24];
  // %llX gives uppercase hex without leading zeros; a 64-bit value needs at most 16 digits, which
  // fits in 24 bytes.
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(value));
  return text;
}

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

std::string BuildDriveSummaryHtml(const DriveInfo& info, const std::string& fontTag,
                                  const std::string& separator) {
  if (!info.available) return kDriveNotAvailable;
  std::string html = "<table border=\"0\" cellpadding=\"5\" cellspacing=\"0\" width=\"100%\">\r\n";
  html += Row(fontTag, "Volume label:", HtmlEscape(info.label));
  html += kCellOpen + fontTag + "Serial:" + kCellBreak + fontTag + HtmlEscape(info.serial) +
          "</font></td></tr>";
  html += Row(fontTag, "File system:", HtmlEscape(info.fileSystem));
  html += kEmptyRow;
  html += Row(fontTag, "Free space:", Megabytes(info.freeBytes, separator));
  html += Row(fontTag, "Total space:", Megabytes(info.totalBytes, separator));
  // With a total of 0 the division is impossible, so the percentage row is left out; 25 GiB free
  // of 100 GiB gives "25.0 Percent".
  if (info.totalBytes != 0) {
    double percent =
        static_cast<double>(info.freeBytes) / static_cast<double>(info.totalBytes) * 100.0;
    html += Row(fontTag, "Percentage free:", FormatOneDecimal(percent, separator) + " Percent");
  }
  html += kEmptyRow;
  return html;
}

std::string DriveSummaryHeading(const std::string& driveName) { return "Drive " + driveName; }

DriveInfo QueryDriveInfo(const std::string& rootPath) {
  DriveInfo info;
  struct statvfs sizes {};
  // An empty path or a failed statvfs returns available = false with every other field left empty.
  if (rootPath.empty() || statvfs(rootPath.c_str(), &sizes) != 0) return info;
  info.available = true;
  // f_bavail counts only the blocks free to unprivileged users; both counts are in f_frsize units.
  info.freeBytes = static_cast<uint64_t>(sizes.f_bavail) * sizes.f_frsize;
  info.totalBytes = static_cast<uint64_t>(sizes.f_blocks) * sizes.f_frsize;

  std::error_code error;
  std::filesystem::path mountPoint = std::filesystem::canonical(rootPath, error);
  // When the path can't be canonicalised, it is looked up in the mount table as given.
  MountEntry mount = FindMount(error ? std::filesystem::path(rootPath) : mountPoint);
  info.fileSystem = mount.type;
  std::filesystem::path device;
  // Only a source that is a path, such as /dev/sda1, can match the /dev/disk links; sources like
  // tmpfs leave the label and serial lookups out.
  if (!mount.source.empty() && mount.source.front() == '/')
    device = std::filesystem::canonical(mount.source, error);
  if (!device.empty() && !error) {
    info.label = LinkNameFor("/dev/disk/by-label", device);
    info.serial = Upper(LinkNameFor("/dev/disk/by-uuid", device));
  }
  // Without a UUID link, the serial is the statvfs file-system id in uppercase hex.
  if (info.serial.empty()) info.serial = UpperHex(sizes.f_fsid);
  return info;
}

}  // namespace zd
