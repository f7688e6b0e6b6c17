// The play history on real SQLite files: launches, moved roms, favourites, the lists, a
// locked store and the migration of an earlier version.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "HistoryTestSupport.h"
#include "history/HistorySchema.h"
#include "history/Sqlite.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using test::LaunchOf;
using test::TempDir;
using test::WriteRom;

// Opens a separate connection for each call and parses the first row's text. value() throws if the
// query returns no row.
std::int64_t CountRows(const std::string& store, const std::string& sql) {
  sqlite::Connection connection(store, 0);
  return std::stoll(connection.QueryText(sql).value());
}

// Recording the same launch record twice, once at its start and once at its end, updates a single
// launch. The play count stays 1 while seconds go from 0 to 754, and the exit status is filled in.
TEST(HistoryStore, StartAndEndOfALaunchAreOneLaunch) {
  TempDir dir;
  const std::string rom = WriteRom(dir, "mario.smc", 1);
  const std::string storePath = dir.File(kHistoryFileName);
  {
    HistoryStore store(storePath);
    // With no seconds played and no exit status yet, this record stands for a launch just started;
    // Recent reports its seconds as 0.
    LaunchRecord launch = LaunchOf(rom, 1000, std::nullopt);
    launch.exitStatus.reset();
    ASSERT_TRUE(store.RecordLaunch(launch));
    std::vector<PlayedRom> recent = store.Recent(10);
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].playCount, 1);
    EXPECT_EQ(recent[0].secondsPlayed, 0);
    launch.secondsPlayed = 754;
    launch.exitStatus = 3;
    ASSERT_TRUE(store.RecordLaunch(launch));
  }
  // Reopened from disk, so the values below come from the file and not from state kept by the
  // first store.
  HistoryStore store(storePath);
  const std::vector<PlayedRom> recent = store.Recent(10);
  ASSERT_EQ(recent.size(), 1u);
  EXPECT_EQ(recent[0].path, rom);
  EXPECT_EQ(recent[0].name, "Rom mario.smc");
  EXPECT_EQ(recent[0].playCount, 1);
  EXPECT_EQ(recent[0].secondsPlayed, 754);
  EXPECT_EQ(recent[0].lastPlayed, 1000);
  EXPECT_EQ(recent[0].identity, IdentifyRom(rom));
  EXPECT_EQ(CountRows(storePath, "SELECT exit_status FROM launches"), 3);
}

// Opening a new store sets SQLite's write-ahead log journal mode and writes the current schema
// version.
TEST(HistoryStore, KeepsItsLogAheadOfTheStore) {
  TempDir dir;
  const std::string storePath = dir.File(kHistoryFileName);
  HistoryStore store(storePath);
  sqlite::Connection connection(storePath, 0);
  EXPECT_EQ(connection.QueryText("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(connection.QueryText("SELECT version FROM schema_version"),
            std::to_string(kHistorySchemaVersion));
}

// A rom moved to another folder is recognised by its contents. FindFile at the new path returns
// the old history with the path updated, and a later launch there adds to the same play count and
// seconds (30 + 45 = 75).
TEST(HistoryStore, AMovedRomKeepsItsHistory) {
  TempDir dir;
  fs::create_directories(dir.File("old"));
  fs::create_directories(dir.File("new"));
  const std::string oldPath = WriteRom(dir, "old/zelda.smc", 2);
  const std::string other = WriteRom(dir, "old/other.smc", 3);
  HistoryStore store(dir.File(kHistoryFileName));
  ASSERT_TRUE(store.RecordLaunch(LaunchOf(oldPath, 100, 30)));
  ASSERT_TRUE(store.RecordLaunch(LaunchOf(other, 150, 5)));
  const std::string newPath = dir.File("new/Zelda (moved).smc");
  fs::rename(oldPath, newPath);

  // Seen at its new place before it is launched there: found by its data, path taken.
  const std::optional<PlayedRom> seen = store.FindFile(newPath);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->playCount, 1);
  EXPECT_EQ(seen->path, newPath);
  EXPECT_EQ(store.Find(IdentifyRom(newPath))->path, newPath);

  ASSERT_TRUE(store.RecordLaunch(LaunchOf(newPath, 200, 45)));
  const std::vector<PlayedRom> recent = store.Recent(10);
  ASSERT_EQ(recent.size(), 2u);
  EXPECT_EQ(recent[0].path, newPath);
  EXPECT_EQ(recent[0].playCount, 2);
  EXPECT_EQ(recent[0].secondsPlayed, 75);
  EXPECT_EQ(recent[1].path, other);
  // A file of a size no rom has is never hashed nor found; neither is a missing one.
  EXPECT_FALSE(store.FindFile(WriteRom(dir, "new/unknown.smc", 4, 100)));
  // oldPath no longer exists after the rename.
  EXPECT_FALSE(store.FindFile(oldPath));
}

