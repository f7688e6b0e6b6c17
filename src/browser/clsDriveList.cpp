/*
 * Builds the computer level's drive list from mount table text and the home folder. ParseMountInfo
 * turns mountinfo lines into entries, IsSystemMount drops pseudo and runtime mounts, and
 * DriveTypeOf classifies what remains, asking BlockDeviceRemovable about plain block devices. The
 * constructor puts the home folder first, typed by the mount that holds it, then one entry per
 * remaining mount point. DriveRows turns the entries whose type has a picture into list rows.
 */
#include "browser/clsDriveList.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include "browser/modBaseIcons.h"
#include "shell/modPathNames.h"

namespace zd {
namespace {

// File system types that hold no user files; a mount of any of these is left out.
constexpr std::array<std::string_view, 22> kPseudoFileSystems = {
    "proc",       "sysfs",     "cgroup",     "cgroup2",        "devpts",   "mqueue",
    "debugfs",    "tracefs",   "securityfs", "pstore",         "bpf",      "configfs",
    "fusectl",    "hugetlbfs", "autofs",     "binfmt_misc",    "devtmpfs", "efivarfs",
    "rpc_pipefs", "nsfs",      "selinuxfs",  "fuse.gvfsd-fuse"};

// Matched exactly; types beginning with "nfs" are caught separately in DriveTypeOf, so they need
// no entry here.
constexpr std::array<std::string_view, 14> kNetworkFileSystems = {
    "cifs", "smb3", "smbfs",     "sshfs", "fuse.sshfs",  "ncpfs",       "afs",
    "9p",   "ceph", "glusterfs", "davfs", "fuse.davfs2", "fuse.rclone", "fuse.s3fs"};

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The mount point lies in `folder` or is it.
bool Within(const std::string& path, std::string_view folder) {
  // The added "/" keeps "/homework" from counting as within "/home". With "/" as the folder only
  // "/" itself matches, so MountHolding treats the root apart.
  return path == folder || StartsWith(path, std::string(folder) + "/");
}

bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

// The mount table writes blanks, tabs, new lines and backslashes in names as "\ooo".
std::string Unescape(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && IsOctalDigit(field[i + 1]) &&
        IsOctalDigit(field[i + 2]) && IsOctalDigit(field[i + 3])) {
      // A backslash counts only when three octal digits follow it. Example: "\040" gives 0*64 +
      // 4*8 + 0 = 32, a blank, so "My\040Disk" becomes "My Disk".
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                               (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

std::string LastName(const std::string& mountPoint) {
  if (mountPoint == "/") return "/";
  return mountPoint.substr(mountPoint.find_last_of('/') + 1);
}

// The mount that holds `path`: the longest mount point it lies within.
const MountEntry* MountHolding(const std::vector<MountEntry>& mounts, const std::string& path) {
  // The root mount qualifies for any path. ">=" lets a later entry of equal length, the same point
  // mounted again, replace an earlier one. For "/home/ann" with "/" and "/home" mounted, "/home"
  // wins; the result is null when nothing holds the path.
  const MountEntry* best = nullptr;
  for (const MountEntry& mount : mounts)
    if ((mount.mountPoint == "/" || Within(path, mount.mountPoint)) &&
        (!best || mount.mountPoint.size() >= best->mountPoint.size()))
      best = &mount;
  return best;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::vector<MountEntry> ParseMountInfo(const std::string& text) {
  std::vector<MountEntry> mounts;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string word; words >> word;) fields.push_back(word);
    // id, parent, major:minor, root, mount point, options, optional fields..., "-", type, source
    auto dash = std::find(fields.begin(), fields.end(), "-");
    // The dash must come after the six fixed fields and be followed by at least the type and the
    // source; other lines are skipped.
    if (fields.size() < 6 || dash == fields.end() || dash - fields.begin() < 6 ||
        fields.end() - dash < 3)
      continue;
    MountEntry mount;
    mount.mountPoint = Unescape(fields[4]);
    // Mount points that are not absolute are skipped; trailing slashes are trimmed so "/mnt/x/"
    // and "/mnt/x" compare equal, while "/" stays.
    if (mount.mountPoint.empty() || mount.mountPoint[0] != '/') continue;
    while (mount.mountPoint.size() > 1 && mount.mountPoint.back() == '/')
      mount.mountPoint.pop_back();
    mount.fileSystem = Unescape(*(dash + 1));
    mount.source = Unescape(*(dash + 2));
    mounts.push_back(std::move(mount));
  }
  return mounts;
}

bool IsSystemMount(const MountEntry& mount) {
  if (std::find(kPseudoFileSystems.begin(), kPseudoFileSystems.end(), mount.fileSystem) !=
      kPseudoFileSystems.end())
    return true;
  // The system's own folders hold runtime state, never roms; removable media mount under
  // /run/media, which stays.
  for (std::string_view folder : {"/proc", "/sys", "/dev", "/boot/efi"})
    if (Within(mount.mountPoint, folder)) return true;
  return Within(mount.mountPoint, "/run") && !Within(mount.mountPoint, "/run/media");
}

int DriveTypeOf(const MountEntry& mount,
                const std::function<bool(const std::string&)>& removableDevice) {
  const std::string& type = mount.fileSystem;
  // The type is checked before the location, so a tmpfs under /media is a ram disk and a disc
  // under /run/media is a CD-ROM.
  if (type == "iso9660" || type == "udf") return kDriveCdRom;
  if (StartsWith(type, "nfs") || std::find(kNetworkFileSystems.begin(), kNetworkFileSystems.end(),
                                           type) != kNetworkFileSystems.end())
    return kDriveRemote;
  if (type == "tmpfs" || type == "ramfs") return kDriveRamDisk;
  if (Within(mount.mountPoint, "/media") || Within(mount.mountPoint, "/run/media"))
    return kDriveRemovable;
  // Only device-path sources go to the removable check, and a missing callback counts as not
  // removable.
  if (StartsWith(mount.source, "/dev/") && removableDevice && removableDevice(mount.source))
    return kDriveRemovable;
  return kDriveFixed;
}

// Picture indices per type; unknown and no-root types give 0, which DriveRows skips.
int DriveIcon(int type) {
  switch (type) {
    case kDriveRemovable:
      return 1;
    case kDriveFixed:
      return 5;
    case kDriveRemote:
      return 6;
    case kDriveCdRom:
      return 3;
    case kDriveRamDisk:
      return 7;
    default:
      return 0;
  }
}

bool BlockDeviceRemovable(const std::string& devicePath) {
  // "/dev/sdb1" gives "sdb1"; empty, "." and ".." names are refused before the sysfs path is
  // built.
  std::string name = devicePath.substr(devicePath.find_last_of('/') + 1);
  if (name.empty() || name == "." || name == "..") return false;
  const std::string block = "/sys/class/block/" + name;
  // A partition's flag lives with its disk, one folder up.
  for (const std::string& flag : {block + "/removable", block + "/../removable"}) {
    std::string text = ReadWhole(flag);
    if (!text.empty()) return text[0] == '1';
  }
  return false;
}

// Without HOME the home folder is empty, and the constructor then adds no home entry.
clsDriveList::clsDriveList()
    : clsDriveList(ReadWhole("/proc/self/mountinfo"),
                   std::getenv("HOME") ? std::getenv("HOME") : "", BlockDeviceRemovable) {}

clsDriveList::clsDriveList(const std::string& mountInfoText, const std::string& homeFolder,
                           const std::function<bool(const std::string&)>& removableDevice) {
  std::vector<MountEntry> mounts = ParseMountInfo(mountInfoText);
  std::string home = homeFolder;
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  // Only an absolute home folder gets an entry; its type comes from the mount holding it, or fixed
  // when none does.
  if (!home.empty() && home[0] == '/') {
    const MountEntry* holder = MountHolding(mounts, home);
    drives_.push_back({kHomeDriveName, AddBackslash(home),
                       holder ? DriveTypeOf(*holder, removableDevice) : kDriveFixed});
  }
  std::vector<std::string> seen;
  // A later mount on the same point hides the earlier one; list each point once, in table order.
  for (const MountEntry& mount : mounts) {
    if (IsSystemMount(mount)) continue;
    if (std::find(seen.begin(), seen.end(), mount.mountPoint) != seen.end()) continue;
    seen.push_back(mount.mountPoint);
    // Always found, since `mount` itself is in the table; the last entry for the point supplies
    // the source and type shown.
    const MountEntry& last =
        *std::find_if(mounts.rbegin(), mounts.rend(),
                      [&](const MountEntry& m) { return m.mountPoint == mount.mountPoint; });
    drives_.push_back({LastName(last.mountPoint), AddBackslash(last.mountPoint),
                       DriveTypeOf(last, removableDevice)});
  }
}

int clsDriveList::GetDriveTypeS(int index) const {
  return index >= 0 && index < NumDrives() ? drives_[static_cast<size_t>(index)].type
                                           : kDriveUnknown;
}

std::vector<RomListRow> clsDriveList::DriveRows() const {
  std::vector<RomListRow> rows;
  for (const DriveEntry& drive : drives_) {
    int icon = DriveIcon(drive.type);
    if (icon == 0) continue;
    RomListRow row;
    row.text = drive.name;
    row.fileName = drive.root;
    row.icon = icon;
    row.tag = kDriveTag;
    // The root serves as both file name and name; OpenItem opens a drive row by its name, and
    // SelectItemNamed finds it by name.
    row.name = drive.root;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace zd
