// The rom list filled by a real folder scan, in its four views.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdlib>

#include "DemoHomeWindow.h"
#include "GuiTestApp.h"
#include "Screenshots.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "app/QtHost.h"
#include "app/frmTimedMessage.h"
#include "browser/clsRomListView.h"
#include "browser/modBaseIcons.h"
#include "browser/modDemoHome.h"
#include "browser/modLoadRoms.h"
#include "emulators/modSetupData.h"
#include "shell/modProgramFolder.h"

namespace zd {
namespace {

// Every test here works on state, which is built on the scripted host and pointed by SetUp at a
// demo home inside the temporary folder home; roms keeps the folder UseDemoHome returns, and the
// tests scan it.
class RomListViewTest : public ::testing::Test {
 protected:
  // state(host) can run safely because members initialise in declaration order and host is
  // declared above state.
  RomListViewTest() : state(host) {}
  void SetUp() override {
    // The demo home must be in place before CompleteBuiltInGroups runs on the setup's group table,
    // so each test starts from the same groups.
    roms = test::UseDemoHome(state, home);
    CompleteBuiltInGroups(state.setup.groups);
  }

  test::TempDir home;
  test::ScriptedHost host;
  AppState state;
  std::string roms;
};

// Each view row must carry its list row's tag, its caption, file name and size text in columns 0
// to 2, and an icon. After the scan the first item is current, onCurrentItem has fired once with
// row 0, and the scanned folder was offered to the recent folders once.
TEST_F(RomListViewTest, ShowsTheScannedRowsWithTagsPicturesAndTheFirstItemCurrent) {
  clsRomListView view(state);
  view.resize(471, 240);
  std::vector<int> current;
  std::vector<std::string> recent;
  // Both callbacks record every call, so the checks below catch a duplicate as well as a missing
  // call.
  view.onCurrentItem = [&](int row) { current.push_back(row); };
  view.onAddToRecentFolders = [&](const std::string& folder) { recent.push_back(folder); };
  RomList list(state);
  // The scan fills both list and view; the test stops here if LoadRoms reports failure.
  ASSERT_TRUE(LoadRoms(state, list, view, roms, false));

  // The loop reads list.rows by view row directly, so the view must keep the rows in the order the
  // scan produced them.
  ASSERT_EQ(view.ItemCount(), static_cast<int>(list.rows.size()));
  for (int row = 0; row < view.ItemCount(); ++row) {
    const RomListRow& expected = list.rows[size_t(row)];
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(view.Tag(row), expected.tag);
    EXPECT_EQ(view.Model()->index(row, 0).data().toString().toStdString(), expected.text);
    EXPECT_EQ(view.Model()->index(row, 1).data().toString().toStdString(), expected.fileName);
    EXPECT_EQ(view.Model()->index(row, 2).data().toString().toStdString(), expected.sizeText);
    const QIcon icon = view.Model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>();
    ASSERT_FALSE(icon.isNull());
    // Each icon must hold exactly two sizes, the large one first and then the small one.
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(kLargeIconSize, kLargeIconSize),
                                                   QSize(kSmallIconSize, kSmallIconSize)}));
  }
  EXPECT_EQ(view.CurrentRow(), 0);
  EXPECT_EQ(current, std::vector<int>{0});
  EXPECT_EQ(recent, std::vector<std::string>{roms});
  EXPECT_EQ(view.Image(25).isNull(), true);

  // A second scan replaces the list instead of adding to it.
  ASSERT_TRUE(LoadRoms(state, list, view, roms + "More games/", false));
  // The subfolder holds one entry, so a count of 1 proves the first scan's rows were dropped
  // rather than kept.
  EXPECT_EQ(view.ItemCount(), 1);
  EXPECT_EQ(view.Model()->index(0, 0).data().toString().toStdString(), "Ember isle");
}

