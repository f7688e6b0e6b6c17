// A large folder read for the first time: its rows show as they are named, with their count
// on the status line, and the list answers the user meanwhile.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "app/frmMain.h"
#include "app/frmMainNavigation.h"
#include "browser/clsNavigator.h"
#include "browser/clsRomListView.h"
#include "shell/modMainSettings.h"

namespace zd {
namespace {

using namespace std::chrono;

constexpr int kRomCount = 1500;

// What the list looked like the first time events ran while its rows were being read.
struct DuringRead {
  bool seen = false;
  int rowsShown = -1;
  std::string status;
  int currentBeforeKeys = -1;
  int currentAfterKeys = -1;
  std::string currentName;
};

class frmMainFolderRead : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  void TearDown() override { CloseWindow(); }
  // The home's folder of kRomCount NES roms, made.
  std::string MakeManyRoms() {
    const std::string folder = home_.Folder() + "Many roms/";
    std::filesystem::create_directories(folder);
    const std::string header("NES\x1A\x02\x01\0\0\0\0\0\0\0\0\0\0", 16);
    for (int i = 0; i < kRomCount; ++i)
      std::ofstream(folder + "game " + std::to_string(10000 + i) + ".nes", std::ios::binary)
          << header;
    return folder;
  }
};

TEST_F(frmMainFolderRead, RowsShowAsTheyAreReadAndTheListIsBrowsedMeanwhile) {
  OpenDemoHome();
  frmMain& window = *this->window;
  const std::string folder = MakeManyRoms();

  clsRomListView& list = *window.lvwRoms();
  // Every few files named show: the read is then seen under way however fast it goes.
  window.RomListState().rowsShownEvery = milliseconds(0);
  DuringRead during;
  auto lookOnce = [&] {
    if (during.seen || list.ItemCount() == 0) return;
    during.seen = true;
    // Run once the read lets events through, as a person's keys would be.
    QTimer::singleShot(0, &list, [&] {
      during.rowsShown = list.ItemCount();
      during.status = window.lblStatus()->text().toStdString();
      QWidget& keys = *list.CurrentView();
      keys.setFocus();
      during.currentBeforeKeys = list.CurrentRow();
      for (int press = 0; press < 2; ++press) {
        test::SendKey(keys, QEvent::KeyPress, Qt::Key_Down);
        test::SendKey(keys, QEvent::KeyRelease, Qt::Key_Down);
      }
      during.currentAfterKeys = list.CurrentRow();
      during.currentName =
          list.Model()->index(list.CurrentRow(), 1).data().toString().toStdString();
      // Going back a folder would pull the folder from under the read: it waits.
      QTest::keyClick(window.windowHandle(), Qt::Key_Backspace);
    });
  };
  QObject::connect(list.Model(), &QAbstractItemModel::modelReset, &list, lookOnce);
  QObject::connect(list.Model(), &QAbstractItemModel::rowsInserted, &list, lookOnce);
  window.Navigation().Navigator().ShowFolder(folder);

  ASSERT_TRUE(during.seen);
  EXPECT_GT(during.rowsShown, 0);
  EXPECT_LT(during.rowsShown, kRomCount);
  EXPECT_EQ(during.status, "Retreiving names... Whoa, that's a lot of roms! (" +
                               std::to_string(during.rowsShown) + " of 1500)");
  // The key presses moved through the rows shown, while the rest were still read.
  EXPECT_EQ(during.currentAfterKeys, during.currentBeforeKeys + 2);
  ASSERT_EQ(list.ItemCount(), kRomCount);
  EXPECT_EQ(state_.currentFolder, folder);
  // The item chosen while reading stays the current one.
  ASSERT_GE(list.CurrentRow(), 0);
  EXPECT_EQ(list.Model()->index(list.CurrentRow(), 1).data().toString().toStdString(),
            during.currentName);
  // Nothing is held back once the read is over.
  QTest::keyClick(window.windowHandle(), Qt::Key_Backspace);
  EXPECT_EQ(state_.currentFolder, home_.Folder());
}

// The program started on a large folder it has not read before: the window shows first, and
// the list paints rows while the rest are still read.
TEST_F(frmMainFolderRead, AtStartTheWindowShowsTheRowsAsTheyAreRead) {
  struct PaintsDuringRead : QObject {
    const clsRomListView* list = nullptr;
    bool rowsPainted = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() != QEvent::Paint || !list || rowsPainted) return false;
      for (QObject* object = watched; object; object = object->parent())
        if (object == list && list->Reading() && list->ItemCount() > 0 && list->isVisible())
          rowsPainted = true;
      return false;
    }
  } paints;
  OpenDemoHome(
      [this] {
        WriteProfileKey(state_, home_.Folder() + kSettingsFile, "Preferences", "Last Folder",
                        MakeManyRoms());
      },
      [&paints](frmMain& window) {
        window.RomListState().rowsShownEvery = milliseconds(0);
        paints.list = window.lvwRoms();
        qApp->installEventFilter(&paints);
      });
  qApp->removeEventFilter(&paints);
  EXPECT_TRUE(paints.rowsPainted);
  EXPECT_EQ(window->lvwRoms()->ItemCount(), kRomCount);
  EXPECT_FALSE(window->lvwRoms()->Reading());
}

}  // namespace
}  // namespace zd
