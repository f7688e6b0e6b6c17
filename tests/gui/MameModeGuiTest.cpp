// Mame mode in the main window: entered from the Roms menu with the installed Mame, and back
// at the next start; what it shows when Mame is not set up or has no rom sets; the first run
// that sets the installed Mame up.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QWebEnginePage>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "../arcade/MameTestSupport.h"
#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "Screenshots.h"
#include "ShippedSkins.h"
#include "TempDir.h"
#include "TestQtHost.h"
#include "UnexpectedDialogGuard.h"
#include "app/frmMain.h"
#include "app/frmMainNavigation.h"
#include "browser/clsRomListView.h"
#include "browser/modDemoHome.h"
#include "emulators/modSetupData.h"
#include "setup/frmSetup.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/HtmlView.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// Finds a menu action by object name. On a miss it records a non-fatal failure naming the entry
// and returns nullptr.
QAction* ModeEntry(QMenu& menu, const QString& name) {
  for (QAction* action : menu.actions())
    if (action->objectName() == name) return action;
  ADD_FAILURE() << name.toStdString();
  return nullptr;
}

// Builds the app state on a test host with a demo program home and HOME pointing at a temporary
// folder. Each test loads its own main windows from that state.
class MameModeGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::UseDemoHome(state, home);
    ReadSkinPointer(state);
    // Under $HOME/mame/roms there is a galaga folder plus three empty zips. The first test expects
    // three games, so upper-case PUCKMAN.ZIP is listed while qsound.zip is not.
    const std::string roms = userHome.Folder() + "mame/roms/";
    fs::create_directories(roms + "galaga");
    for (const char* set : {"pacman.zip", "qsound.zip", "PUCKMAN.ZIP"})
      test::WriteFile(roms + set, "");
  }

  // Each call builds a new window from the same state and host. This lets a test close one window
  // and start another to see what carries over.
  std::unique_ptr<frmMain> LoadWindow() { return test::LoadMainWindow(state, host); }

  // Setup's tables with the installed Mame as the Mame group's first emulator, saved.
  void SetUpMame() {
    // The tables are copied, and only the Mame group's first emulator is replaced. They are saved
    // before LoadEmuIndex rereads them, so the state sees the change.
    SetupTables tables = state.setup;
    tables.emulatorLists[kGroupMame].Emulators[0] =
        Emulator{"Mame", test::kInstalledMame, "mame", "%rom%", ""};
    ASSERT_TRUE(SaveItems(state, tables));
    LoadEmuIndex(state);
  }

  // Reads column 0 of the rom list model from top to bottom.
  std::vector<std::string> Captions(frmMain& window) {
    std::vector<std::string> captions;
    const QAbstractItemModel* model = window.lvwRoms()->Model();
    for (int row = 0; row < model->rowCount(); ++row)
      captions.push_back(model->index(row, 0).data().toString().toStdString());
    return captions;
  }

  // Members are built in declaration order. HOME is therefore set before host and state exist, and
  // state can take the already constructed host.
  test::TempDir home;
  test::TempDir userHome;
  test::ScopedEnvironment homeVariable{"HOME", userHome.Folder()};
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
    // Triggering the Mame mode entry switches listMode and ticks the entry.
    ModeEntry(menu, "mnuRomsMode2")->trigger();
    EXPECT_EQ(state.listMode, kListModeMame);
    EXPECT_TRUE(ModeEntry(menu, "mnuRomsMode2")->isChecked());
    EXPECT_FALSE(ModeEntry(menu, "mnuRomsArcadeNew")->isEnabled());
    EXPECT_EQ(Captions(*window), games);
    // Galaga comes first in the sorted list and is selected. Its current item is the set's short
    // name, with no extension.
    EXPECT_EQ(window->lvwRoms()->CurrentRow(), 0);
    EXPECT_EQ(state.currentItem.fileName, "galaga");
    // Pending events are handled so the window is painted before the screenshot.
    QCoreApplication::processEvents();
    test::SaveScreenshot(*window, "main-mame");
    // The window is shut down inside the block, so it is gone before the second window loads.
    window->ShutDownWithoutQuestions();
  }
  // Last Mode 4 brings Mame mode back, from the cache.
  std::unique_ptr<frmMain> window = LoadWindow();
  // The second window comes back in Mame mode and reads its list from Db/Mame.zdData in the
  // program home.
  EXPECT_EQ(state.listMode, kListModeMame);
  EXPECT_EQ(state.currentMameFile, home.Folder() + "Db/Mame.zdData");
  EXPECT_TRUE(ModeEntry(window->Navigation().mnuRomsM(), "mnuRomsMode2")->isChecked());
  EXPECT_EQ(Captions(*window), games);
  window->ShutDownWithoutQuestions();
}

