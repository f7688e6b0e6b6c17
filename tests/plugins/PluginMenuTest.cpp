// The plug-in menu of the main window and running a plug-in from it with " /configurerom".
#include <gtest/gtest.h>

#include "PluginLaunchFixture.h"
#include "plugins/modPluginMenu.h"

namespace zd {
namespace {

using test::kRomName;

// The fixture is used as it stands.
class PluginMenuTest : public test::PluginLaunchFixture {};

TEST_F(PluginMenuTest, EntriesServeTheItemsGroupAndAreEnabledPerEmulator) {
  // B's switches are written in lower case and still count, as the second row shows.
  AddPlugin("A", "|emu0|=True;|emu1|=False;");
  AddPlugin("B", "|emu0|=false;|emu1|=true;");
  AddPlugin("Genesis pad", "|emu0|=True;");
  // Moving the last plug-in to Genesis keeps its position 2 in the table. Menu entries carry that
  // table index and not their position in the menu.
  state.setup.plugins.back().Group = kGroupGenesis;
  struct Row {
    int group;
    int emulator;
    std::vector<PluginMenuEntry> menu;
  };
  // Each entry gives its name, whether it is enabled, and its index in state.setup.plugins. An
  // emulator of -1 lists the group's plug-ins all disabled. A group with no plug-ins, or group -1,
  // gets the single disabled "No plugins" entry with index -1.
  const std::vector<Row> rows = {
      {kGroupSnes, 0, {{"A", true, 0}, {"B", false, 1}}},
      {kGroupSnes, 1, {{"A", false, 0}, {"B", true, 1}}},
      {kGroupSnes, -1, {{"A", false, 0}, {"B", false, 1}}},
      {kGroupGenesis, 0, {{"Genesis pad", true, 2}}},
      {kGroupGameboy, 0, {{"No plugins", false, -1}}},
      {-1, 0, {{"No plugins", false, -1}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.group) + "/" + std::to_string(row.emulator));
    state.currentItem.group = row.group;
    state.currentItem.emulator = row.emulator;
    EXPECT_EQ(BuildPluginMenu(state), row.menu);
  }
}

TEST_F(PluginMenuTest, SwitchesAreReadAgainFromPluginsIniEachTime) {
  // The switches come from Plugins.ini on every build, so rewriting the file alone changes the
  // next menu.
  AddPlugin("A", "|emu0|=False;");
  EXPECT_EQ(BuildPluginMenu(state), (std::vector<PluginMenuEntry>{{"A", false, 0}}));
  test::WriteFile(state.appDir + "Plugins.ini", "[A]\r\nEmulators=|emu0|=True;\r\n");
  EXPECT_EQ(BuildPluginMenu(state), (std::vector<PluginMenuEntry>{{"A", true, 0}}));
}

TEST_F(PluginMenuTest, WithoutPlugInsTheMenuSaysSo) {
  // A table whose only entry is default-built gives the same entry as an empty table.
  state.setup.plugins = {Plugin{}};
  EXPECT_EQ(BuildPluginMenu(state), (std::vector<PluginMenuEntry>{{"No plugins", false, -1}}));
  state.setup.plugins.clear();
  EXPECT_EQ(BuildPluginMenu(state), (std::vector<PluginMenuEntry>{{"No plugins", false, -1}}));
}

TEST_F(PluginMenuTest, ARomWithoutItsOwnEmulatorGetsTheNoticeInstead) {
  AddPlugin("A", "|emu0|=True;");
  // With no emulator set, clicking entry 0 only calls the notice callback with a title and HTML
  // text. No plug-in runs, so the log stays empty.
  state.currentItem.emulator = -1;
  std::vector<std::pair<std::string, std::string>> notices;
  mnuPlugins_Click(state, 0, [&](const std::string& title, const std::string& html) {
    notices.emplace_back(title, html);
  });
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].first, "No emulator selected");
  EXPECT_EQ(notices[0].second,
            "You have to select an emulator before running a plugin. <BR>You must also make sure "
            "that the plugin is selected for the correct emulator.<Br><BR> Eg. Snes9X's keyboard "
            "config won't work properly if you select zsnes, then open it.");
  EXPECT_EQ(Log(), "");
}

// The wrapper sleeps half a second and then runs A with the same arguments, so the wait lasts long
// enough for events to be pumped more than once.
TEST_F(PluginMenuTest, ConfiguringARomWaitsWithTheWindowDisabledAndItsEventsRunning) {
  AddPlugin("A", "|emu0|=True;");
  // A plug-in that takes a while, as one with a window of its own does.
  test::WriteExecutable(plugins + "slow",
                        "#!/bin/sh\nsleep 0.5\nexec \"$ZEPHYRDECK_HOME/Plugins/A\" \"$@\"\n");
  // Only the program path changes, so the log still shows A's name, with /configurerom and the
  // emulator folder as CfgPath.
  state.setup.plugins[0].ProgramPath = plugins + "slow";
  // A null notice callback is passed, since an emulator is selected and no notice is shown.
  mnuPlugins_Click(state, 0, nullptr);
  EXPECT_EQ(Log(), PluginRun("A", "/configurerom", emulatorFolder));
  EXPECT_EQ(host.mainWindowEnabled, (std::vector<bool>{false, true}));
  EXPECT_GE(host.doEventsCalls, 2);

  // A plug-in that cannot start leaves the window as it was: enabled.
  host.mainWindowEnabled.clear();
  // A missing program gives one message naming ShellAndWait. The window is then either never
  // disabled or enabled again.
  state.setup.plugins[0].ProgramPath = plugins + "gone";
  mnuPlugins_Click(state, 0, nullptr);
  const std::vector<test::RecordedMessage> messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("ShellAndWait"), std::string::npos);
  EXPECT_TRUE(host.mainWindowEnabled.empty() || host.mainWindowEnabled.back());
}

}  // namespace
}  // namespace zd
