/*
 * Drives SetupEditor the way the setup dialog does and checks what it shows, what it asks through
 * the scripted host and what it writes. The fixture roots appDir in a temporary folder.
 * WriteSnesEmulators writes an emulators file with chosen SNES entries, and ReadOption reads one
 * raw value back from Appearances.ini. Tests that build an editor call LoadItems before anything
 * else, then change only the editor's copies until Save writes them. Host answers are queued
 * before the call that asks, and TakeMessages clears the record between checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "ScriptedHost.h"
#include "SetupFixtures.h"
#include "TempDir.h"
#include "emulators/modSetupData.h"
#include "emulators/modSetupFiles.h"
#include "launch/modLaunchCommand.h"
#include "setup/SetupEditor.h"
#include "shell/SoundEvents.h"
#include "shell/clsCfgWriter.h"

namespace zd {
namespace {

using test::ReadFile;
using test::RecordedMessage;
using test::WriteFile;

// The index of the built-in group that the group tests copy and edit.
constexpr int kNesGroup = 4;

class SetupEditorTest : public ::testing::Test {
 protected:
  // With no files yet, loading the index gives the default tables that a new editor copies.
  SetupEditorTest() : state(host) {
    state.appDir = dir.Folder();
    LoadEmuIndex(state);
  }

  // Emulators.zdData whose group 6 holds the named emulators, default `defaultIndex`.
  void WriteSnesEmulators(const std::vector<std::string>& names, int defaultIndex = 0,
                          size_t listCount = kMinEmulatorLists) {
    // listCount lets a test write more lists than the minimum; EveryListOfTheFileSurvivesASave
    // uses 26.
    std::vector<EmulatorList> lists(listCount);
    // The SNES list is cleared so that it holds exactly the named emulators, in the given order.
    lists[kGroupSnes].Emulators.clear();
    for (const std::string& name : names)
      lists[kGroupSnes].Emulators.push_back(test::NamedEmulator(name));
    // The default is stored as an index into the SNES list.
    lists[kGroupSnes].DefaultEmulator = static_cast<int16_t>(defaultIndex);
    ArchiverTable archivers;
    // Paths and parameters line up by position, one pair per archiver.
    archivers.ProgramPaths = {"/usr/bin/arj", "/usr/bin/unrar", "/usr/bin/lha"};
    archivers.ExtractParams = {"x -y", "e", "x"};
    EncodeEmulatorsFile(lists, archivers).SaveTo(dir.File(kEmulatorsFileName));
    // The index is reloaded so that state.setup matches the file before an editor copies it.
    LoadEmuIndex(state);
  }

  std::vector<std::string> SnesNames(const SetupEditor& editor) {
    std::vector<std::string> names;
    for (const Emulator& e : editor.Tables().emulatorLists[kGroupSnes].Emulators)
      names.push_back(e.Name);
    return names;
  }

  // The value is read through clsCfgWriter by setting the file, header and key, then calling
  // GetData, which fills KeyData. The raw text lets tests see the exact digits stored.
  std::string ReadOption(const char* section, const char* key) {
    clsCfgWriter file(state);
    file.FileName = dir.File("Appearances.ini");
    file.Header = section;
    file.KeyName = key;
    file.GetData();
    return file.KeyData;
  }

  // dir and host come before state, which is built on host.
  test::TempDir dir;
  test::ScriptedHost host;
  AppState state;
};

// With no appearances file, flat bars and background read as on and everything else reads as off
// or empty.
TEST_F(SetupEditorTest, OptionsWithoutAFileShowTheirDefaults) {
  SetupEditor editor(state);
  editor.LoadItems();
  const SetupOptions& options = editor.Options();
  EXPECT_TRUE(options.flatBars);
  EXPECT_TRUE(options.background);
  EXPECT_FALSE(options.autoSelect);
  EXPECT_EQ(options.priority, 0);
  EXPECT_FALSE(options.forceExclusive);
  EXPECT_FALSE(options.mediaDirEnabled);
  EXPECT_EQ(options.mediaDir, "");
}

TEST_F(SetupEditorTest, OptionValuesThatAreNotNumbersReadAsDefaults) {
  struct Case {
    const char* flatBars;
    const char* priority;
    bool flatExpected;
    int priorityExpected;
  };
  // In these cases, FlatBars reads as off only for "0", spaces allowed as in " 0 ", and anything
  // else keeps the default of on. Priority keeps 1 to 3 and falls back to 0 for "9", "-1" and "x".
  const Case cases[] = {
      {"0", "2", false, 2}, {"1", "3", true, 3},    {"yes", "9", true, 0},
      {"", "-1", true, 0},  {" 0 ", "1", false, 1}, {"5", "x", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.flatBars) + " / " + c.priority);
    WriteFile(dir.File("Appearances.ini"), std::string("[Listview]\r\nFlatBars=") + c.flatBars +
                                               "\r\n[Shelling]\r\nPriority=" + c.priority + "\r\n");
    SetupOptions options = ReadSetupOptions(state);
    EXPECT_EQ(options.flatBars, c.flatExpected);
    EXPECT_EQ(options.priority, c.priorityExpected);
  }
}

// Save writes booleans as the digits 1 and 0, even ones left at their defaults, and writes paths
// untouched. Reading the options back gives the edited set, and one save-settings sound plays.
TEST_F(SetupEditorTest, SaveWritesEveryOptionAsDigitsAndThePathsAsTheyAre) {
  SetupEditor editor(state);
  editor.LoadItems();
  SetupOptions& options = editor.Options();
  options.flatBars = false;
  options.priority = 2;
  options.setHighPriorityThread = true;
  options.forceExclusive = true;
  options.mediaDirEnabled = true;
  options.mediaDir = "/home/Someone/Media Shots/";
  options.backgroundImage = "/home/Someone/Back.PNG";
  ASSERT_TRUE(editor.Save());
  EXPECT_EQ(ReadOption("Listview", "FlatBars"), "0");
  EXPECT_EQ(ReadOption("Listview", "Auto Select"), "0");
  EXPECT_EQ(ReadOption("Listview", "Background"), "1");
  EXPECT_EQ(ReadOption("Listview", "BackgroundImage"), "/home/Someone/Back.PNG");
  EXPECT_EQ(ReadOption("Shelling", "Priority"), "2");
  EXPECT_EQ(ReadOption("Shelling", "SetHighPriorityThread"), "1");
  EXPECT_EQ(ReadOption("Shelling", "ResetPriority"), "0");
  EXPECT_EQ(ReadOption("Shelling", "CloseProcess"), "0");
  EXPECT_EQ(ReadOption("Shelling", "ForceExclusive"), "1");
  EXPECT_EQ(ReadOption("Media", "MediaDirEnabled"), "1");
  EXPECT_EQ(ReadOption("Media", "MediaDir"), "/home/Someone/Media Shots/");
  EXPECT_EQ(ReadSetupOptions(state), options);
  EXPECT_EQ(host.soundEvents, std::vector<int>{kSoundEventSaveSettings});
}

TEST_F(SetupEditorTest, EmulatorControlsFollowTheGroup) {
  WriteSnesEmulators({"Snes9x"});
  SetupEditor editor(state);
  editor.LoadItems();
  struct Case {
    int group;
    bool controls;
    bool fields;
  };
  // Arcade, folder and archive groups turn off all emulator controls. Other groups turn the
  // controls on, but the fields only when the group has an emulator: SNES has Snes9x, while
  // Genesis and MAME are empty.
  for (Case c : {Case{kGroupArcade, false, false}, Case{kGroupFolder, false, false},
                 Case{kGroupArchive, false, false}, Case{kGroupSnes, true, true},
                 Case{kGroupGenesis, true, false}, Case{kGroupMame, true, false}}) {
    SCOPED_TRACE(c.group);
    editor.SelectGroup(c.group);
    EXPECT_EQ(editor.EmulatorControlsEnabled(), c.controls);
    EXPECT_EQ(editor.EmulatorFieldsEnabled(), c.fields);
  }
  editor.SelectGroup(kGroupGenesis);
  // An empty group still lists one blank name, and its default reads as none.
  EXPECT_EQ(editor.EmulatorNames(), std::vector<std::string>{""});
  EXPECT_EQ(editor.DefaultEmulatorText(), "Default emulator: none");
  editor.SelectGroup(kGroupSnes);
  EXPECT_EQ(editor.EmulatorNames(), std::vector<std::string>{"Snes9x"});
  EXPECT_EQ(editor.DefaultEmulatorText(), "Default emulator: Snes9x");
}

TEST_F(SetupEditorTest, TypingStoresInTheSelectedEmulatorOnly) {
  WriteSnesEmulators({"Snes9x", "ZSNES"});
  SetupEditor editor(state);
  editor.LoadItems();
  editor.SelectGroup(kGroupSnes);
  // Fields go into the selected record only; the next checks show that the first SNES emulator is
  // untouched.
  editor.SelectEmulator(1);
  editor.SetEmulatorField(EmulatorField::ProgramPath, "/Games/ZSnes/ZSNES");
  editor.SetEmulatorField(EmulatorField::ExeName, "ZSNES");
  editor.SetEmulatorField(EmulatorField::ParamOrder, "-m %rompath%%rom%");
  editor.SetEmulatorField(EmulatorField::ProfilePath, "/p/zsnes.htm");
  const Emulator& zsnes = editor.Tables().emulatorLists[kGroupSnes].Emulators[1];
  EXPECT_EQ(zsnes.ProgramPath, "/Games/ZSnes/ZSNES");
  EXPECT_EQ(zsnes.ExeName, "ZSNES");
  EXPECT_EQ(zsnes.ParamOrder, "-m %rompath%%rom%");
  EXPECT_EQ(zsnes.ProfilePath, "/p/zsnes.htm");
  EXPECT_EQ(editor.Tables().emulatorLists[kGroupSnes].Emulators[0], test::NamedEmulator("Snes9x"));
  // A group without emulators takes no typing.
  editor.SelectGroup(kGroupGenesis);
  editor.SetEmulatorField(EmulatorField::ExeName, "typed");
  EXPECT_EQ(editor.Tables().emulatorLists[kGroupGenesis].Emulators[0], Emulator{});
}

// A cancelled or empty name adds nothing. A name already present, matched regardless of case,
// selects that emulator instead of adding a second one. Arcade groups refuse.
TEST_F(SetupEditorTest, NewAsksForANameAndSelectsIt) {
  SetupEditor editor(state);
  editor.LoadItems();
  editor.SelectGroup(kGroupGenesis);
  host.AnswerInput("", false);
  EXPECT_FALSE(editor.NewEmulator());
  host.AnswerInput("");
  EXPECT_FALSE(editor.NewEmulator());
  EXPECT_FALSE(editor.Tables().emulatorLists[kGroupGenesis].HasEmulators());
  host.AnswerInput("Mednafen - Genesis");
  EXPECT_TRUE(editor.NewEmulator());
  host.AnswerInput("Gens");
  EXPECT_TRUE(editor.NewEmulator());
  EXPECT_EQ(editor.SelectedEmulator(), 1);
  // The same name again finds the emulator instead of adding it twice.
  host.AnswerInput("mednafen - genesis");
  EXPECT_TRUE(editor.NewEmulator());
  EXPECT_EQ(editor.SelectedEmulator(), 0);
  EXPECT_EQ(editor.EmulatorNames(), (std::vector<std::string>{"Mednafen - Genesis", "Gens"}));
  // All five calls asked once each, the refused ones included.
  EXPECT_EQ(host.inputPrompts, std::vector<std::string>(5, "Type in the name of the emulator"));
  // Arcade emulators are set up elsewhere.
  editor.SelectGroup(kGroupArcade);
  EXPECT_FALSE(editor.NewEmulator());
}

TEST_F(SetupEditorTest, RemoveKeepsTheOrderAndTheDefaultOnTheSameEmulator) {
  struct Case {
    int defaultIndex;
    int removed;
    std::vector<std::string> left;
    int defaultAfter;
  };
  // The default follows its emulator. With default C at index 2, removing B leaves default 1,
  // which is still C. Removing the default itself, as with default 1 and removed 1, falls back to
  // 0.
  const Case cases[] = {
      {0, 1, {"A", "C"}, 0}, {2, 1, {"A", "C"}, 1}, {2, 0, {"B", "C"}, 1},
      {1, 1, {"A", "C"}, 0}, {1, 2, {"A", "B"}, 1}, {0, 0, {"B", "C"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("default " + std::to_string(c.defaultIndex) + ", removing " +
                 std::to_string(c.removed));
    WriteSnesEmulators({"A", "B", "C"}, c.defaultIndex);
    SetupEditor editor(state);
    editor.LoadItems();
    editor.SelectGroup(kGroupSnes);
    editor.SelectEmulator(c.removed);
    host.Answer(kIdYes);
    ASSERT_TRUE(editor.RemoveEmulator());
    std::vector<RecordedMessage> asked = host.TakeMessages();
    ASSERT_EQ(asked.size(), 1u);
    // The names are single letters, so 'A' plus the removed index names the emulator that the
    // question is about.
    EXPECT_EQ(asked[0].text, "Are you sure you want to remove " +
                                 std::string(1, static_cast<char>('A' + c.removed)) + "?");
    EXPECT_EQ(asked[0].style, kMbYesNo | kMbQuestion);
    EXPECT_EQ(SnesNames(editor), c.left);
    EXPECT_EQ(editor.Tables().emulatorLists[kGroupSnes].DefaultEmulator, c.defaultAfter);
  }
}

// In an empty group, Remove and Default only show timed messages. Answering No keeps every list,
// and removing the last emulator leaves one empty record.
TEST_F(SetupEditorTest, RemoveAndDefaultWithoutEmulatorsOnlyTellAndNoKeepsThem) {
  WriteSnesEmulators({"Only"});
  SetupEditor editor(state);
  editor.LoadItems();
  editor.SelectGroup(kGroupGenesis);
  const std::vector<EmulatorList> before = editor.Tables().emulatorLists;
  EXPECT_FALSE(editor.RemoveEmulator());
  editor.SetDefaultEmulator();
  EXPECT_EQ(
      host.timedMessages,
      (std::vector<std::string>{"Sorry, you can't remove an item when there aren't any present!",
                                "Sorry, you need to have an emulator present to set a default!"}));
  editor.SelectGroup(kGroupSnes);
  host.Answer(kIdNo);
  EXPECT_FALSE(editor.RemoveEmulator());
  host.TakeMessages();
  EXPECT_EQ(editor.Tables().emulatorLists, before);
  // Removing the only one leaves the single empty record.
  host.Answer(kIdYes);
  EXPECT_TRUE(editor.RemoveEmulator());
  host.TakeMessages();
  ASSERT_EQ(editor.Tables().emulatorLists[kGroupSnes].Emulators.size(), 1u);
  EXPECT_EQ(editor.Tables().emulatorLists[kGroupSnes].Emulators[0], Emulator{});
}

TEST_F(SetupEditorTest, DefaultNamesTheSelectedEmulator) {
  WriteSnesEmulators({"A", "B", "C"});
  SetupEditor editor(state);
  editor.LoadItems();
  editor.SelectGroup(kGroupSnes);
  editor.SelectEmulator(2);
  editor.SetDefaultEmulator();
  EXPECT_EQ(editor.DefaultEmulatorText(), "Default emulator: C");
}

TEST_F(SetupEditorTest, ANewEmulatorStartsWithTheRomInItsTemplate) {
  WriteSnesEmulators({"Snes9x"});
  SetupEditor editor(state);
  editor.LoadItems();
  editor.SelectGroup(kGroupSnes);
  editor.SetEmulatorField(EmulatorField::ParamOrder, "-fullscreen %rompath%%rom%");
  host.AnswerInput("ZSNES");
  ASSERT_TRUE(editor.NewEmulator());
  const Emulator& added = *editor.CurrentEmulator();
  // A new emulator gets the fixed template, whatever the selected emulator's template holds.
  EXPECT_EQ(added.ParamOrder, "\"%rompath%%rom%\" %params%");
  // The template starts the rom as one argument, spaces and all, before the parameters.
  LaunchInputs launch{"/emu/",           "zsnes",          added.ParamOrder,
                      "/roms/My Games/", "Super Game.smc", "-sound 1"};
  LaunchPlan plan = BuildLaunchCommand(launch, ProgramKind::Native, [](auto&) { return ""; });
  ASSERT_TRUE(std::holds_alternative<LaunchCommand>(plan));
  EXPECT_EQ(std::get<LaunchCommand>(plan).arguments,
            (std::vector<std::string>{"/roms/My Games/Super Game.smc", "-sound", "1"}));
  // An emulator that is there already keeps its own template.
  host.AnswerInput("snes9x");
  ASSERT_TRUE(editor.NewEmulator());
  EXPECT_EQ(editor.SelectedEmulator(), 0);
  EXPECT_EQ(editor.CurrentEmulator()->ParamOrder, "-fullscreen %rompath%%rom%");
  // The first emulator of an empty group gets it too.
  editor.SelectGroup(kGroupGenesis);
  host.AnswerInput("Gens");
  ASSERT_TRUE(editor.NewEmulator());
  EXPECT_EQ(editor.CurrentEmulator()->ParamOrder, added.ParamOrder);
}

TEST_F(SetupEditorTest, OkAsksBeforeSavingATemplateThatNamesNoRom) {
  struct Case {
    const char* paramOrder;
    bool asks;
  };
  // Only %rom% counts, in any case. "%rompath%" alone asks, while "%ROM%" and "%Rom%" do not.
  const Case cases[] = {{"", true},
                        {"-f %params%", true},
                        {"%rompath%", true},
                        {"%rompath%%rom% %params%", false},
                        {"\"%rompath%%ROM%\"", false},
                        {"-cart %Rom%", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paramOrder);
    WriteSnesEmulators({"Snes9x", "ZSNES"});
    SetupEditor editor(state);
    editor.LoadItems();
    editor.SelectGroup(kGroupSnes);
    // Snes9x gets a template naming the rom, so the question can only ever be about ZSNES.
    editor.SetEmulatorField(EmulatorField::ParamOrder, "%rom%");
    editor.SelectEmulator(1);
    editor.SetEmulatorField(EmulatorField::ParamOrder, c.paramOrder);
    if (!c.asks) {
      EXPECT_TRUE(editor.ConfirmSave());
      EXPECT_TRUE(host.TakeMessages().empty());
      continue;
    }
    // No makes ConfirmSave return false and Yes makes it return true, with exactly one question
    // each time.
    for (int answer : {kIdNo, kIdYes}) {
      host.Answer(answer);
      EXPECT_EQ(editor.ConfirmSave(), answer == kIdYes);
      std::vector<RecordedMessage> asked = host.TakeMessages();
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].style, kMbYesNo | kMbQuestion);
      // Names the emulator and its group; not the one whose template is whole.
      EXPECT_NE(asked[0].text.find(kTextNoRomInTemplate), std::string::npos) << asked[0].text;
      EXPECT_NE(asked[0].text.find("Super Nintendo Entertainment System: ZSNES"), std::string::npos)
          << asked[0].text;
      EXPECT_EQ(asked[0].text.find("Snes9x"), std::string::npos) << asked[0].text;
    }
  }
}

TEST_F(SetupEditorTest, NameOffsetsThatReadNoNameShowAsNotUsed) {
  struct Case {
    int32_t offset;
    int32_t length;
    const char* offsetText;
    const char* lengthText;
  };
  // The two named negative offsets keep their numbers as text, while other negative offsets read
  // as not used. An unusable offset also marks its length as not used, as with -9 and 12.
  const Case cases[] = {{-255, -255, "not used", "not used"},
                        {-9, 12, "not used", "not used"},
                        {kNameOffsetSnes, kNameOffsetSnes, "-3", "-3"},
                        {kNameOffsetVirtualBoy, kNameOffsetVirtualBoy, "-4", "-4"},
                        {308, 15, "308", "15"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    EmuGroup group;
    group.NameOffset = c.offset;
    group.NameLength = c.length;
    EXPECT_EQ(NameOffsetText(group), c.offsetText);
    EXPECT_EQ(NameLengthText(group), c.lengthText);
  }
}

// Each pick sets its field, and an empty answer returns false and changes nothing. The exe name is
// taken from the picked file's name.
TEST_F(SetupEditorTest, PickersAskWithTheirTitlesAndRememberTheFolder) {
  WriteSnesEmulators({"Snes9x"});
  SetupEditor editor(state);
  editor.LoadItems();
  editor.SelectGroup(kGroupSnes);
  host.AnswerDialog("/Games/Snes9X/Snes9x-GTK");
  EXPECT_TRUE(editor.SelectEmulatorProgram());
  host.AnswerDialog("");
  EXPECT_FALSE(editor.SelectEmulatorProgram());
  host.AnswerDialog("/Profiles/Snes9x.HTM");
  EXPECT_TRUE(editor.SelectProfile());
  editor.SelectArchiver(kArchiverRar);
  host.AnswerDialog("/usr/bin/UnRAR");
  EXPECT_TRUE(editor.SelectArchiverProgram());
  host.AnswerDialog("");
  EXPECT_FALSE(editor.SelectArchiverProgram());

  const Emulator& snes9x = editor.Tables().emulatorLists[kGroupSnes].Emulators[0];
  EXPECT_EQ(snes9x.ProgramPath, "/Games/Snes9X/Snes9x-GTK");
  EXPECT_EQ(snes9x.ExeName, "Snes9x-GTK");
  EXPECT_EQ(snes9x.ProfilePath, "/Profiles/Snes9x.HTM");
  EXPECT_EQ(editor.Tables().archivers.ProgramPaths[kArchiverRar], "/usr/bin/UnRAR");
  // Five dialogs are counted: two emulator picks, one profile pick and two archiver picks. The
  // second dialog of each kind starts in the folder of the last pick.
  ASSERT_EQ(host.dialogRequests.size(), 5u);
  const std::vector<FileDialogRequest>& asked = host.dialogRequests;
  EXPECT_EQ(asked[0].title, "Where's Snes9x?");
  EXPECT_EQ(asked[0].filter,
            "Executable files (*.exe, *.com, *.bat)|*.exe;*.com;*.bat|All files (*.*)|*.*|");
  EXPECT_EQ(asked[0].initialFolder, "");
  EXPECT_EQ(asked[1].initialFolder, "/Games/Snes9X/");
  EXPECT_EQ(asked[2].filter, "HTML Profiles (*.htm*)|*.htm*|All Files (*.*)|*.*|");
  EXPECT_EQ(asked[2].initialFolder, dir.Folder());
  EXPECT_EQ(asked[3].title, "Where's Rar?");
  // The archiver filter, unlike the emulator one, has no all-files entry.
  EXPECT_EQ(asked[3].filter, "Executable files (*.exe, *.com, *.bat)|*.exe;*.com;*.bat");
  EXPECT_EQ(asked[4].initialFolder, "/usr/bin/");
}

TEST_F(SetupEditorTest, InterfacePickersTakeOnlyWhatExists) {
  SetupEditor editor(state);
  editor.LoadItems();
  // The background picker accepts only a file that exists, so "missing.png" is refused.
  WriteFile(dir.File("Back.PNG"), "picture");
  host.AnswerDialog(dir.File("missing.png"));
  EXPECT_FALSE(editor.PickBackground());
  host.AnswerDialog(dir.File("Back.PNG"));
  EXPECT_TRUE(editor.PickBackground());
  EXPECT_EQ(editor.Options().backgroundImage, dir.File("Back.PNG"));
  EXPECT_EQ(host.dialogRequests[0].title, "Select background image");
  EXPECT_EQ(host.dialogRequests[0].initialFolder, dir.Folder());
  // A PNG picture, as the shipped skins use, is offered along with the older formats.
  EXPECT_EQ(host.dialogRequests[0].filter,
            "Image files (*.bmp, *.gif, *.jpg, *.png)|*.bmp;*.gif;*.jpg;*.png|All files "
            "(*.*)|*.*|");
  host.AnswerDialog("/Media/Shots");
  EXPECT_TRUE(editor.PickMediaFolder());
  // A picked media folder gets a trailing slash.
  EXPECT_EQ(editor.Options().mediaDir, "/Media/Shots/");
}

TEST_F(SetupEditorTest, NothingChangesOnDiskOrInTheProgramBeforeSave) {
  WriteSnesEmulators({"A", "B"});
  // The copy is taken after the emulators file is written, so it holds A and B.
  SetupTables before = state.setup;
  WriteFile(dir.File("Appearances.ini"), "[Listview]\r\nFlatBars=0\r\n");
  const auto files = test::SnapshotFiles(dir.Folder());
  {
    SetupEditor editor(state);
    editor.LoadItems();
    editor.LoadPlugins();
    editor.SelectGroup(kGroupSnes);
    host.Answer(kIdYes);
    editor.RemoveEmulator();
    host.TakeMessages();
    host.AnswerInput("New one");
    editor.NewEmulator();
    editor.SetEmulatorField(EmulatorField::ExeName, "typed");
    EmuGroup added = BuiltInGroup(kGroupSnes);
    added.Name = "Wonder";
    editor.AddGroup(added);
    EmuGroup changed = editor.Group(kNesGroup);
    changed.Extensions = " nes unf ";
    editor.ReplaceGroup(kNesGroup, changed);
    editor.Options().priority = 3;
    editor.SetArchiverPath("/elsewhere/arj");
  }
  EXPECT_EQ(test::SnapshotFiles(dir.Folder()), files);
  EXPECT_EQ(state.setup.groups, before.groups);
  EXPECT_EQ(state.setup.emulatorLists, before.emulatorLists);
}

TEST_F(SetupEditorTest, EveryListOfTheFileSurvivesASave) {
  // 26 lists are written, one more than the 25 groups built below, so list 25 has no group.
  WriteSnesEmulators({"A"}, 0, 26);
  std::vector<EmulatorList> lists = state.setup.emulatorLists;
  ASSERT_EQ(lists.size(), 26u);
  lists[24].Emulators = {test::NamedEmulator("Far")};
  EncodeEmulatorsFile(lists, state.setup.archivers).SaveTo(dir.File(kEmulatorsFileName));
  // The user groups are added straight to state before the editor loads, bringing the total to 25.
  for (int user = kBuiltInGroupCount; user < 25; ++user) {
    EmuGroup group = BuiltInGroup(kNesGroup);
    group.Name = "User " + std::to_string(user);
    state.setup.groups.push_back(group);
  }
  SetupEditor editor(state);
  editor.LoadItems();
  ASSERT_EQ(editor.Tables().emulatorLists.size(), 26u);
  // After a save and a reload, all 26 lists remain and list 24 still holds Far.
  ASSERT_TRUE(editor.Save());
  LoadEmuIndex(state);
  ASSERT_EQ(state.setup.emulatorLists.size(), 26u);
  EXPECT_EQ(state.setup.emulatorLists[24].Emulators[0].Name, "Far");
  EXPECT_EQ(state.setup.groups.size(), 25u);
}

TEST_F(SetupEditorTest, ANewGroupGetsTheListOfItsOwnNumber) {
  // 22 groups but only the 21 lists the file holds; and lists beyond the groups.
  for (int user = kBuiltInGroupCount; user < 22; ++user) {
    EmuGroup group = BuiltInGroup(kNesGroup);
    group.Name = "User " + std::to_string(user);
    state.setup.groups.push_back(group);
  }
  SetupEditor editor(state);
  editor.LoadItems();
  EXPECT_GE(editor.Tables().emulatorLists.size(), 22u);
  EmuGroup added = BuiltInGroup(kNesGroup);
  added.Name = "Added";
  // The new group takes index 22 and gets a list of that number, where its first emulator is
  // stored. Adding a group also means the folder must be read again.
  editor.AddGroup(added);
  ASSERT_EQ(editor.Tables().groups.size(), 23u);
  ASSERT_GE(editor.Tables().emulatorLists.size(), 23u);
  editor.SelectGroup(22);
  EXPECT_TRUE(editor.EmulatorControlsEnabled());
  host.AnswerInput("For the new group");
  EXPECT_TRUE(editor.NewEmulator());
  EXPECT_EQ(editor.Tables().emulatorLists[22].Emulators[0].Name, "For the new group");
  EXPECT_TRUE(editor.GroupsChangeFolderReading());
  ASSERT_TRUE(editor.Save());
  LoadEmuIndex(state);
  EXPECT_EQ(state.setup.groups[22].Name, "Added");
  EXPECT_EQ(state.setup.emulatorLists[22].Emulators[0].Name, "For the new group");
}

TEST_F(SetupEditorTest, OnlyExtensionsAndNameReadersMakeTheFolderBeReadAgain) {
  SetupEditor editor(state);
  editor.LoadItems();
  EXPECT_FALSE(editor.GroupsChangeFolderReading());
  // Changing the icon path or the display name leaves folder reading as it was, while a
  // name-reader field such as NameLength changes it.
  EmuGroup group = editor.Group(kGroupGameboy);
  group.LargeIconPath = "n5";
  group.Name = "Gameboy";
  editor.ReplaceGroup(kGroupGameboy, group);
  EXPECT_FALSE(editor.GroupsChangeFolderReading());
  group.NameLength = 11;
  editor.ReplaceGroup(kGroupGameboy, group);
  EXPECT_TRUE(editor.GroupsChangeFolderReading());
}

TEST_F(SetupEditorTest, WithoutPluginProgramsTheLoadedTableIsWrittenBackUnchanged) {
  // The plug-in table is saved and reloaded, so the editor's plugins can be compared with it.
  std::vector<Plugin> plugins(1);
  plugins[0].Name = "Keys";
  plugins[0].ProgramPath = dir.File("Plugins/keys");
  plugins[0].Group = kGroupSnes;
  plugins[0].EmulatorSwitches = "|emu0|=True;";
  SavePluginTable(state, plugins);
  LoadEmuIndex(state);
  const std::string stored = ReadFile(dir.File(kPluginsFileName));
  SetupEditor editor(state);
  editor.LoadItems();
  editor.LoadPlugins();
  ASSERT_EQ(editor.Tables().plugins, plugins);
  ASSERT_TRUE(editor.Save());
  // With no plug-in programs to query, Save writes back the exact bytes that were loaded.
  EXPECT_EQ(ReadFile(dir.File(kPluginsFileName)), stored);
}

TEST_F(SetupEditorTest, ASetupFileOfAnotherVersionIsShownAndStartsEmpty) {
  WriteSnesEmulators({"A"});
  // A foreign emulators file brings one critical OK message and is gone afterwards. The editor
  // then starts with 21 lists, none of which holds an emulator.
  WriteFile(dir.File(kEmulatorsFileName), "Some other program's data file......");
  SetupEditor editor(state);
  editor.LoadItems();
  std::vector<RecordedMessage> shown = host.TakeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].style, kMbOk | kMbCritical);
  EXPECT_FALSE(std::filesystem::exists(dir.File(kEmulatorsFileName)));
  EXPECT_EQ(editor.Tables().emulatorLists.size(), 21u);
  EXPECT_FALSE(editor.Tables().emulatorLists[kGroupSnes].HasEmulators());
}

}  // namespace
}  // namespace zd
