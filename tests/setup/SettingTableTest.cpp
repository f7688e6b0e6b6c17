/*
 * Checks that the shared setting table is the single route by which settings are stored and read.
 * Each declared setting round-trips in its own file, section and key. Odd stored values read alike
 * in Setup, the rom list and the launch. A save that changes nothing leaves every settings file
 * byte for byte as it was. The fixture roots the program and config folders in a temporary
 * directory, so each test sees only the files it writes itself. MemberOf and StoreEverywhere let
 * one loop cover every family and key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ScriptedHost.h"
#include "SetupFixtures.h"
#include "TempDir.h"
#include "browser/clsRecentFileList.h"
#include "emulators/modGroupFlags.h"
#include "emulators/modSetupData.h"
#include "emulators/modSetupFiles.h"
#include "launch/modShelling.h"
#include "platform/modProcess.h"
#include "setup/SetupEditor.h"
#include "setup/SetupOptions.h"
#include "setup/modFirstRun.h"
#include "shell/SettingTable.h"
#include "shell/modMainSettings.h"
#include "skin/modListviewAppearance.h"
#include "skin/modSkinCommands.h"

namespace zd {
namespace {

using test::ReadFile;
using test::WriteFile;

class SettingTableTest : public ::testing::Test {
 protected:
  // The state is built on the scripted host. The config folder gets a trailing slash and is
  // created up front, because later code appends file names straight onto it, as in
  // state.configDir + kAppDirInfoFile.
  SettingTableTest() : state(host) {
    state.appDir = dir.Folder();
    state.configDir = dir.File("config") + "/";
    std::filesystem::create_directories(state.configDir);
  }

  // Which one of a family a test reads and writes.
  static std::string MemberOf(const Setting& setting) {
    // A single setting has one key, so it needs no member. A family needs a concrete member, or it
    // has no key at all. The checks at the end of the first test expect exactly these: section
    // [Keys] for the per-section member, and key Group3 for the numbered one.
    switch (setting.family) {
      case SettingFamily::PerSection:
        return "Keys";
      case SettingFamily::Numbered:
        return "3";
      case SettingFamily::Single:
        break;
    }
    return "";
  }

  // Appearances.ini with every declared key holding `value`.
  void StoreEverywhere(const std::string& value) {
    // The sections vector keeps the order in which kSetupSettings first names each section, so
    // every header is written once and the order is stable. The lines map gathers the key=value
    // text for each section.
    std::vector<std::string> sections;
    std::map<std::string, std::string> lines;
    for (const Setting* setting : kSetupSettings) {
      // The count has to be taken before the += below, because that += creates the map entry and
      // would make every section look already seen.
      if (!lines.count(setting->section)) sections.push_back(setting->section);
      lines[setting->section] += std::string(setting->key) + "=" + value + "\r\n";
    }
    std::string text;
    // For example, keys FlatBars and Auto Select in Listview plus Priority in Shelling, with value
    // "1", give "[Listview]\r\nFlatBars=1\r\nAuto Select=1\r\n[Shelling]\r\nPriority=1\r\n".
    for (const std::string& section : sections) text += "[" + section + "]\r\n" + lines[section];
    WriteFile(dir.File(kAppearancesFileName), text);
  }

  // dir and host are declared before state, so both exist when the constructor's initializer
  // passes host to state and then reads dir.
  test::TempDir dir;
  test::ScriptedHost host;
  AppState state;
};

// For each setting, every value of its type is written through the table, then read back both as
// raw text and as a typed value. The test then looks in the file the setting maps to for its
// header and key.
TEST_F(SettingTableTest, EveryDeclaredSettingIsWrittenAndReadBackThroughTheTable) {
  for (const Setting* setting : AllSettings()) {
    SCOPED_TRACE(setting->key);
    const std::string member = MemberOf(*setting);
    switch (setting->type) {
      case SettingType::YesNo:
      case SettingType::TrueFalse: {
        // TrueFalse settings store the words True and False, while YesNo settings store the digits
        // 1 and 0. The same typed reader has to accept both forms.
        const bool words = setting->type == SettingType::TrueFalse;
        for (bool value : {true, false}) {
          ASSERT_TRUE(WriteYesNoSetting(state, *setting, value, member));
          EXPECT_EQ(ReadSettingText(state, *setting, member),
                    value ? (words ? "True" : "1") : (words ? "False" : "0"));
          EXPECT_EQ(ReadYesNoSetting(state, *setting, member), value);
        }
        break;
      }
      case SettingType::Choice:
        // A choice setting is tried at every index from 0 to choices - 1 and is written without a
        // member, so it can only belong to the Single family here.
        for (int value = 0; value < setting->choices; ++value) {
          ASSERT_TRUE(WriteChoiceSetting(state, *setting, value));
          EXPECT_EQ(ReadSettingText(state, *setting), std::to_string(value));
          EXPECT_EQ(ReadChoiceSetting(state, *setting), value);
        }
        break;
      case SettingType::Text:
        // The text value has spaces and slashes, to show it is stored exactly as given, with no
        // quoting or trimming.
        ASSERT_TRUE(WriteSettingText(state, *setting, "/home/Someone/A Folder/x.png", member));
        EXPECT_EQ(ReadSettingText(state, *setting, member), "/home/Someone/A Folder/x.png");
        break;
    }
    // Kept where the program and plug-ins look for it.
    const std::string stored = ReadFile(SettingPath(state, *setting));
    EXPECT_NE(stored.find("[" + SettingSection(*setting, member) + "]"), std::string::npos);
    EXPECT_NE(stored.find(SettingKey(*setting, member) + "="), std::string::npos);
  }
  // Writing the settings is expected to have created the app-dir info file in the config folder.
  EXPECT_TRUE(std::filesystem::exists(state.configDir + kAppDirInfoFile));
  // The yes/no loop writes true and then false, so the numbered group-flag member 3 ends at False.
  // That value is spelled as a word, as TrueFalse settings store it.
  EXPECT_NE(ReadFile(dir.File(kSettingsFile)).find("[GroupFlags]\r\nGroup3=False"),
            std::string::npos);
  EXPECT_NE(ReadFile(dir.File(kPluginSettingsFileName)).find("[Keys]\r\nEmulators="),
            std::string::npos);
}

// Odd stored values: the rom list and the launch do what Setup shows.
TEST_F(SettingTableTest, OddStoredValuesReadTheSameInSetupTheListAndTheLaunch) {
  struct Row {
    const char* stored;
    bool yes;      // every yes/no setting with default off
    int priority;  // Setup's drop-down
  };
  // The rows show the parsing rule. Surrounding spaces are ignored, so " 1" and "1 " read as 1,
  // and "01" reads as 1. Numbers outside the drop-down, such as "7" and "-1", still count as yes
  // but leave priority at 0. "True" counts as yes, while "yes", "x" and "" keep the default of
  // off.
  const Row rows[] = {{" 1", true, 1},   {"2", true, 2},  {"", false, 0}, {"yes", false, 0},
                      {"0", false, 0},   {"1 ", true, 1}, {"7", true, 0}, {"-1", true, 0},
                      {"True", true, 0}, {"x", false, 0}, {"01", true, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE("\"" + std::string(row.stored) + "\"");
    // Every key gets the same stored text, so each reader below meets the same odd value.
    StoreEverywhere(row.stored);
    const SetupOptions setup = ReadSetupOptions(state);
    EXPECT_EQ(setup.autoSelect, row.yes);
    EXPECT_EQ(setup.closeProcess, row.yes);
    EXPECT_EQ(setup.forceExclusive, row.yes);
    EXPECT_EQ(setup.resetPriority, row.yes);
    EXPECT_EQ(setup.mediaDirEnabled, row.yes);
    EXPECT_EQ(setup.listNames, row.yes);
    EXPECT_EQ(setup.priority, row.priority);

    const ListviewAppearance list = ReadListviewAppearance(state);
    // The list view is compared with Setup rather than with the row, because flat bars and
    // background default to on, and row.yes describes only the default-off settings.
    EXPECT_EQ(list.flatScrollBars, setup.flatBars);
    EXPECT_EQ(list.backgroundEnabled, setup.background);
    EXPECT_EQ(list.mediaDirEnabled, setup.mediaDirEnabled);
    EXPECT_EQ(list.mediaDir, setup.mediaDir);
    EXPECT_EQ(list.listNames, setup.listNames);

    const ShellingOptions launch = ReadShellingOptions(state);
    EXPECT_EQ(launch.HandOff(), setup.closeProcess);
    EXPECT_EQ(launch.ResetPriority(), setup.resetPriority);
    EXPECT_EQ(launch.ForceExclusive(), setup.forceExclusive);
    // The launch's nice value is compared with what Setup's priority gives when turned back into
    // text, so both follow one reading of the stored value.
    EXPECT_EQ(launch.Nice(), NiceForPriority(std::to_string(setup.priority)));
  }
}

// The program's own settings file: the group filter, the first run's offer and the list's sort
// read an odd value as the table reads it.
TEST_F(SettingTableTest, OddStoredValuesOfTheSettingsFileReadAsTheTableReadsThem) {
  struct Row {
    const char* stored;
    // A nullopt row means the reader's default stands; the expectations below read this through
    // value_or.
    std::optional<bool> yes;  // nullopt: unreadable, the reader's own default stands
    int column;
  };
  const Row rows[] = {{" 1", true, 1},          {"2", true, 2},  {"", std::nullopt, 0},
                      {"yes", std::nullopt, 0}, {"01", true, 1}, {"True", true, 0},
                      {"0", false, 0},          {"3", true, 0},  {"-1", true, 0}};
  // Loading the index fills state.setup.groups; the rows write Group0 and Group1, so at least two
  // groups must exist.
  LoadEmuIndex(state);
  ASSERT_GE(state.setup.groups.size(), 2u);
  for (const Row& row : rows) {
    SCOPED_TRACE("\"" + std::string(row.stored) + "\"");
    const std::string value = row.stored;
    // One stored value goes into all three keys, so the group filter, the offer and the sort all
    // read the same text.
    WriteFile(dir.File(kSettingsFile),
              "[Preferences]\r\nSort Column=" + value + "\r\nDeclined Emulator Offer=" + value +
                  "\r\n[GroupFlags]\r\nGroup0=" + value + "\r\nGroup1=" + value + "\r\n");
    // The two groups start out opposite before each read. The expectations then show that an
    // unreadable value leaves each flag as it was, rather than forcing one default.
    state.setup.groups[0].Displayed = true;
    state.setup.groups[1].Displayed = false;
    ReadGroupFlags(state);
    EXPECT_EQ(state.setup.groups[0].Displayed, row.yes.value_or(true));
    EXPECT_EQ(state.setup.groups[1].Displayed, row.yes.value_or(false));
    // The offer is made unless it was declined, and an unreadable value counts as not declined.
    EXPECT_EQ(ShouldOfferInstalledEmulators(state), !row.yes.value_or(false));
    EXPECT_EQ(ShouldOfferInstalledEmulators(state),
              !ReadYesNoSetting(state, kSettingDeclinedEmulatorOffer));
    // The sort column keeps 1 and 2 but reads "3" and "-1" as 0, exactly as the table's choice
    // reader does.
    EXPECT_EQ(ReadListSort(state).column, row.column);
    EXPECT_EQ(ReadListSort(state).column, ReadChoiceSetting(state, kSettingSortColumn));
  }
}

// Setup's OK and the program's end write back what they read: with nothing changed, every
// settings file keeps its bytes, its spacing, comments and ways of writing a value.
TEST_F(SettingTableTest, ASaveThatChangesNothingLeavesEverySettingsFileAsItWas) {
  // The emulators, plug-in and groups files are produced by the program's own encoders, so they
  // are already in the form a save would write.
  std::vector<EmulatorList> lists(kMinEmulatorLists);
  lists[kGroupSnes].Emulators = {test::NamedEmulator("A")};
  EncodeEmulatorsFile(lists, ArchiverTable{}).SaveTo(dir.File(kEmulatorsFileName));
  std::vector<Plugin> plugins(1);
  plugins[0].Name = "Keys";
  plugins[0].ProgramPath = dir.File("Plugins/keys");
  plugins[0].Group = kGroupSnes;
  plugins[0].EmulatorSwitches = "|emu0|=True;";
  plugins[0].Misc = "fast";
  SavePluginTable(state, plugins);
  LoadEmuIndex(state);
  EncodeGroupsFile(state.setup.groups).SaveTo(dir.File(kGroupsFileName));

  // The appearances file has a leading comment, blank lines, spaces around equals signs and
  // non-canonical values such as "02", " 2", "-1" and "yes". A save that re-wrote any value into
  // its canonical digits would change the bytes.
  WriteFile(dir.File(kAppearancesFileName),
            "; The look of the list\r\n[Listview]\r\nFlatBars = 1\r\nAuto Select=0\r\n"
            "Background= True\r\nBackgroundImage = /home/Someone/Back.png\r\n"
            "Software List Names=yes\r\n\r\n[Shelling]\r\nPriority = 02\r\n"
            "SetHighPriorityThread=1\r\nResetPriority=0\r\nCloseProcess= 2\r\n"
            "ForceExclusive=0\r\n\r\n[Media]\r\nMediaDirEnabled = -1\r\n"
            "MediaDir = /home/Someone/Media/\r\n");
  // This file uses bare LF line endings and holds a key and a comment of the plug-in's own, and a
  // save must keep both.
  WriteFile(dir.File(kPluginSettingsFileName),
            "[Keys]\nEmulators = |emu0|=True;\nMisc=fast\n; set by the plug-in\nOwn=1\n");
  std::string groupFlags = "[GroupFlags]\r\n";
  // The group flags cycle through three spellings by group index modulo 3. Group 0 is " = True",
  // group 1 is "=1" and group 2 is "= 0", then the cycle repeats.
  for (size_t group = 0; group < state.setup.groups.size(); ++group)
    groupFlags += "Group" + std::to_string(group) +
                  (group % 3 == 0   ? " = True\r\n"
                   : group % 3 == 1 ? "=1\r\n"
                                    : "= 0\r\n");
  WriteFile(dir.File(kSettingsFile),
            "[Preferences]\r\n; where the list was\r\nLast Mode = 2\r\n"
            "Last Folder = " +
                dir.Folder() +
                "\r\nLast Arcade=\r\nLast Mame =\r\n"
                "Last Rom = Some Game.smc\r\nSort Column = 1\r\nSort Order=Descending\r\n"
                "[HTML]\r\nDefault font tag = <font face=\"Arial\">\r\n" +
                groupFlags +
                "[Recent Folders]\r\nItem0 = /roms/a/\r\nItem1=/roms/b/ \r\nItem2=\r\n"
                "Item3=\r\nItem4=\r\nItem5=\r\n");
  WriteFile(dir.File(kVisualsFile), "[PointTo]\nSkin =  " + dir.File("Skins/Blue.skn") + "\n");
  WriteFile(state.configDir + kAppDirInfoFile, "[Information]\nAppDir = " + dir.Folder() + "\n");
  // The snapshot taken before any code under test runs is what every file must still match at the
  // end.
  const auto before = test::SnapshotFiles(dir.Folder());

  {
    // The editor lives in its own scope, so it is gone before the end-of-program steps below run.
    SetupEditor editor(state);
    editor.LoadItems();
    editor.LoadPlugins();
    ASSERT_TRUE(editor.Save());
  }
  // These steps replay what the program does at its end: the last places read are put into the
  // state and written back unchanged.
  const LastPlaces places = ReadLastPlaces(state);
  state.listMode = places.mode;
  state.currentFolder = places.folder;
  state.currentArcadeFile = places.arcadeFile;
  state.currentMameFile = places.mameFile;
  WriteLastPlaces(state, places.rom);
  WriteListSort(state, ReadListSort(state));
  {
    clsRecentFileList recent(state);
    // The recent list is pointed at its setting before Load, which reads the Recent Folders items,
    // trailing space and empty items included.
    recent.setting = &kSettingRecentFolders;
    recent.Load();
  }  // saved as it goes
  ReadGroupFlags(state);
  WriteGroupFlags(state);
  GetDefaultFontTag(state);
  WriteAppDirInfo(state);
  // The skin pointer is written back with the exact value read from the visuals file, including
  // the two spaces after the equals sign.
  SetDefaultSkinPointer(state, ReadProfileKey(state, dir.File(kVisualsFile), "PointTo", "Skin"));

  const auto after = test::SnapshotFiles(dir.Folder());
  // Each file is compared byte for byte, and the size check after the loop also catches any file
  // the steps created.
  for (const auto& [path, bytes] : before) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(after.count(path));
    EXPECT_EQ(after.at(path), bytes);
  }
  EXPECT_EQ(after.size(), before.size());
}

}  // namespace
}  // namespace zd
