// zdtool names and zdtool header, run as a user runs them.
#include <gtest/gtest.h>

#include "../browser/RomBuilders.h"
#include "RunZdtool.h"
#include "TempDir.h"

namespace zd {
namespace {

using test::Put;

// Rom files from the test data, read by path through TestData.
std::string Real(const std::string& name) { return test::TestData("roms/" + name); }

// The header test below expects this image to read as MBC1 + RAM + battery, 128 KB of ROM and 8 KB
// of RAM. Its header check byte at 0x14D stays zero, so the header check fails.
std::string GameboyImage() {
  std::string image(0x8000, '\0');
  Put(image, 0x134, "POCKET GAME");
  image[0x147] = 0x03;  // MBC1 + RAM + battery
  image[0x148] = 0x02;
  image[0x149] = 0x02;
  image[0x14A] = 0x01;
  image[0x14B] = 0x01;
  return image;
}

// The Super Nintendo record sits at 0x7FC0 in a 32 KB image. Names are the header titles recased,
// and the .txt file falls back to its file name.
TEST(ZdtoolNames, NamesEachFileByTheGroupOfItsExtension) {
  test::TempDir dir;
  std::string snes(0x8000, '\0');
  Put(snes, 0x7FC0, test::SnesRecordBytes({.title = "SUPER GAME"}));
  test::WriteFile(dir.File("super.sfc"), snes);
  test::WriteFile(dir.File("pocket.gbc"), GameboyImage());
  test::WriteFile(dir.File("mega.gen"), test::GenesisBin("MEGA GAME", "X"));
  test::WriteFile(dir.File("readme first.txt"), "text");
  std::vector<std::string> files = {Real("sgdk-flash-save.bin"), Real("CPUADD.z64"),
                                    dir.File("super.sfc"),       dir.File("pocket.gbc"),
                                    dir.File("mega.gen"),        dir.File("readme first.txt")};
  test::ToolRun run = test::RunZdtoolArgs([&] {
    std::vector<std::string> args{"names"};
    args.insert(args.end(), files.begin(), files.end());
    return args;
  }());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::vector<std::string> names = {"Save manager demo", "Cpu test cpu add", "Super game",
                                    "Pocket game",       "Mega game",        "Readme first"};
  std::string expected;
  for (size_t i = 0; i < files.size(); ++i) expected += files[i] + "\t" + names[i] + "\n";
  EXPECT_EQ(run.out, expected);
}

// A missing file makes the run end with 1, yet it still prints a line named from its file name.
TEST(ZdtoolNames, UnreadableFileIsReportedAndShownByItsFileName) {
  test::TempDir dir;
  test::ToolRun run = test::RunZdtoolArgs({"names", dir.File("lost game.smc")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("File not found"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, dir.File("lost game.smc") + "\tLost game\n");
  EXPECT_EQ(test::RunZdtoolArgs({"names"}).exitCode, 2);
}

TEST(ZdtoolHeader, PrintsTheFieldsWithTheCodeTablesTexts) {
  // An empty home folder is passed with --home to every run.
  test::TempDir home;
  test::TempDir dir;
  // A 64 KB image with its record at 0xFFC0 and map mode 0x31, which the expected lines read as
  // HiROM and FastROM. Version 2 shows as 1.02, and super.SMC shows as Super.smc.
  std::string snes(0x10000, '\0');
  Put(snes, 0xFFC0,
      test::SnesRecordBytes({.title = "SUPER GAME",
                             .mapMode = 0x31,
                             .romType = 0x02,
                             .romSize = 0x0B,
                             .country = 0x01,
                             .license = 0xC3,
                             .version = 2}));
  test::WriteFile(dir.File("super.SMC"), snes);
  test::WriteFile(dir.File("pocket.gb"), GameboyImage());
  // Each console has its own field names and order. The whole output is compared, so any added,
  // dropped or renamed field fails its case.
  struct Case {
    std::string file;
    std::vector<std::string> lines;
  } cases[] = {
      {dir.File("super.SMC"),
       {"rom_name: Super game", "file_name: Super.smc", "rom_speed: FastROM (120 ns)",
        "storage_details: ROM + RAM + battery", "rom_size: 16 Mbit (2 MB)", "rom_mem_map: HiROM",
        "rom_country: North America (USA and Canada)", "rom_license: Square", "rom_version: 1.02",
        "rom_checksum: EDCB", "rom_inverse_checksum: 1234", "rom_maker: Square",
        "rom_sram_size: 8 KB (64 Kbit)", "rom_checksum_status: does not match the data",
        "comments: "}},
      {Real("sgdk-hello-world.bin"),
       {"intl_name: Sample program", "dom_name: Sample program", "console: SEGA MEGA DRIVE",
        "copyright: (C)SGDK 2022", "product_type: Game", "product_code: 00000000-00",
        "checksum: 81F4", "io_support: 3-button control pad Download ",
        "country: Japan Americas Europe ", "checksum_status: does not match the data",
        "comments: "}},
      {dir.File("pocket.gb"),
       {"romname: POCKET GAME", "sgb_license: 0", "sgb_flag: 0", "mapper: MBC1 + RAM + battery",
        "romsize: 128 KB (8 banks)", "ramsize: 8 KB (1 bank)", "country: Overseas",
        "license: Nintendo", "checksum: 0", "compliment: 0", "maker: Nintendo", "gbc_support: ",
        "checksum_status: does not match the data", "header_check_status: does not match the data",
        "comments: The header check byte at 0x14D does not match the header, so the fields above "
        "may not be a Game Boy header at all."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The run exits with 0 even when a checksum or the header check fails; those results show only
    // as field text.
    test::ToolRun run = test::RunZdtoolArgs({"header", "--home", home.Folder(), c.file});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::string expected;
    for (const std::string& line : c.lines) expected += line + "\n";
    EXPECT_EQ(run.out, expected);
  }
}

// A Nintendo 64 rom is refused with 1, though names reads it. --home with no folder after it is a
// usage error, 2.
TEST(ZdtoolHeader, RefusesOtherConsolesAndMissingFiles) {
  test::TempDir dir;
  test::ToolRun other = test::RunZdtoolArgs({"header", Real("CPUADD.z64")});
  EXPECT_EQ(other.exitCode, 1);
  EXPECT_NE(other.err.find("not a Super Nintendo, Genesis or Game Boy rom"), std::string::npos);
  test::ToolRun missing = test::RunZdtoolArgs({"header", dir.File("gone.smc")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("File not found"), std::string::npos) << missing.err;
  EXPECT_EQ(test::RunZdtoolArgs({"header", "--home"}).exitCode, 2);
}

}  // namespace
}  // namespace zd