TEST_F(MameModeGuiTest, MameGoneFromItsPlaceFallsBackToNormalMode) {
  std::unique_ptr<frmMain> window = LoadWindow();
  SetupTables tables = state.setup;
  // The program path points into a folder the test never creates.
  tables.emulatorLists[kGroupMame].Emulators[0] =
      Emulator{"Mame", home.Folder() + "gone/mame", "mame", "%rom%", ""};
  ASSERT_TRUE(SaveItems(state, tables));
  LoadEmuIndex(state);
  std::string shown;
  // The observer keeps the box's text, and the queued OK answers the box.
  host.SetMessageBoxObserver([&](QMessageBox& box) { shown = box.text().toStdString(); });
  host.QueueAnswer(kIdOk);
  ModeEntry(window->Navigation().mnuRomsM(), "mnuRomsMode2")->trigger();
  // rfind from position 0 tests that the text starts with the given words.
  EXPECT_EQ(shown.rfind("Sorry, Mame isn't set up properly!", 0), 0u) << shown;
  EXPECT_EQ(state.listMode, kListModeNormal);
  EXPECT_TRUE(ModeEntry(window->Navigation().mnuRomsM(), "mnuRomsMode0")->isChecked());
  window->ShutDownWithoutQuestions();
}

// Keeps the picture of a message box as the user sees it: once it shows, laid out (its long
// lines wrapped), before the queued answer closes it.
void WhenShown(QMessageBox& box, std::function<void(const QImage&)> keep) {
  // A zero-delay timer with the box as context runs once the event loop has shown and laid out the
  // box. keep is captured by value because it is called after WhenShown has returned.
  QTimer::singleShot(0, &box, [&box, keep] { keep(box.grab().toImage()); });
}

// The text the details pane shows, once it holds `expected` (or as it is when it never does).
std::string PaneTextHolding(frmMain& window, const std::string& expected) {
  std::string text;
  // toPlainText answers through a callback, so each poll waits for that answer before searching
  // it. If the expected words never appear, the last text read is returned.
  test::WaitFor([&] {
    bool read = false;
    window.webDetails()->page()->toPlainText([&](const QString& shown) {
      text = shown.toStdString();
      read = true;
    });
    test::WaitFor([&] { return read; });
    return text.find(expected) != std::string::npos;
  });
  return text;
}

// Mame mode's screens in each shipped skin, reached with the Roms button and its menu.
class MameScreensTest : public ::testing::TestWithParam<test::SkinRow>,
                        public test::DemoHomeWindow {
 protected:
  void SetUp() override {
    OpenDemoHome();
    // An empty file name keeps the default skin; any other name is loaded from the demo home.
    if (*GetParam().file) window->Skin().LoadSkin(home_.File(GetParam().file), false);
  }
  void TearDown() override { CloseWindow(); }

  void SetMame(const std::string& program) {
    SetupTables tables = state_.setup;
    // assign replaces the whole Mame group with one emulator. An empty program gives a default
    // Emulator, which counts as Mame not being set up.
    tables.emulatorLists[kGroupMame].Emulators.assign(
        1, program.empty() ? Emulator{} : Emulator{"Mame", program, "mame", "%rom%", ""});
    ASSERT_TRUE(SaveItems(state_, tables));
    LoadEmuIndex(state_);
  }
  void ChooseMameMode() {
    // Clicks the Roms button and picks "Mame Mode" from the popup it opens.
    ASSERT_TRUE(test::ChooseFromPopup({"Mame Mode"},
                                      [this] { test::Click(*window->Button("cGlCbRoms")); }));
  }
  void Keep(const std::string& what) {
    // Pending events are handled first so the grab shows the current screen.
    QCoreApplication::processEvents();
    test::KeepPicture(window->grab().toImage(), GetParam(), what);
  }

  test::TempDir userHome_;
  test::ScopedEnvironment homeVariable_{"HOME", userHome_.Path().string()};
};

