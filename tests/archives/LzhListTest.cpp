// LZH/LHA listing on headers built here: Debian's lha (lhasa) only unpacks.
#include <gtest/gtest.h>

#include "ArchiveBuilders.h"
#include "ArchiveListTestSupport.h"
#include "TempDir.h"

namespace zd {
namespace {

using test::BuildLzh;
using test::Le16;
using test::LzhMember;
using test::Names;

TEST(LzhList, BuiltArchives) {
  // kNoFilesFoundEntry is the single name expected whenever nothing can be listed: empty input,
  // only a closing zero, or bytes that are not LZH.
  const std::string broken = kNoFilesFoundEntry;
  const std::vector<LzhMember> members = {
      {"", "games\xFF", ""}, {"Sonic 2;1.bin", "games\xFF", "data"}, {"readme.txt", "", "hello"}};
  const Names joined = {"games", "games/Sonic 2;1.bin", "readme.txt"};
  // Level 0 keeps folder and name in one stored field.
  const std::vector<LzhMember> level0 = {{"GAMES\\", "", ""}, {"GAMES\\SONIC.BIN", "", "d"}};

  std::string level2Small = BuildLzh(2, {{"first.bin", "", "1"}});
  // BuildLzh ends with the closing zero byte; dropping it lets another entry follow, and the
  // closing zero is put back after that entry.
  level2Small.pop_back();
  // Second entry whose first extended header claims 2 bytes.
  std::string tiny = test::LzhHeaderLevel2({"second.bin", "", "2"});
  // The size is stored low byte first, so these two bytes make 2, under the 3 bytes the walk
  // needs.
  tiny[24] = 2, tiny[25] = 0;
  level2Small += tiny + std::string(1, '\0');

  std::string truncated = BuildLzh(1, members);
  truncated.resize(truncated.size() - 4);  // inside the last entry's data

  std::string headerCut = BuildLzh(2, members);
  // The first member has no data, so its header is its whole entry; keeping 10 bytes more cuts the
  // second header short, and only "games" is listed.
  headerCut.resize(test::LzhHeaderLevel2(members[0]).size() + 10);

  struct Case {
    const char* what;
    std::string bytes;
    Names expected;
  };
  const Case cases[] = {
      {"level 0", BuildLzh(0, level0), {"GAMES\\", "GAMES\\SONIC.BIN"}},
      {"level 1: folder header joined", BuildLzh(1, members), joined},
      {"level 2: folder header joined", BuildLzh(2, members), joined},
      {"levels mixed",
       test::LzhHeaderLevel0({"a.txt", "", "1"}) + test::LzhHeaderLevel2({"b.txt", "x\xFF", "2"}) +
           test::LzhHeaderLevel1({"c.txt", "", "3"}) + std::string(1, '\0'),
       {"a.txt", "x/b.txt", "c.txt"}},
      {"junk after the closing zero", BuildLzh(1, members) + "junk junk junk junk junk", joined},
      {"no closing zero", BuildLzh(2, members).substr(0, BuildLzh(2, members).size() - 1), joined},
      {"extended header under 3 bytes ends the walk", level2Small, {"first.bin"}},
      {"last entry's data cut short", truncated, joined},
      {"header cut short", headerCut, {"games"}},
      {"empty file", "", {broken}},
      {"only the closing zero", std::string(1, '\0'), {broken}},
      {"not an lzh file", std::string(100, 'L'), {broken}},
      {"Windows-1252 name", BuildLzh(0, {{"K\xF6nig.smc", "", "x"}}), {"K\xC3\xB6nig.smc"}},
  };
  test::TempDir folder;
  // One temporary folder serves all cases: each writes game.lzh afresh, and SCOPED_TRACE names the
  // case in any failure.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(test::ListBytes(folder.File("game.lzh"), c.bytes), c.expected);
  }
}

TEST(LzhList, Level2EntryWithoutNameIsSkipped) {
  // Only the CRC header: the entry names nothing and is passed over, not taken as damage.
  std::string nameless = test::LzhHeaderLevel2({"", "", "zz"});
  const std::string archive =
      nameless + test::LzhHeaderLevel2({"after.bin", "", "1"}) + std::string(1, '\0');
  test::TempDir folder;
  EXPECT_EQ(test::ListBytes(folder.File("x.LHA"), archive), Names{"after.bin"});
}

}  // namespace
}  // namespace zd
