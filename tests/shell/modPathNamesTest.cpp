/*
 * Checks the path helpers against tables of cases. The first table gives, for each path, what
 * AddBackslash, FolderOf, FileNameOf and GetExtension must return. The second builds real files,
 * folders and symbolic links in a temporary folder and checks whether IsFolder and IsFile accept
 * each path once links are followed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "TempDir.h"
#include "shell/modPathNames.h"

namespace zd {
namespace {

TEST(PathNames, SplitsPathsIntoFolderNameAndExtension) {
  // When no dot follows the last slash, as in "/" and "/roms/", the expected extension is the
  // whole path. Only the part after the last dot counts as the extension, and its case is kept:
  // "mario.tar.GZ" gives "GZ".
  struct Case {
    std::string path, withSlash, folder, name, extension;
  } cases[] = {
      {"", "", "", "", ""},
      {"/", "/", "/", "", "/"},
      {"/roms/mario.smc", "/roms/mario.smc/", "/roms/", "mario.smc", "smc"},
      {"/roms/", "/roms/", "/roms/", "", "/roms/"},
      {"mario.tar.GZ", "mario.tar.GZ/", "", "mario.tar.GZ", "GZ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(AddBackslash(c.path), c.withSlash);
    EXPECT_EQ(FolderOf(c.path), c.folder);
    EXPECT_EQ(FileNameOf(c.path), c.name);
    EXPECT_EQ(GetExtension(c.path), c.extension);
  }
}

TEST(PathNames, TellsFoldersFromFilesThroughLinks) {
  test::TempDir dir;
  test::WriteFile(dir.File("rom.smc"), "x");
  std::filesystem::create_directory(dir.File("roms"));
  ASSERT_EQ(::symlink(dir.File("roms").c_str(), dir.File("link-to-folder").c_str()), 0);
  // The link points at a name that is never created, so it dangles and must count as neither a
  // folder nor a file. The link to "roms" must count as a folder.
  ASSERT_EQ(::symlink(dir.File("gone").c_str(), dir.File("dangling").c_str()), 0);
  struct Case {
    std::string path;
    bool folder, file;
  } cases[] = {
      {"", false, false},
      {dir.File("rom.smc"), false, true},
      {dir.File("roms"), true, false},
      {dir.File("roms") + "/", true, false},
      {dir.File("link-to-folder"), true, false},
      {dir.File("dangling"), false, false},
      {dir.File("missing"), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(IsFolder(c.path), c.folder);
    EXPECT_EQ(IsFile(c.path), c.file);
  }
}

}  // namespace
}  // namespace zd
