// The demo home's emulators: set up from the shipped profiles with what this machine has, and
// the welcome page that says which emulator plays which group.
#include <gtest/gtest.h>

#include <filesystem>

#include "DataFolders.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "emulators/modSetupData.h"
#include "setup/modDemoEmulators.h"
#include "shell/AppState.h"

namespace zd {
namespace {

using test::WriteFile;

// Writes a minimal profile page whose info block sits inside an HTML comment in the head, as
// CRLF-separated key=value lines. ParamOrder is the program name followed by the rom placeholder,
// so the profile for "mednafen" carries "mednafen %rompath%%rom%", which the first test reads
// back.
void WriteProfile(const std::string& path, const std::string& name, int group,
                  const std::string& program) {
  WriteFile(path, "<html><head><!--\r\n[Zephyrdeck Info]\r\nName=" + name +
                      "\r\nGroup=" + std::to_string(group) + "\r\nExeName=" + program +
                      "\r\nParamOrder=" + program + " %rompath%%rom%\r\n--></head></html>");
}

class DemoEmulatorsTest : public ::testing::Test {
 protected:
  // The four profiles cover three groups: group 4 has two (FCEUX and Mednafen - NES), and groups 1
  // and 8 have one each. One program, mednafen, backs two groups. appDir points at the temporary
  // home so HtmlProfiles/ is found there.
  DemoEmulatorsTest() {
    state.appDir = home.Folder();
    const std::string profiles = home.Folder() + "HtmlProfiles/";
    std::filesystem::create_directories(profiles);
    WriteProfile(profiles + "fceux.htm", "FCEUX", 4, "fceux");
    WriteProfile(profiles + "mednafen-genesis.htm", "Mednafen - Genesis", 1, "mednafen");
    WriteProfile(profiles + "mednafen-nes.htm", "Mednafen - NES", 4, "mednafen");
    WriteProfile(profiles + "mupen64plus.htm", "Mupen64Plus", 8, "mupen64plus");
  }

  // The tables as the front end will read them at its next start.
  SetupTables Saved() {
    // A second AppState with its own host reads the tables, so the checks see what was written out
    // rather than what state.setup holds in memory.
    test::ScriptedHost reader;
    AppState fresh(reader);
    fresh.appDir = home.Folder();
    return ReadSetupTables(fresh);
  }

  test::TempDir home;
  test::ScriptedHost host;
  AppState state{host};
};

// The program lookup handed to SetUpDemoEmulators returns an installed path for a program name, or
// an empty string when the program is not found. Only mednafen and fceux resolve here.
std::string OnlyMednafenAndFceux(const std::string& name) {
  return name == "mednafen" || name == "fceux" ? "/usr/games/" + name : "";
}

TEST_F(DemoEmulatorsTest, InstalledEmulatorsServeTheirGroupsAndMissingOnesWaitByName) {
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);  // making the demo again changes nothing
    // Each run goes through the same profiles and tables, so the second run must return the same
    // three groups and leave the same saved rows.
    const std::vector<DemoGroup> groups = SetUpDemoEmulators(state, OnlyMednafenAndFceux);
    // Only groups that have a profile come back, in ascending group order. Group 8's program does
    // not resolve, so its list is empty and missingProgram names that program instead.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].group, 1);
    EXPECT_EQ(groups[0].groupName, "Sega Genesis");
    EXPECT_EQ(groups[0].emulators, std::vector<std::string>{"Mednafen - Genesis"});
    EXPECT_EQ(groups[1].group, 4);
    EXPECT_EQ(groups[1].emulators, (std::vector<std::string>{"FCEUX", "Mednafen - NES"}));
    EXPECT_EQ(groups[2].group, 8);
    EXPECT_TRUE(groups[2].emulators.empty());
    EXPECT_EQ(groups[2].missingProgram, "mupen64plus");

    const SetupTables saved = Saved();
    // In the saved rows a resolved program is stored by its full path and an unresolved one by its
    // bare name, so group 8 still gets an entry. Groups 2 and 6 have no profile and hold one blank
    // emulator.
    struct Row {
      int group;
      std::vector<std::pair<std::string, std::string>> emulators;  // name, program
    } rows[] = {
        {1, {{"Mednafen - Genesis", "/usr/games/mednafen"}}},
        {4, {{"FCEUX", "/usr/games/fceux"}, {"Mednafen - NES", "/usr/games/mednafen"}}},
        {8, {{"Mupen64Plus", "mupen64plus"}}},
        {2, {{"", ""}}},
        {6, {{"", ""}}},
    };
    for (const Row& row : rows) {
      SCOPED_TRACE(row.group);
      std::vector<std::pair<std::string, std::string>> got;
      // at() throws when a group is absent from the saved lists, so a missing group fails the test
      // instead of reading out of range.
      for (const Emulator& e : saved.emulatorLists.at(row.group).Emulators)
        got.emplace_back(e.Name, e.ProgramPath);
      EXPECT_EQ(got, row.emulators);
    }
    const Emulator& genesis = saved.emulatorLists.at(1).Emulators.at(0);
    EXPECT_EQ(genesis.ParamOrder, "mednafen %rompath%%rom%");
    EXPECT_EQ(genesis.ProfilePath, home.Folder() + "HtmlProfiles/mednafen-genesis.htm");
    // The in-memory tables match the saved ones, so the caller does not need to reload after
    // setup.
    EXPECT_EQ(state.setup.emulatorLists, saved.emulatorLists);
  }
}

