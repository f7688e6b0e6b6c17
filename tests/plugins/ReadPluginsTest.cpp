// Identifying the plug-ins of the "Plugins" folder with real programs: the sample plug-in
// script, and programs that misbehave.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "RunZdtool.h"
#include "SamplePlugin.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "browser/FileGroups.h"
#include "plugins/modReadPlugins.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::SamplePluginAnswers;
using test::SamplePluginScript;
using test::WriteExecutable;
using test::WriteFile;
using namespace std::chrono_literals;

class ReadPluginsTest : public ::testing::Test {
 public:
  ReadPluginsTest() {
    // The program folder has blanks in its name, so every path handed to a plug-in has to survive
    // spaces.
    state.appDir = dir.Folder() + "home with blanks/";
    plugins = state.appDir + "Plugins/";
    fs::create_directories(plugins);
    ::setenv("ZD_ZDTOOL", ZD_ZDTOOL_PATH, 1);
    // groups is the table that ReadPlugins maps EmuGroup answers against.
    groups = BuiltInGroupTable();
  }
  // This writes only the script. Plugins.ini is left to each test.
  void AddPlugin(const std::string& file, const SamplePluginAnswers& answers) {
    WriteExecutable(plugins + file, SamplePluginScript(answers));
  }
  std::vector<test::RecordedMessage> Messages() { return host.TakeMessages(); }

  test::TempDir dir;
  test::ScriptedHost host;
  AppState state{host};
  std::string plugins;
  std::vector<EmuGroup> groups;
};

TEST_F(ReadPluginsTest, TheEmuGroupNamesTheGroupByNameOrNumber) {
  struct Row {
    std::string emuGroup;
    int group;
  };
  // Group names match in any case, as a short name, a full name or a number, so "6" and "SNES"
  // both give kGroupSnes. Numbers with no group, negatives, unknown text and "" all give -1.
  const std::vector<Row> rows = {
      {"snes", kGroupSnes},
      {"SNES", kGroupSnes},
      {"Super Nintendo Entertainment System", kGroupSnes},
      {"6", kGroupSnes},
      {"0", kGroupArcade},
      {"99", -1},
      {"-3", -1},
      {"nonsense", -1},
      {"", -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.emuGroup);
    SamplePluginAnswers answers;
    answers.name = "Keys";
    answers.emuGroup = row.emuGroup;
    // Every row rewrites the same file "keys", so the table always has one entry.
    AddPlugin("keys", answers);
    const std::vector<Plugin> table = ReadPlugins(state, groups);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].Group, row.group);
  }
}

TEST_F(ReadPluginsTest, RecordsTheAnswersWithTheSwitchesOfPluginsIni) {
  // The switch text and Misc from the plug-in's Plugins.ini section are copied into its table
  // entry unchanged.
  WriteFile(state.appDir + "Plugins.ini",
            "[Keys]\r\nEmulators=|emu0|=True;|emu1|=False;\r\nMisc=kept as it is\r\n");
  SamplePluginAnswers answers;
  answers.name = "Keys";
  // The keyboard plug-in writes its file in mixed case.
  answers.infoFileName = "PluginInfo.ini";
  AddPlugin("keys plug-in", answers);
  const std::vector<Plugin> table = ReadPlugins(state, groups);
  ASSERT_EQ(table.size(), 1u);
  // Name, group, author, version and comments come from the answers. ProgramPath is the file's
  // full path, blanks included.
  const Plugin expected{"Keys",
                        plugins + "keys plug-in",
                        kGroupSnes,
                        "Ann",
                        "1.0",
                        "Tests the protocol",
                        "|emu0|=True;|emu1|=False;",
                        "kept as it is"};
  EXPECT_EQ(table[0], expected);
}

