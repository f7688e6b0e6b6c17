// The shipped profiles as the setup offers them: which pages name an emulator, which programs
// this machine has, and how an offered emulator enters its group's list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "TempDir.h"
#include "emulators/modSetupData.h"
#include "setup/modShippedEmulators.h"

namespace zd {
namespace {

using test::WriteFile;

// Wraps an info block in an HTML comment after the "[Zephyrdeck Info]" header, with CRLF line
// ends, so each test page has the layout the finder reads a profile from.
std::string ProfilePage(const std::string& block) {
  return "<html><head><!--\r\n[Zephyrdeck Info]\r\n" + block + "--></head><body></body></html>";
}

// Stands in for the program lookup: only "mednafen" resolves to a path, and every other name gives
// an empty string, which is how these tests model a program that is not installed.
std::string InstalledOnly(const std::string& name) {
  return name == "mednafen" ? "/usr/games/mednafen" : "";
}

// The offered pages are the two numbered groups and "genesis" given as a word; group 0, 99 and -1,
// a missing Group, ExeName or Name, a page with no info block and a non-page file are all left
// out.
TEST(ShippedEmulators, OnlyPagesNamingAnEmulatorItsProgramAndAGroupAreOffered) {
  test::TempDir folder;
  struct Page {
    const char* file;
    std::string text;
    bool offered;
  } pages[] = {
      {"b-genesis.htm",
       ProfilePage("Name=Mednafen - Genesis\r\nGroup=1\r\nExeName=mednafen\r\n"
                   "ParamOrder=-sound 1 %rompath%%rom%\r\n"),
       true},
      {"a-n64.HTM", ProfilePage("Name=Mupen64Plus\r\nGroup=8\r\nExeName=mupen64plus\r\n"), true},
      {"c-no-group.htm", ProfilePage("Name=Lost\r\nExeName=lost\r\n"), false},
      {"d-word-group.htm", ProfilePage("Name=Wordy\r\nGroup=genesis\r\nExeName=w\r\n"), true},
      {"d-arcade.htm", ProfilePage("Name=Arcade\r\nGroup=0\r\nExeName=w\r\n"), false},
      {"d-no-such-group.htm", ProfilePage("Name=Far\r\nGroup=99\r\nExeName=w\r\n"), false},
      {"e-negative.htm", ProfilePage("Name=Below\r\nGroup=-1\r\nExeName=w\r\n"), false},
      {"f-no-program.htm", ProfilePage("Name=Nothing to run\r\nGroup=2\r\n"), false},
      {"g-no-name.htm", ProfilePage("Group=2\r\nExeName=x\r\n"), false},
      {"h-plain.htm", "<html><body>no block</body></html>", false},
      {"profiles.css", "Name=Styles\r\n", false},
  };
  // Profiles go in an HtmlProfiles subfolder, while the finder is handed the parent folder.
  std::filesystem::create_directory(folder.File("HtmlProfiles"));
  for (const Page& page : pages) WriteFile(folder.File("HtmlProfiles/") + page.file, page.text);

  std::vector<EmuGroup> groups;
  // Groups are the built-in ones, numbered 0 up to kBuiltInGroupCount minus one, which the finder
  // resolves numbers and names against.
  for (int n = 0; n < kBuiltInGroupCount; ++n) groups.push_back(BuiltInGroup(n));
  const std::vector<FoundEmulator> shipped =
      FindShippedEmulators(folder.Folder(), groups, InstalledOnly);
  // The expected count comes from the offered flags in the table, which is three here.
  ASSERT_EQ(shipped.size(),
            static_cast<size_t>(std::count_if(std::begin(pages), std::end(pages),
                                              [](const Page& page) { return page.offered; })));
  // In file-name order; a group is named by number or by name.
  EXPECT_EQ(shipped[0].profile.Name, "Mupen64Plus");
  EXPECT_EQ(shipped[0].group, 8);
  // The page is still offered with an empty programPath, because InstalledOnly finds no
  // mupen64plus.
  EXPECT_EQ(shipped[0].programPath, "");
  // a-n64.HTM sorts before b-genesis.htm, and the upper-case extension is still read as a page.
  EXPECT_EQ(shipped[0].profilePath, folder.File("HtmlProfiles/a-n64.HTM"));
  EXPECT_EQ(shipped[1].profile.Name, "Mednafen - Genesis");
  EXPECT_EQ(shipped[1].group, 1);
  EXPECT_EQ(shipped[1].programPath, "/usr/games/mednafen");
  // ParamOrder is taken as written, including the "-sound 1" words before the rom placeholders.
  EXPECT_EQ(shipped[1].profile.ParamOrder, "-sound 1 %rompath%%rom%");
  EXPECT_EQ(shipped[2].profile.Name, "Wordy");
  // Group=genesis resolves to group 1, the same group as the Group=1 page.
  EXPECT_EQ(shipped[2].group, 1);

  // A profiles folder that does not exist gives an empty list rather than an error.
  EXPECT_TRUE(FindShippedEmulators(folder.File("missing/"), groups, InstalledOnly).empty());
}

TEST(ShippedEmulators, AnOfferedEmulatorFillsItsGroupsListOnceWithItsProfile) {
  FoundEmulator genesis;
  genesis.profile.Name = "Mednafen - Genesis";
  genesis.profile.ExeName = "mednafen";
  genesis.profile.ParamOrder = "%rompath%%rom%";
  genesis.profilePath = "/home/HtmlProfiles/mednafen-genesis.htm";
  genesis.group = 1;
  genesis.programPath = "/usr/games/mednafen";
  FoundEmulator missing = genesis;
  missing.profile.Name = "Other Genesis";
  // This copy stands for a page whose program was not found on this machine.
  missing.programPath = "";

  struct Row {
    const char* name;
    std::vector<Emulator> before;
    std::vector<FoundEmulator> offered;
    std::vector<Emulator> after;
  } rows[] = {
      {"empty list takes its first record",
       {Emulator{}},
       {genesis},
       {{"Mednafen - Genesis", "/usr/games/mednafen", "mednafen", "%rompath%%rom%",
         "/home/HtmlProfiles/mednafen-genesis.htm"}}},
      {"offered twice stays one record",
       {Emulator{}},
       {genesis, genesis},
       {{"Mednafen - Genesis", "/usr/games/mednafen", "mednafen", "%rompath%%rom%",
         "/home/HtmlProfiles/mednafen-genesis.htm"}}},
      {"the user's own emulator stays first; a record of the same name is brought up to date",
       {{"Kega", "/opt/kega", "kega", "%rom%", ""},
        {"MEDNAFEN - genesis", "/old/mednafen", "mednafen", "old", ""}},
       {genesis},
       {{"Kega", "/opt/kega", "kega", "%rom%", ""},
        {"MEDNAFEN - genesis", "/usr/games/mednafen", "mednafen", "%rompath%%rom%",
         "/home/HtmlProfiles/mednafen-genesis.htm"}}},
      {"a program not installed is kept by name",
       {Emulator{}},
       {missing},
       {{"Other Genesis", "mednafen", "mednafen", "%rompath%%rom%",
         "/home/HtmlProfiles/mednafen-genesis.htm"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts from fresh lists; only list 1 is seeded and checked, because both offers
    // name group 1.
    std::vector<EmulatorList> lists(kMinEmulatorLists);
    lists[1].Emulators = row.before;
    // Offering the same emulator a second time still returns true, but the list keeps one record.
    for (const FoundEmulator& one : row.offered) EXPECT_TRUE(AddShippedEmulator(lists, one));
    // A single default Emulator{} counts as an empty list and is replaced. A record whose name
    // matches apart from case keeps its stored name but takes the new path, params and profile
    // path. With no programPath, the ExeName is stored as the program.
    EXPECT_EQ(lists[1].Emulators, row.after);
    EXPECT_EQ(lists[1].DefaultEmulator, 0);
  }

  std::vector<EmulatorList> lists(kMinEmulatorLists);
  FoundEmulator beyond = genesis;
  // kMinEmulatorLists is one past the last list index, so there is no list for this group and the
  // add returns false.
  beyond.group = kMinEmulatorLists;
  EXPECT_FALSE(AddShippedEmulator(lists, beyond));
}

TEST(ShippedEmulators, OnlyInstalledEmulatorsAreAddedByTheOffer) {
  FoundEmulator genesis;
  genesis.profile.Name = "Mednafen - Genesis";
  genesis.profile.ExeName = "mednafen";
  genesis.group = 1;
  genesis.programPath = "/usr/games/mednafen";
  FoundEmulator n64;
  n64.profile.Name = "Mupen64Plus";
  n64.profile.ExeName = "mupen64plus";
  n64.group = 8;

  SetupTables tables;
  tables.emulatorLists.resize(kMinEmulatorLists);
  // Only offers that have a programPath are added; the n64 offer has none, so list 8 stays empty
  // and it is missing from the returned vector.
  const std::vector<FoundEmulator> added = AddInstalledEmulators(tables, {genesis, n64});
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].profile.Name, "Mednafen - Genesis");
  EXPECT_TRUE(tables.emulatorLists[1].HasEmulators());
  EXPECT_FALSE(tables.emulatorLists[8].HasEmulators());
}

}  // namespace
}  // namespace zd