// Recent orders by last start: c at 40, b at 30, a at 10. MostPlayed puts b with two plays first,
// then a with 600 seconds ahead of c with 1, though each has one play. Favourites includes d,
// which was never launched.
TEST(HistoryStore, ListsRecentMostPlayedAndFavourites) {
  TempDir dir;
  const std::string a = WriteRom(dir, "a.smc", 10);
  const std::string b = WriteRom(dir, "b.smc", 11);
  const std::string c = WriteRom(dir, "c.smc", 12);
  const std::string d = WriteRom(dir, "d.smc", 13);
  HistoryStore store(dir.File(kHistoryFileName));
  store.RecordLaunch(LaunchOf(a, 10, 600));
  store.RecordLaunch(LaunchOf(b, 20, 10));
  store.RecordLaunch(LaunchOf(b, 30, 10));
  store.RecordLaunch(LaunchOf(c, 40, 1));
  // Marking a rom that was never launched creates its entry under the given name.
  store.SetFavourite(IdentifyRom(d), d, "Never played", true);
  store.SetFavourite(IdentifyRom(a), a, "", true);

  struct Case {
    const char* list;
    std::vector<PlayedRom> roms;
    std::vector<std::string> paths;
  };
  const Case cases[] = {
      {"recent", store.Recent(10), {c, b, a}},
      {"recent, two", store.Recent(2), {c, b}},
      {"most played", store.MostPlayed(10), {b, a, c}},
      {"favourites", store.Favourites(), {d, a}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.list);
    std::vector<std::string> paths;
    for (const PlayedRom& rom : each.roms) paths.push_back(rom.path);
    EXPECT_EQ(paths, each.paths);
  }
  EXPECT_TRUE(store.Find(IdentifyRom(a))->favourite);
  EXPECT_EQ(store.Find(IdentifyRom(a))->name, "Rom a.smc") << "an empty name keeps the known one";
  store.SetFavourite(IdentifyRom(a), a, "", false);
  EXPECT_FALSE(store.Find(IdentifyRom(a))->favourite);
  // After a is unmarked, only d remains.
  EXPECT_EQ(store.Favourites().size(), 1u);
  // By folder: only the names directly in it.
  fs::create_directories(dir.File("sub"));
  const std::string deeper = WriteRom(dir, "sub/e.smc", 14);
  store.SetFavourite(IdentifyRom(deeper), deeper, "", true);
  // a is no longer a favourite and e lies in sub, so the store's folder yields only d.smc and sub
  // yields only e.smc.
  EXPECT_EQ(store.FavouritesIn(dir.Folder()), std::vector<std::string>{"d.smc"});
  EXPECT_EQ(store.FavouritesIn(dir.Folder() + "sub/"), std::vector<std::string>{"e.smc"});
}

// With a 50 ms wait and another connection holding the write lock, both writes fail but are kept
// as pending. Flush keeps failing until the lock is released, then writes both.
TEST(HistoryStore, ALockedStoreKeepsTheRecordAndWritesItLater) {
  TempDir dir;
  const std::string rom = WriteRom(dir, "locked.smc", 20);
  const std::string storePath = dir.File(kHistoryFileName);
  HistoryStore store(storePath, HistoryOptions{std::chrono::milliseconds(50)});
  {
    sqlite::Connection other(storePath, 0);
    other.Execute("BEGIN IMMEDIATE");
    EXPECT_FALSE(store.RecordLaunch(LaunchOf(rom, 5, 100)));
    EXPECT_FALSE(store.SetFavourite(IdentifyRom(rom), rom, "", true));
    EXPECT_EQ(store.PendingCount(), 2u);
    EXPECT_FALSE(store.Flush());
    other.Execute("COMMIT");
  }
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(store.PendingCount(), 0u);
  ASSERT_EQ(store.Favourites().size(), 1u);
  // The favourite shows the launch's 100 seconds, so both pending writes reached the same rom.
  EXPECT_EQ(store.Favourites()[0].secondsPlayed, 100);
}

// Here the store uses its default wait. The other connection commits after 300 ms, so the write
// succeeds only if that wait is longer, and nothing is left pending.
TEST(HistoryStore, ALockLetGoWithinTheWaitIsWaitedFor) {
  TempDir dir;
  const std::string rom = WriteRom(dir, "waited.smc", 22);
  const std::string storePath = dir.File(kHistoryFileName);
  { HistoryStore created(storePath); }
  // The store was created and closed above, so the other connection opens a file that already has
  // its tables.
  HistoryStore store(storePath);  // the program's own wait
  sqlite::Connection other(storePath, 0);
  other.Execute("BEGIN IMMEDIATE");
  // Another copy finishes its write while this one waits.
  std::thread finisher([&other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.Execute("COMMIT");
  });
  const bool written = store.RecordLaunch(LaunchOf(rom, 5, 100));
  finisher.join();
  EXPECT_TRUE(written);
  EXPECT_EQ(store.PendingCount(), 0u);
  EXPECT_EQ(CountRows(storePath, "SELECT count(*) FROM launches"), 1);
}

