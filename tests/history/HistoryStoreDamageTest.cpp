// A play history that cannot be used is set aside and a new one started; a writer killed
// at any moment loses nothing it had recorded and leaves a store that opens.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "HistoryTestSupport.h"
#include "ScriptedHost.h"
#include "history/HistorySchema.h"
#include "history/Sqlite.h"
#include "history/modPlayHistory.h"
#include "shell/modMessages.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using test::LaunchOf;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;
using test::WriteRom;

// A store with one launch, closed (its log folded in).
void MakeStoreWithOneLaunch(const TempDir& dir, const std::string& storePath) {
  // The ASSERT here returns only from this helper, so each caller has to check HasFatalFailure
  // itself before using the file.
  HistoryStore store(storePath);
  ASSERT_TRUE(store.RecordLaunch(LaunchOf(WriteRom(dir, "first.smc", 1), 10)));
}

// Replaces bytes in place and keeps the file's length. The assertion stops the helper if the range
// runs past the end: for example, offset 4096 with 12288 bytes needs a file of at least 16384
// bytes.
void Overwrite(const std::string& path, std::size_t offset, const std::string& bytes) {
  std::string contents = ReadFile(path);
  ASSERT_LE(offset + bytes.size(), contents.size());
  contents.replace(offset, bytes.size(), bytes);
  WriteFile(path, contents);
}

// Each case builds a file that cannot be used. Opening a HistoryStore on it must move the file
// aside unchanged, under a name that carries the reason. It must also leave a fresh store at the
// usual path, which takes launches and reopens without being set aside.
TEST(HistoryStoreSetAside, AStoreThatCannotBeUsedIsSetAsideAndANewOneStarted) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&, const std::string&)> make;
    SetAsideStore::Reason reason;
    const char* nameMark;
  };
  const Case cases[] = {
      {"not a database",
       [](const TempDir&, const std::string& path) { WriteFile(path, "my notes, not a store\n"); },
       SetAsideStore::Reason::Damaged, ".damaged-"},
      {"header overwritten",
       [](const TempDir& dir, const std::string& path) {
         MakeStoreWithOneLaunch(dir, path);
         // Overwrites the 16-byte header string that every SQLite file starts with.
         Overwrite(path, 0, std::string(16, 'x'));
       },
       SetAsideStore::Reason::Damaged, ".damaged-"},
      {"pages overwritten",
       [](const TempDir& dir, const std::string& path) {
         MakeStoreWithOneLaunch(dir, path);
         // Fills bytes 4096 to 16383 with one repeated byte, damaging the pages after the first
         // while the header stays intact.
         Overwrite(path, 4096, std::string(3 * 4096, '\xA5'));
       },
       SetAsideStore::Reason::Damaged, ".damaged-"},
      {"someone else's database",
       [](const TempDir&, const std::string& path) {
         // This is a valid SQLite file whose tables are not the history's, and it must be treated
         // as damaged rather than adopted.
         sqlite::Connection connection(path, 0);
         connection.Execute("CREATE TABLE recipes(name TEXT)");
       },
       SetAsideStore::Reason::Damaged, ".damaged-"},
      {"from a newer version",
       [](const TempDir& dir, const std::string& path) {
         MakeStoreWithOneLaunch(dir, path);
         sqlite::Connection connection(path, 0);
         // A schema version above the one this build knows gives Reason::Newer rather than
         // Damaged.
         connection.Execute("UPDATE schema_version SET version = 99");
       },
       SetAsideStore::Reason::Newer, ".newer-"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    TempDir dir;
    const std::string storePath = dir.File(kHistoryFileName);
    each.make(dir, storePath);
    // ASSERT failures inside the helpers only return from those helpers, so the loop has to check
    // for a fatal failure itself before going on.
    ASSERT_FALSE(HasFatalFailure());
    const std::string before = ReadFile(storePath);

    const std::string rom = WriteRom(dir, "after.smc", 2);
    HistoryStore store(storePath);
    ASSERT_TRUE(store.SetAside());
    EXPECT_EQ(store.SetAside()->reason, each.reason);
    const std::string aside = store.SetAside()->path;
    EXPECT_EQ(fs::path(aside).parent_path(), dir.Path());
    // The set-aside name holds "History" followed by the reason's mark, for example
    // "History.damaged-". It keeps the .sqlite ending and stays in the store's own folder.
    EXPECT_NE(aside.find(std::string("History") + each.nameMark), std::string::npos) << aside;
    EXPECT_TRUE(aside.ends_with(".sqlite")) << aside;
    // Compares with the bytes read before opening, so the set-aside file must hold exactly what
    // was at the path before.
    EXPECT_EQ(ReadFile(aside), before) << "kept as it was";

    ASSERT_TRUE(store.RecordLaunch(LaunchOf(rom, 20)));
    EXPECT_EQ(store.Recent(10).size(), 1u);
    // A second open of the same path finds the new file usable and sets nothing aside.
    HistoryStore again(storePath);
    EXPECT_FALSE(again.SetAside()) << "the new store opens";
  }
}