TEST_F(ReadPluginsTest, OnlyVisibleExecutableFilesAreAskedInNameOrder) {
  for (const char* name : {"b", "a", "C"}) {
    SamplePluginAnswers answers;
    answers.name = std::string("Plug-in ") + name;
    AddPlugin(name, answers);
  }
  SamplePluginAnswers other;
  other.name = "Should not be asked";
  // Files that are not executable, hidden files, names ending in "~" and folders, even at 0755,
  // are never run.
  WriteFile(plugins + "not executable", SamplePluginScript(other));
  WriteExecutable(plugins + ".hidden", SamplePluginScript(other));
  WriteExecutable(plugins + "a~", SamplePluginScript(other));
  fs::create_directories(plugins + "folder");
  ::chmod((plugins + "folder").c_str(), 0755);
  // A link to a plug-in counts as the plug-in.
  fs::create_symlink(plugins + "b", plugins + "d link");

  std::vector<std::string> names;
  for (const Plugin& plugin : ReadPlugins(state, groups)) names.push_back(plugin.Name);
  // The order is byte order, so "C" comes before "a". The link "d link" runs b's script again,
  // which is why "Plug-in b" appears twice.
  EXPECT_EQ(names, (std::vector<std::string>{"Plug-in C", "Plug-in a", "Plug-in b", "Plug-in b"}));
}

// Whether the process is still there after the system has had a moment to reap it.
bool ProcessAlive(const std::string& pidFile) {
  // An empty or unreadable pid gives 0 from atoi and counts as gone.
  const int pid = std::atoi(ReadFile(pidFile).c_str());
  if (pid <= 0) return false;
  // The check succeeds only if signal 0 reaches the process on all 100 tries, 20 ms apart (about 2
  // s). The first failure returns false at once.
  for (int tries = 0; tries < 100; ++tries) {
    if (::kill(pid, 0) != 0) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

TEST_F(ReadPluginsTest, PluginsThatDoNotAnswerAreLeftOutAndNamedInOneMessage) {
  SamplePluginAnswers good;
  good.name = "Good";
  AddPlugin("1 good", good);
  // Says nothing: it must not take the good one's answers.
  AddPlugin("2 silent", SamplePluginAnswers{});
  WriteExecutable(plugins + "3 no interpreter", "echo a script without #!\n");
  // The script starts a background sleep, records both pids under ZEPHYRDECK_HOME and then waits,
  // so only a timeout ends it.
  WriteExecutable(plugins + "4 hangs",
                  "#!/bin/sh\nsleep 600 &\necho $! > \"$ZEPHYRDECK_HOME/child.pid\"\n"
                  "echo $$ > \"$ZEPHYRDECK_HOME/plugin.pid\"\nwait\n");

  // The third argument caps how long each plug-in may take. Here it is 400 ms, well below the
  // script's 600 s sleep.
  const std::vector<Plugin> table = ReadPlugins(state, groups, 400ms);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].Name, "Good");

  const std::vector<test::RecordedMessage> messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  // The program that could not start is reported as such first.
  EXPECT_NE(messages[0].text.find("ShellAndWait"), std::string::npos);
  // Left-out plug-ins are named by file name, one per CRLF line, in run order, and all of them
  // appear in one message.
  EXPECT_EQ(messages[1].text,
            "These plug-ins did not identify themselves and were left out:\r\n\r\n2 silent\r\n"
            "3 no interpreter\r\n4 hangs");
  EXPECT_EQ(messages[1].style, kMbOk | kMbExclamation);
  // The hung plug-in and what it started are gone.
  EXPECT_FALSE(ProcessAlive(state.appDir + "plugin.pid"));
  // The child's death shows that its background sleep was ended too, not just the script.
  EXPECT_FALSE(ProcessAlive(state.appDir + "child.pid"));
}

TEST_F(ReadPluginsTest, AFolderWithoutProgramsGivesNoTable) {
  // An empty Plugins folder and a missing one both give an empty table.
  EXPECT_TRUE(ReadPlugins(state, groups).empty());
  fs::remove_all(plugins);
  EXPECT_TRUE(ReadPlugins(state, groups).empty());
}

}  // namespace
}  // namespace zd
