// Every window the main window opens (the updates board, the help windows, the wizards, the
// waiting window and the option windows) closes by its button, by Esc (but the waiting window,
// which leaves the keyboard to the emulator) and by the window manager's close, with input that
// comes in through the window system as a person's does; the main window then takes keys again.
// In skin editing the list keeps every key but the nudging gestures.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <memory>

#include "DemoHomeWindow.h"
#include "GuiTestApp.h"
#include "UnexpectedDialogGuard.h"
#include "app/frmMainHelp.h"
#include "app/frmMainLaunch.h"
#include "app/frmMainNavigation.h"
#include "browser/clsNavigator.h"
#include "browser/clsRomListView.h"
#include "launch/frmWaiting.h"
#include "setup/frmSetup.h"
#include "skin/clsMainWindowSkin.h"
#include "sound/SoundEngine.h"
#include "sound/frmSoundScheme.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

constexpr char kRom[] = "brickyard bob.nes";
constexpr int kGroupNes = 4;

// Stays running until it is killed: the waiting window stays up meanwhile.
constexpr char kSleeper[] = "#!/bin/sh\nexec sleep 60\n";

enum class CloseBy { Button, Escape, WindowManager };

const char* NameOf(CloseBy way) {
  switch (way) {
    case CloseBy::Button:
      return "its button";
    case CloseBy::Escape:
      return "Esc";
    case CloseBy::WindowManager:
      return "the window manager's close";
  }
  return "";
}

// The visible top-level window named `name`, or null.
QWidget* VisibleWindow(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == name && widget->isVisible()) return widget;
  return nullptr;
}

// What the window system hands the program: the window is activated as a window manager does
// when it comes up, then a click, a key or the close request goes to the window itself.
void CloseThrough(QWidget& window, const QString& buttonName, CloseBy way) {
  if (!window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  QWindow* handle = window.windowHandle();
  ASSERT_NE(handle, nullptr);
  switch (way) {
    case CloseBy::Button: {
      auto* button = window.findChild<cGlCb*>(buttonName);
      ASSERT_NE(button, nullptr) << buttonName.toStdString();
      const QPoint at = button->mapTo(&window, button->rect().center());
      QTest::mouseMove(handle, at);
      QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, at);
      break;
    }
    case CloseBy::Escape:
      QTest::keyClick(handle, Qt::Key_Escape);
      break;
    case CloseBy::WindowManager: {
      QCloseEvent request;
      QCoreApplication::sendEvent(handle, &request);
      break;
    }
  }
}

class OwnedWindowsTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  // The tests work the windows the main window opens over itself and waits on.
  test::WindowsExpected waiting_{"zd::frmWaiting"};
  test::WindowsExpected about_{"zd::frmAbout"};
  test::WindowsExpected setup_{"zd::frmSetup"};
  test::WindowsExpected groupWizard_{"zd::frmWizEmuGroup"};
  test::WindowsExpected arcadeWizard_{"zd::frmWizArcade"};
  test::WindowsExpected soundScheme_{"zd::frmSoundScheme"};

  void SetUp() override {
    OpenDemoHome();
    test::WriteProgram(Sleeper(), kSleeper);
    UseSleeper();
    window->Launch().Hooks().runPostProcessPlugins = [](const PreparedLaunch&) {};
    QObject::connect(&window->Launch(), &frmMainLaunch::waitingWindowShown, window.get(),
                     [this](frmWaiting*) { started_.push_back(state_.launch.processId); });
    // As the program's entry wires it.
    window->Skin().changeSoundScheme = [this] {
      frmSoundScheme::ShowSoundScheme(state_, sound_, window.get(),
                                      &window->Skin().DialogPalette());
    };
  }
  void TearDown() override {
    for (int pid : started_) ::kill(pid, SIGKILL);
    CloseWindow();
  }

  std::string Sleeper() const { return home_.Folder() + "emu/sleeper"; }
  // The setup dialog reads the setup files again as it closes: the emulator is given to the
  // group in memory each time it is needed.
  void UseSleeper() {
    EmulatorList& list = state_.setup.emulatorLists.at(kGroupNes);
    list.Emulators = {{"Sleeper", Sleeper(), "sleeper", "%rompath%%rom%", ""}};
    list.DefaultEmulator = 0;
  }
  QAction* SkinsEntry(const QString& text) {
    for (QAction* action : window->Skin().SkinsMenu()->actions())
      if (action->text() == text) return action;
    return nullptr;
  }
  QAction* ProgramEntry(const QString& name) {
    for (QAction* action : window->ProgramMenu().actions())
      if (action->objectName() == name) return action;
    return nullptr;
  }

  // Runs `open`, which opens the window `name` as the program does (and, for a modal window,
  // returns once it is closed); as soon as the window shows, it is closed `way`.
  void OpenAndClose(const QString& name, const QString& button, CloseBy way,
                    const std::function<void()>& open) {
    bool seen = false;
    auto forced = std::make_shared<bool>(false);
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      QWidget* shown = seen ? nullptr : VisibleWindow(name);
      if (!shown) return;
      seen = true;
      watch.stop();
      const QPointer<QWidget> alive = shown;
      CloseThrough(*shown, button, way);
      // A window that ignores the person is closed by the test, which otherwise would wait
      // with the program for ever; it fails below.
      if (!alive) return;
      QTimer::singleShot(8000, alive, [alive, forced] {
        if (!alive->isVisible()) return;
        *forced = true;
        alive->close();
      });
    });
    watch.start();
    open();
    EXPECT_TRUE(test::WaitFor([&] { return seen && !VisibleWindow(name); }))
        << (seen ? "it stayed open" : "it never showed");
    EXPECT_FALSE(*forced) << "it ignored the person and stayed open";
  }

  // The person clicks the rom in the list and presses Home: the first row becomes current.
  void TypeIntoMainWindow() {
    ASSERT_TRUE(test::WaitFor([&] { return window->isEnabled(); }, 5000))
        << "the main window stays disabled";
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QAbstractItemView* view = window->lvwRoms()->CurrentView();
    const int row = RowNamed(kRom);
    ASSERT_GT(row, 0);
    ClickRom(kRom);
    ASSERT_EQ(view->currentIndex().row(), row) << "the click did not reach the list";
    QTest::keyClick(window->windowHandle(), Qt::Key_Home);
    EXPECT_EQ(view->currentIndex().row(), 0) << "the key did not reach the list";
  }
  // Enter in the main window starts the current rom: the waiting window comes up, and is
  // closed again.
  bool EnterStartsTheRom() {
    const size_t before = started_.size();
    bool shown = false;
    QMetaObject::Connection watch =
        QObject::connect(&window->Launch(), &frmMainLaunch::waitingWindowShown, window.get(),
                         [&shown](frmWaiting* waiting) {
                           shown = true;
                           QTimer::singleShot(0, waiting, [waiting] { waiting->close(); });
                         });
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    const bool started = test::WaitFor([&] { return shown; }, 5000);
    QObject::disconnect(watch);
    EXPECT_TRUE(test::WaitFor([&] { return window->isEnabled(); }));
    return started && started_.size() == before + 1;
  }

  SoundEngine sound_{state_};
  std::vector<int> started_;
};

