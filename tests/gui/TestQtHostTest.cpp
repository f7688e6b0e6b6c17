// The GUI tests' own host and window guard: a question nobody queued an answer for fails the
// test with its text and goes away, and a fixture whose set-up breaks fails its test instead
// of the whole test program.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "DemoHomeWindow.h"
#include "GuiTestApp.h"
#include "RunTool.h"
#include "TestQtHost.h"
#include "shell/modMessages.h"

namespace zd {
namespace {

constexpr int kWatchdogMs = 1000;

// Closes whatever modal window is still open after a second and says so: a question that
// the guard missed shows up as a failure here instead of a test that never ends.
class Watchdog {
 public:
  Watchdog() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (QWidget* open = QApplication::activeModalWidget()) {
        stillOpen_ = true;
        open->close();
      }
    });
    timer_.start(kWatchdogMs);
  }
  bool StillOpenAfterASecond() const { return stillOpen_; }

 private:
  QTimer timer_;
  bool stillOpen_ = false;
};

TEST(TestQtHost, AnUnexpectedQuestionFailsTheTestWithItsTextAndIsClosed) {
  test::GuiApp();
  struct Case {
    const char* what;
    std::function<void(test::TestQtHost&)> ask;
    const char* named;  // what the failure must quote
  } cases[] = {
      {"question through the host",
       [](test::TestQtHost& host) {
         EXPECT_EQ(host.MessageBox("Delete the folder database?", kMbYesNo | kMbQuestion, "Zd"),
                   kIdNo);
       },
       "Delete the folder database?"},
      {"answer that is not a button",
       [](test::TestQtHost& host) {
         host.QueueAnswer(kIdCancel);
         EXPECT_EQ(host.MessageBox("Carry on?", kMbYesNo, "Zd"), kIdNo);
       },
       "Carry on?"},
      {"input box through the host",
       [](test::TestQtHost& host) {
         bool accepted = true;
         EXPECT_EQ(host.InputBox("New name:", "Rename", "old", &accepted), "old");
         EXPECT_FALSE(accepted);
       },
       "New name:"},
      {"file dialog through the host",
       [](test::TestQtHost& host) {
         EXPECT_EQ(host.FileDialog({"Select wave file", "", "", false}), "");
       },
       "Select wave file"},
      {"folder dialog through the host",
       [](test::TestQtHost& host) { EXPECT_EQ(host.BrowseForFolder("Pick a rom folder"), ""); },
       "Pick a rom folder"},
      {"message box opened directly",
       [](test::TestQtHost&) {
         QMessageBox box(QMessageBox::Question, "Zd", "Overwrite the skin?",
                         QMessageBox::Yes | QMessageBox::No);
         box.exec();
       },
       "Overwrite the skin?"},
      {"input box opened directly",
       [](test::TestQtHost&) {
         bool accepted = true;
         QInputDialog::getText(nullptr, "Zd", "Group name:", QLineEdit::Normal, "", &accepted);
         EXPECT_FALSE(accepted);
       },
       "Group name:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestQtHost host;
    Watchdog watchdog;
    EXPECT_NONFATAL_FAILURE(c.ask(host), c.named);
    EXPECT_FALSE(watchdog.StillOpenAfterASecond());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

TEST(TestQtHost, AQueuedAnswerPressesItsButtonWithoutAFailure) {
  test::GuiApp();
  test::TestQtHost host;
  host.QueueAnswer(kIdYes);
  host.QueueDialogAnswer("/roms/");
  EXPECT_EQ(host.MessageBox("Carry on?", kMbYesNo, "Zd"), kIdYes);
  EXPECT_EQ(host.BrowseForFolder("Pick a rom folder"), "/roms/");
}

// Only run from the test below, in a child test program.
class BrokenSetUp : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  void SetUp() override {
    OpenDemoHome([] { throw std::runtime_error("the skin file Skins/Gone.skn is missing"); });
  }
  void TearDown() override { CloseWindow(); }
};

TEST_F(BrokenSetUp, DISABLED_NeverRunsItsBody) { ADD_FAILURE() << "the body ran"; }

TEST(TestQtHost, AFixtureWhoseSetUpThrowsFailsItsTestWithTheReason) {
  const test::ToolResult run = test::RunProgram(
      "/proc/self/exe",
      {"--gtest_also_run_disabled_tests", "--gtest_filter=BrokenSetUp.DISABLED_NeverRunsItsBody"});
  EXPECT_EQ(run.endedBySignal, 0) << run.out;
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_NE(run.out.find("the skin file Skins/Gone.skn is missing"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("the body ran"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace zd
