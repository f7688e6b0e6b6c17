#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "TempDir.h"
#include "platform/modProgramSearch.h"

namespace zd {
namespace {

using test::TempDir;

// Sets PATH for one test and puts the old value back.
class PathForTest {
 public:
  explicit PathForTest(const std::string& value) {
    if (const char* old = ::getenv("PATH")) old_ = old;
    ::setenv("PATH", value.c_str(), 1);
  }
  ~PathForTest() {
    if (old_)
      ::setenv("PATH", old_->c_str(), 1);
    else
      ::unsetenv("PATH");
  }

 private:
  std::optional<std::string> old_;
};

void MakeFile(const std::string& path, mode_t mode) {
  test::WriteFile(path, "#!/bin/sh\n");
  ::chmod(path.c_str(), mode);
}

TEST(FindProgram, LooksInPathInOrderAndPassesOverWhatCannotRun) {
  TempDir root;
  for (const char* folder : {"first", "second", "third"})
    std::filesystem::create_directory(root.File(folder));
  MakeFile(root.File("first/plain-file"), 0644);
  MakeFile(root.File("second/plain-file"), 0755);
  std::filesystem::create_directory(root.File("first/a-folder"));
  MakeFile(root.File("third/a-folder"), 0755);
  MakeFile(root.File("second/everywhere"), 0755);
  MakeFile(root.File("third/everywhere"), 0755);
  MakeFile(root.File("third/only-last"), 0700);
  MakeFile(root.File("first/never"), 0600);

  // An empty entry (the current folder) and a trailing "/" are part of the search path too.
  PathForTest path(root.File("first") + "::" + root.File("second") + ":" + root.File("third") +
                   "/");
  struct Row {
    std::string name;
    std::string expected;
  };
  const Row rows[] = {
      {"everywhere", root.File("second/everywhere")},
      {"plain-file", root.File("second/plain-file")},
      {"a-folder", root.File("third/a-folder")},
      {"only-last", root.File("third/only-last")},
      {"never", ""},
      {"missing", ""},
      {"", ""},
      // Not on this PATH: the usual program folders are searched after it.
      {"sh", FindProgram("/usr/bin/sh").empty() ? "/bin/sh" : "/usr/bin/sh"},
      // A name with "/" is the file itself, when it can run.
      {root.File("third/everywhere"), root.File("third/everywhere")},
      {root.File("first/plain-file"), ""},
      {root.File("first/a-folder"), ""},
      {root.File("first/missing"), ""},
      {"first/everywhere", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FindProgram(row.name), row.expected);
  }
}

}  // namespace
}  // namespace zd
