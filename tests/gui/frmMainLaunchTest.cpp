// Starting a rom from the main window with real key and mouse events: the waiting window
// watches a real process while the main window paints, runs its timers and takes no input.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QAbstractItemView>
#include <QLabel>
#include <QTimer>
#include <filesystem>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"
#include "UnexpectedDialogGuard.h"
#include "app/frmMain.h"
#include "app/frmMainDetails.h"
#include "app/frmMainLaunch.h"
#include "browser/clsRomListView.h"
#include "browser/modLoadRoms.h"
#include "browser/modRomImages.h"
#include "launch/frmWaiting.h"
#include "platform/modProcess.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// Writes a line per start into $ZD_LAUNCHES, then becomes a long sleep (same pid).
constexpr char kSleeper[] = R"(#!/bin/sh
echo "$$ $*" >> "$ZD_LAUNCHES"
exec sleep "${ZD_SLEEP:-30}"
)";

bool ProcessGone(int pid) {
  // Reaped: no /proc entry left (a zombie would still have one).
  return !fs::exists("/proc/" + std::to_string(pid));
}

// Counts the events of one type a widget gets.
class EventCounter : public QObject {
 public:
  EventCounter(QWidget& widget, QEvent::Type type, int* count) : type_(type), count_(count) {
    widget.installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_) ++*count_;
    return false;
  }

 private:
  QEvent::Type type_;
  int* count_;
};

class frmMainLaunchTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  // The tests work the waiting window that the launch opens over the main window.
  test::WindowsExpected waiting_{"zd::frmWaiting"};

  void SetUp() override {
    OpenDemoHome();
    launches_ = home_.File("launches.txt");
    ::setenv("ZD_LAUNCHES", launches_.c_str(), 1);
    ::setenv("ZD_SLEEP", "30", 1);
    const std::string emulator = home_.Folder() + "emu/sleeper";
    test::WriteProgram(emulator, kSleeper);
    EmulatorList& list = state_.setup.emulatorLists.at(kGroupGameboy);
    list.Emulators = {{"Sleeper", emulator, "sleeper", "%rompath%%rom%", ""}};
    list.DefaultEmulator = 0;

    folder_ = home_.Folder() + "play/";
    fs::create_directories(folder_);
    test::WriteFile(folder_ + "quest.gb", BuildGameBoyImage("ZEPHYR QUEST"));
    ASSERT_TRUE(LoadRoms(state_, window->RomListState(), *window->lvwRoms(), folder_, false));
    const int row = RowNamed("quest.gb");
    ASSERT_GE(row, 0);
    ASSERT_TRUE(SelectAndWait(row));
    // The Launch sound is waited for; none is needed here.
    window->Launch().Hooks().runPostProcessPlugins = [this](const PreparedLaunch&) {
      ++postProcessRuns_;
    };
  }
  void TearDown() override {
    for (int pid : started_) ::kill(pid, SIGKILL);
    CloseWindow();
    ::unsetenv("ZD_LAUNCHES");
    ::unsetenv("ZD_SLEEP");
  }

  // Enter on the list, as a person presses it.
  void PressEnter() {
    QAbstractItemView* view = window->lvwRoms()->CurrentView();
    test::SendKey(*view, QEvent::KeyPress, Qt::Key_Return);
    test::SendKey(*view, QEvent::KeyRelease, Qt::Key_Return);
  }
  int LaunchCount() const {
    if (!fs::exists(launches_)) return 0;
    const std::string text = test::ReadFile(launches_);
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }
  // While the waiting window is up, `during` runs once (after it has shown).
  void WhileWatching(const std::function<void(frmWaiting&)>& during) {
    QObject::connect(&window->Launch(), &frmMainLaunch::waitingWindowShown, window.get(),
                     [this, during](frmWaiting* waiting) {
                       started_.push_back(state_.launch.processId);
                       QTimer::singleShot(300, waiting, [during, waiting] { during(*waiting); });
                     });
  }

  std::string launches_;
  std::string folder_;
  std::vector<int> started_;
  int postProcessRuns_ = 0;
};