TEST_F(DemoEmulatorsTest, AMachineWithoutEmulatorsStillGetsEveryGroupByProgramName) {
  const std::vector<DemoGroup> groups =
      SetUpDemoEmulators(state, [](const std::string&) { return std::string(); });
  ASSERT_EQ(groups.size(), 3u);
  for (const DemoGroup& group : groups) EXPECT_TRUE(group.emulators.empty()) << group.groupName;
  EXPECT_EQ(groups[1].missingProgram, "fceux");  // the group's first profile
  // Even unresolved, group 1's saved row keeps the bare program name rather than staying blank.
  EXPECT_EQ(Saved().emulatorLists.at(1).Emulators.at(0).ProgramPath, "mednafen");
}

TEST(DemoWelcomePage, SaysWhatPlaysEachGroupAndWhatToInstallForTheOthers) {
  // Group names are HTML-escaped ("<NES>" becomes "&lt;NES&gt;"). A group with emulators lists
  // them comma-separated. A group without one gets install advice: the Debian package for
  // mupen64plus, or the bare program name for my-emu. The last expected string stops at "then", so
  // only that prefix is checked.
  const std::string page = DemoWelcomePage({{1, "Sega Genesis", {"Mednafen - Genesis"}, ""},
                                            {4, "Nintendo <NES>", {"FCEUX", "Mednafen - NES"}, ""},
                                            {8, "Nintendo 64", {}, "mupen64plus"},
                                            {13, "Homebrew", {}, "my-emu"}});
  const char* expected[] = {
      "Double-click a game",
      "Roms &rsaquo; Change Folder",
      "Setup",
      "<li><b>Sega Genesis</b>: Mednafen - Genesis</li>",
      "<li><b>Nintendo &lt;NES&gt;</b>: FCEUX, Mednafen - NES</li>",
      "<li><b>Nintendo 64</b>: no emulator is installed yet: install Debian's "
      "<b>mupen64plus-ui-console</b> package, then double-click its game again.</li>",
      "<li><b>Homebrew</b>: no emulator is installed yet: install <b>my-emu</b>, then",
  };
  for (const char* text : expected) {
    SCOPED_TRACE(text);
    EXPECT_NE(page.find(text), std::string::npos) << page;
  }
}

// The pane wraps the welcome page to its own width: no element holding text breaks a line of
// its own, on the demo's page as on the page each shipped skin shows outside the demo.
TEST(DemoWelcomePage, ItsTextFlowsWithoutLineBreaksInside) {
  // String-literal concatenation joins the macro and "/", so ZD_SOURCE_DATA_DIR must expand to a
  // string literal.
  const std::string data = ZD_SOURCE_DATA_DIR "/";
  const std::pair<std::string, std::string> pages[] = {
      {"demo", DemoWelcomePage({{1, "Sega Genesis", {"Mednafen - Genesis"}, ""},
                                {8, "Nintendo 64", {}, "mupen64plus"}})},
      {"default skin", test::ReadFile(data + "web/welcome.htm")},
      {"Ember", test::ReadFile(data + "Skins/Ember/web/welcome.htm")},
      {"Daylight", test::ReadFile(data + "Skins/Daylight/web/welcome.htm")},
  };
  for (const auto& [name, page] : pages) {
    SCOPED_TRACE(name);
    // Without this guard, a page with no list items would pass the loop below without checking
    // anything.
    ASSERT_NE(page.find("<li"), std::string::npos) << page;
    for (const std::string tag : {"h1", "h2", "p", "li", "small"})
      for (size_t at = page.find("<" + tag); at != std::string::npos;
           at = page.find("<" + tag, at + 1)) {
        // The character after the tag name separates a real element such as "<p>" or "<p class"
        // from longer names that share the prefix, such as "<pre" for "p".
        const char after = page[at + 1 + tag.size()];
        if (after != '>' && after != ' ') continue;
        // The span runs from the opening tag to the first matching closing tag after it. A newline
        // anywhere in it fails, including inside the tag's attributes.
        const size_t end = page.find("</" + tag + ">", at);
        ASSERT_NE(end, std::string::npos) << page.substr(at, 40);
        const std::string text = page.substr(at, end - at);
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
      }
  }
}

TEST(DemoGuideText, GivesALinePerGroupWithoutMarkup) {
  // The plain-text guide uses CRLF lines with a two-space indent. It leaves group names unescaped
  // and puts no bold around the package name, unlike the HTML page.
  const std::string text = DemoGuideText({{1, "Sega Genesis", {"Mednafen - Genesis"}, ""},
                                          {4, "Nintendo <NES>", {"FCEUX", "Mednafen - NES"}, ""},
                                          {8, "Nintendo 64", {}, "mupen64plus"}});
  EXPECT_EQ(text,
            "Which emulator plays which console:\r\n"
            "  Sega Genesis: Mednafen - Genesis\r\n"
            "  Nintendo <NES>: FCEUX, Mednafen - NES\r\n"
            "  Nintendo 64: no emulator is installed yet: install Debian's "
            "mupen64plus-ui-console package, then double-click its game again.\r\n");
}

}  // namespace
}  // namespace zd
