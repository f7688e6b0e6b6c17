// The setup dialog's searches as its editor runs them: on its copies, with the remembered start
// folders, and nothing written before OK.
#include <gtest/gtest.h>

#include <filesystem>

#include "FakeProgramSystem.h"
#include "ScriptedHost.h"
#include "SetupFixtures.h"
#include "TempDir.h"
#include "emulators/modSetupData.h"
#include "emulators/modSetupFiles.h"
#include "setup/SetupEditor.h"

namespace zd {
namespace {

using test::FakeProgramSystem;
using test::RecordedMessage;

// Each test gets a fresh emulators file holding one SNES emulator that has an exe name but no
// program path.
class SetupEditorSearchTest : public ::testing::Test {
 protected:
  SetupEditorSearchTest() : state(host) {
    state.appDir = home.Folder();
    // HtmlProfiles is created empty, so the auto search has a profile folder that a test can write
    // pages into.
    std::filesystem::create_directories(home.File("HtmlProfiles"));
    std::vector<EmulatorList> lists(kMinEmulatorLists);
    Emulator snes9x = test::NamedEmulator("Snes9x");
    snes9x.ExeName = "snes9x";
    snes9x.ProgramPath = "";
    lists[kGroupSnes].Emulators = {snes9x};
    EncodeEmulatorsFile(lists, ArchiverTable{}).SaveTo(home.File(kEmulatorsFileName));
    LoadEmuIndex(state);
  }

  // system is declared first, so its programs exist before the home folder and the state are
  // built, and they outlive both.
  FakeProgramSystem system;
  test::TempDir home;
  test::ScriptedHost host;
  AppState state;
};

TEST_F(SetupEditorSearchTest, FindEmulatorFillsThePathAndRemembersTheStartFolder) {
  // The same fake system holds two programs. The one under "path" is found by name with no
  // question asked. The one under "tree/deep" is found only when a start folder is searched.
  const std::string onPath = system.Program("path/snes9x");
  const std::string inTree = system.Program("tree/deep/zsnes");
  SetupEditor editor(state);
  editor.LoadItems();
  editor.SelectGroup(kGroupSnes);
  EXPECT_TRUE(editor.FindEmulator({}));
  EXPECT_EQ(editor.CurrentEmulator()->ProgramPath, onPath);

  // A second emulator without an exe name: asked for, then looked for in a start folder.
  host.AnswerInput("ZSNES");
  // The new emulator has no exe name. FindEmulator therefore asks for one, answered "zsnes", and
  // then for a start folder, answered with the tree.
  ASSERT_TRUE(editor.NewEmulator());
  host.AnswerInput("zsnes");
  host.AnswerDialog(system.Tree());
  EXPECT_TRUE(editor.FindEmulator({}));
  EXPECT_EQ(editor.CurrentEmulator()->ExeName, "zsnes");
  EXPECT_EQ(editor.CurrentEmulator()->ProgramPath, inTree);
  // The next search offers the same start folder.
  std::filesystem::remove(inTree);
  // Once the program is gone, the search offers the remembered folder. Yes searches it, finds
  // nothing and clears the path, yet still returns true.
  host.Answer(kIdYes);
  EXPECT_TRUE(editor.FindEmulator({}));
  EXPECT_EQ(editor.CurrentEmulator()->ProgramPath, "");
  const std::vector<RecordedMessage> asked = host.TakeMessages();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "Use the same start folder as last time?");
  // Cancelling the name question changes nothing.
  editor.SetEmulatorField(EmulatorField::ExeName, "");
  // With the exe name emptied, the search asks for the name again, and cancelling it makes
  // FindEmulator return false.
  host.AnswerInput("", false);
  EXPECT_FALSE(editor.FindEmulator({}));
}

TEST_F(SetupEditorSearchTest, AutoAndTheFirstRunsFindsFillTheCopiesOnly) {
  const std::string mednafen = system.Program("path/mednafen");
  test::WriteFile(home.File("HtmlProfiles/mednafen-genesis.htm"),
                  test::ProfilePage("Name=Mednafen - Genesis\r\nGroup=1\r\nExeName=mednafen\r\n"
                                    "ParamOrder=-force_module md %rompath%%rom%\r\n"));
  const std::string emulatorsFile = test::ReadFile(home.File(kEmulatorsFileName));
  SetupEditor editor(state);
  editor.LoadItems();
  // AutoEmulators returns the names it added and reports them in one message. The program path
  // comes from the fake system, and the parameters come from the profile page.
  const std::vector<std::string> lines = editor.AutoEmulators({});
  EXPECT_EQ(lines, std::vector<std::string>{"Mednafen - Genesis"});
  std::vector<RecordedMessage> shown = host.TakeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text.rfind("Added the following emulators:", 0), 0u);
  const Emulator& added = editor.Tables().emulatorLists[kGroupGenesis].Emulators[0];
  EXPECT_EQ(added.ProgramPath, mednafen);
  EXPECT_EQ(added.ParamOrder, "-force_module md %rompath%%rom%");
  // Run again, it updates instead of adding.
  editor.AutoEmulators({});
  host.TakeMessages();
  EXPECT_EQ(editor.Tables().emulatorLists[kGroupGenesis].Emulators.size(), 1u);

  // The first run hands over what it found; the summary is the same.
  FoundEmulator found;
  found.profile.Name = "Mupen64Plus";
  found.profile.ExeName = "mupen64plus";
  found.group = kGroupN64;
  found.programPath = system.Program("games/mupen64plus");
  EXPECT_EQ(editor.AddFoundEmulators({found}), std::vector<std::string>{"Mupen64Plus"});
  shown = host.TakeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].style, kMbInformation);
  EXPECT_EQ(editor.Tables().emulatorLists[kGroupN64].Emulators[0].ProgramPath, found.programPath);

  // Nothing is written, and the program's own tables stay empty: only the editor's copies changed.
  EXPECT_EQ(test::ReadFile(home.File(kEmulatorsFileName)), emulatorsFile);
  EXPECT_FALSE(state.setup.emulatorLists[kGroupGenesis].HasEmulators());
}

TEST_F(SetupEditorSearchTest, ArchiverSearchesSetPathAndParameter) {
  const std::string arj = system.Program("path/arj");
  SetupEditor editor(state);
  editor.LoadItems();
  editor.SelectArchiver(kArchiverArj);
  EXPECT_TRUE(editor.FindArchiver({}));
  EXPECT_EQ(editor.Tables().archivers.ProgramPaths[kArchiverArj], arj);
  // Finding arj also sets its extract parameter.
  EXPECT_EQ(editor.Tables().archivers.ExtractParams[kArchiverArj], "x -y");
  // Auto: the rest is looked for in a start folder, which the user may decline.
  host.AnswerDialog("");
  editor.AutoArchivers({});
  const std::vector<RecordedMessage> shown = host.TakeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text.rfind("Configured the following archivers:", 0), 0u);
  EXPECT_EQ(editor.Tables().archivers.ProgramPaths[kArchiverArj], arj);
  EXPECT_EQ(editor.Tables().archivers.ProgramPaths[kArchiverRar], "");
}

}  // namespace
}  // namespace zd