TEST_F(frmMainLaunchTest, TheWaitingWindowWatchesWhileTheMainWindowPaintsAndRunsItsTimers) {
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(20);
  int paints = 0;
  bool checked = false;
  EventCounter paintCounter(*window, QEvent::Paint, &paints);
  WhileWatching([&](frmWaiting& waiting) {
    checked = true;
    EXPECT_TRUE(state_.launch.waiting);
    EXPECT_TRUE(state_.launch.launchInProgress);
    EXPECT_FALSE(window->isEnabled()) << "the main window takes no input meanwhile";
    EXPECT_TRUE(waiting.isVisible());
    // The emulator keeps the keyboard.
    EXPECT_TRUE(waiting.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(waiting.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_FALSE(waiting.windowFlags() & Qt::WindowStaysOnTopHint);
    const int ticksBefore = ticks;
    const int paintsBefore = paints;
    window->update();
    test::WaitFor([&] { return ticks > ticksBefore + 3 && paints > paintsBefore; }, 3000);
    EXPECT_GT(ticks, ticksBefore + 3);
    EXPECT_GT(paints, paintsBefore);
    // A second Enter meanwhile starts nothing.
    PressEnter();
    test::Click(*waiting.cGlCbClose());
  });
  PressEnter();
  ASSERT_TRUE(checked);
  EXPECT_EQ(LaunchCount(), 1);
  EXPECT_FALSE(state_.launch.waiting);
  EXPECT_FALSE(state_.launch.launchInProgress);
  EXPECT_TRUE(window->isEnabled());
  EXPECT_EQ(window->Launch().WaitingWindow(), nullptr);
  // Stop watching leaves the emulator running; the follow-up runs all the same.
  ASSERT_EQ(started_.size(), 1u);
  const int pid = started_[0];
  EXPECT_EQ(::kill(pid, 0), 0);
  EXPECT_EQ(postProcessRuns_, 1);
  // Once it ends it is reaped, though no one watches it any more.
  ::kill(pid, SIGTERM);
  EXPECT_TRUE(test::WaitFor([&] { return ProcessGone(pid); }, 5000));
}

TEST_F(frmMainLaunchTest, TheWaitingWindowClosesByItselfWhenTheEmulatorEnds) {
  bool ended = false;
  WhileWatching([&](frmWaiting& waiting) {
    EXPECT_TRUE(waiting.isVisible());
    EXPECT_NE(waiting.lblElapsed()->text(), "");
    ::kill(state_.launch.processId, SIGTERM);
    ended = true;
  });
  PressEnter();
  ASSERT_TRUE(ended);
  EXPECT_FALSE(state_.launch.waiting);
  EXPECT_TRUE(window->isEnabled());
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_TRUE(ProcessGone(started_[0]));
  EXPECT_EQ(postProcessRuns_, 1);
  // Ended by a signal: the status line says so.
  EXPECT_EQ(window->lblStatus()->text().toStdString(), "Sleeper: ended by signal 15 (Terminated)");
}

TEST_F(frmMainLaunchTest, ASecondEnterDuringTheStartIsIgnored) {
  // The start pauses for the pane to stop; Enter pressed then comes while the launch is on.
  LaunchHooks& hooks = window->Launch().Hooks();
  const auto pause = hooks.wait;
  hooks.wait = [this, pause](int milliseconds) {
    PressEnter();
    pause(milliseconds);
  };
  WhileWatching([](frmWaiting& waiting) { test::Click(*waiting.cGlCbClose()); });
  PressEnter();
  EXPECT_EQ(LaunchCount(), 1);
}

TEST_F(frmMainLaunchTest, EndingTheProgramDuringTheWatchSavesAndRunsNoFollowUp) {
  WhileWatching([this](frmWaiting&) { window->ShutDownWithoutQuestions(); });
  PressEnter();
  EXPECT_TRUE(window->Unloaded());
  EXPECT_EQ(postProcessRuns_, 0) << "the emulator has not ended";
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(::kill(started_[0], 0), 0) << "the emulator lives on";
}

TEST_F(frmMainLaunchTest, ARomWithoutItsOwnEmulatorStartsTheGroupsDefault) {
  EmulatorList& list = state_.setup.emulatorLists.at(kGroupGameboy);
  list.Emulators.insert(list.Emulators.begin(),
                        Emulator{"Other", "/nonexistent/other", "other", "%rom%", ""});
  list.DefaultEmulator = 1;
  ASSERT_EQ(state_.currentItem.emulator, -1);
  WhileWatching([](frmWaiting& waiting) { test::Click(*waiting.cGlCbClose()); });
  PressEnter();
  EXPECT_EQ(LaunchCount(), 1);
  EXPECT_EQ(state_.currentItem.emulator, -1) << "the rom still has no emulator of its own";
}

TEST_F(frmMainLaunchTest, AFlatpakOnARomOutsideTheHomeFolderHasThePaneNameTheFolder) {
  // The emulator is a Flatpak export of a made-up system; the home folder is elsewhere.
  test::TempDir root;
  test::TempDir home;
  const std::string exported = root.Folder() + "var/lib/flatpak/exports/bin/org.example.Sleeper";
  test::WriteProgram(exported, kSleeper);
  const test::ScopedEnvironment movedRoot("ZEPHYRDECK_DISCOVERY_ROOT", root.Folder());
  const test::ScopedEnvironment movedHome("HOME", home.Folder());
  state_.setup.emulatorLists.at(kGroupGameboy).Emulators = {
      {"Sleeper", exported, "", "%rompath%%rom%", ""}};

  QString pane;
  WhileWatching([&](frmWaiting& waiting) {
    test::WaitFor([&] { return PaneText().contains("Flatpak"); }, 5000);
    pane = PaneText();
    ::kill(state_.launch.processId, SIGTERM);
    (void)waiting;
  });
  PressEnter();
  EXPECT_TRUE(pane.contains(QString::fromStdString(folder_.substr(0, folder_.size() - 1))))
      << pane.toStdString();
  EXPECT_EQ(LaunchCount(), 1);
}

}  // namespace
}  // namespace zd
