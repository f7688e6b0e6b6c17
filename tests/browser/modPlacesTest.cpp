// The play history's places at the computer level: what they list, and moving into and out
// of them, a rom of a place taken as from its own folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "RecordingRomListWindow.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "browser/clsNavigator.h"
#include "browser/modLoadRoms.h"
#include "emulators/modSetupData.h"
#include "history/HistoryStore.h"
#include "history/modPlaces.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// Each test starts from the same setup: a snes and a nes folder under a temporary root, four
// launches recorded, mario marked favourite, and gone.smc deleted after its launch was recorded,
// so one history entry names a file that no longer exists.
class PlacesTest : public ::testing::Test {
 protected:
  // state takes host and list takes state, so host must be declared before state and state before
  // list. Members are initialised in declaration order, not in the order of this list.
  PlacesTest() : state(host), list(state) {
    state.appDir = home.Folder();
    CompleteBuiltInGroups(state.setup.groups);
    fs::create_directories(roms.Path() / "snes");
    fs::create_directories(roms.Path() / "nes");
    snes = roms.Folder() + "snes/";
    nes = roms.Folder() + "nes/";
    // The sizes matter: zelda's 40976 bytes come back as the row's sizeText in the first test.
    test::WriteFile(snes + "mario.smc", std::string(32768, 'm'));
    test::WriteFile(snes + "gone.smc", std::string(32768, 'g'));
    test::WriteFile(nes + "zelda.nes", std::string(40976, 'z'));
    store = std::make_unique<HistoryStore>(home.File(kHistoryFileName));
    // The start times set the recently played order, newest first. Zelda's second launch at 40
    // puts it ahead of mario at 30, and gone at 10 comes last.
    Played(snes + "gone.smc", "Gone Game", 10);
    Played(nes + "zelda.nes", "Zelda", 20);
    Played(snes + "mario.smc", "Mario", 30);
    Played(nes + "zelda.nes", "Zelda", 40);
    store->SetFavourite(IdentifyRom(snes + "mario.smc"), snes + "mario.smc", "", true);
    // gone.smc is removed only after its launch is recorded, so the history still holds it while
    // the file is gone.
    fs::remove(snes + "gone.smc");
  }
  // Records a 60-second launch under a fresh ticket. It is called for gone.smc before that file is
  // removed. The ASSERT ends only this helper, not the test.
  void Played(const std::string& path, const std::string& name, std::int64_t started) {
    LaunchRecord launch;
    launch.ticket = NewLaunchTicket();
    launch.identity = IdentifyRom(path);
    launch.path = path;
    launch.name = name;
    launch.started = started;
    launch.secondsPlayed = 60;
    ASSERT_TRUE(store->RecordLaunch(launch));
  }
  // The navigator is built on first use, so a test can scan a folder and save its database first,
  // as the third test does. The hooks give a fixed drive list and read the place rows from this
  // fixture's store.
  clsNavigator& Nav() {
    if (!navigator) {
      NavigatorHooks hooks;
      hooks.readDrives = [] {
        // A single root mount and the home folder "/home/ann/" put two drive rows ahead of the
        // three places at the computer level. That makes "Recently played" row 2.
        return clsDriveList("1 0 8:1 / / rw - ext4 /dev/sda1 rw\n", "/home/ann/",
                            [](const std::string&) { return false; });
      };
      hooks.placeItems = [] { return PlaceItemRows(); };
      hooks.placeRows = [this](const std::string& place) {
        return PlaceRows(state.setup.groups, *store, place);
      };
      navigator = std::make_unique<clsNavigator>(state, list, window, hooks);
    }
    return *navigator;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const RomListRow& row : list.rows) names.push_back(row.name);
    return names;
  }
  // When the name is missing it records a failure and returns row 0, so the test goes on instead
  // of indexing past the end.
  size_t RowOf(const std::string& name) const {
    for (size_t i = 0; i < list.rows.size(); ++i)
      if (list.rows[i].name == name) return i;
    ADD_FAILURE() << name << " not listed";
    return 0;
  }

  test::TempDir home;
  test::TempDir roms;
  std::string snes, nes;
  test::ScriptedHost host;
  AppState state;
  RomList list;
  test::RecordingRomListWindow window;
  std::unique_ptr<HistoryStore> store;
  std::unique_ptr<clsNavigator> navigator;
};

// Recently played and most played both list zelda, mario, gone; favourites lists only mario. The
// recently played rows are then checked one by one for text, folder, group and size.
TEST_F(PlacesTest, EachPlaceListsItsRomsWithTheirFoldersAndAGoneFileNotFound) {
  struct Case {
    const char* place;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {kPlaceRecentlyPlayed, {"zelda.nes", "mario.smc", "gone.smc"}},
      {kPlaceMostPlayed, {"zelda.nes", "mario.smc", "gone.smc"}},
      {kPlaceFavourites, {"mario.smc"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.place);
    const std::vector<RomListRow> rows = PlaceRows(state.setup.groups, *store, each.place);
    std::vector<std::string> names;
    for (const RomListRow& row : rows) names.push_back(row.name);
    EXPECT_EQ(names, each.names);
  }
  const std::vector<RomListRow> rows = PlaceRows(state.setup.groups, *store, kPlaceRecentlyPlayed);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].text, "Zelda");
  EXPECT_EQ(rows[0].folder, nes);
  EXPECT_EQ(rows[0].group, 4);  // NES
  EXPECT_EQ(rows[0].sizeText, "40976");
  EXPECT_FALSE(rows[0].missing);
  EXPECT_EQ(rows[1].folder, snes);
  EXPECT_EQ(rows[1].group, kGroupSnes);
  EXPECT_EQ(rows[2].text, "Gone Game");
  EXPECT_EQ(rows[2].folder, snes);
  EXPECT_TRUE(rows[2].missing);
  // A missing file keeps its recorded title and folder, and shows "not found" in place of a size.
  EXPECT_EQ(rows[2].sizeText, "not found");
}