// The rows here are built by hand, and each names a folder. The folder column shows, favourites
// are bold with a changed picture, and missing files set a foreground colour in every column.
TEST_F(RomListViewTest, PlacedRomsShowTheirFolderFavouritesTheirStarAndGoneFilesGreyed) {
  clsRomListView view(state);
  view.resize(640, 240);
  // Every row below uses icon index 1, so the base icons are loaded first; the callback answers
  // false for every name it is given.
  view.LoadBaseIcons(AssignBaseIcons(state.setup.groups, [](const std::string&) { return false; }));
  // The chained assignment runs right to left, so name, fileName and text all end up with the same
  // value. A missing row's size text is "not found".
  auto rom = [](std::string name, std::string folder, bool favourite, bool missing) {
    RomListRow row;
    row.text = row.fileName = row.name = std::move(name);
    row.sizeText = missing ? "not found" : "4096";
    row.folder = std::move(folder);
    row.favourite = favourite;
    row.missing = missing;
    row.icon = 1;
    row.tag = -1;
    return row;
  };
  // The four rows cover every pairing of favourite and missing, and their folders are out of order
  // (b, a, c, d), so the later sort has work to do.
  const std::vector<RomListRow> rows = {
      rom("plain.smc", "/roms/b/", false, false),
      rom("loved.smc", "/roms/a/", true, false),
      rom("gone.smc", "/roms/c/", false, true),
      rom("loved and gone.smc", "/roms/d/", true, true),
  };
  view.AddRows(rows);
  const QAbstractItemModel& model = *view.Model();
  EXPECT_FALSE(view.ReportView()->isColumnHidden(3));
  EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Folder");
  // plain is icon 1's small picture without decoration; each row's shown picture is compared with
  // it.
  const QImage plain = view.Image(1).pixmap(kSmallIconSize, kSmallIconSize).toImage();
  for (int at = 0; at < model.rowCount(); ++at) {
    // ListIndex maps a model row back to its index in rows, because the model may hold the rows in
    // a different order.
    const RomListRow& row = rows[size_t(view.ListIndex(at))];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(model.index(at, 3).data().toString().toStdString(), row.folder);
    EXPECT_EQ(model.index(at, 0).data(Qt::FontRole).value<QFont>().bold(), row.favourite);
    const QIcon icon = model.index(at, 0).data(Qt::DecorationRole).value<QIcon>();
    const QImage shown = icon.pixmap(kSmallIconSize, kSmallIconSize).toImage();
    // The picture differs from plain exactly when the row is a favourite; a missing file on its
    // own leaves the picture unchanged.
    EXPECT_EQ(shown != plain, row.favourite) << "a star on a favourite's picture alone";
    EXPECT_EQ(icon.availableSizes().size(), 2) << "both views' sizes";
    // Across all four columns, ForegroundRole holds a value only for missing rows.
    for (int column = 0; column < 4; ++column)
      EXPECT_EQ(model.index(at, column).data(Qt::ForegroundRole).isValid(), row.missing);
  }
  // Sorted by their folders.
  view.Model()->SortBy(3, false);
  std::vector<std::string> folders;
  for (int at = 0; at < model.rowCount(); ++at)
    folders.push_back(model.index(at, 3).data().toString().toStdString());
  EXPECT_EQ(folders, (std::vector<std::string>{"/roms/a/", "/roms/b/", "/roms/c/", "/roms/d/"}));

  // A folder's own rows have no folder column.
  RomList list(state);
  // A scan of one folder gives rows that all share that folder, so column 3 is hidden again.
  ASSERT_TRUE(LoadRoms(state, list, view, roms, false));
  EXPECT_TRUE(view.ReportView()->isColumnHidden(3));
}

