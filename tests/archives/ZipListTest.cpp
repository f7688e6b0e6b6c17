// ZIP listing on archives built here and on archives made by Info-ZIP's zip.
#include <gtest/gtest.h>

#include "ArchiveBuilders.h"
#include "ArchiveListTestSupport.h"
#include "TempDir.h"
#include "archives/modZipNames.h"

namespace zd {
namespace {

using test::BuildZip;
using test::Names;
using test::ZipLayout;
using test::ZipMember;

// Builds archives with no central directory, so a listing can come only from walking local
// headers; the optional prefix puts that many bytes in front of the first header.
ZipLayout LocalHeadersOnly(std::string prefix = "") {
  ZipLayout layout;
  layout.prefix = std::move(prefix);
  layout.centralDirectory = false;
  return layout;
}

// Sets emptyLocalHeaders, which the cases below use where the names must come from the central
// directory alone.
ZipLayout DirectoryOnly() {
  ZipLayout layout;
  layout.emptyLocalHeaders = true;
  return layout;
}

// Puts a stub in front of the archive; the case names below read offsetsCountPrefix false as
// directory offsets that leave the stub out, and every name is still expected to be listed.
ZipLayout BehindStub(std::string prefix, bool offsetsCountPrefix) {
  ZipLayout layout;
  layout.prefix = std::move(prefix);
  layout.offsetsCountPrefix = offsetsCountPrefix;
  return layout;
}

TEST(ZipList, BuiltArchives) {
  // The single placeholder name the list holds when an archive yields no names.
  const std::string broken = kNoFilesFoundEntry;
  const std::vector<ZipMember> three = {
      {"a.bin", "1111"}, {"folder/", ""}, {"folder/b c;1.txt", "22"}};
  const Names threeNames = {"a.bin", "folder/", "folder/b c;1.txt"};
  const std::vector<ZipMember> described = {
      {"first.txt", "first data", true}, {"second.txt", "more", true}, {"third.txt", "x", true}};
  // 22 bytes is the fixed size of a ZIP end record with no comment, so the resize below removes
  // that record and 30 more bytes of directory entries.
  std::string truncatedDirectory = BuildZip(three);
  // Cut inside the second directory entry: the end record is gone too.
  truncatedDirectory.resize(truncatedDirectory.size() - 22 - 30);
  std::string damagedDirectory = BuildZip(three);
  // 46 is the fixed size of a central directory header and 5 the length of "a.bin", so, with no
  // extra field or comment on the first entry, the index lands on the third signature byte of the
  // next entry and breaks that signature.
  damagedDirectory[damagedDirectory.find(std::string("PK\x01\x02", 4), 0) + 46 + 5 + 2] = 'X';

  struct Case {
    const char* what;
    std::string bytes;
    Names expected;
  };
  // The stub cases bound the search for a first local header: one starting at offset 251 is found
  // and one at 252 is not, while with a central directory the stub's length does not matter. A
  // name that isn't valid UTF-8 comes back converted from Windows-1252, each high byte turned into
  // a two-byte sequence; a name already in UTF-8 is kept as it is.
  const Case cases[] = {
      {"names in archive order, spaces, \";\" and folders", BuildZip(three), threeNames},
      {"data descriptors with a central directory",
       BuildZip(described),
       {"first.txt", "second.txt", "third.txt"}},
      {"data descriptors without a central directory end after the first entry",
       BuildZip(described, LocalHeadersOnly()),
       {"first.txt"}},
      {"central directory only", BuildZip(three, DirectoryOnly()), threeNames},
      {"local headers only", BuildZip(three, LocalHeadersOnly()), threeNames},
      {"251-byte stub, local headers only",
       BuildZip(three, LocalHeadersOnly(std::string(251, 'M'))), threeNames},
      {"252-byte stub, local headers only",
       BuildZip(three, LocalHeadersOnly(std::string(252, 'M'))),
       {broken}},
      {"252-byte stub with a central directory",
       BuildZip(three, BehindStub(std::string(252, 'M'), true)), threeNames},
      {"long stub, offsets not counting it",
       BuildZip(three, BehindStub(std::string(4000, 'M'), false)), threeNames},
      {"directory cut off: the local headers are walked", truncatedDirectory, threeNames},
      {"damaged directory entry: the local headers give more", damagedDirectory, threeNames},
      {"empty archive", BuildZip({}), {broken}},
      {"empty file", "", {broken}},
      {"not a zip", std::string(600, 'x'), {broken}},
      {"Windows-1252 name",
       BuildZip({{"Gr\xFC\xDF"
                  "e.smc",
                  "x"}}),
       {"Gr\xC3\xBC\xC3\x9F"
        "e.smc"}},
      {"UTF-8 name",
       BuildZip({{"\xE3\x82\xBC\xE3\x83\xAB\xE3\x83\x80.sfc", "x"}}),
       {"\xE3\x82\xBC\xE3\x83\xAB\xE3\x83\x80.sfc"}},
  };
  test::TempDir folder;
  // One file path is rewritten for every case, so each listing sees only that case's bytes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(test::ListBytes(folder.File("game.zip"), c.bytes), c.expected);
  }
}

// Every case still lists "a.bin" first; only Damaged() tells a full read from one that stopped
// early or found no central directory.
TEST(ZipList, ADamagedArchiveIsToldApartFromAWholeOne) {
  const std::vector<ZipMember> two = {{"a.bin", "1111"}, {"b.bin", "22"}};
  const std::string whole = BuildZip(two);
  struct Case {
    const char* what;
    std::string bytes;
    bool damaged;
  };
  // 30 is the fixed local header size, 5 the name "a.bin" and 4 its data, so the second cut ends
  // 20 bytes into the second local header when the first header has no extra field.
  const Case cases[] = {
      {"whole", whole, false},
      {"behind a stub, offsets not counting it",
       BuildZip(two, BehindStub(std::string(4000, 'M'), false)), false},
      {"cut inside the central directory", whole.substr(0, whole.size() - 30), true},
      {"cut inside the second member", whole.substr(0, 30 + 5 + 4 + 20), true},
      {"local headers only", BuildZip(two, LocalHeadersOnly()), true},
  };
  test::TempDir folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteFile(folder.File("game.zip"), c.bytes);
    clsArchiveFileList list;
    list.ReadArchive(folder.File("game.zip"));
    EXPECT_EQ(list.Damaged(), c.damaged);
    EXPECT_EQ(test::Listed(list).front(), "a.bin");
  }
}