// Roms of several folders, interleaved in the place's order, each keep their row; a whole
// folder gone and a name that is now a folder are not found.
TEST_F(PlacesTest, RomsOfGoneFoldersAndNamesNowFoldersAreNotFoundAndTheOrderStays) {
  // Tetris and kart are launched last, at 50 and 60, so they head the list.
  fs::create_directories(roms.Path() / "gb");
  const std::string gb = roms.Folder() + "gb/";
  test::WriteFile(gb + "tetris.gb", std::string(32768, 't'));
  test::WriteFile(snes + "kart.smc", std::string(65536, 'k'));
  Played(gb + "tetris.gb", "Tetris", 50);
  Played(snes + "kart.smc", "Kart", 60);
  fs::remove(snes + "kart.smc");
  // kart.smc becomes a directory of the same name, and the whole gb folder is deleted.
  fs::create_directory(snes + "kart.smc");
  fs::remove_all(roms.Path() / "gb");
  const std::vector<RomListRow> rows = PlaceRows(state.setup.groups, *store, kPlaceRecentlyPlayed);
  struct Expected {
    const char* name;
    bool missing;
    const char* sizeText;
  };
  // Newest launch first: kart 60, tetris 50, zelda 40, mario 30, gone 10. The rows are not grouped
  // by folder.
  const Expected expected[] = {
      {"kart.smc", true, "not found"}, {"tetris.gb", true, "not found"},
      {"zelda.nes", false, "40976"},   {"mario.smc", false, "32768"},
      {"gone.smc", true, "not found"},
  };
  ASSERT_EQ(rows.size(), std::size(expected));
  for (size_t at = 0; at < rows.size(); ++at) {
    SCOPED_TRACE(expected[at].name);
    EXPECT_EQ(rows[at].name, expected[at].name);
    EXPECT_EQ(rows[at].missing, expected[at].missing);
    EXPECT_EQ(rows[at].sizeText, expected[at].sizeText);
  }
}

TEST_F(PlacesTest, ThePlacesFollowTheDrivesAndARomIsTakenAsFromItsFolder) {
  // The folder was scanned once: its database knows the rom, with an emulator of its own.
  ASSERT_TRUE(LoadRoms(state, list, window, nes, false));
  // The nes folder's database gives zelda emulator number 2. It is saved so that entering the
  // folder from the place reads it back.
  list.database.SetItemEmuNum(list.database.FindItem("zelda.nes"), 2);
  list.database.Save();

  Nav().MyComputer();
  EXPECT_EQ(Names(), (std::vector<std::string>{"/home/ann/", "/", "Recently played", "Most played",
                                               "Favourites"}));
  // Row 2 is the first place, after the two drive rows.
  EXPECT_TRUE(list.rows[2].IsPlace());
  EXPECT_TRUE(Nav().OpenItem(list.rows[RowOf("Recently played")]));
  EXPECT_EQ(list.place, "Recently played");
  EXPECT_EQ(Names(), (std::vector<std::string>{"zelda.nes", "mario.smc", "gone.smc"}));
  EXPECT_EQ(window.rows, list.rows);
  // A place has no current folder of its own.
  EXPECT_EQ(state.currentFolder, "");

  // Entering a placed row switches the current folder and the database to the folder the rom lives
  // in.
  Nav().EnterPlacedRow(RowOf("zelda.nes"));
  EXPECT_EQ(state.currentFolder, nes);
  EXPECT_EQ(list.database.Path(), nes);
  const int tag = list.rows[RowOf("zelda.nes")].tag;
  ASSERT_TRUE(list.database.InRange(tag));
  EXPECT_EQ(list.database.GetItemEmuNum(tag), 2 + 1) << "handed out plus one";
  // OpenItem returns true for a place, and for a gone rom, which only shows a message. It returns
  // false when a rom is started.
  EXPECT_FALSE(Nav().OpenItem(list.rows[RowOf("zelda.nes")])) << "a rom is started";

  // A gone file: the user is told where it was last seen.
  EXPECT_TRUE(Nav().OpenItem(list.rows[RowOf("gone.smc")]));
  ASSERT_EQ(host.timedMessages.size(), 1u);
  EXPECT_EQ(host.timedMessages[0],
            "Sorry, that rom isn't where it was last seen: " + snes + "gone.smc");

  // Refresh stays in the place and lists it again.
  Nav().Refresh();
  EXPECT_EQ(list.place, "Recently played");
  EXPECT_EQ(Names().size(), 3u);
  // Back leaves the place for the computer level, the place selected there.
  window.calls.clear();
  Nav().BackAFolder();
  EXPECT_EQ(list.place, "");
  EXPECT_EQ(state.currentFolder, "");
  // Back selects row 2, where "Recently played" sits at the computer level.
  EXPECT_EQ(window.calls.back(), "select 2");
  // A folder shown leaves the place behind.
  Nav().OpenItem(list.rows[RowOf("Favourites")]);
  EXPECT_EQ(Names(), std::vector<std::string>{"mario.smc"});
  // Showing a folder clears the place.
  Nav().ShowFolder(snes);
  EXPECT_EQ(list.place, "");
  // The gone rom's notice was checked among the timed messages. No step left anything for
  // TakeMessages.
  EXPECT_TRUE(host.TakeMessages().empty());
}

}  // namespace
}  // namespace zd