// A launch that failed under the lock is written when the store is destroyed, provided the lock is
// gone by then. That is why the commit comes before the store's scope ends.
TEST(HistoryStore, WhatALockKeptIsWrittenWhenTheStoreCloses) {
  TempDir dir;
  const std::string rom = WriteRom(dir, "closing.smc", 21);
  const std::string storePath = dir.File(kHistoryFileName);
  { HistoryStore created(storePath); }
  auto other = std::make_unique<sqlite::Connection>(storePath, 0);
  other->Execute("BEGIN IMMEDIATE");
  {
    HistoryStore store(storePath, HistoryOptions{std::chrono::milliseconds(50)});
    EXPECT_FALSE(store.RecordLaunch(LaunchOf(rom, 5, 100)));
    other->Execute("COMMIT");
  }
  EXPECT_EQ(CountRows(storePath, "SELECT count(*) FROM launches"), 1);
}

// Sets the file's modification time to `stamp`'s.
void KeepModified(const std::string& path, const FileStamp& stamp) {
  // The first entry leaves the access time untouched. The second splits the nanosecond stamp into
  // seconds and nanoseconds, for example 5000000001 ns into 5 s and 1 ns.
  const timespec times[2] = {{0, UTIME_OMIT},
                             {static_cast<time_t>(stamp.modifiedNs / 1000000000),
                              static_cast<long>(stamp.modifiedNs % 1000000000)}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// IdentifyFile trusts a recorded stamp. The same size and modification time return the stored
// identity without reading the data, even though the bytes now differ; a changed time makes it
// hash the file again.
TEST(HistoryStore, AFileKnownUnchangedIsNotReadAgain) {
  TempDir dir;
  const std::string rom = WriteRom(dir, "kept.smc", 30);
  HistoryStore store(dir.File(kHistoryFileName));
  LaunchRecord launch = LaunchOf(rom, 10);
  launch.file = *StampOf(rom);
  ASSERT_TRUE(store.RecordLaunch(launch));
  const RomIdentity first = launch.identity;

  // Other data of the same size under the same time: taken for the known rom, unread.
  const FileStamp before = *StampOf(rom);
  // Another rom's contents, of the same default size of 4096 bytes.
  test::WriteFile(rom, test::ReadFile(WriteRom(dir, "other.smc", 31)));
  KeepModified(rom, before);
  FileStamp stamp;
  EXPECT_EQ(store.IdentifyFile(rom, stamp), first);
  EXPECT_EQ(stamp.size, before.size);
  EXPECT_EQ(stamp.modifiedNs, before.modifiedNs);
  // Written again at another time: read.
  KeepModified(rom, FileStamp{before.size, before.modifiedNs + 1000000000});
  EXPECT_NE(store.IdentifyFile(rom, stamp), first);
  EXPECT_EQ(store.IdentifyFile(rom, stamp), IdentifyRom(rom));
}

// Builds a version-1 store by hand with three launches; opening a HistoryStore on it migrates it.
// A's play count of 2, its 50 seconds (the NULL adds nothing) and its last played time of 300 all
// come from its launches, and the version becomes current.
TEST(HistorySchema, AStoreOfTheFirstVersionIsBroughtUpWithItsLaunches) {
  TempDir dir;
  const std::string storePath = dir.File(kHistoryFileName);
  {
    sqlite::Connection connection(storePath, 0);
    MigrateHistory(connection, 1);
    connection.Execute(
        "INSERT INTO roms(id, size, sha1, path, name) VALUES(1, 10, 'aa', '/r/a.smc', 'A'), "
        "(2, 20, 'bb', '/r/b.smc', 'B');"
        "INSERT INTO launches(ticket, rom_id, path, group_number, group_name, emulator, started, "
        "seconds_played, exit_status) VALUES "
        "('t1', 1, '/r/a.smc', 6, 'Snes', 'Snes9X', 100, 50, 0), "
        "('t2', 1, '/r/a.smc', 6, 'Snes', 'Snes9X', 300, NULL, NULL), "
        "('t3', 2, '/r/b.smc', 6, 'Snes', 'Snes9X', 200, 7, 0);");
    EXPECT_EQ(ReadHistoryVersion(connection), 1);
  }
  HistoryStore store(storePath);
  EXPECT_FALSE(store.SetAside());
  const std::vector<PlayedRom> recent = store.Recent(10);
  ASSERT_EQ(recent.size(), 2u);
  EXPECT_EQ(recent[0].name, "A");
  EXPECT_EQ(recent[0].playCount, 2);
  EXPECT_EQ(recent[0].secondsPlayed, 50);
  EXPECT_EQ(recent[0].lastPlayed, 300);
  EXPECT_EQ(recent[1].name, "B");
  EXPECT_FALSE(recent[1].favourite);
  EXPECT_EQ(CountRows(storePath, "SELECT version FROM schema_version"), kHistorySchemaVersion);
}

}  // namespace
}  // namespace zd