// The set-aside copy of a newer store is left as a working database: its launch row and its
// version of 7 are still there.
TEST(HistoryStoreSetAside, ANewerStoreSetAsideStillOpensInItsOwnVersion) {
  TempDir dir;
  const std::string storePath = dir.File(kHistoryFileName);
  MakeStoreWithOneLaunch(dir, storePath);
  {
    sqlite::Connection connection(storePath, 0);
    connection.Execute("UPDATE schema_version SET version = 7");
  }
  HistoryStore store(storePath);
  ASSERT_TRUE(store.SetAside());
  sqlite::Connection aside(store.SetAside()->path, 0);
  EXPECT_EQ(aside.QueryText("SELECT count(*) FROM launches"), "1");
  EXPECT_EQ(aside.QueryText("SELECT version FROM schema_version"), "7");
}

// Opening through OpenPlayHistory reports the setting aside as exactly one message to the user.
// That message names both the original path and the set-aside path.
TEST(HistoryStoreSetAside, TheFrontEndTellsTheUserBothNames) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&, const std::string&)> make;
    const char* said;
  };
  const Case cases[] = {
      {"damaged",
       [](const TempDir&, const std::string& path) { WriteFile(path, "my notes, not a store\n"); },
       "could not be read; it was set aside as "},
      {"from a newer version",
       [](const TempDir& dir, const std::string& path) {
         MakeStoreWithOneLaunch(dir, path);
         sqlite::Connection connection(path, 0);
         connection.Execute("UPDATE schema_version SET version = 99");
       },
       "was written by a newer version of Zephyrdeck; it was set aside as "},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    TempDir dir;
    test::ScriptedHost host;
    AppState state(host);
    state.appDir = dir.Folder();
    const std::string storePath = dir.File(kHistoryFileName);
    each.make(dir, storePath);
    ASSERT_FALSE(HasFatalFailure());

    const std::unique_ptr<HistoryStore> store = OpenPlayHistory(state);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetAside());
    const std::vector<test::RecordedMessage> messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    const std::string& text = messages[0].text;
    // The message must start with the original path; the reason's wording then leads into the
    // set-aside path.
    EXPECT_EQ(text.find("The play history " + storePath + " "), 0u) << text;
    EXPECT_NE(text.find(std::string(each.said) + store->SetAside()->path + " and a new one"),
              std::string::npos)
        << text;
    EXPECT_TRUE(fs::exists(store->SetAside()->path));
    // The new store takes launches at once.
    EXPECT_TRUE(store->RecordLaunch(LaunchOf(WriteRom(dir, "new.smc", 4), 30)));
  }
}

