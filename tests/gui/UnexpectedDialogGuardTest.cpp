// The program's own windows that it waits on, opened where no test answers them, fail the
// test and are closed instead of holding it until the test program is killed.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <functional>

#include "DemoHomeWindow.h"
#include "GuiTestApp.h"
#include "UnexpectedDialogGuard.h"
#include "launch/frmWaiting.h"
#include "platform/modProcess.h"
#include "setup/frmSetup.h"
#include "setup/frmWizEmuGroup.h"

namespace zd {
namespace {

// Closes whatever the guard left open, so that a guard that misses a window ends the test
// with a failure rather than holding it. Lives as long as one case.
class LeftoverCloser {
 public:
  LeftoverCloser() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [] {
      for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() &&
            (qobject_cast<QDialog*>(window) || qobject_cast<frmSetup*>(window) ||
             qobject_cast<frmWaiting*>(window)))
          window->close();
    });
    timer_.start(20000);
  }

 private:
  QTimer timer_;
};

// Notes each Setup dialog that comes up, however soon it goes again.
class SetupWatcher : public QObject {
 public:
  SetupWatcher() { qApp->installEventFilter(this); }
  ~SetupWatcher() override { qApp->removeEventFilter(this); }
  frmSetup* shown = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<frmSetup*>(watched))
      shown = static_cast<frmSetup*>(watched);
    return QObject::eventFilter(watched, event);
  }
};

class UnexpectedDialogGuardTest : public ::testing::Test, protected test::DemoHomeWindow {
 protected:
  void TearDown() override { CloseWindow(); }
};

TEST_F(UnexpectedDialogGuardTest, TheWindowsTheProgramWaitsOnFailTheTestAndClose) {
  OpenDemoHome();
  struct Row {
    const char* name;
    const char* failure;
    std::function<void()> open;  // returns once the window has closed
  };
  const Row rows[] = {
      {"Setup from the program menu", "unexpected Setup dialog",
       [this] {
         SetupWatcher setup;
         window->mnuProgramSetup_Click();
         test::WaitFor([&] { return setup.shown && window->isEnabled(); });
       }},
      {"the group wizard", "unexpected dialog",
       [this] {
         EmuGroup record;
         RunGroupWizard(*window, state_, host_, record);
       }},
      {"the waiting window", "unexpected waiting window",
       [this] {
         ProcessRequest sleep;
         sleep.program = "/bin/sleep";
         sleep.arguments = {"600"};
         const StartedProcess sleeper = StartProcess(sleep);
         ASSERT_GT(sleeper.pid, 0);
         frmWaiting waiting(state_, {sleeper.pid, "Game", "Emulator"}, nullptr);
         waiting.Watch();
         EndProcessGroup(sleeper.pid, SIGKILL);
         WaitForProcess(sleeper.pid, std::chrono::milliseconds(5000));
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LeftoverCloser closer;
    EXPECT_NONFATAL_FAILURE(row.open(), row.failure);
    for (QWidget* left : QApplication::topLevelWidgets()) {
      SCOPED_TRACE(left->metaObject()->className());
      if (left != window.get()) {
        EXPECT_FALSE(left->isVisible());
      }
    }
    EXPECT_TRUE(window->isEnabled());
  }
}

TEST_F(UnexpectedDialogGuardTest, AWindowTheTestExpectsStaysUntilTheTestClosesIt) {
  OpenDemoHome();
  test::WindowsExpected expected("zd::frmSetup");
  SetupWatcher setup;
  bool stayed = false;
  // The menu's Setup runs in a loop of its own until the dialog closes: the test acts from
  // inside it.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (!setup.shown || !setup.shown->isVisible()) return;
    stayed = true;
    closer.stop();  // the closed dialog goes: it is not looked at again
    setup.shown->close();
  });
  closer.start(10);
  window->mnuProgramSetup_Click();
  EXPECT_TRUE(test::WaitFor([&] { return stayed && window->isEnabled(); }));
}

}  // namespace
}  // namespace zd
