/*
 * Runs mnuExtrasHeader end to end for SNES, Genesis and Game Boy roms. It reads the header of a
 * rom file in the temporary home's roms folder, looks codes up in the ini tables of the Data
 * folder, fills the group's template from the web folder, writes the result under TempRender and
 * has the scripted host show that page, turning busy on and then off. Each template lists its
 * tokens separated by bars, so a test can split the output's first line and check each value by
 * its position. Missing roms, templates and tables, and groups without a header page, are checked
 * too.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ScriptedHost.h"
#include "TempDir.h"
#include "browser/modRomImages.h"
#include "details/modHeaderPages.h"
#include "details/modTemplateText.h"
#include "shell/SetupRecords.h"
#include "shell/modHtmlText.h"

namespace zd {
namespace {

void Put(std::string& image, size_t offset, const std::string& bytes) {
  PutBytesAt(image, offset, bytes);
}

// Every token of the three pages, one a line, so a page shows which token got which value.
constexpr char kSnesTemplate[] =
    "%rom_name%|%file_name%|%rom_speed%|%storage_details%|%rom_size%|%rom_mem_map%|"
    "%rom_country%|%rom_license%|%rom_maker%|%rom_sram_size%|%rom_version%|%rom_checksum%|"
    "%rom_inverse_checksum%|%rom_checksum_status%|%comments%|%25skin_path%25";
constexpr char kGenesisTemplate[] =
    "%intl_name%|%dom_name%|%console%|%copyright%|%product_type%|%product_code%|%checksum%|"
    "%checksum_status%|%io_support%|%country%|%comments%";
constexpr char kGameboyTemplate[] =
    "%romname%|%gbc_support%|%sgb_license%|%sgb_flag%|%mapper%|%romsize%|%ramsize%|%country%|"
    "%license%|%maker%|%checksum%|%checksum_status%|%compliment%|%header_check_status%|"
    "%comments%";

class HeaderPagesTest : public ::testing::Test {
 protected:
  // The home folder is both the program folder and the skin folder, so templates come from its web
  // folder and tables from its Data folder.
  HeaderPagesTest() : state(host) {
    state.appDir = home.Folder();
    state.SkinFolder = home.Folder();
    std::filesystem::create_directories(home.Path() / "web");
    std::filesystem::create_directories(home.Path() / "Data");
    std::filesystem::create_directories(home.Path() / "roms");
    test::WriteFile(home.File("web/snes_header.htm"), kSnesTemplate);
    test::WriteFile(home.File("web/genesis_header.htm"), kGenesisTemplate);
    test::WriteFile(home.File("web/gameboy_header.htm"), kGameboyTemplate);
    test::WriteFile(home.File("web/message.htm"), "<h1>%heading%</h1>%notice%");
    // The tables hold only the codes the tests look up; 195 is 0xC3, the maker code "C3" that the
    // SNES test writes.
    test::WriteFile(home.File("Data/Snes.ini"),
                    "[Licenses]\n1=Nintendo\n195=Square\n[SramSize]\n0=None\n[RomSize]\n"
                    "5=256 Kbit (32 KB)\n[Countries]\n1=USA\n");
    test::WriteFile(home.File("Data/Genesis.ini"),
                    "[Product Type]\nGM=Game\n[io]\nJ=Control pad\n[Countries]\nJ=Japan\n"
                    "U=USA\nE=Europe\n");
    test::WriteFile(home.File("Data/Gameboy.ini"),
                    "[Licenses]\n1=Nintendo\n[New licenses]\nA4=Konami\n[Rom size]\n0=32 KB\n");
  }

  std::string Rom(const std::string& name, const std::string& image) {
    test::WriteFile(home.File("roms/" + name), image);
    return name;
  }
  // Pages are written under TempRender in the home folder, with the names the tests pass.
  std::string Output(const char* name) { return test::ReadFile(home.File("TempRender/") + name); }
  // The page's values in template order.
  std::vector<std::string> Values(const char* output) {
    std::string page = Output(output);
    // Only the first line counts, up to the CR LF the page ends with, and it is split at every
    // bar, so n bars give n + 1 values.
    page = page.substr(0, page.find("\r\n"));
    std::vector<std::string> values;
    size_t start = 0;
    for (size_t bar; (bar = page.find('|', start)) != std::string::npos; start = bar + 1)
      values.push_back(page.substr(start, bar - start));
    values.push_back(page.substr(start));
    return values;
  }

  test::ScriptedHost host;
  test::TempDir home;
  AppState state;
};

// A zero-filled image of `size` bytes with the header record at `record`, preceded by `copier`
// zero bytes of copier header.
std::string SnesRom(size_t copier, size_t size, size_t record, const SnesRecord& fields) {
  std::string image(size, '\0');
  Put(image, record, SnesRecordBytes(fields));
  return std::string(copier, '\0') + image;
}

TEST_F(HeaderPagesTest, SnesPages) {
  const SnesRecord square{.title = "CHRONO TEST", .romSize = 5, .sramSize = 0, .license = 0x33};
  struct Case {
    const char* what;
    std::string image;
    const char* title;
    const char* maker;
    bool headerFound;
  } cases[] = {
      {"low mapped", SnesRom(0, 0x8000, 0x7FC0, square), "Chrono test", "Square (C3)", true},
      {"high mapped", SnesRom(0, 0x10000, 0xFFC0, square), "Chrono test", "Square (C3)", true},
      {"copier header", SnesRom(512, 0x8000, 0x7FC0, square), "Chrono test", "Square (C3)", true},
      {"no header found", std::string(0x10200, '\x7F'), "\x7F", "", false},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Works back from the image size: 0x8000 + 512 bytes gives a 512-byte copier part and a record
    // at 0x7FC0; 0x10000 bytes gives none, is over 0x8000, and so puts the record at 0xFFC0.
    const size_t copier = c.image.size() % 0x8000;
    const size_t record = c.image.size() - copier > 0x8000 ? 0xFFC0 : 0x7FC0;
    // Writes the two-letter maker code 16 bytes before the record; the page shows it as "Square
    // (C3)" through the table's entry 195.
    if (c.headerFound) Put(c.image, copier + record - 16, "C3");
    const std::string name = Rom("Chrono.sfc", c.image);
    host.pages.clear();
    host.busyChanges.clear();
    mnuExtrasHeader(state, kGroupSnes, home.Folder() + "roms/", name);
    // The host must see busy switched on and then off, and exactly one page: the file URL of the
    // filled template.
    EXPECT_EQ(host.busyChanges, (std::vector<bool>{true, false}));
    ASSERT_EQ(host.pages.size(), 1u);
    EXPECT_EQ(host.pages[0], FilePathToUrl(home.File("TempRender/snes_header_temp.htm")));
    std::vector<std::string> values = Values("snes_header_temp.htm");
    ASSERT_EQ(values.size(), 16u);
    EXPECT_EQ(values[1], "Chrono.sfc");
    EXPECT_EQ(values[15], home.Folder() + "web/");
    if (c.headerFound) {
      // "CHRONO TEST" shows with only its first letter capitalised; the checksums in these images
      // are not worked out, so the status reads as a mismatch.
      EXPECT_EQ(values[0], c.title);
      EXPECT_EQ(values[4], "256 Kbit (32 KB)");
      EXPECT_EQ(values[6], "USA");
      EXPECT_EQ(values[8], c.maker);
      EXPECT_EQ(values[9], "None");
      EXPECT_EQ(values[13], "does not match the data");
      EXPECT_EQ(values[14], "");
    } else {
      // For 0x10200 bytes of 0x7F the comment names 0x81C0, which is 0x7FC0 past the first 512
      // bytes.
      EXPECT_NE(values[14].find("0x81C0"), std::string::npos) << values[14];
    }
    EXPECT_TRUE(host.TakeMessages().empty());
  }
}

TEST_F(HeaderPagesTest, GenesisPagesReadEveryLayout) {
  std::string bin = GenesisBin("STREETS TEST", "BARE TEST");
  // The checksum word 0x00AB at 0x18E shows as "AB", and the country letters JUE at 0x1F0 become
  // three names, each followed by a space.
  Put(bin, 0x18E, std::string("\x00\xAB", 2));
  Put(bin, 0x1F0, "JUE");
  // The same header, read from each of the three layouts the helpers build, must give the same
  // values.
  for (auto [name, image] : {std::pair{"g.bin", bin}, std::pair{"g.smd", GenesisSmd(bin)},
                             std::pair{"g.md", GenesisMd(bin)}}) {
    SCOPED_TRACE(name);
    mnuExtrasHeader(state, kGroupGenesis, home.Folder() + "roms/", Rom(name, image));
    std::vector<std::string> values = Values("genesis_header_temp.htm");
    ASSERT_EQ(values.size(), 11u);
    EXPECT_EQ(values[0], "Streets test");
    EXPECT_EQ(values[1], "Bare test");
    EXPECT_EQ(values[6], "AB");
    EXPECT_EQ(values[7], "does not match the data");
    EXPECT_EQ(values[9], "Japan USA Europe ");
    EXPECT_EQ(values[10], "");
  }
}

// Header texts are text: markup and tokens in a title stay as written.
TEST_F(HeaderPagesTest, GameboyPagesEscapeTheirTexts) {
  struct Case {
    const char* title;
    uint8_t flag;
    const char* support;
  } cases[] = {
      {"<b>&%romname%", 0x00, ""},
      {"COLOR GAME", 0x80, "Game Boy Color features, runs on every Game Boy"},
      {"COLOR ONLY", 0xC0, "Game Boy Color only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::string image = BuildGameBoyImage(c.title);
    // 0x143 holds the colour flag, and the two-letter code at 0x144, with 0x33 at 0x14B, shows the
    // maker as Konami from the new licenses table.
    image[0x143] = static_cast<char>(c.flag);
    image[0x14B] = 0x33;
    Put(image, 0x144, "A4");
    uint8_t check = 0;
    // The running 8-bit value loses each byte from 0x134 to 0x14C plus one; stored at 0x14D, it
    // makes the status read "matches the data".
    for (size_t at = 0x134; at <= 0x14C; ++at) check = uint8_t(check - uint8_t(image[at]) - 1);
    image[0x14D] = static_cast<char>(check);
    mnuExtrasHeader(state, kGroupGameboy, home.Folder() + "roms/", Rom("g.gbc", image));
    std::vector<std::string> values = Values("Gameboy_header_temp.htm");
    ASSERT_EQ(values.size(), 15u);
    // The title is escaped, and its %romname% stays as text.
    EXPECT_EQ(values[0], HtmlEscape(c.title));
    EXPECT_EQ(values[1], c.support);
    EXPECT_EQ(values[9], "Konami");
    EXPECT_EQ(values[13], "matches the data");
    EXPECT_EQ(values[14], "");
  }
  EXPECT_EQ(Output("Gameboy_header_temp.htm").find("<b>"), std::string::npos);
}

TEST_F(HeaderPagesTest, MissingRomTemplateAndTables) {
  // A rom that is gone: the notice, no page, no error.
  mnuExtrasHeader(state, kGroupGameboy, home.Folder() + "roms/", "gone.gb");
  ASSERT_EQ(host.pages.size(), 1u);
  EXPECT_NE(host.pages[0].find("notice.html"), std::string::npos);
  const std::string notice = Output("notice.html");
  EXPECT_NE(notice.find("<h1>File not found!</h1>"), std::string::npos);
  EXPECT_NE(notice.find("can&#39;t read the header information."), std::string::npos) << notice;
  EXPECT_FALSE(std::filesystem::exists(home.File("TempRender/Gameboy_header_temp.htm")));
  EXPECT_TRUE(host.TakeMessages().empty());

  // No template: reported under the page's name, an empty page shown.
  std::filesystem::remove(home.File("web/genesis_header.htm"));
  const std::string genesis = Rom("g.bin", GenesisBin("A", "B"));
  mnuExtrasHeader(state, kGroupGenesis, home.Folder() + "roms/", genesis);
  std::vector<test::RecordedMessage> messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("frmMain.WriteGenesisHeaderInfo()"), std::string::npos);
  EXPECT_EQ(Output("genesis_header_temp.htm"), "\r\n");

  // No tables: the codes show as nothing, the rest is there.
  std::filesystem::remove_all(home.File("Data"));
  mnuExtrasHeader(state, kGroupGameboy, home.Folder() + "roms/",
                  Rom("t.gb", BuildGameBoyImage("TABLELESS")));
  std::vector<std::string> values = Values("Gameboy_header_temp.htm");
  EXPECT_EQ(values[0], "TABLELESS");
  EXPECT_EQ(values[8], "");
  EXPECT_TRUE(host.TakeMessages().empty());
}

TEST_F(HeaderPagesTest, OtherGroupsHaveNoPage) {
  // Arcade, groups 4 and 8, and folders have no header page, so the call shows nothing and never
  // turns busy on.
  for (int group : {kGroupArcade, 4, 8, kGroupFolder}) {
    SCOPED_TRACE(group);
    EXPECT_EQ(HeaderPageOf(group), nullptr);
    mnuExtrasHeader(state, group, home.Folder() + "roms/", "any.n64");
    EXPECT_TRUE(host.pages.empty());
    EXPECT_TRUE(host.busyChanges.empty());
  }
}

// The Genesis images built by SGDK: the pages read their real headers. The checksums these
// builds store do not add up; stamped with the sum of their words from 0x200 they do.
TEST_F(HeaderPagesTest, SgdkImages) {
  for (const char* name : {"sgdk-hello-world.bin", "sgdk-flash-save.bin", "sgdk-megawifi.bin"}) {
    SCOPED_TRACE(name);
    std::string image = test::ReadFile(test::TestData(std::string("roms/") + name));
    uint16_t sum = 0;
    // The sum adds big-endian 16-bit words from 0x200, wraps at 65536 and skips an odd last byte;
    // stamped at 0x18E high byte first, it makes the header's checksum match.
    for (size_t at = 0x200; at + 1 < image.size(); at += 2)
      sum = static_cast<uint16_t>(sum + (uint8_t(image[at]) << 8 | uint8_t(image[at + 1])));
    std::string stamped = image;
    Put(stamped, 0x18E, std::string{char(sum >> 8), char(sum & 0xFF)});
    // Each image is written under its own name twice, as built and as stamped, and the second
    // write replaces the first file.
    for (auto [copy, status] :
         {std::pair{image, "does not match the data"}, std::pair{stamped, "matches the data"}}) {
      mnuExtrasHeader(state, kGroupGenesis, home.Folder() + "roms/", Rom(name, copy));
      std::vector<std::string> values = Values("genesis_header_temp.htm");
      ASSERT_EQ(values.size(), 11u);
      // The console field of a real header starts with SEGA.
      EXPECT_EQ(values[2].substr(0, 4), "SEGA");
      EXPECT_EQ(values[7], status);
      EXPECT_EQ(values[9], "Japan USA Europe ");
      EXPECT_EQ(values[10], "") << "a real header is no cause for a comment";
    }
  }
}

}  // namespace
}  // namespace zd
