// zdtool launch: the command a launch would run, and a real run's exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "RunZdtool.h"
#include "ScopedEnvironment.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "browser/FileGroups.h"
#include "browser/clsZdFileDatabase.h"
#include "emulators/modSetupFiles.h"
#include "shell/AppState.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// The emulator is a shell script. It prints how many arguments it got, kills itself with SIGSEGV
// when any argument contains crash, and otherwise exits with 7, so a real run's status shows which
// branch ran.
constexpr char kEmulator[] = R"(#!/bin/sh
echo "ran with $#"
case "$*" in *crash*) kill -SEGV $$ ;; esac
exit 7
)";

class ToolLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The emulator folder has a space in its name, so the printed folder and program show whether
    // such paths stay whole.
    emulatorFolder_ = home_.Folder() + "emu dir/";
    test::WriteProgram(emulatorFolder_ + "emu", kEmulator);
    std::vector<EmulatorList> lists(kMinEmulatorLists);
    // The two entries differ only in their parameter order, so each dry run below shows how one
    // template turns into argument words.
    lists[kGroupGenesis].Emulators = {
        {"First", emulatorFolder_ + "emu", "emu", "--first %rompath%%rom% %params%", ""},
        {"Second", emulatorFolder_ + "emu", "emu", "-2 \"%rom%\"", ""}};
    // The second entry is the Genesis group's default, used whenever neither the command line nor
    // the database names an emulator.
    lists[kGroupGenesis].DefaultEmulator = 1;
    EncodeEmulatorsFile(lists, ArchiverTable{}).SaveTo(home_.File(kEmulatorsFileName));
    // The rom names carry a semicolon and $( ), the word crash, and bytes that are not UTF-8; each
    // must reach the emulator as one unchanged argument.
    test::WriteFile(roms_.File("a game; $(x).bin"), std::string(512, 'g'));
    test::WriteFile(roms_.File("crash.bin"), std::string(512, 'g'));
    test::WriteFile(roms_.File("old \xFF\xFE.bin"), std::string(512, 'g'));
  }

  test::TempDir home_, roms_;
  std::string emulatorFolder_;
};

// The case list is built first, so the rom path used by several cases is fixed once here.
TEST_F(ToolLaunchTest, DryRunPrintsTheFolderProgramAndEachArgument) {
  struct Case {
    std::vector<std::string> words;
    int exitCode;
    std::string out;
  };
  const std::string rom = roms_.File("a game; $(x).bin");
  // The second template, -2 "%rom%", gives two words: -2 and the bare file name, which the quotes
  // keep whole despite its spaces. The first joins %rompath%%rom% into one full-path word, and the
  // empty %params% adds no word. A missing rom ends with 1 and prints nothing. A --emulator that
  // is not a number is a usage error and ends with 2.
  const std::vector<Case> cases = {
      // No choice in the database: the group's default, emulator 1.
      {{"launch", "--home", home_.Folder(), "--dry-run", rom},
       0,
       "folder\t" + emulatorFolder_ + "\nprogram\t" + emulatorFolder_ +
           "emu\nargument\t-2\nargument\ta game; $(x).bin\n"},
      {{"launch", "--home", home_.Folder(), "--dry-run", "--emulator", "0", rom},
       0,
       "folder\t" + emulatorFolder_ + "\nprogram\t" + emulatorFolder_ + "emu\nargument\t--first\n" +
           "argument\t" + rom + "\n"},
      // A name that is not UTF-8 goes to the emulator as its bytes stand.
      {{"launch", "--home", home_.Folder(), "--dry-run", roms_.File("old \xFF\xFE.bin")},
       0,
       "folder\t" + emulatorFolder_ + "\nprogram\t" + emulatorFolder_ +
           "emu\nargument\t-2\nargument\told \\xff\\xfe.bin\n"},
      {{"launch", "--home", home_.Folder(), "--dry-run", roms_.File("missing.bin")}, 1, ""},
      {{"launch", "--home", home_.Folder(), "--dry-run", "--emulator", "x", rom}, 2, ""},
  };
  for (const Case& c : cases) {
    // The last word, the rom path, tells the cases apart in a failure report.
    SCOPED_TRACE(c.words.back());
    const test::ToolRun run = test::RunZdtoolArgs(c.words);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, c.out);
  }
}

