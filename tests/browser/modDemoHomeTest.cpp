/*
 * Checks the demo home that MakeDemoHome builds and the guide DemoReadMe returns. Three tests
 * build a demo in a fresh temporary home and check what it holds. Two of them scan the demo's rom
 * folder and its "More games" subfolder with LoadRoms, then check the name and group each row
 * shows. Another test calls MakeDemoHome twice to see what a second run rewrites and what it
 * leaves alone. The last test splits the guide into lines and checks how they break.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "DataFolders.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "browser/modDemoHome.h"
#include "browser/modLoadRoms.h"
#include "browser/modRomImages.h"
#include "emulators/modSetupData.h"

namespace zd {
namespace {

TEST(DemoHome, EveryConsoleGroupShowsANameReadFromItsHeader) {
  test::TempDir home;
  const std::string roms = MakeDemoHome(home.Folder(), "");
  // The returned rom folder is "Roms/" under the home folder, so home.Folder() already ends in a
  // separator.
  EXPECT_EQ(roms, home.Folder() + "Roms/");

  test::ScriptedHost host;
  AppState state(host);
  state.appDir = home.Folder();
  // Built-in groups are filled in before scanning, so rows get the group numbers the cases below
  // expect.
  CompleteBuiltInGroups(state.setup.groups);
  NoRomListWindow window;
  RomList top(state), sub(state);
  ASSERT_TRUE(LoadRoms(state, top, window, roms, false));
  // The subfolder gets a list of its own; "More games" also shows as a folder row of the top list.
  ASSERT_TRUE(LoadRoms(state, sub, window, roms + "More games/", false));
  // Keyed by file name across both lists, so a name found in both lists keeps only the later row.
  std::map<std::string, std::pair<std::string, int>> shown;
  for (const RomList* scanned : {&top, &sub})
    for (const RomListRow& row : scanned->rows) shown[row.name] = {row.text, row.group};

  struct Case {
    const char* file;
    const char* name;
    int group;
  } cases[] = {
      {"comet courier.bin", "Comet courier", kGroupGenesis},
      {"harbor knights.smd", "Harbor knights", kGroupGenesis},
      {"lantern valley.sfc", "Lantern valley", kGroupSnes},
      {"ember isle.smc", "Ember isle", kGroupSnes},
      {"pocket orchard.gb", "Pocket orchard", kGroupGameboy},
      {"skyline rally.v64", "Skyline rally", kGroupN64},
      {"prism tower.vb", "Prism tower", kGroupVirtualBoy},
      {"tidepool quest.sms", "Tidepool quest", 3},
      {"brickyard bob.nes", "Brickyard bob", 4},
      {"neon drift.pce", "Neon drift", 5},
      {"about this demo.txt", "About this demo", kGroupText},
      {"More games", "More games", kGroupFolder},
  };
  // Together with the lookups below, this size check means every row is one of the cases and there
  // is no extra row.
  EXPECT_EQ(shown.size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A map lookup with [] inserts an empty name and group 0 for a file that was not listed, so a
    // missing row fails here instead of crashing.
    EXPECT_EQ(shown[c.file], std::make_pair(std::string(c.name), c.group));
  }
}

TEST(DemoHome, OpensTheRomFolderAndKeepsTheUsersSettingsAfterwards) {
  test::TempDir home;
  const std::string roms = MakeDemoHome(home.Folder(), "");
  // The first run writes the ini file, with CRLF line ends, pointing at the rom folder it made.
  EXPECT_EQ(test::ReadFile(home.File("Zephyrdeck.ini")),
            "[Preferences]\r\nLast Mode=1\r\nLast Folder=" + roms + "\r\n");
  // The user changes the settings and spoils a rom before MakeDemoHome runs again.
  test::WriteFile(home.File("Zephyrdeck.ini"), "[Preferences]\r\nLast Mode=2\r\n");
  test::WriteFile(roms + "lantern valley.sfc", "spoilt");
  MakeDemoHome(home.Folder(), "");
  // The second run leaves the user's ini file as it is, but writes the spoilt rom back at its full
  // 0x8000 bytes.
  EXPECT_EQ(test::ReadFile(home.File("Zephyrdeck.ini")), "[Preferences]\r\nLast Mode=2\r\n");
  EXPECT_EQ(test::ReadFile(roms + "lantern valley.sfc").size(), 0x8000u);
}

TEST(DemoHome, HomebrewOfTheDataFolderJoinsTheMadeUpRoms) {
  test::TempDir data;
  const std::string game = GenesisBin("STAR HOPPER", "STAR HOPPER");
  std::filesystem::create_directories(data.File("Demo/Homebrew"));
  test::WriteFile(data.File("Demo/Homebrew/star hopper.bin"), game);
  test::TempDir home;
  // The homebrew found in the data folder's Demo/Homebrew is copied into the rom folder beside the
  // made-up roms.
  const std::string roms = MakeDemoHome(home.Folder(), data.Folder());
  EXPECT_EQ(test::ReadFile(roms + "star hopper.bin"), game);
  EXPECT_TRUE(std::filesystem::exists(roms + "comet courier.bin"));
  // The data folder's own copy stays in the program folder, beside its licence.
  EXPECT_EQ(test::ReadFile(home.File("Demo/Homebrew/star hopper.bin")), game);

  // A data folder without homebrew still makes the demo of made-up roms.
  test::TempDir bare;
  test::TempDir plainHome;
  // A data folder that has no Demo/Homebrew must neither throw nor stop the made-up roms from
  // being written.
  EXPECT_NO_THROW(MakeDemoHome(plainHome.Folder(), bare.Folder()));
  EXPECT_TRUE(std::filesystem::exists(plainHome.File("Roms/comet courier.bin")));
}

// The demo as zdtool makes it from the project's data folder: each row, made-up or real, is
// told apart by its name alone, and the real games show the names their headers or files give.
TEST(DemoHome, EveryRowOfTheShippedDemoHasANameOfItsOwn) {
  test::TempDir home;
  const std::string roms = MakeDemoHome(home.Folder(), ZD_SOURCE_DATA_DIR "/");
  test::ScriptedHost host;
  AppState state(host);
  state.appDir = home.Folder();
  CompleteBuiltInGroups(state.setup.groups);
  NoRomListWindow window;
  RomList top(state), sub(state);
  ASSERT_TRUE(LoadRoms(state, top, window, roms, false));
  ASSERT_TRUE(LoadRoms(state, sub, window, roms + "More games/", false));
  std::map<std::string, std::pair<std::string, int>> shown;
  // The inverse of shown, from displayed name to file names; a name held by two files means their
  // rows cannot be told apart.
  std::map<std::string, std::vector<std::string>> filesByName;
  for (const RomList* scanned : {&top, &sub})
    for (const RomListRow& row : scanned->rows) {
      shown[row.name] = {row.text, row.group};
      filesByName[row.text].push_back(row.name);
    }
  for (const auto& [name, files] : filesByName) {
    SCOPED_TRACE(name);
    // When two files clash, front and back name them both.
    EXPECT_EQ(files.size(), 1u) << files.front() << " and " << files.back();
  }

  struct Case {
    const char* file;
    const char* name;
    int group;
  } cases[] = {
      {"sgdk hello world.bin", "Sample program", kGroupGenesis},
      {"nesert golfing.nes", "Nesert golfing", 4},
      {"megamountain.nes", "Megamountain", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(shown[c.file], std::make_pair(std::string(c.name), c.group));
  }
}

// The guide's text is shown in a pane that wraps it to its own width: a paragraph is one line,
// and only a list under a line ending in ":" has lines of its own (indented).
TEST(DemoHome, TheGuidesParagraphsFlowWithoutLineBreaksInside) {
  const std::string text = DemoReadMe();
  std::vector<std::string> lines;
  // Splits on CRLF; at <= size keeps a trailing empty line. find gives npos at the end, which min
  // turns into size, and at = end + 2 then passes size, which ends the loop.
  for (size_t at = 0; at <= text.size();) {
    const size_t end = std::min(text.find("\r\n", at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& before = lines[i - 1];
    const std::string& line = lines[i];
    // Blank lines separate paragraphs, so only pairs of neighbouring text lines are checked.
    if (before.empty() || line.empty()) continue;
    SCOPED_TRACE(line);
    // A text line after a text line is allowed only as an indented list item under a line ending
    // in ":" or under another item.
    EXPECT_TRUE(line.starts_with("  ") && (before.ends_with(":") || before.starts_with("  ")))
        << "a paragraph broken after: " << before;
  }
}

}  // namespace
}  // namespace zd
