// RAR listing on block headers built here (RAR 2.x-4.x and RAR5); Debian has no RAR writer.
#include <gtest/gtest.h>

#include "ArchiveBuilders.h"
#include "ArchiveListTestSupport.h"
#include "TempDir.h"
#include "archives/modRarNames.h"

namespace zd {
namespace {

using test::Le16;
using test::Le32;
using test::Names;
using test::Rar4Member;
using test::Vint;

std::string Rar4Start() { return std::string(test::kRar4Marker, 7) + test::Rar4MainHeader(); }

TEST(RarList, Rar4Archives) {
  const std::string broken = kNoFilesFoundEntry;
  const Rar4Member plain{"GAMES\\Mario World.smc", "data data"};
  const Rar4Member folder{"GAMES", "", 0x00E0};  // directory entry
  const Rar4Member semicolon{"a;b c.txt", "x"};
  // Salt and extended times lie between the name and the data, counted in the header size.
  const Rar4Member withTimes{"timed.txt", "payload", 0x1000 | 0x0400,
                             std::string(8, 's') + Le16(0xF000) + "tttt"};
  const Rar4Member large{"huge.bin", "xy", 0x0100};
  // A service block (RAR 3 comment) carries data after its header.
  const std::string serviceBlock = test::Rar4FileBlock({"CMT", "a comment"}, 0x7A);
  // An old-style block with its own added data size.
  const std::string longBlock = Le16(0) + "\x77" + Le16(0x8000) + Le16(11) + Le32(5) + "12345";
  std::string zeroSizeHeader = Rar4Start() + test::Rar4FileBlock(plain) + Le16(0) + "\x74" +
                               Le16(0x8000) + Le16(0) + std::string(40, 'z');
  std::string beyondEnd = Rar4Start() + test::Rar4FileBlock(plain) + test::Rar4FileBlock(semicolon);
  beyondEnd.resize(beyondEnd.size() - 1);  // the second entry's data is cut short
  std::string headerCut = Rar4Start() + test::Rar4FileBlock(plain) + test::Rar4FileBlock(semicolon);
  headerCut.resize(Rar4Start().size() + test::Rar4FileBlock(plain).size() + 20);

  struct Case {
    const char* what;
    std::string bytes;
    Names expected;
  };
  const Case cases[] = {
      {"names in order, folders listed",
       test::BuildRar4({folder, plain, semicolon}),
       {"GAMES", "GAMES\\Mario World.smc", "a;b c.txt"}},
      {"salt and extended times",
       test::BuildRar4({withTimes, plain}),
       {"timed.txt", "GAMES\\Mario World.smc"}},
      {"64-bit sizes", test::BuildRar4({large, plain}), {"huge.bin", "GAMES\\Mario World.smc"}},
      {"service and long blocks are skipped by their data size",
       Rar4Start() + serviceBlock + longBlock + test::Rar4FileBlock(plain) + test::Rar4EndBlock(),
       {"GAMES\\Mario World.smc"}},
      {"no end block", Rar4Start() + test::Rar4FileBlock(plain), {"GAMES\\Mario World.smc"}},
      {"junk after the end block",
       test::BuildRar4({plain}) + test::Rar4FileBlock(semicolon),
       {"GAMES\\Mario World.smc"}},
      {"header size 0 ends the walk", zeroSizeHeader, {"GAMES\\Mario World.smc"}},
      {"data running past the end keeps the name",
       beyondEnd,
       {"GAMES\\Mario World.smc", "a;b c.txt"}},
      {"header cut short", headerCut, {"GAMES\\Mario World.smc"}},
      {"encrypted headers",
       std::string(test::kRar4Marker, 7) + test::Rar4MainHeader(0x0080) + std::string(64, '\x5A'),
       {broken}},
      {"marker only", std::string(test::kRar4Marker, 7), {broken}},
      {"no marker: blocks that look like a file header are not taken",
       test::Rar4MainHeader() + test::Rar4FileBlock(plain),
       {broken}},
      {"empty file", "", {broken}},
      {"Windows-1252 name", test::BuildRar4({{"Pok\xE9mon.gb", "x"}}), {"Pok\xC3\xA9mon.gb"}},
      {"Unicode flag, UTF-8 name without the packed part",
       test::BuildRar4({{"\xC3\xA9t\xC3\xA9.txt", "x", 0x0200}}),
       {"\xC3\xA9t\xC3\xA9.txt"}},
  };
  test::TempDir folderOnDisk;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(test::ListBytes(folderOnDisk.File("game.rar"), c.bytes), c.expected);
  }
}

TEST(RarList, PackedUnicodeNames) {
  struct Case {
    const char* what;
    std::string field;
    std::string expected;
  };
  const Case cases[] = {
      // High byte 0x04 (Cyrillic); flags 01 01 01 01: four bytes in the high byte's page.
      {"high-byte page", std::string("????\0", 5) + "\x04\x55\x40\x38\x3E\x3C",
       "\xD1\x80\xD0\xB8\xD0\xBE\xD0\xBC"},
      // Flags 11: a run of 2 + 1 copied from the code-page name, then 00: one plain byte.
      {"run copied from the code-page name", std::string("abc?\0\0\xC0\x01\x21", 9), "abc!"},
      // Flags 10: a full 16-bit unit; here a surrogate pair.
      {"full units", std::string("??\0\0\xA0\x3D\xD8\x4B\xDC", 9), "\xF0\x9F\x91\x8B"},
      // Flags 10 want two bytes where one is left: that unit is dropped, the byte read plain.
      {"packed part cut short", std::string("ab\0\0\x80\x41", 6), "A"},
      {"nothing after the zero byte", std::string("plain\0", 6), "plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeRarUnicodeName(c.field), c.expected);
  }
}

std::string Rar5Start() { return std::string(test::kRar5Marker, 8) + test::Rar5Block(1, Vint(0)); }

TEST(RarList, Rar5Archives) {
  const std::string broken = kNoFilesFoundEntry;
  using test::Rar5Block;
  using test::Rar5FileFields;
  const std::string file = Rar5Block(2, Rar5FileFields("roms/Zelda; DX.gbc"), "compressed");
  const std::string folder = Rar5Block(2, Rar5FileFields("roms", true));
  // A service header (a comment, say) has the file header's layout and is not a member.
  const std::string service = Rar5Block(3, Rar5FileFields("CMT"), "comment");
  std::string cut = Rar5Start() + file + file;
  cut.resize(cut.size() - 4);
  // Header size 0, and a header size far beyond the file.
  const std::string zeroSize = Rar5Start() + file + Le32(0) + Vint(0) + std::string(20, 'q');
  const std::string hugeSize = Rar5Start() + file + Le32(0) + Vint(uint64_t{1} << 40) + "q";
  // A data size that would wrap the offset around.
  const std::string wrappingData = Rar5Start() + Le32(0) + Vint(4) + Vint(3) + Vint(2) +
                                   Vint(~uint64_t{0} >> 1) + Vint(0) + file;
  // A variable-length integer that never ends.
  const std::string endlessVint = Rar5Start() + Le32(0) + std::string(16, '\xFF');

  struct Case {
    const char* what;
    std::string bytes;
    Names expected;
  };
  const Case cases[] = {
      {"names in order, folders listed",
       test::BuildRar5({"a.sfc", "b c;d.smc", "e.bin"}),
       {"a.sfc", "b c;d.smc", "e.bin"}},
      {"service header skipped",
       Rar5Start() + folder + service + file + Rar5Block(5, Vint(0)),
       {"roms", "roms/Zelda; DX.gbc"}},
      {"no end header", Rar5Start() + file, {"roms/Zelda; DX.gbc"}},
      {"data cut short keeps the names", cut, {"roms/Zelda; DX.gbc", "roms/Zelda; DX.gbc"}},
      {"header size 0", zeroSize, {"roms/Zelda; DX.gbc"}},
      {"header size beyond the file", hugeSize, {"roms/Zelda; DX.gbc"}},
      {"data size beyond the file", wrappingData, {broken}},
      {"endless size field", endlessVint, {broken}},
      {"encrypted headers",
       Rar5Start() + Rar5Block(4, Vint(0) + Vint(0)) + std::string(50, 'e'),
       {broken}},
      {"signature only", std::string(test::kRar5Marker, 8), {broken}},
      {"name is UTF-8", test::BuildRar5({"\xF0\x9F\x8E\xAE.nes"}), {"\xF0\x9F\x8E\xAE.nes"}},
  };
  test::TempDir folderOnDisk;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(test::ListBytes(folderOnDisk.File("Game.RAR"), c.bytes), c.expected);
  }
}

}  // namespace
}  // namespace zd
