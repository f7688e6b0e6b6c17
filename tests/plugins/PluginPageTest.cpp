// The logic of the setup dialog's plug-in page: texts, the group label, ticks, Configure and
// About.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "PluginLaunchFixture.h"
#include "plugins/modPluginPage.h"

namespace zd {
namespace {

class PluginPageTest : public test::PluginLaunchFixture {};

// Each line reads "Name ver: Version by: Author". Empty fields still leave both labels, e.g. "Pad
// ver:  by: ". A default-built entry gives no line, and an empty table gives an empty list.
TEST_F(PluginPageTest, ListsEachPlugInWithVersionAndAuthor) {
  Plugin keys{"Keys", "/p/keys", kGroupSnes, "Ann", "2.1", "", "", ""};
  Plugin pad{"Pad", "/p/pad", kGroupGenesis, "", "", "", "", ""};
  EXPECT_EQ(AddPlugins({keys, pad}),
            (std::vector<std::string>{"Keys ver: 2.1 by: Ann", "Pad ver:  by: "}));
  EXPECT_TRUE(AddPlugins({Plugin{}}).empty());
  EXPECT_TRUE(AddPlugins({}).empty());
}

TEST_F(PluginPageTest, TheGroupLabelUsesTheShortLabels) {
  // The label is "number, (short label)". Groups 100 and 101 have labels of their own, and numbers
  // with no group, such as 11, 0 and -1, get empty parentheses.
  const std::vector<std::pair<int, std::string>> rows = {{6, "6, (Snes)"},
                                                         {1, "1, (Genesis)"},
                                                         {7, "7, (Virtual Boy)"},
                                                         {100, "100, (Archive)"},
                                                         {101, "101, (Folder)"},
                                                         {11, "11, ()"},
                                                         {0, "0, ()"},
                                                         {-1, "-1, ()"}};
  for (const auto& [group, label] : rows) {
    SCOPED_TRACE(group);
    EXPECT_EQ(PluginGroupLabel(group), label);
  }
}

TEST_F(PluginPageTest, TicksFollowTheSwitchesAndSetThem) {
  // The switches are upper case "TRUE". There is one tick per emulator in the plug-in's group
  // list, labelled by program name, so the two SNES entries show up as two "logemu".
  Plugin plugin{"Keys", "/p/keys", kGroupSnes, "", "", "", "|emu1|=TRUE;", ""};
  const auto& lists = state.setup.emulatorLists;
  EXPECT_EQ(PluginEmulatorTicks(plugin, lists),
            (std::vector<PluginTick>{{"logemu", false}, {"logemu", true}}));
  // SetPluginTick writes into plugin's switch text, and the next PluginEmulatorTicks reads the new
  // values back.
  SetPluginTick(plugin, 0, true);
  SetPluginTick(plugin, 1, false);
  EXPECT_EQ(PluginEmulatorTicks(plugin, lists),
            (std::vector<PluginTick>{{"logemu", true}, {"logemu", false}}));
  // A plug-in with no group has no list to tick.
  plugin.Group = -1;
  EXPECT_TRUE(PluginEmulatorTicks(plugin, lists).empty());
}

TEST_F(PluginPageTest, ConfigureNeedsAPlugInAndATickedEmulator) {
  AddPlugin("A", "");
  const auto& lists = state.setup.emulatorLists;
  // An empty table gets an exclamation message. A table with no ticked emulator gets a plain OK
  // message, and neither case runs anything.
  ConfigurePlugin(state, {}, 0, lists, nullptr);
  std::vector<test::RecordedMessage> messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "No plugins are installed!");
  EXPECT_EQ(messages[0].style, kMbOk | kMbExclamation);

  ConfigurePlugin(state, state.setup.plugins, 0, lists, nullptr);
  messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Select an emulator first!");
  EXPECT_EQ(messages[0].style, kMbOk);
  EXPECT_EQ(Log(), "");

  // The folder of the first ticked emulator, the program name of the one last clicked.
  SetPluginTick(state.setup.plugins[0], 1, true);
  const Emulator clicked{"Other", "/opt/other/zsnes", "zsnes", "", ""};
  ConfigurePlugin(state, state.setup.plugins, 0, lists, &clicked);
  EXPECT_EQ(Log(), "A /configureglobal 1 " + plugins.substr(0, plugins.size() - 1) + " " +
                       state.appDir.substr(0, state.appDir.size() - 1) + "\n" +
                       test::PluginDataText(emulatorFolder.substr(0, emulatorFolder.size() - 1), "",
                                            "", "1", "zsnes"));
}

TEST_F(PluginPageTest, AboutStartsThePlugInWithoutASwitch) {
  // An empty table gets the same message that Configure gives.
  AboutPlugin(state, {}, 0);
  EXPECT_EQ(host.TakeMessages().at(0).text, "No plugins are installed!");
  const std::string marker = dir.File("about ran");
  // The script writes its argument count to a temporary file and then renames it, so the test
  // never reads a half-written file.
  test::WriteExecutable(plugins + "about", "#!/bin/sh\necho \"$#\" > '" + marker + ".new' && mv '" +
                                               marker + ".new' '" + marker + "'\n");
  AboutPlugin(state, {Plugin{"About", plugins + "about", kGroupSnes, "", "", "", "", ""}}, 0);
  // The file may appear only after AboutPlugin returns, so the test polls for up to 200 × 10 ms,
  // about 2 s. "0\n" shows that no switch was passed.
  for (int tries = 0; tries < 200 && !std::filesystem::exists(marker); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(test::ReadFile(marker), "0\n");
}

}  // namespace
}  // namespace zd
