// The main window driven by game controllers made in SDL itself: SDL delivers their presses as
// it does a real pad's, and the program reads them as it reads any pad.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "TempDir.h"
#include "UnexpectedDialogGuard.h"
#include "VirtualPad.h"
#include "app/frmMain.h"
#include "app/frmMainLaunch.h"
#include "app/frmMainNavigation.h"
#include "app/frmMainPad.h"
#include "browser/clsRomListController.h"
#include "browser/clsRomListView.h"
#include "browser/modLoadRoms.h"
#include "browser/modRomImages.h"
#include "controller/frmControllers.h"
#include "history/HistoryStore.h"
#include "launch/frmWaiting.h"
#include "shell/SettingTable.h"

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
  // WaitFor is given a condition that never comes true, so it always runs the event loop for the
  // whole time given; its result is dropped on purpose.
  test::WaitFor([] { return false; }, milliseconds);
}

// Each test gets the demo home window, the recorder script as the only emulator of the Game Boy
// group, and a folder holding a subfolder "more" and forty roms, with row r00.gb current.
class PadGuiTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  void SetUp() override {
    // BeforeLoad is handed to OpenDemoHome as a hook, so a subclass such as PadOffGuiTest can
    // write settings before the window loads; the override is called because the fixture is fully
    // built by SetUp.
    OpenDemoHome([this] { BeforeLoad(); });
    launches_ = home_.File("launches.txt");
    ::setenv("ZD_LAUNCHES", launches_.c_str(), 1);
    const std::string emulator = home_.Folder() + "emu/recorder";
    test::WriteProgram(emulator, kRecorder);
    EmulatorList& list = state_.setup.emulatorLists.at(kGroupGameboy);
    list.Emulators = {{"Recorder", emulator, "recorder", "%rompath%%rom%", ""}};
    list.DefaultEmulator = 0;
    // Plugin post-processing after a run is replaced with a no-op.
    window->Launch().Hooks().runPostProcessPlugins = [](const PreparedLaunch&) {};

