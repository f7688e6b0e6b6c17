// Mame mode in the main window: entered from the Roms menu with the installed Mame, and back
// at the next start.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMessageBox>
#include <QStandardItemModel>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "../arcade/MameTestSupport.h"
#include "DemoHomeWindow.h"
#include "GuiTestApp.h"
#include "Screenshots.h"
#include "TempDir.h"
#include "TestQtHost.h"
#include "app/frmMain.h"
#include "app/frmMainNavigation.h"
#include "browser/clsRomListView.h"
#include "browser/modDemoHome.h"
#include "emulators/modSetupData.h"
#include "skin/clsMainWindowSkin.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

QAction* ModeEntry(QMenu& menu, const QString& name) {
  for (QAction* action : menu.actions())
    if (action->objectName() == name) return action;
  ADD_FAILURE() << name.toStdString();
  return nullptr;
}

class MameModeGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::GuiApp();
    state.appDir = home.Folder();
    state.configDir = home.Folder() + "config/";
    MakeDemoHome(home.Folder(), test::DefaultDataFolder());
    ReadSkinPointer(state);
    const std::string roms = userHome.Folder() + "mame/roms/";
    fs::create_directories(roms + "galaga");
    for (const char* set : {"pacman.zip", "qsound.zip", "PUCKMAN.ZIP"})
      test::WriteFile(roms + set, "");
  }

  std::unique_ptr<frmMain> LoadWindow() {
    using namespace std::chrono;
    auto window = std::make_unique<frmMain>(state, host);
    window->today = [] { return 2026y / December / 11d; };
    window->Form_Load();
    return window;
  }

  // Setup's tables with the installed Mame as the Mame group's first emulator, saved.
  void SetUpMame() {
    SetupTables tables = state.setup;
    tables.emulatorLists[kGroupMame].Emulators[0] =
        Emulator{"Mame", test::kInstalledMame, "mame", "%rom%", ""};
    ASSERT_TRUE(SaveItems(state, tables));
    LoadEmuIndex(state);
  }

  std::vector<std::string> Captions(frmMain& window) {
    std::vector<std::string> captions;
    QStandardItemModel* model = window.lvwRoms()->Model();
    for (int row = 0; row < model->rowCount(); ++row)
      captions.push_back(model->item(row)->text().toStdString());
    return captions;
  }

  test::TempDir home;
  test::TempDir userHome;
  test::ScopedVariable homeVariable{"HOME", userHome.Folder()};
  test::TestQtHost host;
  AppState state{host};
};

TEST_F(MameModeGuiTest, MameModeFromTheRomsMenuAndBackAtTheNextStart) {
  const std::vector<std::string> games{"Galaga (Namco rev. B)", "Pac-Man (Midway)",
                                       "Puck Man (Japan set 1)"};
  {
    std::unique_ptr<frmMain> window = LoadWindow();
    SetUpMame();
    QMenu& menu = window->Navigation().mnuRomsM();
    ModeEntry(menu, "mnuRomsMode2")->trigger();
    EXPECT_EQ(state.listMode, kListModeMame);
    EXPECT_TRUE(ModeEntry(menu, "mnuRomsMode2")->isChecked());
    EXPECT_FALSE(ModeEntry(menu, "mnuRomsArcadeNew")->isEnabled());
    EXPECT_EQ(Captions(*window), games);
    EXPECT_EQ(window->lvwRoms()->CurrentRow(), 0);
    EXPECT_EQ(state.currentItem.fileName, "galaga");
    QCoreApplication::processEvents();
    test::SaveScreenshot(*window, "main-mame");
    window->ShutDownWithoutQuestions();
  }
  // Last Mode 4 brings Mame mode back, from the cache.
  std::unique_ptr<frmMain> window = LoadWindow();
  EXPECT_EQ(state.listMode, kListModeMame);
  EXPECT_EQ(state.currentMameFile, home.Folder() + "Db/Mame.zdData");
  EXPECT_TRUE(ModeEntry(window->Navigation().mnuRomsM(), "mnuRomsMode2")->isChecked());
  EXPECT_EQ(Captions(*window), games);
  window->ShutDownWithoutQuestions();
}

TEST_F(MameModeGuiTest, MameGoneFromItsPlaceFallsBackToNormalMode) {
  std::unique_ptr<frmMain> window = LoadWindow();
  SetupTables tables = state.setup;
  tables.emulatorLists[kGroupMame].Emulators[0] =
      Emulator{"Mame", home.Folder() + "gone/mame", "mame", "%rom%", ""};
  ASSERT_TRUE(SaveItems(state, tables));
  LoadEmuIndex(state);
  std::string shown;
  host.SetMessageBoxObserver([&](QMessageBox& box) { shown = box.text().toStdString(); });
  host.QueueAnswer(kIdOk);
  ModeEntry(window->Navigation().mnuRomsM(), "mnuRomsMode2")->trigger();
  EXPECT_EQ(shown, "Sorry, Mame isn't set up properly!");
  EXPECT_EQ(state.listMode, kListModeNormal);
  EXPECT_TRUE(ModeEntry(window->Navigation().mnuRomsM(), "mnuRomsMode0")->isChecked());
  window->ShutDownWithoutQuestions();
}

}  // namespace
}  // namespace zd
