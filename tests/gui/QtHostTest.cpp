/*
 * Tests QtHost's message boxes, status line and timed notice. The message-box cases use
 * TestQtHost, which answers each box from a queued answer and hands the box to an observer before
 * it closes, so its title, text, icon and buttons can be checked afterwards. The timed-notice
 * tests measure ShowTimedMessage, which blocks until its window closes while still running timers,
 * so single-shot and repeating timers started beforehand act on the open window from inside that
 * call.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "GuiTestApp.h"
#include "TestQtHost.h"
#include "app/QtHost.h"
#include "app/frmTimedMessage.h"
#include "shell/modMessages.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

class QtHostTest : public ::testing::Test {
 protected:
  // Each test makes the GUI application first, as every GUI test here does, before any widget
  // exists.
  void SetUp() override { test::GuiApp(); }
};

// What the observer copied from a box while it was up, so the checks can run after ShowMessage has
// returned.
struct ShownBox {
  QString title;
  QString text;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
};

TEST_F(QtHostTest, MessageBoxesShowTheStylesButtonsAndIconAndGiveWindowsResults) {
  struct Case {
    int style;
    int answer;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
  } cases[] = {
      {kMbOk, kIdOk, QMessageBox::Ok, QMessageBox::NoIcon},
      {kMbOk | kMbCritical, kIdOk, QMessageBox::Ok, QMessageBox::Critical},
      {kMbOkCancel | kMbInformation, kIdCancel, QMessageBox::Ok | QMessageBox::Cancel,
       QMessageBox::Information},
      {kMbYesNo | kMbQuestion, kIdYes, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question},
      {kMbYesNo | kMbQuestion, kIdNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question},
      {kMbYesNoCancel | kMbExclamation, kIdCancel,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Warning},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    // A fresh host and state per case, so `shown` holds only this case's box.
    test::TestQtHost host;
    AppState state(host);
    std::vector<ShownBox> shown;
    host.SetMessageBoxObserver([&](QMessageBox& box) {
      shown.push_back({box.windowTitle(), box.text(), box.icon(), box.standardButtons()});
    });
    // The queued answer closes the box without a person and comes back from ShowMessage as the
    // matching Windows-style id.
    host.QueueAnswer(c.answer);
    // "\r\n" is expected to reach the box as "\n", and the title "error!" as "Error!".
    EXPECT_EQ(ShowMessage(state, "line one\r\nline two", c.style, "error!"), c.answer);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Error!");
    EXPECT_EQ(shown[0].text, "line one\nline two");
    EXPECT_EQ(shown[0].icon, c.icon);
    EXPECT_EQ(shown[0].buttons, c.buttons);
  }
}

// With no button pressed the result is the escape answer: Cancel when the style has one, otherwise
// No, otherwise Ok; the same box is restyled for each of the three checks.
TEST_F(QtHostTest, AMessageBoxClosedWithoutAButtonGivesItsEscapeAnswer) {
  QMessageBox box;
  ApplyMessageBoxStyle(box, kMbYesNoCancel);
  EXPECT_EQ(MessageBoxResult(box), kIdCancel);
  ApplyMessageBoxStyle(box, kMbYesNo);
  EXPECT_EQ(MessageBoxResult(box), kIdNo);
  ApplyMessageBoxStyle(box, kMbOk);
  EXPECT_EQ(MessageBoxResult(box), kIdOk);
}

TEST_F(QtHostTest, TheStatusLineShowsTheText) {
  QtHost host;
  QLabel status;
  host.SetStatusLabel(&status);
  host.SetStatus("Reading folder...");
  EXPECT_EQ(status.text(), "Reading folder...");
}

// Only visible windows count, so a closed notice not yet deleted is not counted.
int OpenTimedMessages() {
  int open = 0;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (qobject_cast<frmTimedMessage*>(window) && window->isVisible()) ++open;
  return open;
}

TEST_F(QtHostTest, TheTimedMessageClosesItselfAfterTwoAndAHalfSeconds) {
  QtHost host;
  std::vector<int> sounds;
  host.SetSoundPlayer([&](int event) { sounds.push_back(event); });
  int openWhileWaiting = 0;
  QString textWhileWaiting;
  // Fires 300 ms in, inside ShowTimedMessage's wait, while the notice is still open.
  QTimer::singleShot(300, [&] {
    openWhileWaiting = OpenTimedMessages();
    if (host.TimedMessageWindow())
      textWhileWaiting = host.TimedMessageWindow()->lblMessage()->text();
  });
  QElapsedTimer clock;
  clock.start();
  AppState state(host);
  ShowTimedMessage(state, "Folder database saved.");
  const qint64 took = clock.elapsed();
  EXPECT_GE(took, frmTimedMessage::kCloseAfterMs);
  // One full period at least and under two, so the notice closed itself rather than waiting on
  // anything else.
  EXPECT_LT(took, 2 * frmTimedMessage::kCloseAfterMs);
  EXPECT_EQ(openWhileWaiting, 1);
  EXPECT_EQ(textWhileWaiting, "Folder database saved.");
  EXPECT_EQ(sounds, std::vector<int>{kSoundEventNotice});
  EXPECT_EQ(OpenTimedMessages(), 0);
}

TEST_F(QtHostTest, ASecondNoticeTakesOverTheOpenWindowAndItsTime) {
  QtHost host;
  int windowsDuringSecond = 0;
  QString textDuringSecond;
  // The second notice is shown from inside the first one's wait; 200 ms later the inner timer
  // checks that the same single window now holds "second".
  QTimer::singleShot(500, [&] {
    QTimer::singleShot(200, [&] {
      windowsDuringSecond = OpenTimedMessages();
      textDuringSecond = host.TimedMessageWindow()->lblMessage()->text();
    });
    host.ShowTimedMessage("second");
  });
  QElapsedTimer clock;
  clock.start();
  host.ShowTimedMessage("first");
  // The second notice does not start the time again: well under two full periods.
  EXPECT_LT(clock.elapsed(), 2 * frmTimedMessage::kCloseAfterMs - 500);
  EXPECT_EQ(windowsDuringSecond, 1);
  EXPECT_EQ(textDuringSecond, "second");
}

TEST_F(QtHostTest, ANoticeRightAfterAnotherClosedIsShownToo) {
  QtHost host;
  std::vector<QString> shown;
  QTimer watch;
  watch.setInterval(20);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    frmTimedMessage* notice = host.TimedMessageWindow();
    if (!notice || !notice->isVisible()) return;
    // Records each notice, then closes it at once, so each call returns soon after its window
    // appears.
    shown.push_back(notice->lblMessage()->text());
    notice->close();
  });
  watch.start();
  // No event loop runs between the two, so the first window is closed but not yet deleted.
  host.ShowTimedMessage("first");
  host.ShowTimedMessage("second");
  EXPECT_EQ(shown, (std::vector<QString>{"first", "second"}));
}

TEST_F(QtHostTest, TheTimedMessagesOkButtonClosesItAtOnce) {
  QtHost host;
  // Clicked 200 ms in; the call must return well before the close-after period runs out.
  QTimer::singleShot(200, [&] { emit host.TimedMessageWindow()->cGlCbOK()->Click(); });
  QElapsedTimer clock;
  clock.start();
  host.ShowTimedMessage("Done");
  EXPECT_LT(clock.elapsed(), 1500);
}

}  // namespace
}  // namespace zd
