// A rom marked a favourite from the main window: Ctrl+D in the list and the Rom menu's entry
// toggle the mark, the details pane shows it, and the play history keeps it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QMenu>
#include <QTest>
#include <chrono>
#include <thread>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "app/frmMainHistory.h"
#include "app/frmMainNavigation.h"
#include "browser/clsRomListController.h"
#include "browser/clsRomListView.h"
#include "history/HistoryStore.h"
#include "shell/SetupRecords.h"
#include "widgets/HtmlView.h"

namespace zd {
namespace {

class FavouriteGuiTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  // Every test starts on a freshly opened demo home and closes the window afterwards.
  void SetUp() override { OpenDemoHome(); }
  void TearDown() override { CloseWindow(); }

  // Pumps events every 10 ms for up to 10 seconds. It checks once more at the end, so a condition
  // that turned true on the last pass still counts.
  bool WaitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }
  // The first rom of the demo list that is no folder, text file or archive.
  std::string SomeRom() const {
    // Skips rows with a group below 1 as well as text, folder and archive rows. It returns "" when
    // nothing qualifies, which the test asserts against.
    for (const RomListRow& row : window->RomListState().rows)
      if (row.group >= 1 && row.group != kGroupText && row.group != kGroupFolder &&
          row.group != kGroupArchive)
        return row.name;
    return "";
  }
  std::vector<std::string> StoredFavourites() {
    // A new store is opened on the home's history file at each call, so the checks read what was
    // stored rather than what the window shows.
    HistoryStore store(home_.File(kHistoryFileName));
    std::vector<std::string> paths;
    for (const PlayedRom& rom : store.Favourites()) paths.push_back(rom.path);
    return paths;
  }
  // Waits until the pane has loaded a new page after `act`.
  void AndWaitForThePage(const std::function<void()>& act) {
    // Connected before `act`, so a completion emitted during `act` itself is caught. It is
    // disconnected afterwards, because the lambda refers to the local `shown`.
    bool shown = false;
    QMetaObject::Connection done = QObject::connect(
        window->webDetails(), &HtmlView::navigationComplete, [&shown](bool) { shown = true; });
    act();
    EXPECT_TRUE(WaitFor([&] { return shown; }));
    QObject::disconnect(done);
  }
  // Whether the list shows the rom's name in bold.
  bool BoldInList(const std::string& name) {
    const QModelIndex item = window->lvwRoms()->Model()->index(RowNamed(name), 0);
    // With no font set on the item, the value converts to a default QFont, whose `bold()` is
    // false.
    return item.data(Qt::FontRole).value<QFont>().bold();
  }
  // The single action behind both Ctrl+D and the Rom menu's entry; the test checks its shortcut
  // and that the menu holds it.
  QAction& FavouriteAction() { return *window->Navigation().ListController().FavouriteAction(); }
};

TEST_F(FavouriteGuiTest, CtrlDAndTheRomMenuToggleTheMarkTheDetailsShowAndTheStoreKeeps) {
  const std::string rom = SomeRom();
  ASSERT_FALSE(rom.empty());
  const std::string path = roms_ + rom;
  // The window must be active for the Ctrl+D shortcut sent to its window handle to reach the
  // action.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  AndWaitForThePage([&] { ClickRom(rom); });
  ASSERT_EQ(state_.currentItem.fileName, rom);
  EXPECT_TRUE(FavouriteAction().isEnabled());
  EXPECT_FALSE(FavouriteAction().isChecked());
  EXPECT_FALSE(PaneText().contains("Favourite", Qt::CaseInsensitive));
  EXPECT_TRUE(PaneText().contains("never")) << PaneText().toStdString();

  AndWaitForThePage(
      [&] { QTest::keyClick(window->windowHandle(), Qt::Key_D, Qt::ControlModifier); });
  // The store holds exactly one favourite: the rom's full path under the demo's rom folder.
  EXPECT_EQ(StoredFavourites(), std::vector<std::string>{path});
  EXPECT_TRUE(PaneText().contains("Favourite", Qt::CaseInsensitive)) << PaneText().toStdString();
  EXPECT_TRUE(FavouriteAction().isChecked());
  EXPECT_TRUE(BoldInList(rom)) << "marked in the list";

  // The Rom menu's entry, reached by a right press on the rom, clears it again.
  QAbstractItemView* view = window->lvwRoms()->CurrentView();
  // A right press and release on the current row's centre, sent to the viewport as real mouse
  // events, opens the context menu as a user would.
  const QPoint at = view->visualRect(view->currentIndex()).center();
  test::SendMouse(*view->viewport(), QEvent::MouseButtonPress, at, Qt::RightButton,
                  Qt::RightButton);
  test::SendMouse(*view->viewport(), QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
  ASSERT_TRUE(test::WaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu, window->Navigation().ListController().RomMenu());
  QAction* entry = &FavouriteAction();
  EXPECT_TRUE(entry->isEnabled());
  EXPECT_TRUE(entry->isChecked()) << "the menu shows the mark";
  EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
  AndWaitForThePage([&] {
    // Clicked at the entry's own rectangle in the open menu.
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
  });
  EXPECT_TRUE(StoredFavourites().empty());
  EXPECT_FALSE(PaneText().contains("Favourite", Qt::CaseInsensitive));
  EXPECT_FALSE(FavouriteAction().isChecked());
  EXPECT_FALSE(BoldInList(rom));
}

TEST_F(FavouriteGuiTest, AFolderTakesNoMark) {
  // Keeps the last folder row found in the list, mapped to its row in the view by `RowNamed`.
  int folderRow = -1;
  const std::vector<RomListRow>& rows = window->RomListState().rows;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].IsFolder()) folderRow = RowNamed(rows[i].name);
  ASSERT_GE(folderRow, 0);
  QAbstractItemView* view = window->lvwRoms()->CurrentView();
  // Selects the folder directly instead of clicking; the event pass lets the change reach
  // `state_.currentItem`.
  view->selectionModel()->setCurrentIndex(
      view->model()->index(folderRow, 0),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  QCoreApplication::processEvents();
  ASSERT_EQ(state_.currentItem.group, kGroupFolder);
  EXPECT_FALSE(FavouriteAction().isEnabled());
  // Called directly, bypassing the disabled action, so the check covers the toggle itself leaving
  // folders unmarked.
  window->History().ToggleFavourite();
  EXPECT_TRUE(StoredFavourites().empty());
}

}  // namespace
}  // namespace zd
