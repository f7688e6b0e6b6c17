// zdtool arcade and zdtool autoscan, run as a user runs them.
#include <gtest/gtest.h>

#include <filesystem>

#include "RunZdtool.h"
#include "TempDir.h"
#include "browser/modDatabaseFile.h"
#include "shell/RecordReader.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// One picture is used as both the large and the small picture.
ItemRecord Entry(const std::string& caption, const std::string& rom, const std::string& picture) {
  ItemRecord record;
  record.RomName = caption;
  record.FileName = rom;
  record.IconPath = picture;
  record.SmallIconPath = picture;
  return record;
}

TEST(ToolArcade, PrintsTheRowsOfASetInListOrder) {
  test::TempDir dir;
  test::WriteFile(dir.File("pac.png"), std::string("\x89PNG\r\n\x1a\n", 8));
  // The Lost row has no rom and is left out of the listing. A tab in a caption prints as \t so
  // columns stay apart. Every set ends with an Add emulator row, even a file that does not exist
  // yet.
  EncodeDatabaseFile("", {Entry("Pac\tman", "pacman", dir.File("pac.png")), Entry("Lost", "", ""),
                          Entry("Galaga", "galaga", "n7")})
      .SaveTo(dir.File("Games.zdArcade"));
  test::WriteFile(dir.File("notes.txt"), "no set");
  struct Case {
    std::string file;
    int exitCode;
    std::string out;
  } cases[] = {
      {"Games.zdArcade", 0,
       "Pac\\tman\tpacman\t" + dir.File("pac.png") + "\t" + dir.File("pac.png") +
           "\nGalaga\tgalaga\tbuilt-in 23\tbuilt-in 123\nAdd emulator\t\tbuilt-in 24\tbuilt-in "
           "124\n"},
      {"new.zdArcade", 0, "Add emulator\t\tbuilt-in 24\tbuilt-in 124\n"},
      {"notes.txt", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // RunZdtool takes a command line, so the path is single-quoted to keep it as one word.
    test::ToolRun run = test::RunZdtool("arcade '" + dir.File(c.file) + "'");
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, c.out);
  }
  // A file that is not a set is refused with 1 and left as it was.
  EXPECT_EQ(test::ReadFile(dir.File("notes.txt")), "no set");
}

TEST(ToolArcade, AutoscanSavesTheSetAndPrintsWhatItAdded) {
  test::TempDir dir;
  const std::string app = dir.Folder() + "app/";
  fs::create_directories(app + "HtmlProfiles");
  // The profile's ExeName names the program the scan looks for, and the saved entries point at
  // emu/fakemame.
  test::WriteFile(app + "HtmlProfiles/fake.htm",
                  "[Zephyrdeck Info]\nExeName=fakemame\nParamOrder=%rom%\n");
  fs::create_directories(dir.Folder() + "emu/pacman");
  fs::create_directories(dir.Folder() + "emu/galaga");
  test::WriteFile(dir.Folder() + "emu/fakemame", "#!/bin/sh\n");
  test::WriteFile(dir.File("two.sar"),
                  "[global]\nEmuName=Fake\nMode=2\nEmulatorProfile=FAKE.htm\n");
  test::WriteFile(dir.File("bad.sar"), "[global]\nEmuName=Fake\nMode=7\n");
  const std::string set = dir.File("Scan.zdArcade");
  auto scan = [&](const std::string& scanFile) {
    return test::RunZdtoolArgs(
        {"autoscan", dir.File(scanFile), set, "--start", dir.Folder(), "--home", app});
  };

  // With two.sar the folders pacman and galaga become entries, printed as caption and rom in
  // sorted order, with the caption's first letter raised.
  test::ToolRun run = scan("two.sar");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "Galaga\tgalaga\nPacman\tpacman\n");
  DatabaseFileContents saved = DecodeDatabaseFile(RecordReader::FromFile(set));
  ASSERT_EQ(saved.records.size(), 2u);
  EXPECT_EQ(saved.records[0].ArcadeEmu, dir.Folder() + "emu/fakemame");

  // A second scan into the saved set adds nothing and prints nothing.
  run = scan("two.sar");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "");

  // Mode 7 is refused with 1 and a message.
  run = scan("bad.sar");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Unrecognized scan mode!"), std::string::npos);
}

}  // namespace
}  // namespace zd
