// The window title and the status line say where the list is after every change of place:
// folders, the computer level, an arcade set, Mame's games, back to folders, a refresh.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>

#include "../arcade/MameTestSupport.h"
#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "Screenshots.h"
#include "app/QtHost.h"
#include "app/frmMain.h"
#include "browser/clsRomListView.h"
#include "emulators/modSetupData.h"
#include "shell/modMessages.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using test::WaitFor;

class PlaceTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  void TearDown() override { CloseWindow(); }

  // The installed Mame as the Mame group's first emulator, with rom sets it knows in the
  // folders it reads.
  void SetUpMame() {
    const std::string sets = userHome_.Folder() + "mame/roms/";
    fs::create_directories(sets + "galaga");
    test::WriteFile(sets + "pacman.zip", "");
    SetupTables tables = state_.setup;
    tables.emulatorLists[kGroupMame].Emulators[0] =
        Emulator{"Mame", test::kInstalledMame, "mame", "%rom%", ""};
    ASSERT_TRUE(SaveItems(state_, tables));
    LoadEmuIndex(state_);
  }
  void Activate() {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(WaitFor([this] { return window->isActiveWindow(); }));
    window->lvwRoms()->CurrentView()->setFocus();
  }
  // A click on the Roms button and the menu entry with this caption.
  std::function<void()> RomsMenu(const char* entry) {
    return [this, entry] {
      ASSERT_TRUE(
          test::ChooseFromPopup({entry}, [this] { test::Click(*window->Button("cGlCbRoms")); }));
    };
  }
  std::function<void()> Key(QKeySequence keys) {
    return [this, keys] {
      // A popup menu or dialog before may have taken the activation with it.
      Activate();
      QTest::keySequence(window.get(), keys);
    };
  }
  // A click on the QuickLinks button and the recent folder or arcade file `caption` in the
  // menu it opens (which does not wait in a loop of its own).
  std::function<void()> GoMenu(const std::string& caption) {
    return [this, caption] {
      test::Click(*window->Button("cGlCbGo"));
      QMenu* menu = nullptr;
      ASSERT_TRUE(WaitFor([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr;
      }));
      QAction* entry = nullptr;
      for (QAction* action : menu->actions())
        if (action->text() == QString::fromStdString(caption)) entry = action;
      menu->close();
      ASSERT_NE(entry, nullptr) << caption;
      entry->trigger();
    };
  }
  // Enter on the list's row of `name`.
  std::function<void()> Open(const char* name) {
    return [this, name] {
      Activate();
      QAbstractItemView& view = *window->lvwRoms()->CurrentView();
      const int row = RowNamed(name);
      ASSERT_GE(row, 0);
      view.setCurrentIndex(view.model()->index(row, 0));
      test::SendKey(view, QEvent::KeyPress, Qt::Key_Return);
    };
  }
  std::function<void()> ClickOn(const char* button) {
    return [this, button] { test::Click(*window->Button(button)); };
  }
  QLabel& Status() { return *window->lblStatus(); }

  test::TempDir userHome_;
  test::ScopedEnvironment homeVariable_{"HOME", userHome_.Folder()};
};

TEST_F(PlaceTest, TitleAndStatusLineFollowEveryChangeOfPlace) {
  OpenDemoHome();
  SetUpMame();
  Activate();
  const std::string parent = home_.Folder();
  const std::string set = home_.Folder() + "Db/Games.zdArcade";
  const std::string mame = "Mame";

  struct Step {
    const char* what;
    std::function<void()> queueAnswers;
    std::function<void()> run;
    std::string place;
    int mode;
  } steps[] = {
      {"the computer level", {}, ClickOn("cGlCbMyComputer"), "My Computer", kListModeNormal},
      {"a refresh at the computer level", {}, Key(Qt::Key_F5), "My Computer", kListModeNormal},
      {"a recent folder", {}, GoMenu(roms_), roms_, kListModeNormal},
      {"a folder opened from the list",
       {},
       Open("More games"),
       roms_ + "More games/",
       kListModeNormal},
      {"back a folder", {}, Key(Qt::Key_Backspace), roms_, kListModeNormal},
      {"a new arcade set",
       [&] {
         host_.QueueAnswer(kIdYes);
         host_.QueueDialogAnswer(home_.Folder() + "Db/Games");
       },
       RomsMenu("Arcade Mode"), set, kListModeArcade},
      {"a refresh of the set", {}, Key(Qt::Key_F5), set, kListModeArcade},
      {"Mame's games", {}, RomsMenu("Mame Mode"), mame, kListModeMame},
      {"a refresh of Mame's games", {}, Key(Qt::Key_F5), mame, kListModeMame},
      {"back to folders", {}, RomsMenu("Normal Mode"), roms_, kListModeNormal},
      {"a recent arcade set", {}, GoMenu(set), set, kListModeArcade},
      {"back to folders from the set", {}, RomsMenu("Normal Mode"), roms_, kListModeNormal},
      {"the computer level again", {}, ClickOn("cGlCbMyComputer"), "My Computer", kListModeNormal},
      {"Mame's games from the computer level", {}, RomsMenu("Mame Mode"), mame, kListModeMame},
      {"back to folders at the computer level",
       {},
       RomsMenu("Normal Mode"),
       "My Computer",
       kListModeNormal},
      {"the kept set from the computer level", {}, RomsMenu("Arcade Mode"), set, kListModeArcade},
      {"back to the computer level", {}, RomsMenu("Normal Mode"), "My Computer", kListModeNormal},
      {"the rom folder from Change Folder", [&] { host_.QueueDialogAnswer(roms_); },
       Key(QKeySequence(Qt::CTRL | Qt::Key_L)), roms_, kListModeNormal},
      {"a folder up", {}, Key(Qt::Key_Backspace), parent, kListModeNormal},
      {"a refresh of the folder", {}, Key(Qt::Key_F5), parent, kListModeNormal},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.queueAnswers) step.queueAnswers();
    Status().clear();
    step.run();
    ASSERT_EQ(state_.listMode, step.mode);
    EXPECT_EQ(window->windowTitle().toStdString(), step.place + " - Zephyrdeck");
    // The loader's last word stands a while; then the line says where the list is.
    EXPECT_TRUE(WaitFor([&] { return Status().text().toStdString() == step.place; },
                        QtHost::kStatusStandsMs * 3))
        << Status().text().toStdString();
    if (test::ScreenshotFolder()) {
      QCoreApplication::processEvents();
      test::SaveScreenshot(*window,
                           QString("place-%1").arg(&step - steps, 2, 10, QChar('0')).toStdString());
    }
  }
}

}  // namespace
}  // namespace zd