    folder_ = home_.Folder() + "play/";
    fs::create_directories(folder_ + "more");
    test::WriteFile(folder_ + "more/deep.gb", BuildGameBoyImage("DEEP"));
    // The two-digit index gives names such as r07 for i = 7 and r12 for i = 12, the row names the
    // tests look up with RowNamed.
    for (int i = 0; i < 40; ++i) {
      const std::string name = "r" + std::string(i < 10 ? "0" : "") + std::to_string(i);
      test::WriteFile(folder_ + name + ".gb", BuildGameBoyImage("GAME " + name));
    }
    ASSERT_TRUE(LoadRoms(state_, window->RomListState(), *window->lvwRoms(), folder_, false));
    // Every test starts from r00.gb, so one step down is expected to land on r01.gb.
    ASSERT_TRUE(SelectAndWait(RowNamed("r00.gb")));
  }
  void TearDown() override {
    // Only the launch test records process ids here; any recorder still sleeping is killed so it
    // cannot outlive the test.
    for (int pid : started_) ::kill(pid, SIGKILL);
    CloseWindow();
    ::unsetenv("ZD_LAUNCHES");
  }

  // Files a test adds to the program folder before the window loads.
  virtual void BeforeLoad() {}

  // Gives -1 when the current view has no current index.
  int CurrentRow() const { return window->lvwRoms()->CurrentView()->currentIndex().row(); }
  // The program has the pad open: plugged in, seen and read.
  bool PadSeen(const std::string& name) {
    // Waits, with WaitFor's default timeout, until the pad's name is among those the program's
    // input reports as connected.
    return test::WaitFor([&] {
      const std::vector<std::string> names = window->Pad().Input().ConnectedNames();
      return std::find(names.begin(), names.end(), name) != names.end();
    });
  }
  // Press and release are each followed by 100 ms of events, so the program handles the press
  // before the release and the release before the next step.
  void Tap(VirtualPad& pad, SDL_GameControllerButton button) {
    pad.Press(button);
    RunEventsFor(100);
    pad.Release(button);
    RunEventsFor(100);
  }
  // No file means the recorder has never started, which counts as zero; otherwise each start wrote
  // exactly one line.
  int LaunchCount() const {
    if (!fs::exists(launches_)) return 0;
    const std::string text = test::ReadFile(launches_);
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }

  // Opens the Game controllers window through its program menu entry and runs `body` while it
  // is up (it runs a loop of its own); the window is closed after.
  void InControllersWindow(const std::function<void(frmControllers&)>& body) {
    test::WindowsExpected expected("zd::frmControllers");
    bool ran = false;
    QTimer poll;
    poll.setInterval(20);
    // Triggering the menu entry opens a modal window with its own loop, so the body runs from this
    // 20 ms timer inside that loop; `ran` keeps it to one run, and reject closes the window
    // afterwards.
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* open = qobject_cast<frmControllers*>(QApplication::activeModalWidget());
      if (!open || ran) return;
      ran = true;
      poll.stop();
      body(*open);
      open->reject();
    });
    poll.start();
    auto* entry = window->ProgramMenu().findChild<QAction*>("mnuProgramControllers");
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    // The caller resumes once the body has run and no modal window is left, or after 10 s.
    EXPECT_TRUE(test::WaitFor([&] { return ran && !QApplication::activeModalWidget(); }, 10000));
  }
  // Returns the text of every row of the window's pad list, in list order.
  static QStringList ListedPads(frmControllers& controllers) {
    QStringList names;
    for (int row = 0; row < controllers.lstControllers()->count(); ++row)
      names << controllers.lstControllers()->item(row)->text();
    return names;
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
  // The row must stay the same for 700 ms after release, which shows the repeat has stopped and is
  // not just slow.
  RunEventsFor(700);
  EXPECT_EQ(CurrentRow(), resting) << "let go, it stops";

  // -32768 is the lowest value of an SDL axis, meaning the left stick held fully up, so the row is
  // expected to move above `resting`.
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
  EXPECT_TRUE(test::WaitFor([&] { return CurrentRow() < resting; }, 3000)) << "the stick too";
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  RunEventsFor(100);

  const int before = CurrentRow();
  Tap(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  // A page has to move more than one row, which sets it apart from a single d-pad step.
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
  // Down is still held when the pad goes away, so any repeat left running would keep moving the
  // row during the wait below.
  pad->Unplug();
  EXPECT_TRUE(test::WaitFor([&] { return window->Pad().Input().ConnectedNames().empty(); }));
  const int resting = CurrentRow();
  RunEventsFor(700);
  EXPECT_EQ(CurrentRow(), resting) << "no repeat of a pad that is gone";

  VirtualPad second("Arriving Pad");
  ASSERT_TRUE(PadSeen("Arriving Pad"));
  Tap(second, SDL_CONTROLLER_BUTTON_DPAD_UP);
  // One tap on the new pad moves exactly one row up from where the unplugged pad left the list.
  EXPECT_EQ(CurrentRow(), resting - 1);
}

TEST_F(PadGuiTest, AOpensAFolderAndBGoesBack) {
  VirtualPad pad("Couch Pad");
  ASSERT_TRUE(PadSeen("Couch Pad"));
  ASSERT_TRUE(SelectAndWait(RowNamed("more")));
  Tap(pad, SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(test::WaitFor([&] { return state_.currentFolder == folder_ + "more/"; }, 3000))
      << state_.currentFolder;
  // Opening a folder with A must not start the emulator.
  EXPECT_EQ(LaunchCount(), 0);
  Tap(pad, SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(test::WaitFor([&] { return state_.currentFolder == folder_; }, 3000))
      << state_.currentFolder;
}

TEST_F(PadGuiTest, YMarksTheCurrentRomAFavouriteAndClearsTheMarkAsCtrlDDoes) {
  // Each call reads the favourites through a new HistoryStore built over the history file and
  // keeps only their paths.
  const auto storedFavourites = [&] {
    HistoryStore store(home_.File(kHistoryFileName));
    std::vector<std::string> paths;
    for (const PlayedRom& rom : store.Favourites()) paths.push_back(rom.path);
    return paths;
  };
  QAction& mark = *window->Navigation().ListController().FavouriteAction();
  VirtualPad pad("Couch Pad");
  ASSERT_TRUE(PadSeen("Couch Pad"));

  ASSERT_TRUE(SelectAndWait(RowNamed("more")));
  Tap(pad, SDL_CONTROLLER_BUTTON_Y);
  // Y on the subfolder row must store no favourite.
  EXPECT_TRUE(storedFavourites().empty()) << "a folder takes no mark";

  ASSERT_TRUE(SelectAndWait(RowNamed("r00.gb")));
  Tap(pad, SDL_CONTROLLER_BUTTON_Y);
  EXPECT_TRUE(test::WaitFor([&] { return mark.isChecked(); }, 3000));
  EXPECT_EQ(storedFavourites(), std::vector<std::string>{folder_ + "r00.gb"});

  // A second Y on the same rom removes the mark again, both from the action and from the stored
  // list.
  Tap(pad, SDL_CONTROLLER_BUTTON_Y);
  EXPECT_TRUE(test::WaitFor([&] { return !mark.isChecked(); }, 3000));
  EXPECT_TRUE(storedFavourites().empty());
}

TEST_F(PadGuiTest, StartOpensTheProgramMenuAndBClosesIt) {
  VirtualPad pad("Couch Pad");
  ASSERT_TRUE(PadSeen("Couch Pad"));
  // The menu runs its own loop: B is pressed from within it.
  bool shown = false;
  // The program menu runs its own loop, so B is tapped from a timer started when the menu is about
  // to show, 200 ms later.
  QObject::connect(&window->ProgramMenu(), &QMenu::aboutToShow, [&] {
    shown = true;
    QTimer::singleShot(200, [&] { Tap(pad, SDL_CONTROLLER_BUTTON_B); });
  });
  Tap(pad, SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(test::WaitFor([&] { return shown && !window->ProgramMenu().isVisible(); }, 3000));
  EXPECT_TRUE(shown);
  // The folder must stay folder_, which shows B only closed the menu and was not also taken as "go
  // back".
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
  // Makes MessageBox open a real modal box that the pad has to answer.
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
  test::WindowsExpected waitingWindow("zd::frmWaiting");
  VirtualPad pad("Couch Pad");
  ASSERT_TRUE(PadSeen("Couch Pad"));
  // Starts non-empty, so the emptiness check fails if the run was never looked at.
  std::vector<std::string> padsDuringTheRun = {"not looked at"};
  bool watched = false;
  QObject::connect(&window->Launch(), &frmMainLaunch::waitingWindowShown, window.get(),
                   [&](frmWaiting* waiting) {
                     started_.push_back(state_.launch.processId);
                     // With `waiting` as the context the timer is dropped if the waiting window is
                     // gone first; SIGTERM ends the recorder's sleep, which ends the run.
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
  // A has stayed held since the game pressed it, so letting go now must not start a second run.
  pad.Release(SDL_CONTROLLER_BUTTON_A);
  RunEventsFor(300);
  EXPECT_EQ(LaunchCount(), 1);
  EXPECT_FALSE(window->ProgramMenu().isVisible());
  EXPECT_EQ(state_.currentFolder, folder_);
  // The pad reads again.
  Tap(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(CurrentRow(), RowNamed("r01.gb"));
}

TEST_F(PadGuiTest, AControllerWithoutAMappingIsToldOfOnceOnTheStatusLineAndIgnored) {
  std::vector<std::string> notices;
  clsPadInput& input = window->Pad().Input();
  // The previous notice handler is copied into the lambda and still called, so the status line
  // keeps showing notices while each text is also recorded.
  input.notice = [&notices, shown = input.notice](const std::string& text) {
    notices.push_back(text);
    shown(text);
  };
  // The unmapped stick is plugged in before the mapped pad; waiting for "Couch Pad" and then for a
  // notice makes sure both have been seen.
  auto odd = std::make_unique<VirtualPad>("Odd Stick", VirtualPad::Kind::kUnmapped);
  VirtualPad couch("Couch Pad");
  ASSERT_TRUE(PadSeen("Couch Pad"));
  ASSERT_TRUE(test::WaitFor([&] { return !notices.empty(); }, 3000));
  EXPECT_NE(notices[0].find("\"Odd Stick\" " + std::string(kTextNoMapping)), std::string::npos)
      << notices[0];
  EXPECT_EQ(window->lblStatus()->text().toStdString(), notices[0]);

  // Its buttons do nothing.
  Tap(*odd, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  Tap(*odd, SDL_CONTROLLER_BUTTON_A);
  Tap(*odd, SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(CurrentRow(), RowNamed("r00.gb"));
  EXPECT_EQ(LaunchCount(), 0);
  EXPECT_FALSE(window->ProgramMenu().isVisible());
  // The unmapped stick is left out of the connected names.
  EXPECT_EQ(window->Pad().Input().ConnectedNames(), std::vector<std::string>{"Couch Pad"});

  // Plugged in again it is not told of again; the pad beside it works on.
  odd->Unplug();
  // Reassigning destroys the unplugged stick and plugs in a new one of the same name; "Late Pad"
  // being seen shows plug-ins have been handled before the notice count is checked.
  odd = std::make_unique<VirtualPad>("Odd Stick", VirtualPad::Kind::kUnmapped);
  VirtualPad late("Late Pad");
  ASSERT_TRUE(PadSeen("Late Pad"));
  EXPECT_EQ(notices.size(), 1u);
  Tap(couch, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(CurrentRow(), RowNamed("r01.gb"));
}

TEST_F(PadGuiTest, TheControllersWindowNamesThePadsTestsTheirButtonsAndTurnsInputOffAndOn) {
  VirtualPad pad("Couch Pad");
  ASSERT_TRUE(PadSeen("Couch Pad"));
  InControllersWindow([&](frmControllers& controllers) {
    EXPECT_EQ(ListedPads(controllers), QStringList{"Couch Pad"});
    EXPECT_EQ(controllers.lblButtonTest()->text(), kTextPressAButton);
    EXPECT_TRUE(controllers.chkControllers()->isChecked());
    // Each press is named, and none works the window: A and B leave it open.
    for (auto [button, name] : {std::pair{SDL_CONTROLLER_BUTTON_A, "A"},
                                {SDL_CONTROLLER_BUTTON_B, "B"},
                                {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "D-pad down"},
                                {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Right shoulder"}}) {
      SCOPED_TRACE(name);
      Tap(pad, button);
      EXPECT_EQ(controllers.lblButtonTest()->text(), QString("Couch Pad: ") + name);
      EXPECT_TRUE(controllers.isVisible());
    }
    // A pad plugged in while the window is open shows up after the first one, and is removed from
    // the list when unplugged.
    VirtualPad second("Second Pad");
    EXPECT_TRUE(test::WaitFor([&] { return ListedPads(controllers).size() == 2; }, 3000));
    EXPECT_EQ(ListedPads(controllers), (QStringList{"Couch Pad", "Second Pad"}));
    second.Unplug();
    EXPECT_TRUE(test::WaitFor([&] { return ListedPads(controllers).size() == 1; }, 3000));

    // Turning input off leaves a single row reading kTextNoController and shows
    // kTextControllersOff on the test label.
    test::Click(*controllers.chkControllers());
    EXPECT_FALSE(controllers.chkControllers()->isChecked());
    EXPECT_EQ(ListedPads(controllers), QStringList{kTextNoController});
    EXPECT_EQ(controllers.lblButtonTest()->text(), kTextControllersOff);
  });
  // After the window closes the setting holds "0", no pad is connected, and a d-pad tap leaves the
  // row at r00.gb.
  EXPECT_EQ(ReadSettingText(state_, kSettingControllersEnabled), "0");
  EXPECT_TRUE(window->Pad().Input().ConnectedNames().empty());
  Tap(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(CurrentRow(), RowNamed("r00.gb")) << "input is off";

  InControllersWindow([&](frmControllers& controllers) {
    EXPECT_FALSE(controllers.chkControllers()->isChecked());
    test::Click(*controllers.chkControllers());
    EXPECT_TRUE(
        test::WaitFor([&] { return ListedPads(controllers) == QStringList{"Couch Pad"}; }, 3000));
  });
  // Turning input on again stores "1", and the next tap moves the row.
  EXPECT_EQ(ReadSettingText(state_, kSettingControllersEnabled), "1");
  Tap(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(CurrentRow(), RowNamed("r01.gb")) << "input is on again";
}

// The setting stored off: the program reads no pad from its start.
class PadOffGuiTest : public PadGuiTest {
 protected:
  // Runs before the window loads, so input is already off at start; the stored text is "False",
  // not the "0" the controllers window writes.
  void BeforeLoad() override {
    ASSERT_TRUE(WriteSettingText(state_, kSettingControllersEnabled, "False"));
  }
};

TEST_F(PadOffGuiTest, NoPadIsReadWhenControllerInputIsStoredOff) {
  VirtualPad pad("Couch Pad");
  // 300 ms gives the program time to see the new pad if it were reading pads at all.
  RunEventsFor(300);
  EXPECT_FALSE(window->Pad().Input().Running());
  EXPECT_TRUE(window->Pad().Input().ConnectedNames().empty());
  Tap(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  Tap(pad, SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(CurrentRow(), RowNamed("r00.gb"));
  EXPECT_EQ(LaunchCount(), 0);
}

}  // namespace
}  // namespace zd
