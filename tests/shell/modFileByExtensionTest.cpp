/*
 * Checks FindFileWithExtension, which takes a folder path joined to a stem and a list of
 * extensions, and returns the full path of a matching entry in that folder, or "" when there is
 * none. Each table row builds its entries in a fresh temporary folder through Make, then compares
 * the result with the row's expected name joined to that folder. The rows fix the choice among
 * several candidates: an exact-case match beats other cases, and the order of the extension list
 * comes before case. The stem must match exactly, and only regular files or links that reach one
 * are accepted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "shell/modFileByExtension.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// What a fixture puts into the folder under a name.
enum class Kind { File, Folder, Link, DanglingLink };
// kind defaults to File, so most rows give just a name.
struct Entry {
  const char* name;
  Kind kind = Kind::File;
};

// A File entry holds its own name as content. A Link points at elsewhere.bin, which is written
// first so the link resolves. A DanglingLink points at gone.bin, which nothing creates.
void Make(const test::TempDir& dir, const Entry& entry) {
  const std::string path = dir.File(entry.name);
  switch (entry.kind) {
    case Kind::File:
      test::WriteFile(path, entry.name);
      break;
    case Kind::Folder:
      fs::create_directories(path);
      break;
    case Kind::Link:
      test::WriteFile(dir.File("elsewhere.bin"), "picture");
      fs::create_symlink(dir.File("elsewhere.bin"), path);
      break;
    case Kind::DanglingLink:
      fs::create_symlink(dir.File("gone.bin"), path);
      break;
  }
}

TEST(FindFileWithExtension, MatchesTheExtensionInAnyCaseAndTheNameExactly) {
  struct Row {
    const char* what;
    std::vector<Entry> entries;
    const char* stem;
    const char* expected;  // a name in the folder, "" for none
  };
  const std::vector<std::string> extensions = {".gif", ".png"};
  const Row rows[] = {
      {"exact case", {{"smw.png"}}, "smw", "smw.png"},
      {"upper-case extension", {{"smw.PNG"}}, "smw", "smw.PNG"},
      {"mixed-case extension", {{"smw.pNg"}}, "smw", "smw.pNg"},
      {"the exact case first", {{"smw.PNG"}, {"smw.png"}, {"smw.Png"}}, "smw", "smw.png"},
      {"of other cases the first in order", {{"smw.Png"}, {"smw.PNG"}}, "smw", "smw.PNG"},
      {"extension order before case", {{"smw.png"}, {"smw.GIF"}}, "smw", "smw.GIF"},
      {"the name keeps its case", {{"SMW.png"}, {"Smw.PNG"}}, "smw", ""},
      {"the name keeps its case, upper", {{"smw.png"}, {"SMW.PNG"}}, "SMW", "SMW.PNG"},
      {"no longer or shorter names", {{"smw.png.bak"}, {"smw.pn"}, {"smwx.png"}}, "smw", ""},
      {"a folder is no file", {{"smw.png", Kind::Folder}, {"smw.GIF", Kind::Folder}}, "smw", ""},
      {"a folder passed over for a file",
       {{"smw.png", Kind::Folder}, {"smw.PNG"}},
       "smw",
       "smw.PNG"},
      {"a link to a file", {{"smw.PNG", Kind::Link}}, "smw", "smw.PNG"},
      {"a link to nothing", {{"smw.PNG", Kind::DanglingLink}}, "smw", ""},
      {"a name of other letters", {{"ékran.PNG"}}, "ékran", "ékran.PNG"},
      {"a name with dots and blanks",
       {{"Super Mario. World.Gif"}},
       "Super Mario. World",
       "Super Mario. World.Gif"},
      {"nothing there", {{"other.png"}}, "smw", ""},
  };
  // Each row gets its own TempDir, so entries from earlier rows never show up as candidates.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    test::TempDir dir;
    for (const Entry& entry : row.entries) Make(dir, entry);
    // An empty expected name stays "" rather than becoming the folder's path, because no match is
    // reported as "".
    const std::string expected = *row.expected ? dir.File(row.expected) : "";
    // The stem is appended straight to Folder(), which therefore ends in a separator. The argument
    // is the path without any extension; for example, Folder() + "smw" is looked up as smw.gif,
    // then smw.png.
    EXPECT_EQ(FindFileWithExtension(dir.Folder() + row.stem, extensions), expected);
  }
}

// Neither a missing folder nor an empty extension list throws; both simply find nothing.
TEST(FindFileWithExtension, AFolderThatCannotBeReadFindsNothing) {
  test::TempDir dir;
  EXPECT_EQ(FindFileWithExtension(dir.Folder() + "missing/smw", {".png"}), "");
  EXPECT_EQ(FindFileWithExtension(dir.Folder() + "smw", {}), "");
}

}  // namespace
}  // namespace zd
