// The play history's places in the main window, in each shipped skin: My Computer lists
// "Recently played", "Most played" and "Favourites" beside the drives; Enter opens a place,
// which lists roms from any folder with their folder, a gone one greyed and "not found"; a rom
// of a place shows its history in the pane and Enter starts it as from its own folder. With
// ZD_SCREENSHOT_DIR set, each place and the pane are kept as "<skin>-place-<place>.png" and
// "<skin>-pane-history.png".
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractItemView>
#include <QTreeView>
#include <algorithm>
#include <ctime>
#include <filesystem>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "SkinTour.h"
#include "app/frmMainLaunch.h"
#include "app/frmMainNavigation.h"
#include "browser/clsNavigator.h"
#include "browser/clsRomListView.h"
#include "history/HistoryStore.h"
#include "history/modPlaces.h"
#include "widgets/HtmlView.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// Writes its arguments into $ZD_LAUNCHES and ends.
constexpr char kRecorder[] = "#!/bin/sh\necho \"$*\" >> \"$ZD_LAUNCHES\"\n";

class PlacesGuiTest : public test::SkinTourTest {
 protected:
  void SetUp() override {
    SkinTourTest::SetUp();
    launches_ = home_.File("launches.txt");
    ::setenv("ZD_LAUNCHES", launches_.c_str(), 1);
    for (const RomListRow& row : window->RomListState().rows)
      if (row.group >= 1 && row.group != kGroupText && row.group != kGroupFolder &&
          row.group != kGroupArchive)
        games_.push_back(row);
    ASSERT_GE(games_.size(), 2u);
    const std::string emulator = home_.Folder() + "emu/recorder";
    test::WriteProgram(emulator, kRecorder);
    EmulatorList& list = state_.setup.emulatorLists.at(static_cast<size_t>(games_[0].group));
    list.Emulators = {{"Recorder", emulator, "recorder", "%rompath%%rom%", ""}};
    list.DefaultEmulator = 0;
    window->Launch().Hooks().runPostProcessPlugins = [](const PreparedLaunch&) {};

    // Played today and yesterday, a favourite, and a rom of another folder that has gone.
    const std::int64_t now = std::time(nullptr);
    const std::string other = home_.Folder() + "other roms/";
    fs::create_directories(other);
    test::WriteFile(other + "lost.smc", std::string(65536, 'l'));
    HistoryStore store(home_.File(kHistoryFileName));
    Played(store, other + "lost.smc", "Lost Adventure", now - 3 * 86400, 600);
    Played(store, roms_ + games_[1].name, games_[1].text, now - 86400, 95 * 60);
    Played(store, roms_ + games_[0].name, games_[0].text, now - 7200, 3600 + 17 * 60);
    // The last play is today's even just after midnight, when ten minutes ago was yesterday.
    std::tm day{};
    const std::time_t nowTime = now;
    ::localtime_r(&nowTime, &day);
    day.tm_hour = day.tm_min = day.tm_sec = 0;
    const std::int64_t lastPlayed = std::max<std::int64_t>(now - 600, std::mktime(&day));
    Played(store, roms_ + games_[0].name, games_[0].text, lastPlayed, 120);
    store.SetFavourite(IdentifyRom(roms_ + games_[1].name), roms_ + games_[1].name, "", true);
    fs::remove(other + "lost.smc");
  }
  void TearDown() override {
    SkinTourTest::TearDown();
    ::unsetenv("ZD_LAUNCHES");
  }
  void Played(HistoryStore& store, const std::string& path, const std::string& name,
              std::int64_t started, std::int64_t seconds) {
    LaunchRecord launch;
    launch.ticket = NewLaunchTicket();
    launch.identity = IdentifyRom(path);
    launch.path = path;
    launch.file = *StampOf(path);
    launch.name = name;
    launch.started = started;
    launch.secondsPlayed = seconds;
    ASSERT_TRUE(store.RecordLaunch(launch));
  }
  void PressEnter() {
    QAbstractItemView* view = window->lvwRoms()->CurrentView();
    test::SendKey(*view, QEvent::KeyPress, Qt::Key_Return);
    test::SendKey(*view, QEvent::KeyRelease, Qt::Key_Return);
  }
  std::vector<std::string> ListedNames() const {
    std::vector<std::string> names;
    for (const RomListRow& row : window->RomListState().rows) names.push_back(row.name);
    return names;
  }
  // Opens a place from the computer level, by the keyboard.
  void OpenPlace(const std::string& place) {
    test::Click(*window->Button("cGlCbMyComputer"));
    const int row = RowNamed(place);
    ASSERT_GE(row, 0) << place;
    QAbstractItemView* view = window->lvwRoms()->CurrentView();
    view->setFocus();
    view->selectionModel()->setCurrentIndex(
        view->model()->index(row, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    PressEnter();
    ASSERT_EQ(window->RomListState().place, place);
  }

  std::string launches_;
  std::vector<RomListRow> games_;
};

TEST_P(PlacesGuiTest, PlacesListRomsOfAnyFolderAndStartThemAsFromTheirOwn) {
  window->lvwRoms()->SetView(RomListViewMode::kReport);
  struct Case {
    const char* place;
    std::vector<std::string> names;
    const char* picture;
  };
  const Case cases[] = {
      {kPlaceRecentlyPlayed, {games_[0].name, games_[1].name, "lost.smc"}, "recently-played"},
      {kPlaceMostPlayed, {games_[0].name, games_[1].name, "lost.smc"}, "most-played"},
      {kPlaceFavourites, {games_[1].name}, "favourites"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.place);
    OpenPlace(each.place);
    EXPECT_EQ(ListedNames(), each.names);
    const QAbstractItemModel& model = *window->lvwRoms()->Model();
    EXPECT_FALSE(window->lvwRoms()->ReportView()->isColumnHidden(3));
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Folder");
    for (int row = 0; row < model.rowCount(); ++row) {
      const std::string name = ListedNames()[static_cast<size_t>(row)];
      auto text = [&](int column) { return model.index(row, column).data().toString(); };
      EXPECT_EQ(text(3).toStdString(), name == "lost.smc" ? home_.Folder() + "other roms/" : roms_);
      // Greyed: its text has a colour of its own, which the others have not.
      const QVariant colour = model.index(row, 0).data(Qt::ForegroundRole);
      if (name == "lost.smc") {
        EXPECT_EQ(text(2), "not found");
        EXPECT_TRUE(colour.isValid());
      } else {
        EXPECT_FALSE(colour.isValid());
      }
    }
    test::WaitFor([] { return false; }, 200);  // let the list paint
    test::KeepPicture(window->grab().toImage(), GetParam(), std::string("place-") + each.picture);
  }

  // The most recent rom: its history in the pane, then Enter starts it from its folder.
  OpenPlace(kPlaceRecentlyPlayed);
  ASSERT_TRUE(SelectAndWait(RowNamed(games_[0].name)));
  EXPECT_EQ(state_.currentFolder, roms_);
  const QString pane = PaneText();
  EXPECT_TRUE(pane.contains("1 h 19 min")) << pane.toStdString();
  EXPECT_TRUE(pane.contains("today")) << pane.toStdString();
  test::WaitFor([] { return false; }, 300);  // let the page paint
  test::KeepPicture(window->webDetails()->grab().toImage(), GetParam(), "pane-history");
  PressEnter();
  ASSERT_TRUE(test::WaitFor([&] { return fs::exists(launches_); }, 10000));
  EXPECT_EQ(test::ReadFile(launches_), roms_ + games_[0].name + "\n");
  EXPECT_EQ(window->RomListState().place, kPlaceRecentlyPlayed) << "the place stays shown";

  // Back leaves the place for the computer level.
  test::Click(*window->Button("cGlCbUpDir"));
  EXPECT_EQ(window->RomListState().place, "");
  EXPECT_GE(RowNamed(kPlaceFavourites), 0);
}

INSTANTIATE_TEST_SUITE_P(Skins, PlacesGuiTest, ::testing::ValuesIn(test::kShippedSkins),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zd