// The folder's database keeps each rom's emulator as the emulator menu counts them, or none:
// a scanned rom with none plays with the group's default, a rom given one plays with that one.
TEST_F(ToolLaunchTest, TheEmulatorStoredForTheRomIsTheOneThatStarts) {
  const std::string rom = roms_.File("crash.bin");
  // The scan creates the folder's database, which each pass below opens, edits and saves.
  ASSERT_EQ(test::RunZdtoolArgs({"scan", roms_.Folder(), "--home", home_.Folder()}).exitCode, 0);
  struct Case {
    const char* what;
    int16_t stored;  // as the emulator menu stores it: its index, -1 for none
    std::string firstArgument;
  };
  const std::vector<Case> cases = {
      {"none stored: the group's default", -1, "-2"},
      {"the first emulator", 0, "--first"},
      {"the second emulator", 1, "-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // The database object lives only inside this block, so it has saved and been destroyed
      // before zdtool reads the file.
      test::ScriptedHost host;
      AppState state(host);
      state.appDir = home_.Folder();
      clsZdFileDatabase database(state);
      database.SetPath(roms_.Folder());
      database.Load();
      const int item = database.FindItem("crash.bin");
      ASSERT_TRUE(database.InRange(item));
      // Storing -1 clears any choice, so the first case checks the fallback to the group default,
      // whose first argument is -2.
      database.SetItemEmuNum(item, c.stored);
      database.Save();
    }
    const test::ToolRun run =
        test::RunZdtoolArgs({"launch", "--home", home_.Folder(), "--dry-run", rom});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Only the first argument is checked, since that is where the two templates differ: --first
    // against -2.
    EXPECT_NE(run.out.find("\nargument\t" + c.firstArgument + "\n"), std::string::npos) << run.out;
  }
}

TEST_F(ToolLaunchTest, ARealRunExitsWithTheEmulatorsStatus) {
  const test::ToolRun ended =
      test::RunZdtoolArgs({"launch", "--home", home_.Folder(), roms_.File("a game; $(x).bin")});
  // Status 7 comes from the script's last line, so the emulator ran to its end.
  EXPECT_EQ(ended.exitCode, 7) << ended.err;
  const test::ToolRun crashed =
      test::RunZdtoolArgs({"launch", "--home", home_.Folder(), roms_.File("crash.bin")});
  // A death by signal is reported as 128 plus the signal number, following the shell convention;
  // SIGSEGV is 11.
  EXPECT_EQ(crashed.exitCode, 128 + 11) << crashed.err;
  const test::ToolRun missing =
      test::RunZdtoolArgs({"launch", "--home", home_.Folder(), roms_.File("missing.bin")});
  // The error text carries the system's reason and the full path of the missing rom.
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(
      missing.err.find("File not found (No such file or directory): " + roms_.File("missing.bin")),
      std::string::npos)
      << missing.err;
}

// An MS-DOS emulator runs inside DOSBox, found where setup finds programs; with none found the
// launch ends with status 1 and names the runner.
TEST_F(ToolLaunchTest, DosboxIsFoundWhereSetupLooksOrNamedWhenMissing) {
  // The file starts with MZ, which makes this emulator an MS-DOS program that the launch must run
  // inside DOSBox.
  std::string header(64, '\0');
  header.replace(0, 2, "MZ");
  header.replace(34, 10, "old header");
  test::WriteFile(emulatorFolder_ + "DOSEMU.EXE", header);
  std::vector<EmulatorList> lists(kMinEmulatorLists);
  lists[kGroupGenesis].Emulators = {
      {"Dos", emulatorFolder_ + "DOSEMU.EXE", "DOSEMU.EXE", "%rom%", ""}};
  EncodeEmulatorsFile(lists, ArchiverTable{}).SaveTo(home_.File(kEmulatorsFileName));
  test::WriteFile(roms_.File("GAME.BIN"), std::string(512, 'g'));
  test::TempDir noPrograms, programs;
  test::WriteProgram(programs.File("dosbox"), "#!/bin/sh\nexit 0\n");
  // PATH points at an empty folder, so dosbox can only be found through
  // ZEPHYRDECK_PROGRAM_FOLDERS, which each case sets.
  test::ScopedEnvironment path("PATH", noPrograms.Path().c_str());

  struct Case {
    const char* name;
    std::string programFolders;
    bool dryRun;
    int exitCode;
    std::string outStart;
    std::string errPart;
  };
  // When dosbox is found, the dry run prints the emulator's folder and dosbox as the program. When
  // it is missing, both a dry run and a real run end with 1 and name the runner.
  const Case cases[] = {
      {"in a program folder", programs.Path().string(), true, 0,
       "folder\t" + emulatorFolder_ + "\nprogram\t" + programs.File("dosbox") + "\n", ""},
      {"nowhere, dry run", noPrograms.Path().string(), true, 1, "", "no program \"dosbox\""},
      {"nowhere", noPrograms.Path().string(), false, 1, "", "no program \"dosbox\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScopedEnvironment folders("ZEPHYRDECK_PROGRAM_FOLDERS", c.programFolders.c_str());
    std::vector<std::string> words{"launch", "--home", home_.Folder()};
    if (c.dryRun) words.push_back("--dry-run");
    words.push_back(roms_.File("GAME.BIN"));
    const test::ToolRun run = test::RunZdtoolArgs(words);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    // Only the start of the output is compared; an empty outStart lets any output pass this check.
    EXPECT_EQ(run.out.substr(0, c.outStart.size()), c.outStart);
    if (!c.errPart.empty()) {
      EXPECT_NE(run.err.find(c.errPart), std::string::npos) << run.err;
    }
  }
}

}  // namespace
}  // namespace zd