TEST_P(MameScreensTest, MameGamesShowNoSizeInTheListOrThePane) {
  const std::string sets = userHome_.Folder() + "mame/roms/";
  fs::create_directories(sets + "galaga");
  test::WriteFile(sets + "pacman.zip", "");
  SetMame(test::kInstalledMame);
  ChooseMameMode();
  ASSERT_EQ(state_.listMode, kListModeMame);
  const QAbstractItemModel& model = *window->lvwRoms()->Model();
  // Two rows: the galaga folder and pacman.zip.
  ASSERT_EQ(model.rowCount(), 2);
  for (int row = 0; row < model.rowCount(); ++row) {
    SCOPED_TRACE(model.index(row, 1).data().toString().toStdString());
    // Column 2 stays blank for Mame sets.
    EXPECT_EQ(model.index(row, 2).data().toString(), "");
    // The list's rows keep Mame's marker: not a file, launched by its short name.
    const int index = window->lvwRoms()->ListIndex(row);
    ASSERT_GE(index, 0);
    EXPECT_EQ(window->RomListState().rows[static_cast<size_t>(index)].sizeText, "-1");
  }
  ASSERT_TRUE(SelectAndWait(RowNamed("pacman")));
  const std::string pane = PaneTextHolding(*window, "pacman");
  EXPECT_NE(pane.find("Pac-Man (Midway)"), std::string::npos) << pane;
  // Neither a byte size nor a megabit size may appear for a Mame set.
  EXPECT_EQ(pane.find("MB"), std::string::npos) << pane;
  EXPECT_EQ(pane.find("Mbit"), std::string::npos) << pane;
  Keep("main-mame-games");
}

TEST_P(MameScreensTest, AnEmptyMameListSaysWhereTheSetsWereLookedFor) {
  SetMame(test::kInstalledMame);
  ChooseMameMode();
  ASSERT_EQ(state_.listMode, kListModeMame);
  EXPECT_EQ(window->lvwRoms()->Model()->rowCount(), 0);
  // Mame's rompath as it reads it, and the folders it names for this user.
  const std::string pane = PaneTextHolding(*window, "$HOME/mame/roms");
  EXPECT_NE(pane.find("$HOME/mame/roms;/usr/local/share/games/mame/roms"), std::string::npos)
      << pane;
  EXPECT_NE(pane.find(userHome_.Folder() + "mame/roms"), std::string::npos) << pane;
  EXPECT_NE(pane.find("/usr/games/"), std::string::npos) << pane;
  Keep("main-mame-empty");
}