TEST_F(OwnedWindowsTest, EveryOwnedWindowClosesEveryWayAndTheMainWindowTakesKeysAgain) {
  struct Row {
    const char* name;
    const char* button;
    std::function<void()> open;
    // The waiting window never takes the keyboard from the emulator, so no Esc reaches it.
    bool takesKeys = true;
  };
  const Row rows[] = {
      {"frmUpdates", "cGlCbOK", [this] { window->mnuProgramUpdates_Click(); }},
      {"frmAssist", "cmdClose",
       [this] {
         if (window->Help().mnuProgramAssist()->isChecked()) {
           window->Help().ShowAssistPage(0);
           return;
         }
         host_.QueueAnswer(kIdOk);  // "You've just switched to assist mode."
         window->Help().mnuProgramAssist()->trigger();
       }},
      {"frmQA", "cGlCbOK", [this] { ProgramEntry("mnuProgramQuery")->trigger(); }},
      {"frmSetup", "cGlCbCancel", [this] { window->mnuProgramSetup_Click(); }},
      {"frmWizEmuGroup", "cGlCbBack",
       [this] {
         // The wizard belongs to the setup dialog, which opens it for "New".
         bool done = false;
         QTimer wizard;
         QObject::connect(&wizard, &QTimer::timeout, [&] {
           auto* setup = qobject_cast<frmSetup*>(VisibleWindow("frmSetup"));
           if (!setup || done) return;
           done = true;
           wizard.stop();
           EmuGroup record;
           setup->runGroupWizard(*setup, record);
           setup->close();
         });
         wizard.start(20);
         window->mnuProgramSetup_Click();
         EXPECT_TRUE(test::WaitFor([&] { return done && !VisibleWindow("frmSetup"); }));
       }},
      {"frmWizArcade", "cGlCbBack", [this] { window->Navigation().Navigator().AddArcadeEntry(); }},
      {"frmWaiting", "cGlCbClose",
       [this] {
         UseSleeper();
         QAbstractItemView* view = window->lvwRoms()->CurrentView();
         view->setCurrentIndex(view->model()->index(RowNamed(kRom), 0));
         view->setFocus();
         QTest::keyClick(window->windowHandle(), Qt::Key_Return);
       },
       false},
      {"frmSoundScheme", "cGlCbCancel",
       [this] { SkinsEntry("Change S&ound scheme...")->trigger(); }},
      {"frmAbout", "cmdOK", [this] { ProgramEntry("mnuProgramAbout")->trigger(); }},
      {"frmObjProp", "cGlCbOK", [this] { SkinsEntry("Object properties window...")->trigger(); }},
  };
  for (const Row& row : rows) {
    for (CloseBy way : {CloseBy::Button, CloseBy::Escape, CloseBy::WindowManager}) {
      if (way == CloseBy::Escape && !row.takesKeys) continue;
      SCOPED_TRACE(std::string(row.name) + " closed by " + NameOf(way));
      OpenAndClose(row.name, row.button, way, row.open);
      TypeIntoMainWindow();
    }
  }
}

// After the object properties window has closed with OK, edit mode and the frame stay on;
// only the nudging gestures are the window's, every other key is the list's.
TEST_F(OwnedWindowsTest, AfterObjectPropertiesOkTheListTakesItsKeysAndNudgesStillMove) {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  OpenAndClose("frmObjProp", "cGlCbOK", CloseBy::Button,
               [this] { SkinsEntry("Object properties window...")->trigger(); });
  clsMainWindowSkin& skin = window->Skin();
  ASSERT_TRUE(skin.Editor().EditMode());
  ASSERT_EQ(skin.Editor().Selected(), "cGlCbProgram");

  TypeIntoMainWindow();
  QAbstractItemView* view = window->lvwRoms()->CurrentView();
  QTest::keyClick(window->windowHandle(), Qt::Key_Down);
  EXPECT_EQ(view->currentIndex().row(), 1);
  ClickRom(kRom);
  EXPECT_TRUE(EnterStartsTheRom());

  // Ctrl+Right still moves the framed button, and the list keeps its row.
  const int left = window->Button("cGlCbProgram")->x();
  const int row = view->currentIndex().row();
  QTest::keyClick(window->windowHandle(), Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(window->Button("cGlCbProgram")->x(), left + 1);
  EXPECT_EQ(view->currentIndex().row(), row);

  // The reminder is what the status line comes back to while edit mode is on.
  const std::string reminder = "Reminder: Control-Right click an item to select it.";
  EXPECT_EQ(host_.RestingStatus(), reminder);
  window->Navigation().Navigator().Refresh();
  EXPECT_EQ(host_.RestingStatus(), reminder);
  skin.SetEditMode(false);
  EXPECT_EQ(host_.RestingStatus(), window->PlaceText());
}

}  // namespace
}  // namespace zd
