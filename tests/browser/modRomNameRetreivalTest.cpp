/*
 * Covers the rom-name readers. SNES headers are searched over candidate offsets with checksum and
 * title checks. Genesis names are read in the bin, smd and md layouts, N64 names in three byte
 * orders, and ReadRomName handles plain and special offsets. RomListName's fallback to the file
 * name and the text helpers are also covered. Test images are built in memory, written to a
 * temporary folder, then read back. Names come back capitalised, and an image that yields no name
 * gives a marker of the system and the capitalised file name.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RomBuilders.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "browser/SnesHeader.h"
#include "browser/modRomNameRetreival.h"
#include "shell/TextLines.h"
#include "shell/ZdError.h"
#include "shell/modPathNames.h"
#include "shell/modTextCase.h"

namespace zd {
namespace {

using test::Padded;
using test::Put;
using test::SnesRecord;
using test::SnesRecordBytes;

// A record and the byte offset at which SnesImage writes it.
struct Placed {
  size_t offset;
  SnesRecord record;
};

// Builds a zero-filled image of the given size with each record's bytes written at its offset. A
// later record overwrites an earlier one where they overlap.
std::string SnesImage(size_t size, const std::vector<Placed>& records) {
  std::string image(size, '\0');
  for (const Placed& placed : records) Put(image, placed.offset, SnesRecordBytes(placed.record));
  return image;
}

SnesRecord Good(const std::string& title) { return SnesRecord{.title = title}; }
// Checksum and complement both 0xFFFF. The ChecksumTest cases show that pair fails.
SnesRecord BadChecksum(const std::string& title) {
  return SnesRecord{.title = title, .complement = 0xFFFF, .checksum = 0xFFFF};
}

// 0x81C0 is 0x7FC0 plus 512 (33216 = 32704 + 512), and 0x10200 is 0x10000 plus 512. The cases
// expect a copier-header record ahead of the plain one, then the high offsets once the low ones
// fail. If every check fails, the title at 0x7FC0 is taken if it reads as a name; otherwise the
// title last read, at 33216, is used.
TEST(GetSnesName, TriesEachCandidateOffsetInItsTurn) {
  struct Case {
    const char* what;
    size_t size;
    std::vector<Placed> records;
    const char* name;
  } cases[] = {
      {"low-mapped behind a copier header, taken first",
       0x10200,
       {{0x81C0, Good("COPIER LOROM")}, {0x7FC0, Good("PLAIN LOROM")}},
       "Copier lorom"},
      {"low-mapped", 0x8000, {{0x7FC0, Good("PLAIN LOROM")}}, "Plain lorom"},
      {"high-mapped behind a copier header",
       0x10200,
       {{0x81C0, BadChecksum("!!")}, {0x7FC0, BadChecksum("??")}, {0x101C0, Good("COPIER HIROM")}},
       "Copier hirom"},
      {"high-mapped",
       0x10000,
       {{0x7FC0, BadChecksum("??")}, {0xFFC0, Good("PLAIN HIROM")}},
       "Plain hirom"},
      {"second look at 32704 takes a name-like title whatever its checksum",
       0x10000,
       {{0x7FC0, BadChecksum("SECOND LOOK")}, {0xFFC0, Good("!!!!")}},
       "Second look"},
      {"all fail: the last record read, at 33216",
       0x10000,
       {{0x81C0, BadChecksum("LAST ONE")}, {0x7FC0, BadChecksum("*NOPE")}},
       "Last one"},
      {"a good checksum with a title that is not a name goes on",
       0x10000,
       {{0x81C0, Good("?WEIRD")}, {0xFFC0, Good("HIGH AFTER")}},
       "High after"},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = dir.File("game.smc");
    test::WriteFile(path, SnesImage(c.size, c.records));
    // RomListName falls back to the file name only when the read name is empty.
    EXPECT_EQ(RomListName(GetSnesName(path), "game.smc"), c.name);
  }
}

TEST(GetSnesName, TakesTheWholeTitleCapitalised) {
  test::TempDir dir;
  std::string path = dir.File("x.sfc");
  test::WriteFile(path, SnesImage(0x8000, {{0x7FC0, Good("SUPER GAME")}}));
  // The name keeps the title field's trailing spaces: 10 characters of title plus 11 spaces, 21 in
  // all.
  EXPECT_EQ(GetSnesName(path), "Super game" + std::string(11, ' '));
}

// The first two pairs are exact 16-bit complements and pass; the pairs with equal halves fail.
// Each case sets only these two fields on a default record.
TEST(SnesHeaderRecord, ChecksumTest) {
  struct Case {
    uint16_t checksum, complement;
    bool passes;
  } cases[] = {
      {0x1234, 0xEDCB, true},  {0xFFFF, 0x0000, true},  {0xFFFF, 0xFFFF, false},
      {0x0000, 0x0000, false}, {0x1234, 0x0000, false}, {0x1234, 0xFDCB, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.checksum << "/" << c.complement);
    SnesHeaderRecord record;
    record.checksum = c.checksum;
    record.complement = c.complement;
    EXPECT_EQ(record.ChecksumPasses(), c.passes);
  }
}

// A record with country 0 at 0x81C0 ends the search there, even though a good record follows at
// 0x7FC0. "A!!!" is kept whole because its first character passes, while "!GOOD LATER" gives the
// marker.
TEST(GetSnesName, CountryZeroEndsTheSearch) {
  auto japanese = [](const std::string& title) {
    SnesRecord record = Good(title);
    record.country = 0;
    return record;
  };
  struct Case {
    const char* what;
    std::string title;
    const char* name;
  } cases[] = {
      {"a first letter that passes is enough", "A!!!", "A!!!"},
      {"a first character that fails gives the marker", "!GOOD LATER", "*Snes: Jp.smc"},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = dir.File("JP.SMC");
    test::WriteFile(
        path, SnesImage(0x10000, {{0x81C0, japanese(c.title)}, {0x7FC0, Good("GOOD LATER")}}));
    EXPECT_EQ(GetSnesName(path).substr(0, 4), std::string(c.name).substr(0, 4));
    EXPECT_EQ(TrimSpaces(GetSnesName(path)), c.name);
  }
}

// Sizes 0 and 32703 are too short for a header at 0x7FC0 (32704). 32704 and 70000 are long enough
// but all zeros. Each gives the marker, with the file name capitalised: "Some Game.SFC" becomes
// "Some game.sfc".
TEST(GetSnesName, ShortAndEmptyFilesGiveTheMarker) {
  test::TempDir dir;
  for (size_t size : {size_t{0}, size_t{32703}, size_t{32704}, size_t{70000}}) {
    SCOPED_TRACE(size);
    std::string path = dir.File("Some Game.SFC");
    std::string image(size, '\0');
    // Readable text right where a longer file would have its header: too short to count.
    if (size == 32703) Put(image, 32698, "SHORT");
    test::WriteFile(path, image);
    EXPECT_EQ(GetSnesName(path), "*Snes: Some game.sfc");
  }
}

// For the readers that may show a message.
class NameReader : public testing::Test {
 protected:
  test::TempDir dir;
  test::ScriptedHost host;
  // Built from host, which is declared just above.
  AppState state{host};
};

// The bin and smd layouts give the overseas name, and the md layout gives the domestic one.
TEST_F(NameReader, GetGenesisNameReadsTheBinSmdAndMdLayouts) {
  std::string bin = test::GenesisBin("OVERSEAS NAME", "DOMESTIC NAME");
  struct Case {
    const char* file;
    std::string image;
    const char* name;
  } cases[] = {
      {"g.bin", bin, "Overseas name"},
      {"g.SMD", test::GenesisSmd(bin), "Overseas name"},
      {"g.md", test::GenesisMd(bin), "Domestic name"},
      // Many ".md" files are plain images: "SEGA" at 0x100 tells them from the halves.
      {"plain.md", bin, "Overseas name"},
      {"plain.MD", bin, "Overseas name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    test::WriteFile(dir.File(c.file), c.image);
    EXPECT_EQ(GetGenesisName(state, dir.File(c.file)), c.name);
  }
}

// Each real image is rewritten in the smd and md layouts. Every layout, and the image copied
// unchanged under a .md name, must give the same name.
TEST_F(NameReader, GetGenesisNameRealImagesInEveryLayout) {
  struct Case {
    const char* file;
    const char* name;
  } cases[] = {
      {"sgdk-hello-world.bin", "Sample program"},
      {"sgdk-flash-save.bin", "Save manager demo"},
      {"sgdk-megawifi.bin", "Sample program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string bin = test::ReadFile(test::TestData(std::string("roms/") + c.file));
    test::WriteFile(dir.File("r.smd"), test::GenesisSmd(bin));
    test::WriteFile(dir.File("r.md"), test::GenesisMd(bin));
    EXPECT_EQ(GetGenesisName(state, test::TestData(std::string("roms/") + c.file)), c.name);
    EXPECT_EQ(GetGenesisName(state, dir.File("r.smd")), c.name);
    EXPECT_EQ(GetGenesisName(state, dir.File("r.md")), c.name);
    test::WriteFile(dir.File("plain.md"), bin);
    EXPECT_EQ(GetGenesisName(state, dir.File("plain.md")), c.name);
  }
}

// Runs of spaces inside a title collapse to one: the 15 spaces between "SONIC THE" and "HEDGEHOG"
// become one. A title starting with a digit, a 400-byte file and an empty file each give the
// marker.
TEST_F(NameReader, GetGenesisNameMarkersAndCorrections) {
  std::string sonic = "SONIC THE" + std::string(15, ' ') + "HEDGEHOG";
  std::string sonic2 = "SONIC THE" + std::string(13, ' ') + "HEDGEHOG 2";
  std::string sonic3 = "SONIC THE" + std::string(13, ' ') + "HEDGEHOG 3";
  struct Case {
    const char* file;
    std::string image;
    std::string name;
  } cases[] = {
      {"s1.bin", test::GenesisBin(sonic, ""), "Sonic the hedgehog"},
      {"s2.bin", test::GenesisBin(sonic2, ""), "Sonic the hedgehog 2"},
      {"s3.smd", test::GenesisSmd(test::GenesisBin(sonic3, "")), "Sonic the hedgehog 3"},
      {"Digits.BIN", test::GenesisBin("3 NINJAS", ""), "*Genesis: Digits.bin"},
      {"short.md", std::string(400, 'A'), "*Genesis: Short.md"},
      {"nothing.bin", "", "*Genesis: Nothing.bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    test::WriteFile(dir.File(c.file), c.image);
    EXPECT_EQ(GetGenesisName(state, dir.File(c.file)), c.name);
  }
}

// .gen is read silently as a bin. .rom raises one OK and exclamation warning and is still read as
// a bin.
TEST_F(NameReader, GetGenesisNameUnknownExtensionWarnsAndReadsAsBin) {
  test::WriteFile(dir.File("game.gen"), test::GenesisBin("STREETS", "X"));
  EXPECT_EQ(GetGenesisName(state, dir.File("game.gen")), "Streets");
  EXPECT_TRUE(host.TakeMessages().empty()) << "gen is a plain image's usual extension";
  test::WriteFile(dir.File("game.rom"), test::GenesisBin("STREETS", "X"));
  EXPECT_EQ(GetGenesisName(state, dir.File("game.rom")), "Streets");
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "I didn't recognize the extension for a genesis rom format! I'm assuming it's a bin "
            "file!\r\nIf it seems wrong, i'll indicate with a *");
  EXPECT_EQ(messages[0].style, kMbOk | kMbExclamation);
}

// A missing file shows one message and gives an empty name. A 511-byte file gives "*Invalid Rom*".
TEST_F(NameReader, ReadMdNameMissingFileIsReportedAndGivesNoName) {
  EXPECT_EQ(ReadMdName(state, dir.File("gone.md")), "");
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "A file that Zephyrdeck tried to open doesn't exist. If you encountered this problem, "
            "please email me! It shouldn't happen!");
  // The comma operator writes the file first, then passes its path.
  EXPECT_EQ(ReadMdName(state, (test::WriteFile(dir.File("s.md"), std::string(511, 'A')),
                               dir.File("s.md"))),
            "*Invalid Rom*");
}

// A Nintendo 64 header in the big-endian order, turned into the other two orders.
std::string N64Image(const std::string& title) {
  // The test writes a fixed four-byte tag at offset 0 and a 20-byte padded title at 0x20.
  std::string image(0x1000, '\0');
  Put(image, 0, std::string("\x80\x37\x12\x40", 4));
  Put(image, 0x20, Padded(title, 20));
  return image;
}

// Reverses each complete group of bytes in place; a trailing partial group is left as it is.
// Groups of 2 give the byte-swapped order, groups of 4 the little-endian one.
std::string SwapGroups(std::string bytes, size_t group) {
  for (size_t at = 0; at + group <= bytes.size(); at += group)
    std::reverse(bytes.begin() + static_cast<long>(at),
                 bytes.begin() + static_cast<long>(at + group));
  return bytes;
}

// In the unknown-order case, "BADC" sits where the title starts at 0x20 and, read byte-swapped,
// gives "ABCD", shown as "Abcd". A 4-byte file yields no title, so the name falls back to the file
// name "g".
TEST(GetN64Name, ReadsAllThreeByteOrders) {
  struct Case {
    const char* what;
    std::string image;
    const char* name;
  } cases[] = {
      {"big-endian", N64Image("SUPER MARIO 64"), "Super mario 64"},
      {"byte-swapped", SwapGroups(N64Image("SUPER MARIO 64"), 2), "Super mario 64"},
      {"little-endian", SwapGroups(N64Image("SUPER MARIO 64"), 4), "Super mario 64"},
      {"unknown order is read as byte-swapped", Padded("", 32, '\0') + "BADC", "Abcd"},
      {"a file shorter than the title", "\x80\x37\x12\x40", "G"},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteFile(dir.File("g.z64"), c.image);
    EXPECT_EQ(RomListName(GetN64Name(dir.File("g.z64")), "g.z64"), c.name);
  }
}

// The title field holds 20 characters, so "Hello world 16bpp cp" is cut there. Each image must
// give the same name in all three byte orders.
TEST(GetN64Name, RealImagesGiveTheirNames) {
  struct Case {
    const char* file;
    const char* name;
  } cases[] = {
      {"CPUADD.z64", "Cpu test cpu add"},
      {"FPUCompare-c.ngle.s.z64", "Fpu compare c.ngle.s"},
      {"HelloWorldCPU16BPP320X240.z64", "Hello world 16bpp cp"},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string real = test::ReadFile(test::TestData(std::string("roms/") + c.file));
    test::WriteFile(dir.File("swapped.v64"), SwapGroups(real, 2));
    test::WriteFile(dir.File("little.n64"), SwapGroups(real, 4));
    for (std::string path : {test::TestData(std::string("roms/") + c.file), dir.File("swapped.v64"),
                             dir.File("little.n64")})
      EXPECT_EQ(RomListName(GetN64Name(path), c.file), c.name) << path;
  }
}

TEST_F(NameReader, ReadRomNameGameBoyVirtualBoyGenericAndPastTheEnd) {
  // The Game Boy read keeps the zero bytes it reads: TETRIS followed by 9 NULs for a length of 15.
  std::string gameboy(0x8000, '\0');
  Put(gameboy, 308, "TETRIS");
  std::string virtualBoy(1024, '\0');
  // With kNameOffsetVirtualBoy, the name sits 544 bytes before the end: 1024 - 544 = 480. A
  // 500-byte file gives 20 NULs instead.
  Put(virtualBoy, 480, Padded("MARIO CLASH", 20));
  std::string generic(100, 'x');
  // A generic read is trimmed: "  NAMED  " gives "NAMED". At offset 96 with length 40, only the 4
  // bytes left in the 100-byte file are read.
  Put(generic, 10, "  NAMED  ");
  struct Case {
    const char* what;
    std::string image;
    int32_t offset, length;
    std::string name;
  } cases[] = {
      {"Game Boy at 308", gameboy, 308, 15, std::string("TETRIS") + std::string(9, '\0')},
      {"Virtual Boy at length - 544", virtualBoy, kNameOffsetVirtualBoy, kNameOffsetVirtualBoy,
       "MARIO CLASH"},
      {"Virtual Boy file shorter than 544 bytes", std::string(500, 'A'), kNameOffsetVirtualBoy,
       kNameOffsetVirtualBoy, std::string(20, '\0')},
      {"generic offset", generic, 10, 9, "NAMED"},
      {"name running past the end stops there", generic, 96, 40, "xxxx"},
      {"name wholly past the end", generic, 5000, 20, ""},
      {"offset 0 reads nothing", generic, 0, 20, ""},
      {"length 0 reads nothing", generic, 10, 0, ""},
      {"other negative offsets read nothing", generic, kNameOffsetNone, 20, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteFile(dir.File("rom.dat"), c.image);
    EXPECT_EQ(ReadRomName(state, dir.File("rom.dat"), c.offset, c.length), c.name);
  }
}

// Unlike ReadMdName, which shows a message, every method raises ZdError with kErrFileNotFound for
// a missing file, the special offsets and a plain 12 alike.
TEST_F(NameReader, ReadRomNameMissingFileRaisesFileNotFound) {
  for (int32_t method :
       {kNameOffsetGenesis, kNameOffsetN64, kNameOffsetSnes, kNameOffsetVirtualBoy, 12}) {
    SCOPED_TRACE(method);
    try {
      ReadRomName(state, dir.File("gone.bin"), method, 4);
      ADD_FAILURE() << "no error";
    } catch (const ZdError& error) {
      EXPECT_EQ(error.Number(), kErrFileNotFound);
    }
  }
}

// A read name that is empty, all NULs or all spaces gives the file name without its last
// extension: "a.b.c" gives "A.b". Text after a NUL is dropped and the rest trimmed.
TEST(RomListName, FallsBackToTheFileName) {
  struct Case {
    std::string read, file, shown;
  } cases[] = {
      {"", "super mario.smc", "Super mario"},
      {std::string(4, '\0'), "ZELDA.SMC", "Zelda"},
      {"   ", "a.b.c", "A.b"},
      {std::string("  SUPER METROID \0junk", 21), "sm.smc", "Super metroid"},
      {"Super Mario World", "x.smc", "Super mario world"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(RomListName(c.read, c.file), c.shown);
  }
}

// Capitalise leaves " lead" as it is, since its first character is a space. GetExtension returns
// the whole name when there is no dot. IsLetterText accepts letters and spaces; IsNameText also
// accepts digits, '.' and '-'. Empty text passes both, and NUL or byte 0xC4 fails both.
TEST(NameText, CapitaliseExtensionAndCharacterTests) {
  EXPECT_EQ(Capitalise(""), "");
  EXPECT_EQ(Capitalise("sUPER mARIO"), "Super mario");
  EXPECT_EQ(Capitalise(" lead"), " lead");
  EXPECT_EQ(GetExtension("a.tar.GZ"), "GZ");
  EXPECT_EQ(GetExtension("noext"), "noext");
  struct Case {
    std::string text;
    bool letters, name;
  } cases[] = {
      {"", true, true},       {"Ab c", true, true}, {"A1", false, true},
      {"A.-", false, true},   {"A!", false, false}, {std::string(1, '\0'), false, false},
      {"\xC4", false, false}, {"z", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsLetterText(c.text), c.letters);
    EXPECT_EQ(IsNameText(c.text), c.name);
  }
}

}  // namespace
}  // namespace zd
