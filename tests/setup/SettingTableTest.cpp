#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ScriptedHost.h"
#include "TempDir.h"
#include "launch/modShelling.h"
#include "platform/modProcess.h"
#include "setup/SetupOptions.h"
#include "shell/SettingTable.h"
#include "skin/modListviewAppearance.h"

namespace zd {
namespace {

using test::WriteFile;

class SettingTableTest : public ::testing::Test {
 protected:
  SettingTableTest() : state(host) { state.appDir = dir.Folder(); }

  // Appearances.ini with every declared key holding `value`.
  void StoreEverywhere(const std::string& value) {
    std::vector<std::string> sections;
    std::map<std::string, std::string> lines;
    for (const Setting* setting : kSettings) {
      if (!lines.count(setting->section)) sections.push_back(setting->section);
      lines[setting->section] += std::string(setting->key) + "=" + value + "\r\n";
    }
    std::string text;
    for (const std::string& section : sections) text += "[" + section + "]\r\n" + lines[section];
    WriteFile(dir.File(kAppearancesFileName), text);
  }

  test::TempDir dir;
  test::ScriptedHost host;
  AppState state;
};

TEST_F(SettingTableTest, EveryDeclaredSettingIsWrittenAndReadBackThroughTheTable) {
  for (const Setting* setting : kSettings) {
    SCOPED_TRACE(setting->key);
    switch (setting->type) {
      case SettingType::YesNo:
        for (bool value : {true, false}) {
          ASSERT_TRUE(WriteYesNoSetting(state, *setting, value));
          EXPECT_EQ(ReadSettingText(state, *setting), value ? "1" : "0");
          EXPECT_EQ(ReadYesNoSetting(state, *setting), value);
        }
        break;
      case SettingType::Choice:
        for (int value = 0; value < setting->choices; ++value) {
          ASSERT_TRUE(WriteChoiceSetting(state, *setting, value));
          EXPECT_EQ(ReadSettingText(state, *setting), std::to_string(value));
          EXPECT_EQ(ReadChoiceSetting(state, *setting), value);
        }
        break;
      case SettingType::Text:
        ASSERT_TRUE(WriteSettingText(state, *setting, "/home/Someone/A Folder/x.png"));
        EXPECT_EQ(ReadSettingText(state, *setting), "/home/Someone/A Folder/x.png");
        break;
    }
  }
}

// Odd stored values: the rom list and the launch do what Setup shows.
TEST_F(SettingTableTest, OddStoredValuesReadTheSameInSetupTheListAndTheLaunch) {
  struct Row {
    const char* stored;
    bool yes;      // every yes/no setting with default off
    int priority;  // Setup's drop-down
  };
  const Row rows[] = {{" 1", true, 1},   {"2", true, 2},  {"", false, 0}, {"yes", false, 0},
                      {"0", false, 0},   {"1 ", true, 1}, {"7", true, 0}, {"-1", true, 0},
                      {"True", true, 0}, {"x", false, 0}, {"01", true, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE("\"" + std::string(row.stored) + "\"");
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
    EXPECT_EQ(list.flatScrollBars, setup.flatBars);
    EXPECT_EQ(list.backgroundEnabled, setup.background);
    EXPECT_EQ(list.mediaDirEnabled, setup.mediaDirEnabled);
    EXPECT_EQ(list.mediaDir, setup.mediaDir);
    EXPECT_EQ(list.listNames, setup.listNames);

    const ShellingOptions launch = ReadShellingOptions(state);
    EXPECT_EQ(launch.HandOff(), setup.closeProcess);
    EXPECT_EQ(launch.ResetPriority(), setup.resetPriority);
    EXPECT_EQ(launch.ForceExclusive(), setup.forceExclusive);
    EXPECT_EQ(launch.Nice(), NiceForPriority(std::to_string(setup.priority)));
  }
}

}  // namespace
}  // namespace zd
