// zdtool names, run as a user runs it.
#include <gtest/gtest.h>

#include "../browser/RomBuilders.h"
#include "RunZdtool.h"
#include "TempDir.h"

namespace zd {
namespace {

using test::Put;

// Real roms from the shared test data; their expected names come from what those files hold.
std::string Real(const std::string& name) { return test::SharedTestData("roms/" + name); }

// A 32 KB image with the title POCKET GAME at 0x134; the bytes from 0x147 to 0x14B fill the header
// fields that follow the title.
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

// Each file is named from its header title, with a capital first letter and the rest lowercase:
// SUPER GAME gives Super game. The .txt file has no header and is named from its file name, readme
// first.txt giving Readme first. Lines keep the order of the arguments, as path, tab, name.
TEST(ZdtoolNames, NamesEachFileByTheGroupOfItsExtension) {
  test::TempDir dir;
  std::string snes(0x8000, '\0');
  Put(snes, 0x7FC0, test::SnesRecordBytes({.title = "SUPER GAME"}));
  test::WriteFile(dir.File("super.sfc"), snes);
  test::WriteFile(dir.File("pocket.gbc"), GameboyImage());
  test::WriteFile(dir.File("mega.gen"), test::GenesisBin("MEGA GAME", "X"));
  test::WriteFile(dir.File("readme first.txt"), "text");
  std::vector<std::string> files = {
      Real("sgdk-flash-save.bin"), Real("CPUADD.z64"), dir.File("super.sfc"),
      dir.File("pocket.gbc"),      dir.File("mega.gen"), dir.File("readme first.txt")};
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

// A file that cannot be read still gets a line, named from its file name, but the run ends with 1.
// Giving no files at all is a usage error, 2.
TEST(ZdtoolNames, UnreadableFileIsReportedAndShownByItsFileName) {
  test::TempDir dir;
  test::ToolRun run = test::RunZdtoolArgs({"names", dir.File("lost game.smc")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("File not found"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, dir.File("lost game.smc") + "\tLost game\n");
  EXPECT_EQ(test::RunZdtoolArgs({"names"}).exitCode, 2);
}

}  // namespace
}  // namespace zd
