#include <gtest/gtest.h>

#include <filesystem>

#include "RomBuilders.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "browser/RomHeaderFields.h"
#include "browser/clsRomHeaderInfo.h"
#include "shell/ZdError.h"

namespace zd {
namespace {

using test::Padded;
using test::Put;
using test::SnesRecord;
using test::SnesRecordBytes;

// A program folder with small code tables of its own.
class HeaderInfo : public testing::Test {
 protected:
  HeaderInfo() {
    state.appDir = dir.Folder();
    std::filesystem::create_directories(dir.File("Data"));
    test::WriteFile(dir.File("Data/Snes.ini"), R"([RomMakeup1]
3=Fast
[RomMakeup2]
1=High
[RomType]
2=Rom ram battery
[RomSize]
10=Eight megabit
[Countries]
1=Usa
[Licenses]
51=Extended
)");
    test::WriteFile(dir.File("Data/Genesis.ini"),
                    "[Product Type]\r\nGM=Game\r\n[io]\r\nJ=Pad\r\n"
                    "6=Six\r\n[Countries]\r\nJ=Jp\r\nU=Us\r\nE=Eu\r\n");
    test::WriteFile(dir.File("Data/Gameboy.ini"),
                    "[Mapper]\n3=Mbc1 ram battery\n[Rom size]\n2=128k\n[Ram size]\n"
                    "2=8k\n[Country]\n1=Overseas\n[Licenses]\n1=Nin\n");
  }

  std::string Write(const std::string& name, const std::string& image) {
    test::WriteFile(dir.File(name), image);
    return dir.File(name);
  }