TEST_P(MameScreensTest, MameNotSetUpSaysWhereToSetItUp) {
  const std::string gone = home_.Folder() + "gone/mame";
  // First no Mame entry at all, then one whose program path does not exist.
  for (const std::string& program : {std::string(), gone}) {
    SCOPED_TRACE(program);
    SetMame(program);
    std::string shown;
    host_.SetMessageBoxObserver([&](QMessageBox& box) {
      shown = box.text().toStdString();
      // The picture's name is chosen per case, so each case keeps its own picture.
      WhenShown(box,
                [what = program.empty() ? "mame-not-set-up" : "mame-program-gone"](
                    const QImage& picture) { test::KeepPicture(picture, GetParam(), what, 2); });
    });
    host_.QueueAnswer(kIdOk);
    ChooseMameMode();
    EXPECT_EQ(shown.rfind("Sorry, Mame isn't set up properly!", 0), 0u) << shown;
    for (const char* place : {"Setup", "Program button", "Emulators", "\"Mame\""})
      EXPECT_NE(shown.find(place), std::string::npos) << place << " in " << shown;
    // Only the missing-program case must name the path it looked at.
    if (!program.empty()) {
      EXPECT_NE(shown.find(gone), std::string::npos) << shown;
    }
    EXPECT_EQ(state_.listMode, kListModeNormal);
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, MameScreensTest, ::testing::ValuesIn(test::kShippedSkins),
                         [](const auto& info) { return std::string(info.param.name); });

// A new user's first start with Debian's Mame installed: the offer names it, and Mame mode runs
// it once it is set up.
class MameFirstRunGuiTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  // The first run's offer opens Setup with what it found.
  test::WindowsExpected setup_{"zd::frmSetup"};
  void TearDown() override { CloseWindow(); }
  test::TempDir userHome_;
  test::ScopedEnvironment homeVariable_{"HOME", userHome_.Path().string()};
  // PATH names an empty folder and the program-folder variable names only /usr/games, so the offer
  // depends on that folder alone.
  test::TempDir noPath_;
  test::ScopedEnvironment path_{"PATH", noPath_.Folder()};
  test::ScopedEnvironment folders_{"ZEPHYRDECK_PROGRAM_FOLDERS", "/usr/games"};
};

TEST_F(MameFirstRunGuiTest, TheOfferNamesTheInstalledMameAndMameModeRunsIt) {
  fs::create_directories(userHome_.Folder() + "mame/roms/galaga");
  test::UseSeededProgramFolder(state_, home_);
  std::vector<std::string> shown;
  host_.SetMessageBoxObserver([&](QMessageBox& box) {
    shown.push_back(box.text().toStdString());
    // Only the first box, the offer, is kept as a screenshot.
    if (shown.size() == 1)
      WhenShown(box,
                [](const QImage& picture) { test::SaveScreenshot(picture, "first-run-offer"); });
  });
  // Queued answers are used in order, one per message box.
  host_.QueueAnswer(kIdYes);  // "Set them up now?"
  host_.QueueAnswer(kIdOk);   // "Added the following emulators:"
  bool clicked = false;
  QTimer okWhenFilled;
  // Polls every 20 ms for a visible Setup window. It clicks OK once, and only after both boxes
  // have shown, so Setup already holds what the first run found.
  QObject::connect(&okWhenFilled, &QTimer::timeout, [&] {
    frmSetup* setup = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* one = qobject_cast<frmSetup*>(widget); one && one->isVisible()) setup = one;
    if (!setup || clicked || shown.size() < 2) return;
    clicked = true;
    test::Click(*setup->findChild<cGlCb*>("cGlCbOK"));
  });
  okWhenFilled.start(20);
  LoadWindow();
  // Waits for the click and for the main window to be enabled again once Setup has closed.
  ASSERT_TRUE(test::WaitFor([&] { return clicked && window->isEnabled(); }));
  ASSERT_GE(shown.size(), 2u);
  EXPECT_NE(shown[0].find("Mame: Mame (" + std::string(test::kInstalledMame) + ")"),
            std::string::npos)
      << shown[0];
  EXPECT_NE(shown[1].find("Mame"), std::string::npos) << shown[1];
  const Emulator& mame = state_.setup.emulatorLists[kGroupMame].Emulators.at(0);
  EXPECT_EQ(mame.ProgramPath, test::kInstalledMame);
  EXPECT_NE(mame.ProfilePath.find("HtmlProfiles/mame.htm"), std::string::npos);

  ASSERT_TRUE(
      test::ChooseFromPopup({"Mame Mode"}, [this] { test::Click(*window->Button("cGlCbRoms")); }));
  EXPECT_EQ(state_.listMode, kListModeMame);
  // Only the galaga folder exists, so exactly one row is shown.
  ASSERT_EQ(window->lvwRoms()->Model()->rowCount(), 1);
  EXPECT_EQ(window->lvwRoms()->Model()->index(0, 0).data().toString(), "Galaga (Namco rev. B)");
}

}  // namespace
}  // namespace zd
