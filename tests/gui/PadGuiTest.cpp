// The main window driven by game controllers made in SDL itself: SDL delivers their presses as
// it does a real pad's, and the program reads them as it reads any pad.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>

#include "DemoHomeWindow.h"
#include "GuiTestApp.h"
#include "TempDir.h"
#include "VirtualPad.h"
#include "app/frmMain.h"
#include "app/frmMainLaunch.h"
#include "app/frmMainPad.h"
#include "browser/clsRomListView.h"
#include "browser/modLoadRoms.h"
#include "browser/modRomImages.h"
#include "launch/frmWaiting.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using test::VirtualPad;

// Writes a line per start into $ZD_LAUNCHES, then sleeps until it is ended.
constexpr char kRecorder[] = R"(#!/bin/sh
echo "$$ $*" >> "$ZD_LAUNCHES"
exec sleep 30
)";

// Lets events run for a while: what the program does meanwhile is the outcome looked at.
void RunEventsFor(int milliseconds) {
  test::WaitFor([] { return false; }, milliseconds);
}

class PadGuiTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  void SetUp() override {
    OpenDemoHome();
    launches_ = home_.File("launches.txt");
    ::setenv("ZD_LAUNCHES", launches_.c_str(), 1);
    const std::string emulator = home_.Folder() + "emu/recorder";
    fs::create_directories(home_.Folder() + "emu");
    test::WriteFile(emulator, kRecorder);
    ::chmod(emulator.c_str(), 0755);
    EmulatorList& list = state_.setup.emulatorLists.at(kGroupGameboy);
    list.Emulators = {{"Recorder", emulator, "recorder", "%rompath%%rom%", ""}};
    list.DefaultEmulator = 0;
    window->Launch().Hooks().runPostProcessPlugins = [] {};

    folder_ = home_.Folder() + "play/";
    fs::create_directories(folder_ + "more");
    test::WriteFile(folder_ + "more/deep.gb", BuildGameBoyImage("DEEP"));
    for (int i = 0; i < 40; ++i) {
      const std::string name = "r" + std::string(i < 10 ? "0" : "") + std::to_string(i);
      test::WriteFile(folder_ + name + ".gb", BuildGameBoyImage("GAME " + name));
    }
    ASSERT_TRUE(LoadRoms(state_, window->RomListState(), *window->lvwRoms(), folder_, false));
    ASSERT_TRUE(SelectAndWait(RowNamed("r00.gb")));
  }
  void TearDown() override {
    for (int pid : started_) ::kill(pid, SIGKILL);
    CloseWindow();
    ::unsetenv("ZD_LAUNCHES");
  }

  int CurrentRow() const { return window->lvwRoms()->CurrentView()->currentIndex().row(); }
  // The program has the pad open: plugged in, seen and read.
  bool PadSeen(const std::string& name) {
    return test::WaitFor([&] {
      const std::vector<std::string> names = window->Pad().Input().ConnectedNames();
      return std::find(names.begin(), names.end(), name) != names.end();
    });
  }
  void Tap(VirtualPad& pad, SDL_GameControllerButton button) {
    pad.Press(button);
    RunEventsFor(100);
    pad.Release(button);
    RunEventsFor(100);
  }
  int LaunchCount() const {
    if (!fs::exists(launches_)) return 0;
    const std::string text = test::ReadFile(launches_);
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }

  std::string launches_;
  std::string folder_;
  std::vector<int> started_;
};

