#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "TempDir.h"
#include "shell/ZdError.h"
#include "shell/modReplaceFile.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

size_t EntriesIn(const fs::path& folder) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  return count;
}

// Settings synced to the disk and scratch pages that are not are replaced alike.
const std::pair<FileSync, const char*> kSyncs[] = {{FileSync::kToDisk, "to disk"},
                                                   {FileSync::kScratch, "scratch"}};

TEST(ReplaceFileAtomically, CreatesAndReplacesLeavingNoTemporaryFile) {
  for (auto [sync, name] : kSyncs) {
    SCOPED_TRACE(name);
    test::TempDir dir;
    std::string path = dir.File("a.ini");
    ReplaceFileAtomically(path, "one\r\n", sync);
    EXPECT_EQ(test::ReadFile(path), "one\r\n");
    ::chmod(path.c_str(), 0640);
    ReplaceFileAtomically(path, "two\r\n", sync);
    EXPECT_EQ(test::ReadFile(path), "two\r\n");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
  }
}

TEST(ReplaceFileAtomically, AFileWithTheLongestNameIsReplacedToo) {
  test::TempDir dir;
  std::string path = dir.File(std::string(kLongestFileName, 'n'));
  test::WriteFile(path, "old");
  ReplaceFileAtomically(path, "new");
  EXPECT_EQ(test::ReadFile(path), "new");
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(ReplaceFileAtomically, WritesThroughASymbolicLink) {
  test::TempDir dir;
  test::WriteFile(dir.File("real.ini"), "old");
  fs::create_symlink("real.ini", dir.File("link.ini"));
  ReplaceFileAtomically(dir.File("link.ini"), "new");
  EXPECT_TRUE(fs::is_symlink(dir.File("link.ini")));
  EXPECT_EQ(test::ReadFile(dir.File("real.ini")), "new");
}

TEST(ReplaceFileAtomically, RefusesAFolderAndAMissingFolder) {
  test::TempDir dir;
  fs::create_directory(dir.File("sub"));
  test::WriteFile(dir.File("sub/kept"), "x");
  EXPECT_THROW(ReplaceFileAtomically(dir.File("sub"), "data"), ZdError);
  EXPECT_EQ(test::ReadFile(dir.File("sub/kept")), "x");
  try {
    ReplaceFileAtomically(dir.File("missing/a.ini"), "data");
    FAIL() << "no error";
  } catch (const ZdError& error) {
    EXPECT_EQ(error.Number(), kErrFileNotFound);
  }
}

// A file-size limit makes the write fail part-way, as a full disk would (and it works for
// root too, whom permission bits do not stop).
TEST(ReplaceFileAtomically, AFailedWriteLeavesTheOldFileWhole) {
  for (auto [sync, name] : kSyncs) {
    SCOPED_TRACE(name);
    test::TempDir dir;
    std::string path = dir.File("settings.ini");
    std::string old(100, 'o');
    test::WriteFile(path, old);

    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 150;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool thrown = false;
    try {
      ReplaceFileAtomically(path, std::string(1000, 'n'), sync);
    } catch (const ZdError&) {
      thrown = true;
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(thrown);
    EXPECT_EQ(test::ReadFile(path), old);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
  }
}

// A save killed part-way leaves its temporary file beside the file it was to replace. The next
// save of that file clears what an earlier run left for it: never another file's, never a name
// that is not a temporary one, and never one a writer still holds (it keeps it locked) or made
// since this run began (it is about to lock it).
TEST(ReplaceFileAtomically, ClearsTheTemporaryFilesAnEarlierRunLeftForTheSameFile) {
  test::TempDir dir;
  const std::string target = dir.File("_-roms-.zddata");
  test::WriteFile(target, "old");
  struct Case {
    std::string name;
    bool earlier;  // written before this run began
    bool held;     // locked by a writer that still runs
    bool kept;
  } cases[] = {
      {"._-roms-.zddata.a1B2c3", true, false, false},
      {"._-roms-.zddata.ZZZZZZ", true, false, false},
      {"._-other-.zddata.a1B2c3", true, false, true},
      {"._-roms-.zddata.a1B2c3d", true, false, true},
      {"._-roms-.zddata.a1-2c3", true, false, true},
      {"_-roms-.zddata.a1B2c3", true, false, true},
      {"._-roms-.zddata.Held01", true, true, true},
      {"._-roms-.zddata.New001", false, false, true},
  };
  std::vector<int> locks;
  for (const Case& c : cases) {
    const std::string path = dir.File(c.name);
    test::WriteFile(path, std::string(4096, 't'));
    if (c.earlier) {
      const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
      fs::last_write_time(path, anHourAgo);
    }
    if (c.held) {
      const int held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_GE(held, 0);
      ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
      locks.push_back(held);
    }
  }
  ReplaceFileAtomically(target, "new");
  for (int held : locks) ::close(held);
  EXPECT_EQ(test::ReadFile(target), "new");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fs::exists(dir.File(c.name)), c.kept);
  }
}

TEST(ReadFileBytes, ReadsEveryByteAndRefusesAFolder) {
  test::TempDir dir;
  std::string bytes("a\0\xFF\r\n", 5);
  test::WriteFile(dir.File("f"), bytes);
  EXPECT_EQ(ReadFileBytes(dir.File("f")), bytes);
  EXPECT_THROW(ReadFileBytes(dir.Folder()), ZdError);
  EXPECT_THROW(ReadFileBytes(dir.File("missing")), ZdError);
}

// A file is read into room made for it at once, whatever its size: a large one read in
// doubling pieces was copied into a new string at every step.
TEST(ReadFileBytes, AFileOfAnySizeIsReadWholeIntoOneString) {
  test::TempDir dir;
  for (size_t size : {size_t{0}, size_t{1}, size_t{65535}, size_t{65536}, size_t{65537},
                      size_t{3} * 1024 * 1024 + 7}) {
    SCOPED_TRACE(size);
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    const std::string path = dir.File("f" + std::to_string(size));
    test::WriteFile(path, bytes);
    std::string read;
    {
      const test::AllocationCount count;
      read = ReadFileBytes(path);
      EXPECT_LE(count.Made(), 1u);
    }
    EXPECT_EQ(read, bytes);
    // Cut where asked, also inside the file's first read.
    for (size_t most : {size_t{0}, size_t{100}, size / 2, size + 1})
      EXPECT_EQ(ReadFileStart(path, most), bytes.substr(0, most));
  }
}

}  // namespace
}  // namespace zd
