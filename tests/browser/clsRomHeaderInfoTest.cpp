/*
 * Tests clsRomHeaderInfo, which reads the header of the SNES, Genesis or Game Boy image named by
 * FileName and turns its codes into texts from code tables under the program's Data folder, and
 * the field lists SnesHeaderFields, GenesisHeaderFields and GameboyHeaderFields build from it. A
 * header must be read with snes_GetHeader, gen_GetHeader or gb_GetHeader before its getters or
 * fields are used; before that the getters give empty texts and the header pointers are null. The
 * fixture writes small tables of its own, so expected texts come from them; only the last test
 * reads the delivered tables. Images are zero-filled strings shaped with the test builders and
 * written to a temporary folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "DataFolders.h"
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
  // The tables mix LF and CRLF line ends, so both must read the same.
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
1=Nintendo
51=Extended
195=Square
[SramSize]
3=8 KB
)");
    test::WriteFile(dir.File("Data/Genesis.ini"),
                    "[Product Type]\r\nGM=Game\r\n[io]\r\nJ=Pad\r\n"
                    "6=Six\r\n[Countries]\r\nJ=Jp\r\nU=Us\r\nE=Eu\r\n");
    test::WriteFile(dir.File("Data/Gameboy.ini"),
                    "[Mapper]\n3=Mbc1 ram battery\n[Rom size]\n2=128k\n[Ram size]\n"
                    "2=8k\n[Country]\n1=Overseas\n[Licenses]\n1=Nin\n"
                    "[New licenses]\nA4=Konami\n01=Nintendo R&D1\n");
  }

  // Returns the full path, ready to assign to FileName.
  std::string Write(const std::string& name, const std::string& image) {
    test::WriteFile(dir.File(name), image);
    return dir.File(name);
  }

  test::TempDir dir;
  test::ScriptedHost host;
  AppState state{host};
  clsRomHeaderInfo info{state};
};

// Gives the first field with the token; a missing token fails the test and yields an empty text.
std::string Value(const std::vector<HeaderField>& fields, const std::string& token) {
  for (const HeaderField& field : fields)
    if (field.token == token) return field.value;
  ADD_FAILURE() << "no field " << token;
  return "";
}

// A zero-filled image of size bytes with the SNES record placed at offset.
std::string SnesImage(size_t size, size_t offset, const SnesRecord& record) {
  std::string image(size, '\0');
  Put(image, offset, SnesRecordBytes(record));
  return image;
}

TEST_F(HeaderInfo, SnesGettersTurnCodesIntoTableTexts) {
  // mapMode 0x31 is split into nibbles: 3 finds Fast under RomMakeup1 and 1 finds High under
  // RomMakeup2. The title loses its leading spaces and shows only its first character in upper
  // case, so "  super game" reads "Super game".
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
    // mapMode 0x20 and romType 99 have no table keys, so speed and type come out empty instead of
    // failing.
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
  // 32703 bytes end one byte before 0x7FC0 (32704), so no record can be read and the getters stay
  // empty.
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
  // The header is the kGenesisHeaderSize bytes at 0x100 of the plain image, whatever layout the
  // file on disk uses.
  std::string expected = bin.substr(0x100, kGenesisHeaderSize);
  EXPECT_EQ(info.gen_GetPointer(), nullptr);
  // plain.md holds the unconverted image under an .md name and still gives the same bytes, so the
  // name alone does not choose the GenesisMd reading.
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
  // Fields come in this fixed order; io and country texts each end with a space after every code,
  // and the builder's stored checksum does not match its data.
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
      {"%checksum_status%", "does not match the data"},
      {"%comments%", ""},
  };
  std::vector<HeaderField> fields = GenesisHeaderFields(info);
  ASSERT_EQ(fields.size(), expected.size());
  for (size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i].token, expected[i].token);
    EXPECT_EQ(fields[i].value, expected[i].value) << expected[i].token;
  }
}

// The checksum is the big-endian word at 0x18E in hexadecimal without leading zeros.
TEST_F(HeaderInfo, GenesisChecksumIsTheWholeWord) {
  struct Case {
    std::string bytes;
    const char* shown;
  } cases[] = {
      {std::string("\x0A\xB3", 2), "AB3"},  {std::string("\x00\xAB", 2), "AB"},
      {std::string("\x0A\x0B", 2), "A0B"},  {std::string("\x00\x00", 2), "0"},
      {std::string("\xFF\x01", 2), "FF01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    std::string image = test::GenesisBin("X", "X");
    Put(image, 0x18E, c.bytes);
    info.FileName = Write("c.bin", image);
    info.gen_GetHeader();
    EXPECT_EQ(Value(GenesisHeaderFields(info), "%checksum%"), c.shown);
  }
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
  // The header pointer covers 28 bytes from 308, which is 0x134 up to and including 0x14F.
  EXPECT_EQ(std::string(info.gb_GetPointer()->begin(), info.gb_GetPointer()->end()),
            image.substr(308, 28));
  std::vector<std::string> values;
  for (const HeaderField& field : GameboyHeaderFields(info)) values.push_back(field.value);
  // The global checksum shows as stored, high byte (0x14E) first.
  EXPECT_EQ(values,
            (std::vector<std::string>{
                "TETRIS", "3130", "3", "Mbc1 ram battery", "128k", "8k", "Overseas", "Nin", "123F",
                "A501", "Nin", "", "does not match the data", "does not match the data",
                "The header check byte at 0x14D does not match the header, so the fields "
                "above may not be a Game Boy header at all."}));
}

TEST_F(HeaderInfo, ShortFilesReadAsZeroAndMissingFilesRaise) {
  // Two bytes are far short of 0x134, yet the header reads as all zero bytes instead of failing.
  info.FileName = Write("tiny.gb", "ab");
  info.gb_GetHeader();
  EXPECT_EQ(*info.gb_GetPointer(), GameboyHeaderBytes{});
  info.FileName = dir.File("gone.bin");
  // A file that does not exist raises ZdError for Genesis and SNES reads.
  EXPECT_THROW(info.gen_GetHeader(), ZdError);
  EXPECT_THROW(info.snes_GetHeader(), ZdError);
}

// Licence 0x33 names the maker by two characters 16 bytes in front of the record.
TEST_F(HeaderInfo, SnesMakerSaveMemoryAndComments) {
  struct Case {
    const char* what;
    size_t copierHeader, record;
    uint8_t license;
    std::string makerCode;
    const char* maker;
  } cases[] = {
      {"low mapped", 0, 0x7FC0, 0x33, "C3", "Square (C3)"},
      {"high mapped", 0, 0xFFC0, 0x33, "C3", "Square (C3)"},
      {"copier header", 512, 0x7FC0, 0x33, "C3", "Square (C3)"},
      {"no hexadecimal code", 0, 0x7FC0, 0x33, "4Y", "maker code 4Y"},
      {"code the table lacks", 0, 0xFFC0, 0x33, "FE", "maker code FE"},
      {"old licence", 0, 0x7FC0, 0x01, "C3", "Nintendo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string image(c.record + 0x40, '\0');
    image.resize(std::max<size_t>(image.size(), 0x10000));
    Put(image, c.record - 16, c.makerCode);
    Put(image, c.record, SnesRecordBytes({.title = "MAKER TEST", .license = c.license}));
    info.FileName = Write("m.sfc", std::string(c.copierHeader, '\0') + image);
    info.snes_GetHeader();
    std::vector<HeaderField> fields = SnesHeaderFields(info, "m.sfc");
    EXPECT_EQ(Value(fields, "%rom_maker%"), c.maker);
    EXPECT_EQ(Value(fields, "%rom_sram_size%"), "8 KB");
    EXPECT_EQ(Value(fields, "%comments%"), "");
  }
}

TEST_F(HeaderInfo, SnesPageSaysWhenNoHeaderPassed) {
  // 0x10200 bytes of 0x7F give no passing record, so the comment names 0x81C0, the last place
  // looked at.
  info.FileName = Write("bad.smc", std::string(0x10200, '\x7F'));
  info.snes_GetHeader();
  std::vector<HeaderField> fields = SnesHeaderFields(info, "bad.smc");
  EXPECT_NE(Value(fields, "%comments%").find("0x81C0"), std::string::npos);
  EXPECT_EQ(Value(fields, "%rom_checksum_status%"), "does not match the data");

  // Four bytes hold no record at all, so the checksum status and maker stay empty and the comment
  // says the file is too short.
  info.FileName = Write("short.smc", "SNES");
  info.snes_GetHeader();
  fields = SnesHeaderFields(info, "short.smc");
  EXPECT_NE(Value(fields, "%comments%").find("too short"), std::string::npos);
  EXPECT_EQ(Value(fields, "%rom_checksum_status%"), "");
  EXPECT_EQ(Value(fields, "%rom_maker%"), "");
}

TEST_F(HeaderInfo, GenesisWithoutSegaIsNamedInTheComments) {
  std::string image = test::GenesisBin("X", "X");
  // Overwriting the console name at 0x100 makes the comments name the missing "SEGA" text.
  Put(image, 0x100, "SAGE");
  info.FileName = Write("n.bin", image);
  info.gen_GetHeader();
  EXPECT_NE(Value(GenesisHeaderFields(info), "%comments%").find("\"SEGA\""), std::string::npos);
}

// The Color flag at 0x143 is no part of the title; licence 0x33 takes the maker from the
// two characters at 0x144.
TEST_F(HeaderInfo, GameboyColourTitleMakerAndChecks) {
  struct Case {
    const char* what;
    uint8_t flag;
    uint8_t license;
    std::string newCode;
    const char *title, *support, *maker;
  } cases[] = {
      {"mono", 'X', 0x01, "A4", "SIXTEEN CHARS!!X", "", "Nin"},
      {"colour features", 0x80, 0x33, "A4", "SIXTEEN CHARS!!",
       "Game Boy Color features, runs on every Game Boy", "Konami"},
      {"colour only", 0xC0, 0x33, "01", "SIXTEEN CHARS!!", "Game Boy Color only", "Nintendo R&D1"},
      {"unknown new code", 'X', 0x33, "9H", "SIXTEEN CHARS!!X", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string image = zd::BuildGameBoyImage("");
    Put(image, 0x134, "SIXTEEN CHARS!!X");
    image[0x143] = static_cast<char>(c.flag);
    Put(image, 0x144, c.newCode);
    image[0x14B] = static_cast<char>(c.license);
    uint8_t check = 0;
    // The header check byte subtracts each byte from 0x134 to 0x14C plus one, wrapping at 256, so
    // the header check matches.
    for (size_t at = 0x134; at <= 0x14C; ++at) check = uint8_t(check - uint8_t(image[at]) - 1);
    image[0x14D] = static_cast<char>(check);
    uint16_t global = 0;
    // The global checksum sums every byte except its own two, wrapping at 65536, and is stored
    // high byte first at 0x14E.
    for (size_t at = 0; at < image.size(); ++at)
      if (at != 0x14E && at != 0x14F) global = uint16_t(global + uint8_t(image[at]));
    image[0x14E] = static_cast<char>(global >> 8);
    image[0x14F] = static_cast<char>(global & 0xFF);
    info.FileName = Write("c.gbc", image);
    info.gb_GetHeader();
    std::vector<HeaderField> fields = GameboyHeaderFields(info);
    EXPECT_EQ(Value(fields, "%romname%"), c.title);
    EXPECT_EQ(Value(fields, "%gbc_support%"), c.support);
    EXPECT_EQ(Value(fields, "%maker%"), c.maker);
    EXPECT_EQ(Value(fields, "%checksum%"), HexText(global));
    EXPECT_EQ(Value(fields, "%checksum_status%"), "matches the data");
    EXPECT_EQ(Value(fields, "%header_check_status%"), "matches the data");
    EXPECT_EQ(Value(fields, "%comments%"), "");
  }
}

TEST(isAlphaNumeric, AllowsLettersDigitsSpacesAndDots) {
  // An empty text passes, since it has no character outside the allowed set.
  EXPECT_TRUE(clsRomHeaderInfo::isAlphaNumeric(""));
  EXPECT_TRUE(clsRomHeaderInfo::isAlphaNumeric("Ab1 ."));
  EXPECT_FALSE(clsRomHeaderInfo::isAlphaNumeric("A-B"));
  EXPECT_FALSE(clsRomHeaderInfo::isAlphaNumeric("A!"));
}

// The tables delivered with the program hold the texts the header pages show.
TEST(DeliveredCodeTables, KnownCodesHaveTheirMeanings) {
  test::ScriptedHost host;
  AppState state(host);
  // Reads the tables from the source tree's data folder instead of a temporary one, so these texts
  // check the files delivered with the program.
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
      {info.SnesTable(), "Licenses", "179", "Soft Pro Inc."},
      {info.SnesTable(), "Licenses", "193", "Sunsoft / Ask Co., Ltd."},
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
