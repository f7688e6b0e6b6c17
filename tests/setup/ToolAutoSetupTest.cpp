// zdtool auto-emulators and auto-archivers, run as a user runs them, on a made-up system.
#include <gtest/gtest.h>

#include <filesystem>

#include "FakeProgramSystem.h"
#include "RunZdtool.h"
#include "TempDir.h"
#include "emulators/modSetupFiles.h"

namespace zd {
namespace {

using test::FakeProgramSystem;
using test::ReadFile;
using test::RunZdtoolArgs;
using test::ToolRun;
using test::WriteFile;

// Builds a temporary home with four profiles: genesis in group 1, lost with a group word that
// resolves to nothing, n64 with its group given by name, and nes in group 4, whose fceux is never
// made.
struct ToolHome {
  ToolHome() {
    std::filesystem::create_directory(home.File("HtmlProfiles"));
    Profile("genesis.htm", "Name=Mednafen - Genesis\r\nGroup=1\r\nExeName=mednafen\r\n");
    Profile("lost.htm", "Name=Lost\r\nGroup=nothing\r\nExeName=mednafen\r\n");
    Profile("n64.htm", "Name=Mupen64Plus\r\nGroup=n64\r\nExeName=mupen64plus\r\n");
    Profile("nes.htm", "Name=FCEUX\r\nGroup=4\r\nExeName=fceux\r\n");
  }
  void Profile(const std::string& file, const std::string& info) const {
    WriteFile(home.File("HtmlProfiles/" + file), test::ProfilePage(info));
  }
  std::string Page(const std::string& file) const { return home.File("HtmlProfiles/" + file); }
  // Decodes the emulators file again on each call, so the result shows what the tool last saved.
  std::vector<EmulatorList> Lists() const {
    std::vector<EmulatorList> lists;
    ArchiverTable archivers;
    DecodeEmulatorsFile(RecordReader::FromFile(home.File(kEmulatorsFileName)), lists, archivers);
    return lists;
  }
  ArchiverTable Archivers() const {
    std::vector<EmulatorList> lists;
    ArchiverTable archivers;
    DecodeEmulatorsFile(RecordReader::FromFile(home.File(kEmulatorsFileName)), lists, archivers);
    return archivers;
  }
  test::TempDir home;
};

TEST(ToolAutoEmulators, PrintsEachProfileAndSavesOnlyTheEmulatorLists) {
  FakeProgramSystem system;
  const std::string mednafen = system.Program("games/mednafen");
  // mupen64plus lives only under the fake tree, so it is found only when that tree is passed with
  // --search; mednafen is found without it.
  const std::string mupen = system.Program("tree/n64/mupen64plus");
  ToolHome home;
  // The user's own setup: an emulator of group 1 and a group file that must stay as it is.
  std::vector<EmulatorList> own(kMinEmulatorLists);
  own[1].Emulators[0] = {"Kega", "/opt/kega/kega", "kega", "%rom%", ""};
  ArchiverTable archivers;
  archivers.ProgramPaths[kArchiverArj] = "/usr/bin/arj";
  EncodeEmulatorsFile(own, archivers).SaveTo(home.home.File(kEmulatorsFileName));
  // A group file of 300 zero bytes, compared byte for byte after saving to show that
  // auto-emulators leaves it alone.
  WriteFile(home.home.File(kGroupsFileName), std::string(300, '\0'));
  const std::string groupsBefore = ReadFile(home.home.File(kGroupsFileName));

  ToolRun run = RunZdtoolArgs({"auto-emulators", home.home.Folder()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Each line holds the file, the group (-1 when the word resolves to no group), the name and the
  // program path, which is empty when the program was not found.
  EXPECT_EQ(run.out, "genesis.htm\t1\tMednafen - Genesis\t" + mednafen + "\nlost.htm\t-1\tLost\t" +
                         mednafen + "\nn64.htm\t8\tMupen64Plus\t\n" + "nes.htm\t4\tFCEUX\t\n");
  // Without --save nothing is written.
  EXPECT_EQ(home.Lists(), own);

  // Saving twice must not add a second record: list 1 still holds the user's Kega and then one
  // Mednafen record.
  for (int time = 0; time < 2; ++time) {
    SCOPED_TRACE(time);
    run =
        RunZdtoolArgs({"auto-emulators", home.home.Folder(), "--search", system.Tree(), "--save"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("n64.htm\t8\tMupen64Plus\t" + mupen + "\n"), std::string::npos);
    const std::vector<EmulatorList> lists = home.Lists();
    ASSERT_EQ(lists[1].Emulators.size(), 2u);
    EXPECT_EQ(lists[1].Emulators[0], own[1].Emulators[0]);
    // The genesis profile gives no ParamOrder, so the saved record carries "%rompath%%rom%
    // %params%".
    EXPECT_EQ(lists[1].Emulators[1],
              (Emulator{"Mednafen - Genesis", mednafen, "mednafen", "%rompath%%rom% %params%",
                        home.Page("genesis.htm")}));
    ASSERT_EQ(lists[8].Emulators.size(), 1u);
    EXPECT_EQ(lists[8].Emulators[0].ProgramPath, mupen);
    // fceux was never made, so group 4 gets no emulator.
    EXPECT_FALSE(lists[4].HasEmulators());
    // The archiver table and the group file keep their earlier values, and no plugins file is
    // created.
    EXPECT_EQ(home.Archivers(), archivers);
    EXPECT_EQ(ReadFile(home.home.File(kGroupsFileName)), groupsBefore);
    EXPECT_FALSE(std::filesystem::exists(home.home.File(kPluginsFileName)));
  }
}

TEST(ToolAutoArchivers, PrintsEachArchiverAndSavesOnlyTheArchiverTable) {
  FakeProgramSystem system;
  const std::string unar = system.Program("path/unar");
  const std::string lha = system.Program("tree/x/lha");
  ToolHome home;
  std::vector<EmulatorList> own(kMinEmulatorLists);
  own[6].Emulators[0] = {"Snes9x", "/usr/games/snes9x", "snes9x", "%rom%", ""};
  EncodeEmulatorsFile(own, ArchiverTable{}).SaveTo(home.home.File(kEmulatorsFileName));

  ToolRun run = RunZdtoolArgs({"auto-archivers", home.home.Folder()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Prints ARJ, RAR and LHA, each with its program path and extract params; without --search, lha
  // under the tree is not found.
  EXPECT_EQ(run.out, "ARJ\t\tx -y\nRAR\t" + unar + "\t-D\nLHA\t\tx\n");
  EXPECT_EQ(home.Archivers(), ArchiverTable{});

  // Options may come before the folder.
  run = RunZdtoolArgs({"auto-archivers", "--save", "--search", system.Tree(), home.home.Folder()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "ARJ\t\tx -y\nRAR\t" + unar + "\t-D\nLHA\t" + lha + "\tx\n");
  ArchiverTable expected;
  expected.ProgramPaths = {"", unar, lha};
  expected.ExtractParams = {"x -y", "-D", "x"};
  // Only the archiver table changes; ARJ keeps an empty path because no arj program was made.
  EXPECT_EQ(home.Archivers(), expected);
  // The user's emulator lists come back unchanged after the archiver save.
  EXPECT_EQ(home.Lists(), own);
}

TEST(ToolAutoSetup, WrongWordsAndUnreadableSetupsChangeNothing) {
  FakeProgramSystem system;
  ToolHome home;
  // Wrong words (no folder, --search with no value, an extra word) exit with 2; a folder that does
  // not exist, or a file given as the folder, exits with 1.
  struct Row {
    std::vector<std::string> words;
    int exitCode;
  } rows[] = {
      {{"auto-emulators"}, 2},
      {{"auto-archivers", home.home.Folder(), "--search"}, 2},
      {{"auto-emulators", home.home.Folder(), "extra"}, 2},
      {{"auto-emulators", home.home.File("missing")}, 1},
      {{"auto-archivers", home.home.File("HtmlProfiles/genesis.htm"), "--save"}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.words.back());
    EXPECT_EQ(RunZdtoolArgs(row.words).exitCode, row.exitCode);
  }
  // A setup file of another version is reported and kept.
  WriteFile(home.home.File(kEmulatorsFileName), "Zephyrdeck Setup data file v0.1");
  for (const char* command : {"auto-emulators", "auto-archivers"}) {
    SCOPED_TRACE(command);
    ToolRun run = RunZdtoolArgs({command, home.home.Folder(), "--save"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("nothing was saved"), std::string::npos);
    EXPECT_EQ(ReadFile(home.home.File(kEmulatorsFileName)), "Zephyrdeck Setup data file v0.1");
  }
}

}  // namespace
}  // namespace zd
