/*
 * Tests clsRecentFileList, a fixed row of kRecentFileCount places for recent entries, and the Go
 * menu that BuildGoMenu builds from two such lists. Each test gets a ScriptedHost, an AppState
 * bound to it and a temporary folder set as the program folder, so any settings file the list
 * writes lands only there. Cases fill every place through SetRecentFile first, then check
 * AddItem's ordering, indexes outside the list, the save and load round trip through the settings
 * file, and the placeholders the menu shows for empty places.
 */
#include <gtest/gtest.h>

#include "ScriptedHost.h"
#include "TempDir.h"
#include "browser/clsRecentFileList.h"
#include "browser/modGoMenu.h"

namespace zd {
namespace {

// Walks GetLBound to GetUBound inclusive, so empty places are kept and the result can be compared
// with a whole expected list.
std::vector<std::string> Entries(const clsRecentFileList& list) {
  std::vector<std::string> entries;
  for (int i = list.GetLBound(); i <= list.GetUBound(); ++i)
    entries.push_back(list.GetRecentFile(i));
  return entries;
}

class RecentFileListTest : public ::testing::Test {
 protected:
  // appDir is set in the body because folder is declared after state; only once the body runs is
  // folder constructed and its path available.
  RecentFileListTest() : state(host) { state.appDir = folder.Folder(); }
  test::ScriptedHost host;
  AppState state;
  test::TempDir folder;
};

TEST_F(RecentFileListTest, AddItemMovesEntriesDown) {
  // Each case gives all six places before and after one AddItem: an existing match moves to the
  // top and the entries above it shift down one, a match ignores letter case but keeps the new
  // spelling, and an empty text leaves the list alone.
  struct Case {
    const char* name;
    std::vector<std::string> before;
    std::string added;
    std::vector<std::string> after;
  } cases[] = {
      {"into an empty list", {"", "", "", "", "", ""}, "/a/", {"/a/", "", "", "", "", ""}},
      {"a seventh entry drops the oldest",
       {"/6/", "/5/", "/4/", "/3/", "/2/", "/1/"},
       "/7/",
       {"/7/", "/6/", "/5/", "/4/", "/3/", "/2/"}},
      {"the third entry moves to the top, the others keep their order",
       {"/a/", "/b/", "/c/", "/d/", "/e/", "/f/"},
       "/c/",
       {"/c/", "/a/", "/b/", "/d/", "/e/", "/f/"}},
      {"the last entry moves to the top",
       {"/a/", "/b/", "/c/", "/d/", "/e/", "/f/"},
       "/f/",
       {"/f/", "/a/", "/b/", "/c/", "/d/", "/e/"}},
      {"the top entry stays",
       {"/a/", "/b/", "", "", "", ""},
       "/a/",
       {"/a/", "/b/", "", "", "", ""}},
      {"another letter case is the same entry and takes its place",
       {"/roms/snes/", "/roms/nes/", "", "", "", ""},
       "/Roms/NES/",
       {"/Roms/NES/", "/roms/snes/", "", "", "", ""}},
      {"an empty text is not added", {"/a/", "", "", "", "", ""}, "", {"/a/", "", "", "", "", ""}},
  };
  // A fresh list per case keeps cases independent; each before list has six texts, enough for
  // every index below kRecentFileCount only while that count is six.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clsRecentFileList list(state);
    for (int i = 0; i < kRecentFileCount; ++i) list.SetRecentFile(i, c.before[size_t(i)]);
    list.AddItem(c.added);
    EXPECT_EQ(Entries(list), c.after);
  }
}

TEST_F(RecentFileListTest, IndexesOutsideTheListReadEmptyAndWriteNothing) {
  clsRecentFileList list(state);
  list.SetRecentFile(0, "/a/");
  // Index -1 lies below the list, and 6 and 100 lie past its six places.
  for (int index : {-1, 6, 100}) {
    SCOPED_TRACE(index);
    list.SetRecentFile(index, "/x/");
    EXPECT_EQ(list.GetRecentFile(index), "");
  }
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"/a/", "", "", "", "", ""}));
}

TEST_F(RecentFileListTest, SavedAsItemKeysOfItsSectionAndLoadedBack) {
  const std::string ini = folder.File(kSettingsFile);
  // Another section with its own Item0 key shows that saving the recent list leaves keys of other
  // sections in place.
  test::WriteFile(ini, "[Other]\r\nItem0=keep\r\n");
  {
    clsRecentFileList list(state);
    // The setting names the section the list writes its places to when it is released at the end
    // of this block.
    list.setting = &kSettingRecentFolders;
    list.AddItem("/roms/b/");
    list.AddItem("/roms/a/");
  }  // released: saved
  const std::string text = test::ReadFile(ini);
  EXPECT_NE(text.find("[Recent Folders]"), std::string::npos);
  // The later AddItem goes on top, so /roms/a/ is Item0 and /roms/b/ moves to Item1.
  EXPECT_NE(text.find("Item0=/roms/a/"), std::string::npos);
  EXPECT_NE(text.find("Item1=/roms/b/"), std::string::npos);
  EXPECT_NE(text.find("Item0=keep"), std::string::npos);

  clsRecentFileList loaded(state);
  loaded.setting = &kSettingRecentFolders;
  loaded.Load();
  EXPECT_EQ(Entries(loaded), (std::vector<std::string>{"/roms/a/", "/roms/b/", "", "", "", ""}));
  loaded.setting = nullptr;  // nothing more to save
}

TEST_F(RecentFileListTest, GoMenuShowsPlaceholdersForEmptyPlaces) {
  // Only filled places become items, each with its index and true; an empty first place is
  // replaced by the kNoRecentFolders placeholder with false, while other empty places are left
  // out.
  struct Case {
    const char* name;
    std::vector<std::string> folders;
    std::vector<GoMenuItem> folderItems;
  } cases[] = {
      {"no recent files", {"", "", "", "", "", ""}, {{0, kNoRecentFolders, false}}},
      {"full list",
       {"/a/", "/b/", "", "", "", "/f/"},
       {{0, "/a/", true}, {1, "/b/", true}, {5, "/f/", true}}},
      {"an empty first place keeps the placeholder above the others",
       {"", "/b/", "", "", "", ""},
       {{0, kNoRecentFolders, false}, {1, "/b/", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // arcade is never filled, so its menu part is the single kNoRecentArcadeFiles placeholder in
    // every case.
    clsRecentFileList folders(state), arcade(state);
    for (int i = 0; i < kRecentFileCount; ++i) folders.SetRecentFile(i, c.folders[size_t(i)]);
    GoMenu menu = BuildGoMenu(folders, arcade);
    EXPECT_EQ(menu.folders, c.folderItems);
    EXPECT_EQ(menu.arcade, (std::vector<GoMenuItem>{{0, kNoRecentArcadeFiles, false}}));
  }
}

}  // namespace
}  // namespace zd
