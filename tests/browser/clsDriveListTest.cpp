/*
 * Tests the drive list built from Linux mountinfo text. Each test passes a mount table, a home
 * folder and a predicate that says which devices are removable, then checks the entries or the
 * rows made from them. Entries take a type from the file system and device, with a Home entry
 * first. Mounts under /proc, /sys, /dev and /run/user are dropped, and damaged lines give no
 * entry. Octal escapes in mount points are unescaped, and a mount point listed twice appears once.
 * The last test reads the machine's real table through the default constructor.
 */
#include <gtest/gtest.h>

#include "browser/clsDriveList.h"
#include "browser/modBaseIcons.h"

namespace zd {
namespace {

// mountinfo lines: id, parent, device, root, mount point, options, optional fields, "-",
// type, source, super options.
std::string Line(const std::string& mountPoint, const std::string& type,
                 const std::string& source) {
  // Fields are split at spaces, so a mount point must already carry the \040 escape for a space.
  // The type and source follow the "-" separator.
  return "36 35 98:0 / " + mountPoint + " rw,noatime master:1 - " + type + " " + source + " rw\n";
}

// Only /dev/sdc devices count as removable here, so /data on /dev/sdc1 is removable through the
// predicate. The vfat and exfat mounts under /media and /run/media on other devices come out
// removable without it.
bool OnlySdcRemovable(const std::string& device) { return device.rfind("/dev/sdc", 0) == 0; }

TEST(DriveListTest, TypesFromTheMountTable) {
  struct Case {
    std::string mountPoint, type, source;
    int driveType;
  } cases[] = {
      {"/", "ext4", "/dev/sda1", kDriveFixed},
      {"/mnt/cd", "iso9660", "/dev/sr0", kDriveCdRom},
      {"/mnt/dvd", "udf", "/dev/sr1", kDriveCdRom},
      {"/srv/nfs", "nfs4", "server:/export", kDriveRemote},
      {"/srv/share", "cifs", "//server/share", kDriveRemote},
      {"/srv/ssh", "fuse.sshfs", "ann@host:", kDriveRemote},
      {"/scratch", "tmpfs", "tmpfs", kDriveRamDisk},
      {"/media/ann/STICK", "vfat", "/dev/sdb1", kDriveRemovable},
      {"/run/media/ann/CARD", "exfat", "/dev/mmcblk0p1", kDriveRemovable},
      {"/data", "ext4", "/dev/sdc1", kDriveRemovable},
      {"/games", "btrfs", "/dev/nvme0n1p2", kDriveFixed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mountPoint);
    // The home folder is empty, so no Home entry is made and the table's single mount is entry 0.
    clsDriveList drives(Line(c.mountPoint, c.type, c.source), "", OnlySdcRemovable);
    ASSERT_EQ(drives.NumDrives(), 1);
    EXPECT_EQ(drives.GetDriveTypeS(0), c.driveType);
  }
}

TEST(DriveListTest, HomeFirstThenRealMountPointsOnce) {
  const std::string table =
      Line("/", "ext4", "/dev/sda1") + Line("/proc", "proc", "proc") +
      Line("/sys", "sysfs", "sysfs") + Line("/sys/fs/cgroup", "cgroup2", "cgroup2") +
      Line("/dev/pts", "devpts", "devpts") + Line("/dev/mqueue", "mqueue", "mqueue") +
      Line("/dev/shm", "tmpfs", "tmpfs") + Line("/run/user/1000", "tmpfs", "tmpfs") +
      Line("/home", "ext4", "/dev/sda2") + Line("/mnt/my\\040games", "ext4", "/dev/sdb1") +
      Line("/mnt/back\\134slash\\04", "ext4", "/dev/sdb3") + Line("/mnt/cd", "ext4", "/dev/sdb2") +
      Line("/mnt/cd", "iso9660", "/dev/sr0") + "damaged line without fields\n" +
      "1 2 3:4 / /broken rw - ext4\n";
  // Roots gain a trailing slash. \040 becomes a space and \134 a backslash, while the incomplete
  // \04 stays as written. /mnt/cd, listed twice, appears once with the type of its later iso9660
  // line.
  clsDriveList drives(table, "/home/ann/", OnlySdcRemovable);
  EXPECT_EQ(drives.Drives(), (std::vector<DriveEntry>{
                                 {"Home", "/home/ann/", kDriveFixed},
                                 {"/", "/", kDriveFixed},
                                 {"home", "/home/", kDriveFixed},
                                 {"my games", "/mnt/my games/", kDriveFixed},
                                 {"back\\slash\\04", "/mnt/back\\slash\\04/", kDriveFixed},
                                 {"cd", "/mnt/cd/", kDriveCdRom},
                             }));
  // Indexes outside the list on either side give kDriveUnknown instead of failing.
  EXPECT_EQ(drives.GetDriveTypeS(-1), kDriveUnknown);
  EXPECT_EQ(drives.GetDriveTypeS(drives.NumDrives()), kDriveUnknown);
}

TEST(DriveListTest, HomeTakesTheTypeOfTheMountHoldingIt) {
  // Home is given without a trailing slash and gets one. It takes the remote type of /home, the
  // deeper mount holding it, rather than the fixed type of /.
  clsDriveList drives(Line("/", "ext4", "/dev/sda1") + Line("/home", "nfs", "srv:/home"),
                      "/home/ann", OnlySdcRemovable);
  ASSERT_GE(drives.NumDrives(), 1);
  EXPECT_EQ(drives.Drives()[0], (DriveEntry{"Home", "/home/ann/", kDriveRemote}));
}

TEST(DriveListTest, ItemsCarryNamePathPictureAndTheDriveTag) {
  clsDriveList drives(Line("/", "ext4", "/dev/sda1") + Line("/mnt/cd", "iso9660", "/dev/sr0") +
                          Line("/media/stick", "vfat", "/dev/sdb1") +
                          Line("/srv/nfs", "nfs", "s:/") + Line("/scratch", "tmpfs", "tmpfs"),
                      "/home/ann/", OnlySdcRemovable);
  std::vector<RomListRow> rows = drives.DriveRows();
  struct Expected {
    const char* text;
    const char* path;
    // Icons follow the drive type in these rows: 5 fixed, 3 CD, 1 removable, 6 remote, 7 RAM disk.
    int icon;
  } expected[] = {{"Home", "/home/ann/", 5}, {"/", "/", 5},
                  {"cd", "/mnt/cd/", 3},     {"stick", "/media/stick/", 1},
                  {"nfs", "/srv/nfs/", 6},   {"scratch", "/scratch/", 7}};
  ASSERT_EQ(rows.size(), std::size(expected));
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(rows[i].text, expected[i].text);
    EXPECT_EQ(rows[i].fileName, expected[i].path);
    // For a drive row, both fileName and name hold the root path.
    EXPECT_EQ(rows[i].name, expected[i].path);
    EXPECT_EQ(rows[i].icon, expected[i].icon);
    EXPECT_TRUE(rows[i].IsDrive());
    EXPECT_EQ(rows[i].sizeText, "");
  }
}

TEST(DriveListTest, TheRealMountTableHasTheHomeFolderAndTheRoot) {
  // This reads the real mount table and home folder, so only lasting facts are checked: Home is
  // first and some entry is the root.
  clsDriveList drives;
  ASSERT_GE(drives.NumDrives(), 1);
  EXPECT_EQ(drives.Drives()[0].name, "Home");
  bool root = false;
  for (const DriveEntry& drive : drives.Drives()) root = root || drive.root == "/";
  EXPECT_TRUE(root);
}

}  // namespace
}  // namespace zd
