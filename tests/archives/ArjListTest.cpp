// ARJ listing on archives made by Debian's arj and on headers built here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ArchiveBuilders.h"
#include "ArchiveListTestSupport.h"
#include "TempDir.h"

namespace zd {
namespace {

using test::ArjHeader;
using test::BuildArj;
using test::Names;

// Each case writes its bytes to game.arj in one reused temporary folder, lists them with ListBytes
// and compares the names. `broken` is the single entry shown when no member name can be read. This
// covers the empty file, a file of plain letters and an archive with only a main header.
TEST(ArjList, BuiltArchives) {
  const std::string broken = kNoFilesFoundEntry;
  const Names names = {"GAMES\\MARIO.SMC", "a b;c.txt"};
  const std::string main = ArjHeader("GAMES.ARJ", "");
  std::string cutInData = BuildArj(names);
  // Taking six bytes off BuildArj's output leaves the second member's header whole but its data
  // short, so only the first name is expected back.
  cutInData.resize(cutInData.size() - 4 - 2);  // no end header, last data short
  std::string zeroFirstSize = main + ArjHeader("first", "1") + ArjHeader("bad", "2");
  // The offset counts back from the end of the string past "bad"'s data, its name and its fixed
  // bytes. Zeroing that byte gives a header whose first size is too small, and the listing stops
  // there with only "first" kept.
  zeroFirstSize[zeroFirstSize.size() - 1 - 2 - 4 - 1 - 4 - 30] = 0;  // "bad"'s first-size byte

  struct Case {
    const char* what;
    std::string bytes;
    Names expected;
  };
  // The third argument to BuildArj and ArjHeader is where the name starts after the fixed bytes
  // (30, 34 or 46), and all three layouts must list the same names. The last case checks that a
  // 0xEB byte comes back as the UTF-8 pair C3 AB.
  const Case cases[] = {
      {"old headers: name after 30 fixed bytes", BuildArj(names, 30), names},
      {"extended file position: name after 34", BuildArj(names, 34), names},
      {"current headers: name after 46", BuildArj(names, 46), names},
      {"flag 0x08 with the position field",
       main + ArjHeader("moved.bin", "x", 34, 0x08) + test::ArjEndHeader(),
       {"moved.bin"}},
      {"extended headers are skipped",
       main + ArjHeader("ext.bin", "xx", 30, 0, {"one", "second"}) + ArjHeader("next", "y") +
           test::ArjEndHeader(),
       {"ext.bin", "next"}},
      {"no end header: the last entry's data reaches the end and it is not listed",
       main + ArjHeader("kept", "1") + ArjHeader("cut", "2"),
       {"kept"}},
      {"data cut short", cutInData, {names[0]}},
      {"first header size too small", zeroFirstSize, {"first"}},
      {"main header only", main + test::ArjEndHeader(), {broken}},
      {"not an arj file", std::string(64, 'A'), {broken}},
      {"empty file", "", {broken}},
      {"Windows-1252 name", BuildArj({"Zo\xEB.bin"}), {"Zo\xC3\xAB.bin"}},
  };
  test::TempDir folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(test::ListBytes(folder.File("game.arj"), c.bytes), c.expected);
  }
}

// Builds the same input tree before each test: two names with a space and a semicolon, and a
// subfolder with a large file. A test is skipped, not failed, when no arj program is found.
class ArjTool : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::HaveProgram("arj")) GTEST_SKIP() << "arj is not installed";
    std::filesystem::create_directories(folder.Path() / "in/sub dir");
    test::WriteFile(folder.File("in/b file;1.txt"), "bbb");
    test::WriteFile(folder.File("in/a.txt"), "aaa");
    // The 120000 bytes are more than one 50k volume, so the volume test splits this member.
    // Cutting 1000 bytes off an archive also lands inside its data.
    std::string big(120000, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7919) >> 3);
    test::WriteFile(folder.File("in/sub dir/big.bin"), big);
  }
  // Reads the archive through clsArchiveFileList, the same path the program uses, and returns the
  // names it holds.
  Names List(const std::string& name) {
    clsArchiveFileList list;
    list.ReadArchive(folder.File(name));
    return test::Listed(list);
  }
  test::TempDir folder;
};

TEST_F(ArjTool, ListsNamesInArchiveOrder) {
  // arj runs inside "in" so the stored names carry no leading folder. -r recurses, -m0 stores
  // without packing and -y answers every question. The single quotes keep the space and semicolon
  // away from the shell.
  ASSERT_TRUE(test::RunIn(folder.Folder() + "in",
                          "arj a -r -m0 -y ../GAME.ARJ 'b file;1.txt' a.txt 'sub dir'"));
  // Names are expected in the order given on the command line, with the subfolder separator shown
  // as "/".
  EXPECT_EQ(List("GAME.ARJ"), (Names{"b file;1.txt", "a.txt", "sub dir/big.bin"}));
}

TEST_F(ArjTool, ListsFolderEntries) {
  // -a1 stores folders as entries of their own, in the order the folder walk met them.
  ASSERT_TRUE(test::RunIn(folder.Folder() + "in", "arj a -r -a1 -m0 -y ../dirs.arj '*'"));
  Names names = List("dirs.arj");
  // Sorted because the order of a folder walk is not fixed.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Names{"a.txt", "b file;1.txt", "sub dir", "sub dir/big.bin"}));
}

TEST_F(ArjTool, VolumesAreListedOneByOne) {
  ASSERT_TRUE(
      test::RunIn(folder.Folder() + "in", "arj a -v50k -m0 -y ../vol.arj a.txt 'sub dir/big.bin'"));
  EXPECT_EQ(List("vol.arj"), (Names{"a.txt", "sub dir/big.bin"}));
  // arj names the first continuation .a01; under the name game.a00 it is read as ARJ too.
  std::filesystem::copy_file(folder.Path() / "vol.a01", folder.Path() / "game.a00");
  // The continuation volume holds only the rest of big.bin, so that is the one name listed.
  EXPECT_EQ(List("game.a00"), Names{"sub dir/big.bin"});
  // Under its own .a01 name the same bytes are not taken as an archive at all.
  EXPECT_EQ(List("vol.a01"), Names{kNotAnArchiveEntry});
}

TEST_F(ArjTool, CutOffArchiveKeepsTheNamesBeforeTheCut) {
  ASSERT_TRUE(test::RunIn(folder.Folder() + "in",
                          "arj a -m0 -y ../cut.arj a.txt 'sub dir/big.bin' 'b file;1.txt'"));
  const std::string whole = test::ReadFile(folder.File("cut.arj"));
  // Cut inside the last header.
  test::WriteFile(folder.File("cut.arj"), whole.substr(0, whole.size() - 20));
  // Cutting 20 bytes removes the end of "b file;1.txt"'s header, and the two entries before it
  // survive.
  EXPECT_EQ(List("cut.arj"), (Names{"a.txt", "sub dir/big.bin"}));
  // Cut inside big.bin's data: its next header would lie past the end, so it is not listed.
  test::WriteFile(folder.File("cut.arj"), whole.substr(0, whole.size() - 1000));
  EXPECT_EQ(List("cut.arj"), Names{"a.txt"});
}

}  // namespace
}  // namespace zd