// Ordinary layouts, including Zip64 fields, a stub and no central directory at all, give an empty
// list; only entries whose data overlaps another's are named, in the order expected below.
TEST(ZipList, MembersSharingTheirDataAreFound) {
  const std::vector<ZipMember> three = {{"a.bin", "1111"}, {"empty/", ""}, {"b.bin", "22"}};
  ZipLayout zip64;
  zip64.zip64Directory = true;
  struct Case {
    const char* what;
    std::string bytes;
    Names expected;
  };
  const Case cases[] = {
      {"members one after another", BuildZip(three), {}},
      {"offsets and sizes in Zip64 fields", BuildZip(three, zip64), {}},
      {"behind a stub, offsets not counting it",
       BuildZip(three, BehindStub(std::string(4000, 'M'), false)),
       {}},
      {"one local header for three entries",
       test::BuildZipSharingOneHeader({"x", "y", "z"}, "data"),
       {"x", "y", "z"}},
      {"members inside members",
       test::BuildZipOfNestedMembers({"outer", "inner"}, "kernel"),
       {"outer", "inner"}},
      {"no central directory", BuildZip(three, LocalHeadersOnly()), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The bytes are read from memory, so no temporary file is needed here.
    EXPECT_EQ(ZipMembersSharingData(MemoryByteSource(c.bytes)), c.expected);
  }
}

// Every prefix of a three-member archive, from one byte up to one short of the whole, is listed.
TEST(ZipList, LocalHeaderCutShortKeepsTheNamesBefore) {
  std::string archive = BuildZip({{"one", "1"}, {"two", "2"}, {"three", "3"}}, LocalHeadersOnly());
  test::TempDir folder;
  for (size_t cut = 1; cut < archive.size(); ++cut) {
    SCOPED_TRACE(cut);
    const Names names = test::ListBytes(folder.File("cut.zip"), archive.substr(0, cut));
    const Names full = {"one", "two", "three"};
    // Cuts too early for any whole member give the placeholder, which carries no names to compare.
    if (names.front() == kNoFilesFoundEntry) continue;
    // A shorter read never invents names: whatever is listed is a leading run of the stored names,
    // in order.
    ASSERT_LE(names.size(), full.size());
    EXPECT_TRUE(std::equal(names.begin(), names.end(), full.begin()));
  }
}

// Runs the real zip program, so each test is skipped where it isn't installed; each test gets its
// own temporary folder.
class ZipTool : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::HaveProgram("zip")) GTEST_SKIP() << "zip is not installed";
  }
  test::TempDir folder;
};

// zip -r stores the named files in command-line order and puts a folder's own entry before its
// contents.
TEST_F(ZipTool, ListsWhatZipStored) {
  std::filesystem::create_directories(folder.Path() / "in/sub dir");
  test::WriteFile(folder.File("in/b file;1.txt"), "bbb");
  test::WriteFile(folder.File("in/a.txt"), "aaa");
  test::WriteFile(folder.File("in/sub dir/c.txt"), std::string(5000, 'c'));
  ASSERT_TRUE(
      test::RunIn(folder.Folder() + "in", "zip -q -r ../GAME.ZIP 'b file;1.txt' a.txt 'sub dir'"));
  // The lambda reads the archive into a fresh list and hands it to Listed by value.
  EXPECT_EQ(test::Listed([&] {
              clsArchiveFileList list;
              list.ReadArchive(folder.File("GAME.ZIP"));
              return list;
            }()),
            (Names{"b file;1.txt", "a.txt", "sub dir/", "sub dir/c.txt"}));
}

TEST_F(ZipTool, ListsAStreamedEntryWithADataDescriptor) {
  // zip writes sizes after the data when it reads from a pipe.
  ASSERT_TRUE(test::RunIn(folder.Folder(), "printf 'streamed data' | zip -q piped.zip -"));
  // A second, ordinary member is added after the streamed one, so the listing has to get past the
  // data descriptor to name it; the member read from standard input is named "-".
  ASSERT_TRUE(test::RunIn(folder.Folder(), "printf 'x' > after.txt && zip -q piped.zip after.txt"));
  clsArchiveFileList list;
  list.ReadArchive(folder.File("piped.zip"));
  EXPECT_EQ(test::Listed(list), (Names{"-", "after.txt"}));
}

// The 3000 bytes go in front of an archive zip already wrote, so the offsets in its central
// directory leave the stub out, as in the BehindStub cases with offsetsCountPrefix false.
TEST_F(ZipTool, SelfExtractorStubInFront) {
  test::WriteFile(folder.File("x.txt"), "x");
  ASSERT_TRUE(test::RunIn(folder.Folder(), "zip -q plain.zip x.txt"));
  test::WriteFile(folder.File("sfx.zip"),
                  std::string(3000, '\x90') + test::ReadFile(folder.File("plain.zip")));
  clsArchiveFileList list;
  list.ReadArchive(folder.File("sfx.zip"));
  EXPECT_EQ(test::Listed(list), Names{"x.txt"});
}

}  // namespace
}  // namespace zd