  test::TempDir dir;
  test::ScriptedHost host;
  AppState state{host};
  clsRomHeaderInfo info{state};
};

std::string SnesImage(size_t size, size_t offset, const SnesRecord& record) {
  std::string image(size, '\0');
  Put(image, offset, SnesRecordBytes(record));
  return image;
}

TEST_F(HeaderInfo, SnesGettersTurnCodesIntoTableTexts) {
  SnesRecord record{.title = "  super game",
                    .mapMode = 0x31,
                    .romType = 2,
                    .romSize = 10,
                    .country = 1,
                    .license = 51,
                    .version = 1};
  info.FileName = Write("g.sfc", SnesImage(0x10000, 0xFFC0, record));
  info.snes_GetHeader();
  EXPECT_EQ(info.snes_GetGameTitle(), "Super game");
  EXPECT_EQ(info.snes_GetRomSpeed(), "Fast");
  EXPECT_EQ(info.snes_GetRomMemMap(), "High");
  EXPECT_EQ(info.snes_GetRomType(), "Rom ram battery");
  EXPECT_EQ(info.snes_GetRomSize(), "Eight megabit");
  EXPECT_EQ(info.snes_GetRomCountry(), "Usa");
  EXPECT_EQ(info.snes_GetRomLicense(), "Extended");
  EXPECT_EQ(info.snes_GetRomVersion(), "1.01");
  EXPECT_EQ(info.snes_GetRomChecksum(), "EDCB");
  EXPECT_EQ(info.snes_GetRomInverseChecksum(), "1234");
}

TEST_F(HeaderInfo, SnesValuesWithoutTableEntriesAndNumberForms) {
  struct Case {
    uint8_t version;
    uint16_t checksum, complement;
    const char *shownVersion, *shownChecksum, *shownComplement;
  } cases[] = {
      {12, 0x0F0F, 0xF0F0, "1.12", "F0F", "F0F0"},
      {0, 0xFFFF, 0x0000, "1.00", "FFFF", "0"},
      {123, 0x8001, 0x7FFE, "1.123", "8001", "7FFE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shownVersion);
    SnesRecord record{.title = "GAME",
                      .mapMode = 0x20,
                      .romType = 99,
                      .version = c.version,
                      .complement = c.complement,
                      .checksum = c.checksum};
    info.FileName = Write("v.smc", SnesImage(0x8000, 0x7FC0, record));
    info.snes_GetHeader();
    EXPECT_EQ(info.snes_GetRomVersion(), c.shownVersion);
    EXPECT_EQ(info.snes_GetRomChecksum(), c.shownChecksum);
    EXPECT_EQ(info.snes_GetRomInverseChecksum(), c.shownComplement);
    EXPECT_EQ(info.snes_GetRomSpeed(), "");
    EXPECT_EQ(info.snes_GetRomType(), "");
  }
}

TEST_F(HeaderInfo, SnesGettersStayEmptyUntilAHeaderIsRead) {
  EXPECT_EQ(info.snes_GetGameTitle(), "");
  EXPECT_EQ(info.snes_GetRomVersion(), "");
  EXPECT_EQ(info.snes_GetRomChecksum(), "");
  info.FileName = Write("short.smc", std::string(32703, 'A'));
  info.snes_GetHeader();
  EXPECT_EQ(info.snes_GetGameTitle(), "");
  EXPECT_EQ(info.snes_GetRomCountry(), "");
}

TEST_F(HeaderInfo, SnesSearchTakesJapaneseHeadersAndKeepsTheLastRecord) {
  struct Case {
    const char* what;
    std::string image;
    const char* title;
  } cases[] = {
      {"country 0 is taken whatever the title",
       SnesImage(0x10200, 0x81C0, SnesRecord{.title = "!?!", .country = 0}), "!?!"},
      {"nothing passes: the record at 33216 stays",
       SnesImage(0x10200, 0x81C0, SnesRecord{.title = "#LAST", .complement = 1, .checksum = 1}),
       "#last"},
      {"the second look accepts letters, digits, spaces and dots",
       SnesImage(0x10200, 0x7FC0, SnesRecord{.title = "A.1 B", .complement = 1, .checksum = 1}),
       "A.1 b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    info.FileName = Write("j.smc", c.image);
    info.snes_GetHeader();
    EXPECT_EQ(info.snes_GetGameTitle(), c.title);
  }
}

TEST_F(HeaderInfo, GenesisHeaderComesOutTheSameFromEveryLayout) {
  std::string bin = test::GenesisBin("OVERSEAS", "DOMESTIC");
  std::string expected = bin.substr(0x100, kGenesisHeaderSize);
  EXPECT_EQ(info.gen_GetPointer(), nullptr);
  for (auto [name, image] : {std::pair{"g.bin", bin}, std::pair{"g.smd", test::GenesisSmd(bin)},
                             std::pair{"g.MD", test::GenesisMd(bin)}, std::pair{"g.gen", bin},
                             std::pair{"plain.md", bin}}) {
    SCOPED_TRACE(name);
    info.FileName = Write(name, image);
    info.gen_GetHeader();
    ASSERT_NE(info.gen_GetPointer(), nullptr);
    EXPECT_EQ(std::string(info.gen_GetPointer()->begin(), info.gen_GetPointer()->end()), expected);
  }
}

TEST_F(HeaderInfo, GenesisFields) {
  info.FileName = Write("g.bin", test::GenesisBin("STREETS OF RAGE", "BARE KNUCKLE"));
  info.gen_GetHeader();
  std::vector<HeaderField> expected = {
      {"%intl_name%", "Streets of rage"},
      {"%dom_name%", "Bare knuckle"},
      {"%console%", "SEGA MEGA DRIVE"},
      {"%copyright%", "(C)TEST 1994"},
      {"%product_type%", "Game"},
      {"%product_code%", "00001234-01"},
      {"%checksum%", "AB3"},
      {"%io_support%", "Pad Six "},
      {"%country%", "Jp Us Eu "},
  };
  std::vector<HeaderField> fields = GenesisHeaderFields(info);
  ASSERT_EQ(fields.size(), expected.size());
  for (size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i].token, expected[i].token);
    EXPECT_EQ(fields[i].value, expected[i].value) << expected[i].token;
  }

  std::string zeroFirst = test::GenesisBin("X", "X");
  Put(zeroFirst, 0x18E, std::string("\0\x12", 2));
  info.FileName = Write("z.bin", zeroFirst);
  info.gen_GetHeader();
  EXPECT_EQ(GenesisHeaderFields(info)[6].value, "");
}

TEST_F(HeaderInfo, GameboyHeaderAndFields) {
  std::string image(0x8000, '\0');
  Put(image, 0x134, "TETRIS");
  Put(image, 0x144, "01");
  image[0x146] = 0x03;
  image[0x147] = 3;
  image[0x148] = 2;
  image[0x149] = 2;
  image[0x14A] = 1;
  image[0x14B] = 1;
  image[0x14C] = 0x01;
  image[0x14D] = static_cast<char>(0xA5);
  image[0x14E] = 0x12;
  image[0x14F] = 0x3F;
  EXPECT_EQ(info.gb_GetPointer(), nullptr);
  info.FileName = Write("t.gb", image);
  info.gb_GetHeader();
  ASSERT_NE(info.gb_GetPointer(), nullptr);
  EXPECT_EQ(std::string(info.gb_GetPointer()->begin(), info.gb_GetPointer()->end()),
            image.substr(308, 28));
  std::vector<std::string> values;
  for (const HeaderField& field : GameboyHeaderFields(info)) values.push_back(field.value);
  EXPECT_EQ(values, (std::vector<std::string>{"TETRIS", "3130", "3", "Mbc1 ram battery", "128k",
                                              "8k", "Overseas", "Nin", "123F", "A501"}));
}

TEST_F(HeaderInfo, ShortFilesReadAsZeroAndMissingFilesRaise) {
  info.FileName = Write("tiny.gb", "ab");
  info.gb_GetHeader();
  EXPECT_EQ(*info.gb_GetPointer(), GameboyHeaderBytes{});
  info.FileName = dir.File("gone.bin");
  EXPECT_THROW(info.gen_GetHeader(), ZdError);
  EXPECT_THROW(info.snes_GetHeader(), ZdError);
}

TEST(isAlphaNumeric, AllowsLettersDigitsSpacesAndDots) {
  EXPECT_TRUE(clsRomHeaderInfo::isAlphaNumeric(""));
  EXPECT_TRUE(clsRomHeaderInfo::isAlphaNumeric("Ab1 ."));
  EXPECT_FALSE(clsRomHeaderInfo::isAlphaNumeric("A-B"));
  EXPECT_FALSE(clsRomHeaderInfo::isAlphaNumeric("A!"));
}

// The tables delivered with the program hold the texts the header pages show.
TEST(DeliveredCodeTables, KnownCodesHaveTheirMeanings) {
  test::ScriptedHost host;
  AppState state(host);
  state.appDir = std::string(ZD_SOURCE_DATA_DIR) + "/";
  clsRomHeaderInfo info(state);
  struct Case {
    std::string file, section, key, text;
  } cases[] = {
      {info.SnesTable(), "RomMakeup1", "3", "FastROM (120 ns)"},
      {info.SnesTable(), "RomMakeup2", "A", "HiROM + SPC7110"},
      {info.SnesTable(), "RomType", "21", "ROM + Super FX + RAM + battery"},
      {info.SnesTable(), "RomSize", "12", "32 Mbit (4 MB)"},
      {info.SnesTable(), "Countries", "2", "Europe, Oceania and Asia (PAL)"},
      {info.SnesTable(), "Licenses", "195", "Square"},
      {info.GenesisTable(), "Product Type", "GM", "Game"},
      {info.GenesisTable(), "io", "6", "6-button control pad"},
      {info.GenesisTable(), "Countries", "E", "Europe"},
      {info.GameboyTable(), "Mapper", "19", "MBC3 + RAM + battery"},
      {info.GameboyTable(), "Rom size", "5", "1 MB (64 banks)"},
      {info.GameboyTable(), "Ram size", "3", "32 KB (4 banks of 8 KB)"},
      {info.GameboyTable(), "Country", "1", "Overseas"},
      {info.GameboyTable(), "Licenses", "164", "Konami"},
      {info.N64Table(), "Countries", "E", "North America"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section + " " + c.key);
    EXPECT_EQ(info.GetData(c.file, c.section, c.key), c.text);
  }
}

}  // namespace
}  // namespace zd