// Each of the four modes is switched to in turn. The first two items' rectangles show the layout:
// icon and small-icon place them side by side, list stacks them in one column, and report adds a
// visible header. A screenshot is saved for each mode.
TEST_F(RomListViewTest, FourViewsLayTheItemsOutTheirOwnWay) {
  QWidget window;
  window.resize(640, 260);
  window.setStyleSheet("background: #101820; color: #e8eef8;");
  clsRomListView view(state, &window);
  view.setGeometry(8, 8, 624, 244);
  RomList list(state);
  ASSERT_TRUE(LoadRoms(state, list, view, roms, false));
  window.show();

  struct Case {
    RomListViewMode mode;
    const char* name;
  } cases[] = {{RomListViewMode::kIcon, "icon"},
               {RomListViewMode::kSmallIcon, "small-icon"},
               {RomListViewMode::kList, "list"},
               {RomListViewMode::kReport, "report"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.SetView(c.mode);
    // Events are processed so the newly chosen view is shown and laid out before its rectangles
    // are read.
    QCoreApplication::processEvents();
    QAbstractItemView* shown = view.CurrentView();
    ASSERT_TRUE(shown->isVisible());
    const QRect first = shown->visualRect(view.Model()->index(0, 0));
    const QRect second = shown->visualRect(view.Model()->index(1, 0));
    switch (c.mode) {
      // Large tiles are at least the large icon's height, and the second tile sits to the right of
      // the first on the same row.
      case RomListViewMode::kIcon:
        EXPECT_GE(first.height(), kLargeIconSize);
        EXPECT_GT(second.left(), first.left());
        EXPECT_EQ(second.top(), first.top());
        break;
      case RomListViewMode::kSmallIcon:
        EXPECT_LT(first.height(), kLargeIconSize);
        EXPECT_GT(second.left(), first.left());
        break;
      case RomListViewMode::kList:
        EXPECT_LT(first.height(), kLargeIconSize);
        EXPECT_EQ(second.left(), first.left());
        EXPECT_GT(second.top(), first.top());
        break;
      // The header must be visible and place the "File size" section after column 1, with the
      // items stacked as rows.
      case RomListViewMode::kReport: {
        QHeaderView* header = view.ReportView()->header();
        EXPECT_TRUE(header->isVisible());
        EXPECT_EQ(view.Model()->headerData(2, Qt::Horizontal).toString(), "File size");
        EXPECT_GT(header->sectionPosition(2), header->sectionPosition(1));
        EXPECT_GT(second.top(), first.top());
        break;
      }
    }
    EXPECT_EQ(view.CurrentRow(), 0);  // the current item survives a change of view
    const QImage picture = window.grab().toImage();
    EXPECT_FALSE(picture.isNull());
    // Each file name takes the case name, for example "rom-list-small-icon".
    test::SaveScreenshot(picture, std::string("rom-list-") + c.name);
  }
}

// A real QtHost shows status text in a label. A timer firing during the scan proves that LoadRoms
// lets events run, and that the loading-database and adding-icons stages each show while the wait
// cursor is up. The label ends on the done text and no override cursor is left.
TEST_F(RomListViewTest, EventsRunDuringTheScanUnderTheHourglass) {
  QtHost qtHost;
  QLabel status;
  qtHost.SetStatusLabel(&status);
  AppState windowState(qtHost);
  // appDir and setup are copied from the fixture's state, so this scan sees the same demo home
  // setup.
  windowState.appDir = state.appDir;
  windowState.setup = state.setup;
  clsRomListView view(windowState);
  // A timer that keeps firing while the scan works notes what the window shows each time.
  std::vector<std::pair<QString, bool>> seen;
  QTimer ticker;
  // With interval 0 the timer fires whenever the event loop runs, so any entry in seen proves the
  // scan let events through.
  ticker.setInterval(0);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    seen.emplace_back(status.text(), QApplication::overrideCursor() &&
                                         QApplication::overrideCursor()->shape() == Qt::WaitCursor);
  });
  ticker.start();
  RomList list(windowState);
  ASSERT_TRUE(LoadRoms(windowState, list, view, roms, false));
  ticker.stop();
  // Each pair must match the status text and the wait cursor together, on the same tick.
  EXPECT_NE(std::find(seen.begin(), seen.end(), std::pair{QString(kStatusLoadingDatabase), true}),
            seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), std::pair{QString(kStatusAddingIcons), true}),
            seen.end());
  EXPECT_EQ(status.text(), QString(kStatusDone));
  // An empty override cursor stack means every cursor the scan set was restored.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace zd
