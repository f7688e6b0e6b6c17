/*
 * Checks how the folder scan filters names and reads folders. IsNeverListed is tried on system
 * names in any case, on "." and "..", on parts of names and on texts made of two names.
 * ReadFolderEntries is run on a small and a large folder of sized files. Each folder also holds a
 * file of another extension, a subfolder and two symlinks, one of them dangling.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "TempDir.h"
#include "browser/modFolderScan.h"

namespace zd {
namespace {

TEST(IsNeverListed, SystemNamesInAnyCaseAndNothingElse) {
  struct Case {
    const char* name;
    bool neverListed;
  } cases[] = {
      {"pagefile.sys", true},
      {"PAGEFILE.SYS", true},
      {"Win386.Swp", true},
      {"drvspace.bin", true},
      {".", true},
      {"..", true},
      {"pagefile.sy", false},  // a part of a listed name
      {"agefile.sys", false},
      {"pagefile.sys2", false},
      {"iosys.bi", false},
      {"game.nes", false},
      {"", false},
      {"pagefile sys", false},
      // The names stand in one text with spaces between them: a name that spans two of them
      // is found as well.
      {"OS977571.BIN pagefile.sys", true},
      {"iosys.bin pagefile.sys", false},
      {"a very long file name that is longer than every listed name together.nes", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The match ignores case, but it needs a whole listed name, not just a prefix or suffix of
    // one.
    EXPECT_EQ(IsNeverListed(c.name), c.neverListed);
  }
}

TEST(ReadFolderEntries, EveryFileListedHasItsSizeInSmallAndLargeFolders) {
  // A large folder has its sizes asked for on two cores.
  for (int count : {5, 3000}) {
    SCOPED_TRACE(std::to_string(count) + " files");
    test::TempDir folder;
    std::map<std::string, int64_t> expected;
    for (int i = 0; i < count; ++i) {
      const std::string name = "game" + std::to_string(i) + ".nes";
      // Sizes cycle through 0 to 999 bytes. For example, i = 30 gives 1110 % 1000 = 110, and i = 0
      // gives an empty file.
      const int64_t size = (i * 37) % 1000;
      test::WriteFile(folder.File(name), std::string(static_cast<size_t>(size), 'r'));
      expected[name] = size;
    }
    test::WriteFile(folder.File("notes.doc"), "not wanted");
    std::filesystem::create_directory(folder.File("Sub"));
    // A link to a file that does not exist is not listed, so it has no expected entry.
    std::filesystem::create_symlink(folder.File("gone.nes"), folder.File("dangling.nes"));
    std::filesystem::create_symlink(folder.File("game1.nes"), folder.File("linked.nes"));
    // A link to a rom is listed under its own name, with the size of the file it points to.
    expected["linked.nes"] = expected["game1.nes"];

    const FolderEntries entries = ReadFolderEntries(folder.Folder(), " nes ", true, 0);
    std::map<std::string, int64_t> listed;
    for (const FolderFile& file : entries.files) {
      // Each file keeps the space-padded extension list that was passed in.
      EXPECT_EQ(file.extension, " nes ");
      listed[file.name] = file.size;
    }
    EXPECT_EQ(listed, expected);
    // Only the real subfolder counts as a folder; the links and notes.doc do not.
    EXPECT_EQ(entries.folders, std::vector<std::string>{"Sub"});
  }
}

}  // namespace
}  // namespace zd
