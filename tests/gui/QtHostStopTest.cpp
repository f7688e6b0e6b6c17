// Esc during long work: while the busy pointer shows, Esc asks the work to stop and reaches no
// window; otherwise it is the windows' as ever. A program told to end asks it to stop as well.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "GuiTestApp.h"
#include "app/QtHost.h"

namespace zd {
namespace {

// A box that counts the Esc presses it gets.
class EscCounter : public QLineEdit {
 public:
  int presses = 0;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) ++presses;
    QLineEdit::keyPressEvent(event);
  }
};

void PressEsc(QWidget& widget) {
  QApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  QApplication::postEvent(&widget,
                          new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
}

TEST(QtHostStopTest, EscWhileBusyAsksTheWorkToStopAndNothingElse) {
  test::GuiApp();
  QtHost host;
  EscCounter box;
  box.show();
  struct Step {
    const char* what;
    int busyChange;  // +1 turns the busy pointer on, -1 off, 0 leaves it
    bool esc;
    bool stopAsked;
    int boxPresses;
  } steps[] = {
      {"idle: Esc is the window's", 0, true, false, 1},
      {"busy, no key yet", +1, false, false, 1},
      {"busy: Esc asks to stop", 0, true, true, 1},
      {"busy inside busy: the request stands", +1, false, true, 1},
      {"the inner spell ends", -1, false, true, 1},
      {"idle again: Esc is the window's", -1, true, true, 2},
      {"a new busy spell forgets the old request", +1, false, false, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.busyChange != 0) host.SetBusy(step.busyChange > 0);
    if (step.esc) PressEsc(box);
    host.DoEvents();
    EXPECT_EQ(host.StopRequested(), step.stopAsked);
    EXPECT_EQ(box.presses, step.boxPresses);
  }
  // Other keys reach the windows while busy.
  QApplication::postEvent(&box, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
  host.DoEvents();
  EXPECT_EQ(box.text(), "a");
  EXPECT_FALSE(host.StopRequested());
  host.SetBusy(false);
}

TEST(QtHostStopTest, TheProgramToldToEndAsksTheWorkToStop) {
  // A signal to end closes the questions while long work (an archiver's run) may be waiting
  // in DoEvents: that work is asked to stop too, and a new busy spell does not forget it.
  test::GuiApp();
  QtHost host;
  host.SetBusy(true);
  host.DoEvents();
  EXPECT_FALSE(host.StopRequested());
  host.EndAllQuestions();
  EXPECT_TRUE(host.StopRequested());
  host.SetBusy(true);
  EXPECT_TRUE(host.StopRequested());
  host.SetBusy(false);
  host.SetBusy(false);
}

}  // namespace
}  // namespace zd
