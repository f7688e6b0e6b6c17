// A launch with its plug-in runs, seen in the log the plug-ins and the emulator share.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "PluginLaunchFixture.h"
#include "plugins/modPostProcessFile.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using test::kRomName;

// Adds the full path of the fixture's rom, the first argument every emulator run in these tests
// gets.
class LaunchPluginsTest : public test::PluginLaunchFixture {
 public:
  std::string RomPath() const { return romFolder + kRomName; }
};

TEST_F(LaunchPluginsTest, PlugInsPrepareTheRunInOrderAndFollowItUpInTheSameOrder) {
  AddPlugin("A", "|emu0|=True;");
  // The quoted "two words" reaches the emulator as one argument after the rom path.
  AddPlugin("B", "|emu0|=TRUE;", "-b \"two words\"");
  const LaunchOutcome outcome = LaunchRom(state, hooks);
  EXPECT_TRUE(outcome.started);
  // Each plug-in's launch step runs in order before the emulator, and the follow-up steps run
  // after it in the same order.
  EXPECT_EQ(Log(), LaunchRun("A") + LaunchRun("B") + EmulatorRun({RomPath(), "-b", "two words"}) +
                       PostProcessRun("A") + PostProcessRun("B"));
}

TEST_F(LaunchPluginsTest, TheAddParamsThatStandAtTheEndReachTheEmulator) {
  struct Row {
    const char* name;
    std::optional<std::string> a;
    std::optional<std::string> b;
    std::vector<std::string> extra;
  };
  // A nullopt value leaves the plug-in's AddParams unset; a set value, even empty, replaces an
  // earlier plug-in's. So "-a" then "" leaves no extra arguments, and "-a" then "-b" leaves only
  // "-b".
  const std::vector<Row> rows = {
      {"A only", "-a", std::nullopt, {"-a"}},         {"B only", std::nullopt, "-b", {"-b"}},
      {"both: the second wins", "-a", "-b", {"-b"}},  {"A empty", "", std::nullopt, {}},
      {"B's empty value replaces A's", "-a", "", {}}, {"neither", std::nullopt, std::nullopt, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The plug-in list, the Plugins.ini text and the log are reset for each row, so rows do not
    // add up.
    state.setup.plugins.clear();
    pluginsIni.clear();
    fs::remove(log);
    AddPlugin("A", "|emu0|=True;", row.a);
    AddPlugin("B", "|emu0|=True;", row.b);
    LaunchRom(state, hooks);
    std::vector<std::string> arguments{RomPath()};
    arguments.insert(arguments.end(), row.extra.begin(), row.extra.end());
    EXPECT_EQ(Log(), LaunchRun("A") + LaunchRun("B") + EmulatorRun(arguments) +
                         PostProcessRun("A") + PostProcessRun("B"));
  }
}

TEST_F(LaunchPluginsTest, TheGroupsDefaultEmulatorDecidesWhichPlugInsRun) {
  AddPlugin("A", "|emu0|=True;|emu1|=False;");
  AddPlugin("B", "|emu0|=False;|emu1|=True;");
  // Emulator -1 makes the launch use the group's default, here the second emulator. Only B,
  // enabled for emu1, runs. The emulator gets "second", a timed message names it, and the item
  // stays at -1 afterwards.
  state.currentItem.emulator = -1;
  LaunchRom(state, hooks);
  EXPECT_EQ(Log(), LaunchRun("B") + EmulatorRun({"second"}) + PostProcessRun("B"));
  EXPECT_EQ(host.timedMessages,
            std::vector<std::string>{"Zephyrdeck is using the default emulator: Second"});
  EXPECT_EQ(state.currentItem.emulator, -1);
}

// The plug-ins, and the launcher a run is handed to, are told of the rom handed to the launch;
// the rom list's current item plays no part.
TEST_F(LaunchPluginsTest, PlugInsAndTheLauncherNameTheRomHandedToTheLaunch) {
  AddPlugin("A", "|emu0|=True;");
  const std::string launchFolder = state.appDir + "Launch/";
  fs::create_directories(launchFolder);
  test::WriteExecutable(launchFolder + "launch", "#!/bin/sh\necho launcher >> \"$ZD_LOG\"\n");
  // The rom is captured before the current item and folder are cleared, so any rom name in the log
  // or PostProcess.ini can only come from the rom handed to the launch.
  const RomToLaunch rom{state.currentItem, romFolder, false};
  state.currentItem = {};
  state.currentFolder.clear();
  struct Case {
    const char* name;
    const char* closeProcess;
    std::string log;
  } cases[] = {
      {"followed up here", "0", LaunchRun("A") + EmulatorRun({RomPath()}) + PostProcessRun("A")},
      {"handed to the launcher", "1", LaunchRun("A") + "launcher\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(log);
    test::WriteFile(state.appDir + "Appearances.ini",
                    std::string("[Shelling]\r\nCloseProcess=") + c.closeProcess + "\r\n");
    EXPECT_TRUE(LaunchRom(state, rom, hooks).started);
    EXPECT_EQ(Log(), c.log);
  }
  // After the loop, PostProcess.ini holds what the second case, the hand-off, wrote.
  const PostProcessFile written =
      ParsePostProcessText(test::ReadFile(launchFolder + "PostProcess.ini"));
  ASSERT_EQ(written.plugins.size(), 1u);
  EXPECT_EQ(written.plugins[0].data, (PluginData{"", kRomName, romFolder, "2", "logemu"}));
  EXPECT_EQ(written.command.arguments, std::vector<std::string>{RomPath()});
}

TEST_F(LaunchPluginsTest, FollowUpComesAfterStopWatchingAndAfterAFailedStart) {
  AddPlugin("A", "|emu0|=True;");
  const std::string stay = dir.File("stay");
  test::WriteFile(stay, "");
  ::setenv("ZD_STAY", stay.c_str(), 1);
  std::string logWhenStopped;
  // The hook returns once the emulator has logged, which stands for a user who stops watching.
  // Plug-in A's follow-up must still appear in the log.
  hooks.watchEmulator = [&](const WatchRequest&) {
    // The emulator has started once its line is in the log; then the user stops watching.
    while (Log().find("emulator") == std::string::npos) hooks.wait(10);
  };
  hooks.wait = [](int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  };
  const LaunchOutcome watched = LaunchRom(state, hooks);
  EXPECT_TRUE(watched.watched);
  EXPECT_EQ(Log(), LaunchRun("A") + EmulatorRun({RomPath()}) + PostProcessRun("A"));
  // Removing the stay file and ZD_STAY keeps them from reaching the failed-start half of this
  // test.
  fs::remove(stay);
  ::unsetenv("ZD_STAY");

  fs::remove(log);
  // A script whose interpreter does not exist makes the emulator start fail. Plug-in A still
  // prepares and follows up, but no emulator line is logged.
  test::WriteExecutable(emulatorFolder + "logemu", "#!/nonexistent/interpreter\n");
  const LaunchOutcome failed = LaunchRom(state, hooks);
  EXPECT_FALSE(failed.started);
  const std::vector<test::RecordedMessage> messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("modShelling.ShellEmulator"), std::string::npos);
  EXPECT_EQ(Log(), LaunchRun("A") + PostProcessRun("A"));
}

TEST_F(LaunchPluginsTest, NothingRunsForARomThatIsMissing) {
  AddPlugin("A", "|emu0|=True;");
  // With the rom gone, one message is reported and no plug-in or emulator runs, so the log stays
  // empty.
  fs::remove(RomPath());
  LaunchRom(state, hooks);
  EXPECT_EQ(host.TakeMessages().size(), 1u);
  EXPECT_EQ(Log(), "");
}

}  // namespace
}  // namespace zd