// Writes launches until killed, telling the parent the count of each one written.
[[noreturn]] void WriteUntilKilled(const std::string& storePath,
                                   const std::vector<std::string>& roms, int pipe) {
  // Any exception ends the child with its own status, so it never unwinds into the test framework
  // that fork copied.
  try {
    HistoryStore store(storePath);
    for (std::uint32_t i = 0;; ++i) {
      // Launches cycle through the roms, with start times 1000, 1001 and so on, and play times of
      // 0 to 6 seconds. The ticket carries the launch number, so the parent can tell afterwards
      // which launches were reported.
      LaunchRecord launch = LaunchOf(roms[i % roms.size()], 1000 + i, i % 7);
      launch.ticket = "launch-" + std::to_string(i);
      // _exit with the distinct statuses 3, 4 and 5 ends the child without running the exit
      // handlers it shares with the parent. Any such exit fails the WIFSIGNALED check in the
      // parent.
      if (!store.RecordLaunch(launch)) _exit(3);
      const std::uint32_t written = i + 1;
      // The count is sent only after RecordLaunch returned true, so every number the parent
      // receives stands for a launch already recorded.
      if (::write(pipe, &written, sizeof written) != sizeof written) _exit(4);
    }
  } catch (...) {
    _exit(5);
  }
}

// For each count, a forked child writes launches in a loop and is killed with SIGKILL once it has
// reported at least that many. The reopened store must not be set aside, must pass SQLite's
// integrity check, and must hold every reported launch with totals that agree.
TEST(HistoryStoreKill, AWriterKilledDuringABurstLosesNothingItRecorded) {
  for (std::uint32_t killAfter : {0u, 1u, 3u, 17u, 64u, 150u, 301u}) {
    SCOPED_TRACE(killAfter);
    TempDir dir;
    const std::string storePath = dir.File(kHistoryFileName);
    const std::vector<std::string> roms = {WriteRom(dir, "a.smc", 1), WriteRom(dir, "b.smc", 2),
                                           WriteRom(dir, "c.smc", 3)};
    int pipes[2];
    ASSERT_EQ(::pipe(pipes), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipes[0]);
      WriteUntilKilled(storePath, roms, pipes[1]);
    }
    ::close(pipes[1]);
    // The parent closes its write end just below, so once the child is dead the reads after the
    // kill end at end of file instead of blocking.
    std::uint32_t written = 0;
    // Reads reports until the count reaches killAfter. With 0, nothing is read and the child is
    // killed at once, possibly before it has opened the store.
    while (written < killAfter && ::read(pipes[0], &written, sizeof written) == sizeof written) {
    }
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
    // What it told of before it died was written too.
    for (std::uint32_t more = 0; ::read(pipes[0], &more, sizeof more) == sizeof more;)
      written = more;
    ::close(pipes[0]);

    HistoryStore store(storePath);
    EXPECT_FALSE(store.SetAside());
    sqlite::Connection check(storePath, 0);
    EXPECT_EQ(check.QueryText("PRAGMA integrity_check"), "ok");
    // "launch-" is 7 characters, so substr from position 8 gives the launch number. With written
    // at 17, tickets launch-0 to launch-16 must all be present. Higher numbers may also exist,
    // since one launch can be recorded before its report is sent.
    const std::int64_t kept = std::stoll(
        check
            .QueryText("SELECT count(*) FROM launches WHERE CAST(substr(ticket, 8) AS INTEGER) < " +
                       std::to_string(written))
            .value());
    EXPECT_EQ(kept, written);
    // Each rom's totals agree with its launches: no write was half done.
    EXPECT_EQ(check.QueryText("SELECT coalesce(sum(play_count), 0) FROM roms"),
              check.QueryText("SELECT count(*) FROM launches"));
    // Seconds summed over roms must equal seconds summed over launches, so no launch was counted
    // in one table without the other.
    EXPECT_EQ(check.QueryText("SELECT coalesce(sum(seconds_played), 0) FROM roms"),
              check.QueryText("SELECT coalesce(sum(seconds_played), 0) FROM launches"));
  }
}

}  // namespace
}  // namespace zd
