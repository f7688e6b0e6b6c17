// The list object: reader choice, placeholder lists, bounds and failures.
#include <gtest/gtest.h>

#include <filesystem>

#include "ArchiveBuilders.h"
#include "ArchiveListTestSupport.h"
#include "TempDir.h"
#include "archives/clsArchiveFileList.h"
#include "shell/ZdError.h"

namespace zd {
namespace {

using test::Names;

// The reader follows the last extension only, in any letter case, with "a00" read as ARJ; an
// extension with no reader gives the not-an-archive placeholder even for ZIP bytes, and a bare
// ".zip" still counts as a ZIP.
TEST(ArchiveFileList, ChoosesTheReaderByExtension) {
  const std::string zip = test::BuildZip({{"in.zip.txt", "z"}});
  const std::string arj = test::BuildArj({"in.arj.txt"});
  const std::string lzh = test::BuildLzh(0, {{"in.lzh.txt", "", "l"}});
  const std::string rar = test::BuildRar5({"in.rar.txt"});
  struct Case {
    const char* file;
    // A reference: the cases point at the archives built above, which outlive the array.
    const std::string& bytes;
    Names expected;
  };
  const Names none = {kNotAnArchiveEntry};
  const Case cases[] = {
      {"GAME.ZIP", zip, {"in.zip.txt"}},
      {"game.zip", zip, {"in.zip.txt"}},
      {"game.arj", arj, {"in.arj.txt"}},
      {"game.a00", arj, {"in.arj.txt"}},
      {"game.LHA", lzh, {"in.lzh.txt"}},
      {"game.lzh", lzh, {"in.lzh.txt"}},
      {"game.Rar", rar, {"in.rar.txt"}},
      {"game.7z", zip, none},
      {"game", zip, none},
      {"gamezip", zip, none},
      {"game.tar.gz", zip, none},
      {"game.zip.bak", zip, none},
      {".zip", zip, {"in.zip.txt"}},
  };
  test::TempDir folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(test::ListBytes(folder.File(c.file), c.bytes), c.expected);
  }
  // A folder named like an archive does not make its files archives.
  std::filesystem::create_directory(folder.Path() / "set.zip");
  EXPECT_EQ(test::ListBytes(folder.File("set.zip/readme"), zip), none);
}

// Bounds run from 0 to the last index, so an empty list reports an upper bound of -1 and a
// placeholder list an upper bound of 0.
TEST(ArchiveFileList, BoundsOfNamesAndPlaceholders) {
  clsArchiveFileList list;
  EXPECT_EQ(list.nLBound(), 0);
  EXPECT_EQ(list.nUBound(), -1);  // nothing read yet: the caller's loop does not run

  test::TempDir folder;
  test::WriteFile(folder.File("three.zip"), test::BuildZip({{"a", ""}, {"b", ""}, {"c", ""}}));
  list.ReadArchive(folder.File("three.zip"));
  EXPECT_EQ(list.nLBound(), 0);
  EXPECT_EQ(list.nUBound(), 2);
  EXPECT_EQ(list.GetFilename(2), "c");

  list.NoValidFiles();
  EXPECT_EQ(list.nUBound(), 0);
  EXPECT_EQ(list.GetFilename(0), "*No files found in archive, might be broken!");

  // three.txt was never written: an extension with no reader gives the placeholder without the
  // file being opened, unlike the missing .zip file in the test below.
  list.ReadArchive(folder.File("three.txt"));
  EXPECT_EQ(list.nUBound(), 0);
  EXPECT_EQ(list.GetFilename(0), "-None-");

  // Indexes below 0 or above the upper bound, including the largest int16_t, raise ZdError with
  // kErrSubscriptOutOfRange instead of returning a name.
  for (const int16_t outside : {int16_t{-1}, int16_t{1}, int16_t{32767}}) {
    SCOPED_TRACE(outside);
    try {
      list.GetFilename(outside);
      ADD_FAILURE() << "no error";
    } catch (const ZdError& error) {
      EXPECT_EQ(error.Number(), kErrSubscriptOutOfRange);
    }
  }
}

// A shorter archive leaves none of the longer one's names behind, and an empty .lzh file lists as
// the no-files placeholder.
TEST(ArchiveFileList, EachReadReplacesTheWholeList) {
  test::TempDir folder;
  test::WriteFile(folder.File("long.zip"), test::BuildZip({{"1", ""}, {"2", ""}, {"3", ""}}));
  test::WriteFile(folder.File("short.rar"), test::BuildRar5({"only"}));
  test::WriteFile(folder.File("empty.lzh"), "");
  clsArchiveFileList list;
  list.ReadArchive(folder.File("long.zip"));
  list.ReadArchive(folder.File("short.rar"));
  EXPECT_EQ(test::Listed(list), Names{"only"});
  list.ReadArchive(folder.File("empty.lzh"));
  EXPECT_EQ(test::Listed(list), Names{kNoFilesFoundEntry});
}

// A failed read throws with the path in its message and leaves the list empty, upper bound -1,
// even though a good archive was read into it first; a folder named like an archive gives a
// different error number than a missing file.
TEST(ArchiveFileList, FileThatCannotBeReadRaisesAnErrorAndEmptiesTheList) {
  test::TempDir folder;
  test::WriteFile(folder.File("ok.zip"), test::BuildZip({{"a", ""}}));
  std::filesystem::create_directory(folder.Path() / "folder.zip");
  struct Case {
    std::string path;
    int number;
  };
  const Case cases[] = {
      {folder.File("missing.zip"), kErrFileNotFound},
      {folder.File("folder.zip"), kErrPathFileAccess},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    clsArchiveFileList list;
    list.ReadArchive(folder.File("ok.zip"));
    try {
      list.ReadArchive(c.path);
      ADD_FAILURE() << "no error";
    } catch (const ZdError& error) {
      EXPECT_EQ(error.Number(), c.number);
      EXPECT_NE(error.Description().find(c.path), std::string::npos) << error.Description();
    }
    EXPECT_EQ(list.nUBound(), -1);
  }
}

TEST(ArchiveFileList, HoldsAtMost32767Names) {
  // More entries than a 16-bit bound can count: the list stops at the largest bound.
  std::vector<test::ZipMember> members(32770);
  // Each member is named by its index, so name and position can be checked against each other.
  for (size_t i = 0; i < members.size(); ++i) members[i].name = std::to_string(i);
  test::TempDir folder;
  test::WriteFile(folder.File("many.zip"), test::BuildZip(members));
  clsArchiveFileList list;
  list.ReadArchive(folder.File("many.zip"));
  // 32770 members were stored, yet the list keeps 32767 names, indexes 0 to 32766, and they are
  // the first ones in archive order.
  EXPECT_EQ(list.nUBound(), 32766);
  EXPECT_EQ(list.GetFilename(32766), "32766");
}

}  // namespace
}  // namespace zd
