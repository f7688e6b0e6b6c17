// Arcade entries made and edited from the main window: the set's "Add emulator" item and the
// Rom menu's Properties open the arcade wizard, and what it finishes lands in the list and the
// set's file.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "TempDir.h"
#include "TestQtHost.h"
#include "UnexpectedDialogGuard.h"
#include "app/frmMain.h"
#include "app/frmMainLaunch.h"
#include "app/frmMainNavigation.h"
#include "arcade/frmWizArcade.h"
#include "browser/clsRomListController.h"
#include "browser/clsRomListView.h"
#include "browser/clsZdFileDatabase.h"
#include "browser/modDatabaseFile.h"
#include "browser/modDemoHome.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

// Fixture that opens arcade sets from the demo home in the main window and drives the modal arcade
// wizard.
class ArcadeEntryGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    roms = test::UseDemoHome(state, home);
    ReadSkinPointer(state);
  }

  std::unique_ptr<frmMain> OpenSet(const std::string& set) {
    auto window = test::LoadMainWindow(state, host);
    // Launching a set item opens the set in the list, which switches listMode to arcade.
    state.currentItem = CurrentItem{kGroupArcade, -1, -1, set, "Set"};
    window->Launch().LaunchRom();
    return window;
  }

  // Works the wizard that `open` opens with `drive`, which must close it.
  static void WithWizard(const std::function<void()>& open,
                         const std::function<void(frmWizArcade&)>& drive) {
    test::WindowsExpected wizard("zd::frmWizArcade");
    bool driven = false;
    QTimer::singleShot(0, [&] {
      // A zero-delay timer fires once the wizard's modal loop is running, so the active modal
      // widget is the wizard.
      auto* wizard = qobject_cast<frmWizArcade*>(QApplication::activeModalWidget());
      ASSERT_NE(wizard, nullptr);
      driven = true;
      drive(*wizard);
      // If `drive` left the wizard open, rejecting it lets `open` return instead of hanging.
      if (wizard->isVisible()) wizard->reject();
    });
    open();
    // If driven is false, the wizard never showed as the active modal widget.
    EXPECT_TRUE(driven);
  }

  static void Next(frmWizArcade& wizard) { test::Click(*wizard.findChild<cGlCb*>("cGlCbNext")); }
  static void Type(frmWizArcade& wizard, const char* box, const QString& text) {
    QLineEdit& edit = *wizard.findChild<QLineEdit*>(box);
    // Selecting everything first makes insert replace the old text.
    edit.selectAll();
    edit.insert(text);
  }

  static int RowOf(frmMain& window, const QString& caption) {
    const QAbstractItemModel& model = *window.lvwRoms()->Model();
    for (int row = 0; row < model.rowCount(); ++row)
      if (model.index(row, 0).data().toString() == caption) return row;
    // -1 means no row has that caption; the properties test relies on this to show the old caption
    // has gone.
    return -1;
  }
  static void MakeCurrent(frmMain& window, int row) {
    clsRomListView& list = *window.lvwRoms();
    list.CurrentView()->setCurrentIndex(list.Model()->index(row, 0));
  }

  test::TempDir home;
  test::TestQtHost host;
  // Declared after host, because AppState is built from it.
  AppState state{host};
  std::string roms;
};

TEST_F(ArcadeEntryGuiTest, ANewEntryLandsInTheListAndTheFileAndPropertiesEditIt) {
  ItemRecord game;
  game.RomName = "Metal Slug";
  game.FileName = "mslug";
  const std::string set = roms + "Neo.zdArcade";
  // The set starts with one game, so after a new entry is added the file holds at least two.
  EncodeDatabaseFile("", {game}).SaveTo(set);
  std::unique_ptr<frmMain> window = OpenSet("Neo.zdArcade");
  ASSERT_EQ(state.listMode, kListModeArcade);

  // Enter on "Add emulator" opens the wizard on an empty entry.
  MakeCurrent(*window, RowOf(*window, "Add emulator"));
  WithWizard(
      [&] { test::SendKey(*window->lvwRoms()->CurrentView(), QEvent::KeyPress, Qt::Key_Return); },
      [&](frmWizArcade& wizard) {
        // Fails only if the main window stays enabled while the wizard is not modal.
        EXPECT_FALSE(window->isEnabled() && !wizard.isModal());
        // Two Next clicks reach the page with the caption and rom fields; the last three finish
        // the wizard.
        Next(wizard);
        Next(wizard);
        Type(wizard, "txtIconCaption", "Galaga");
        Type(wizard, "txtRom", "galaga");
        Next(wizard);
        Next(wizard);
        Next(wizard);
      });
  ASSERT_NE(RowOf(*window, "Galaga"), -1);
  clsZdFileDatabase saved(state);
  saved.Load(set);
  const std::vector<ItemRecord> stored = saved.Items();
  ASSERT_GE(stored.size(), 2u);
  EXPECT_TRUE(std::any_of(stored.begin(), stored.end(),
                          [](const ItemRecord& item) { return item.FileName == "galaga"; }));

  // Properties on the new entry: the wizard shows it, and a new caption is kept.
  MakeCurrent(*window, RowOf(*window, "Galaga"));
  // Properties opens the same wizard, filled from the selected entry.
  WithWizard([&] { window->Navigation().ListController().PropertiesAction()->trigger(); },
             [&](frmWizArcade& wizard) {
               Next(wizard);
               Next(wizard);
               // The rom typed before is read back from the set, showing the entry was stored.
               EXPECT_EQ(wizard.findChild<QLineEdit*>("txtRom")->text(), "galaga");
               Type(wizard, "txtIconCaption", "Galaga '88");
               Next(wizard);
               Next(wizard);
               Next(wizard);
             });
  // The rename replaces the row and does not add a second one.
  EXPECT_EQ(RowOf(*window, "Galaga"), -1);
  EXPECT_NE(RowOf(*window, "Galaga '88"), -1);
  // Closes without the exit question, which this test does not answer.
  window->ShutDownWithoutQuestions();
}

}  // namespace
}  // namespace zd