TEST_F(PadGuiTest, TheDpadMovesTheRowRepeatsWhileHeldAndTheShouldersTurnPages) {
  VirtualPad pad("Couch Pad");
  ASSERT_TRUE(PadSeen("Couch Pad"));
  Tap(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(CurrentRow(), RowNamed("r01.gb")) << "a tap moves one row";

  pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_TRUE(test::WaitFor([&] { return CurrentRow() >= RowNamed("r08.gb"); }, 5000))
      << "held, it repeats";
  pad.Release(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  RunEventsFor(100);
  const int resting = CurrentRow();
  RunEventsFor(700);
  EXPECT_EQ(CurrentRow(), resting) << "let go, it stops";

  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
  EXPECT_TRUE(test::WaitFor([&] { return CurrentRow() < resting; }, 3000)) << "the stick too";
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  RunEventsFor(100);

  const int before = CurrentRow();
  Tap(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  EXPECT_GT(CurrentRow(), before + 1) << "a page down";
  const int paged = CurrentRow();
  Tap(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  EXPECT_LT(CurrentRow(), paged - 1) << "a page up";
}

TEST_F(PadGuiTest, APadUnpluggedMidMoveStopsTheMoveAndANewPadTakesOver) {
  auto pad = std::make_unique<VirtualPad>("Leaving Pad");
  ASSERT_TRUE(PadSeen("Leaving Pad"));
  pad->Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  ASSERT_TRUE(test::WaitFor([&] { return CurrentRow() >= RowNamed("r03.gb"); }, 5000));
  pad->Unplug();
  EXPECT_TRUE(test::WaitFor([&] { return window->Pad().Input().ConnectedNames().empty(); }));
  const int resting = CurrentRow();
  RunEventsFor(700);
  EXPECT_EQ(CurrentRow(), resting) << "no repeat of a pad that is gone";

  VirtualPad second("Arriving Pad");
  ASSERT_TRUE(PadSeen("Arriving Pad"));
  Tap(second, SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(CurrentRow(), resting - 1);
}

TEST_F(PadGuiTest, BGoesBackAFolder) {
  ASSERT_TRUE(
      LoadRoms(state_, window->RomListState(), *window->lvwRoms(), folder_ + "more/", false));
  VirtualPad pad("Couch Pad");
  ASSERT_TRUE(PadSeen("Couch Pad"));
  Tap(pad, SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(test::WaitFor([&] { return state_.currentFolder == folder_; }, 3000))
      << state_.currentFolder;
}

TEST_F(PadGuiTest, StartOpensTheProgramMenuAndBClosesIt) {
  VirtualPad pad("Couch Pad");
  ASSERT_TRUE(PadSeen("Couch Pad"));
  // The menu runs its own loop: B is pressed from within it.
  bool shown = false;
  QObject::connect(&window->ProgramMenu(), &QMenu::aboutToShow, [&] {
    shown = true;
    QTimer::singleShot(200, [&] { Tap(pad, SDL_CONTROLLER_BUTTON_B); });
  });
  Tap(pad, SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(test::WaitFor([&] { return shown && !window->ProgramMenu().isVisible(); }, 3000));
  EXPECT_TRUE(shown);
  EXPECT_EQ(state_.currentFolder, folder_) << "B closed the menu, it went back no folder";
}

TEST_F(PadGuiTest, AMessageBoxAnswersAWithItsDefaultButtonAndBWithCancel) {
  struct Case {
    SDL_GameControllerButton button;
    int answer;
  };
  const std::vector<Case> cases = {{SDL_CONTROLLER_BUTTON_B, kIdCancel},
                                   {SDL_CONTROLLER_BUTTON_A, kIdYes}};
  VirtualPad pad("Couch Pad");
  ASSERT_TRUE(PadSeen("Couch Pad"));
  host_.realMessageBoxes = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
    int answer = -1;
    // The box runs its own loop: the button is pressed from within it.
    QTimer::singleShot(0, [&] {
      QTimer::singleShot(300, [&] {
        EXPECT_NE(QApplication::activeModalWidget(), nullptr);
        Tap(pad, c.button);
      });
      answer = host_.MessageBox("Play on?", kMbYesNoCancel | kMbQuestion, "");
    });
    EXPECT_TRUE(test::WaitFor([&] { return answer != -1; }, 5000));
    EXPECT_EQ(answer, c.answer);
  }
  EXPECT_EQ(state_.currentFolder, folder_) << "B answered the box, it went back no folder";
}

TEST_F(PadGuiTest, AStartsTheRomAndNoButtonIsReadWhileTheEmulatorRuns) {
  VirtualPad pad("Couch Pad");
  ASSERT_TRUE(PadSeen("Couch Pad"));
  std::vector<std::string> padsDuringTheRun = {"not looked at"};
  bool watched = false;
  QObject::connect(&window->Launch(), &frmMainLaunch::waitingWindowShown, window.get(),
                   [&](frmWaiting* waiting) {
                     started_.push_back(state_.launch.processId);
                     QTimer::singleShot(300, waiting, [&] {
                       // The game's own presses: Start, B, and A held past its end.
                       Tap(pad, SDL_CONTROLLER_BUTTON_START);
                       Tap(pad, SDL_CONTROLLER_BUTTON_B);
                       pad.Press(SDL_CONTROLLER_BUTTON_A);
                       RunEventsFor(100);
                       padsDuringTheRun = window->Pad().Input().ConnectedNames();
                       watched = true;
                       ::kill(state_.launch.processId, SIGTERM);
                     });
                   });
  pad.Press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(test::WaitFor([&] { return watched && !state_.launch.launchInProgress; }, 10000));
  EXPECT_EQ(LaunchCount(), 1);
  EXPECT_TRUE(padsDuringTheRun.empty()) << "the emulator alone has the pads";

  // Back in front: A still held from the game, and let go, starts nothing; the menu never
  // opened and the list is where it was.
  ASSERT_TRUE(PadSeen("Couch Pad"));
  pad.Release(SDL_CONTROLLER_BUTTON_A);
  RunEventsFor(300);
  EXPECT_EQ(LaunchCount(), 1);
  EXPECT_FALSE(window->ProgramMenu().isVisible());
  EXPECT_EQ(state_.currentFolder, folder_);
  // The pad reads again.
  Tap(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(CurrentRow(), RowNamed("r01.gb"));
}

}  // namespace
}  // namespace zd
