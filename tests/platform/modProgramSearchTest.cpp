#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "ScopedEnvironment.h"
#include "TempDir.h"
#include "platform/modProgramSearch.h"

namespace zd {
namespace {

using test::TempDir;

void MakeFile(const std::string& path, mode_t mode) {
  test::WriteFile(path, "#!/bin/sh\n");
  ::chmod(path.c_str(), mode);
}

// Runs a test from another current folder, so that a relative PATH entry would lead somewhere.
class CurrentFolderForTest {
 public:
  explicit CurrentFolderForTest(const std::string& folder) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CurrentFolderForTest() { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
};

TEST(FindProgram, LooksWhereSetupLooksAndPassesOverWhatCannotRun) {
  TempDir root;
  for (const char* folder : {"first", "second", "third", "games", "relative"})
    std::filesystem::create_directory(root.File(folder));
  MakeFile(root.File("first/plain-file"), 0644);
  MakeFile(root.File("second/plain-file"), 0755);
  std::filesystem::create_directory(root.File("first/a-folder"));
  MakeFile(root.File("third/a-folder"), 0755);
  MakeFile(root.File("second/everywhere"), 0755);
  MakeFile(root.File("third/everywhere"), 0755);
  MakeFile(root.File("third/only-last"), 0700);
  MakeFile(root.File("first/never"), 0600);
  MakeFile(root.File("games/game-only"), 0755);
  MakeFile(root.File("games/Mixed-Case"), 0755);
  MakeFile(root.File("nearby"), 0755);
  MakeFile(root.File("relative/nearby-too"), 0755);

  // Empty and relative entries would mean the current folder, where the rom list's folder or
  // anything else may be: they are passed over.
  test::ScopedEnvironment path("PATH", (root.File("first") + "::.:relative:" + root.File("second") +
                                        ":" + root.File("third") + "/")
                                           .c_str());
  test::ScopedEnvironment common("ZEPHYRDECK_PROGRAM_FOLDERS", root.File("games").c_str());
  CurrentFolderForTest here(root.Folder());
  struct Row {
    std::string name;
    std::string expected;
  };
  const Row rows[] = {
      {"everywhere", root.File("second/everywhere")},
      {"plain-file", root.File("second/plain-file")},
      {"a-folder", root.File("third/a-folder")},
      {"only-last", root.File("third/only-last")},
      {"game-only", root.File("games/game-only")},
      {"mixed-case", root.File("games/Mixed-Case")},
      {"nearby", ""},
      {"nearby-too", ""},
      {"never", ""},
      {"missing", ""},
      {"", ""},
      // In neither PATH nor the program folders named: no fixed list of its own.
      {"sh", ""},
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

// Makes the folders (and their parents) of a test tree.
void MakeFolders(const TempDir& root, std::initializer_list<const char*> folders) {
  for (const char* folder : folders) std::filesystem::create_directories(root.File(folder));
}

TEST(CommonProgramFolders, TheUsualPlacesUnlessTheEnvironmentNamesOthers) {
  TempDir home;
  test::ScopedEnvironment homeVariable("HOME", home.Path().c_str());
  {
    test::ScopedEnvironment unset("ZEPHYRDECK_PROGRAM_FOLDERS", nullptr);
    const std::vector<std::string> folders = CommonProgramFolders();
    ASSERT_GE(folders.size(), 4u);
    EXPECT_EQ(folders[0], "/usr/games/");
    EXPECT_EQ(folders[1], "/usr/local/games/");
    EXPECT_EQ(folders[2], home.Folder() + ".local/bin/");
    EXPECT_EQ(folders[3], home.Folder() + "bin/");
    // The rest are the program folders of /opt, each followed by its bin/.
    ASSERT_EQ(folders.size() % 2, 0u);
    for (size_t i = 4; i < folders.size(); i += 2) {
      SCOPED_TRACE(folders[i]);
      EXPECT_TRUE(folders[i].starts_with("/opt/"));
      EXPECT_TRUE(std::filesystem::is_directory(folders[i]));
      EXPECT_EQ(folders[i + 1], folders[i] + "bin/");
    }
  }
  struct Row {
    const char* value;
    std::vector<std::string> expected;
  } rows[] = {
      {"/srv/emus:/home/ann/bin/", {"/srv/emus/", "/home/ann/bin/"}},
      // Empty and relative entries would mean the current folder.
      {"::relative:/a::", {"/a/"}},
      {"", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    test::ScopedEnvironment chosen("ZEPHYRDECK_PROGRAM_FOLDERS", row.value);
    EXPECT_EQ(CommonProgramFolders(), row.expected);
  }
}

TEST(FindProgramOnSystem, PathThenCommonFoldersExactNameFirstOnlyWhatMayRun) {
  TempDir root;
  MakeFolders(root, {"path1", "path2", "games", "opt/tool/bin", "relative"});
  MakeFile(root.File("path1/Mixed"), 0755);  // only a case-differing match
  MakeFile(root.File("games/mixed"), 0755);  // the exact match, later
  MakeFile(root.File("path2/onpath"), 0755);
  MakeFile(root.File("games/onpath"), 0755);
  MakeFile(root.File("games/gameonly"), 0755);
  MakeFile(root.File("opt/tool/bin/tool"), 0755);
  MakeFile(root.File("path1/cannotrun"), 0644);
  MakeFile(root.File("games/cannotrun"), 0755);
  std::filesystem::create_directory(root.File("path1/afolder"));
  MakeFile(root.File("relative/nearby"), 0755);
  MakeFile(root.File("path2/UPPER"), 0755);
  std::filesystem::create_symlink(root.File("games/gameonly"), root.File("path2/linked"));
  std::filesystem::create_symlink(root.File("games/missing"), root.File("path2/dangling"));

  test::ScopedEnvironment path(
      "PATH", (root.File("path1") + "::relative:" + root.File("path2") + "/:" + root.File("path1"))
                  .c_str());
  test::ScopedEnvironment common(
      "ZEPHYRDECK_PROGRAM_FOLDERS",
      (root.File("games") + ":" + root.File("opt/tool/bin") + ":" + root.File("gone")).c_str());
  CurrentFolderForTest here(root.Folder());

  EXPECT_EQ(SystemProgramFolders(),
            (std::vector<std::string>{root.File("path1/"), root.File("path2/"), root.File("games/"),
                                      root.File("opt/tool/bin/"), root.File("gone/")}));
  struct Row {
    std::string name;
    std::string expected;
  } rows[] = {
      {"onpath", root.File("path2/onpath")},
      {"gameonly", root.File("games/gameonly")},
      {"tool", root.File("opt/tool/bin/tool")},
      {"mixed", root.File("games/mixed")},
      {"MIXED", root.File("path1/Mixed")},
      {"upper", root.File("path2/UPPER")},
      {"cannotrun", root.File("games/cannotrun")},
      {"afolder", ""},
      {"nearby", ""},
      {"linked", root.File("path2/linked")},
      {"dangling", ""},
      {"", ""},
      {"path2/onpath", ""},
      {"absent", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FindProgramOnSystem(row.name), row.expected);
  }
}

// A tree with a link loop, a linked folder, a case-differing name, and programs at depths.
struct ProgramTree {
  ProgramTree() {
    MakeFolders(root, {"a/deep/deeper", "b", "loop", "z"});
    MakeFile(root.File("a/deep/deeper/emu"), 0755);
    MakeFile(root.File("b/emu"), 0755);  // later in the walk than a/deep/deeper/emu
    MakeFile(root.File("a/EMU2"), 0755);
    MakeFile(root.File("z/emu2"), 0755);
    MakeFile(root.File("a/data"), 0644);
    MakeFile(root.File("z/data"), 0755);
    MakeFile(outside.File("hidden"), 0755);
    std::filesystem::create_directory_symlink("..", root.File("loop/back"));
    std::filesystem::create_directory_symlink(outside.Path(), root.File("b/linked"));
    std::filesystem::create_symlink(outside.File("hidden"), root.File("z/runlink"));
  }
  TempDir root;
  TempDir outside;
};

TEST(SearchTreeForPrograms, OneWalkFindsEveryNameWithoutFollowingLinkedFolders) {
  ProgramTree tree;
  const TempDir& root = tree.root;
  std::vector<std::string> folders;
  TreeSearchHooks hooks;
  hooks.onFolder = [&](const std::string& folder) { folders.push_back(folder); };
  const std::map<std::string, std::string> found = SearchTreeForPrograms(
      root.Folder(), {"emu", "emu2", "Emu2", "data", "hidden", "runlink", "absent", ""}, hooks);
  EXPECT_EQ(found, (std::map<std::string, std::string>{
                       {"emu", root.File("a/deep/deeper/emu")},
                       {"emu2", root.File("z/emu2")},  // the exact name wins over a/EMU2
                       {"Emu2", root.File("a/EMU2")},  // no exact match: the first met
                       {"data", root.File("z/data")},  // a/data may not run
                       {"runlink", root.File("z/runlink")},
                   }));
  // Every real folder once, depth first; never through loop/back or b/linked.
  EXPECT_EQ(folders, (std::vector<std::string>{root.Folder(), root.File("a/"), root.File("a/deep/"),
                                               root.File("a/deep/deeper/"), root.File("b/"),
                                               root.File("loop/"), root.File("z/")}));
  // The program behind the linked folder is there to be found.
  EXPECT_EQ(SearchTreeForPrograms(tree.outside.Path(), {"hidden"}),
            (std::map<std::string, std::string>{{"hidden", tree.outside.File("hidden")}}));
}

TEST(SearchTreeForPrograms, StopsWhenAskedAndWhenEveryNameIsFound) {
  ProgramTree tree;
  const TempDir& root = tree.root;
  std::vector<std::string> folders;
  TreeSearchHooks hooks;
  hooks.onFolder = [&](const std::string& folder) { folders.push_back(folder); };
  // Every name found exactly: the walk ends there.
  EXPECT_EQ(SearchTreeForPrograms(root.Folder(), {"emu"}, hooks).size(), 1u);
  EXPECT_EQ(folders.back(), root.File("a/deep/deeper/"));

  // Esc after two folders keeps what was found in them.
  folders.clear();
  hooks.stopRequested = [&] { return folders.size() >= 2; };
  const auto found = SearchTreeForPrograms(root.Folder(), {"EMU2", "emu"}, hooks);
  EXPECT_EQ(found, (std::map<std::string, std::string>{{"EMU2", root.File("a/EMU2")}}));
  EXPECT_EQ(folders.size(), 2u);
}

TEST(SearchTreeForPrograms, PassesOverWhatCannotBeWalked) {
  ProgramTree tree;
  const TempDir& root = tree.root;
  // A folder that is gone by the time the walk comes to it.
  TreeSearchHooks hooks;
  hooks.onFolder = [&](const std::string& folder) {
    if (folder == root.File("a/")) std::filesystem::remove_all(root.File("b"));
  };
  const auto found = SearchTreeForPrograms(root.Folder(), {"emu", "emu2"}, hooks);
  EXPECT_EQ(found, (std::map<std::string, std::string>{{"emu", root.File("a/deep/deeper/emu")},
                                                       {"emu2", root.File("z/emu2")}}));
  // Pseudo file systems are not walked at all, nor a start that is no folder.
  for (const char* start : {"/proc", "/sys/", "", "/nonexistent/zephyrdeck"}) {
    SCOPED_TRACE(start);
    int visited = 0;
    TreeSearchHooks counting;
    counting.onFolder = [&](const std::string&) { ++visited; };
    EXPECT_TRUE(SearchTreeForPrograms(start, {"self", "cpuinfo", "kernel"}, counting).empty());
    EXPECT_EQ(visited, 0);
  }
}

TEST(SearchTreeForPrograms, AFolderThatMayNotBeReadIsPassedOver) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop the superuser from reading";
  ProgramTree tree;
  const TempDir& root = tree.root;
  ::chmod(root.File("z").c_str(), 0);
  const auto found = SearchTreeForPrograms(root.Folder(), {"emu2"});
  ::chmod(root.File("z").c_str(), 0755);
  EXPECT_EQ(found, (std::map<std::string, std::string>{{"emu2", root.File("a/EMU2")}}));
}

}  // namespace
}  // namespace zd
