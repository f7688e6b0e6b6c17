#pragma once
// The one QApplication of a GUI test program, made on first use (offscreen under CTest), and
// the ways a test waits for the program while its events run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace zd::test {

// Closes the application when the tests have run, before the program's static objects go:
// the web engine does not survive being shut down from a static destructor.
class GuiAppEnvironment : public ::testing::Environment {
 public:
  explicit GuiAppEnvironment(QApplication* app) : app_(app) {}
  void TearDown() override { delete app_; }

 private:
  QApplication* app_;
};

// Made on first use; every test program that shows windows watches them for unexpected
// questions (UnexpectedDialogGuard).
QApplication& GuiApp();

// Lets events run until `done()` holds or `timeoutMs` passes; returns `done()`.
template <typename Condition>
bool WaitFor(Condition done, int timeoutMs = 15000) {
  if (done()) return true;
  QEventLoop loop;
  QTimer check;
  check.setInterval(10);
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  check.start();
  loop.exec();
  return done();
}

// Lets events run until `window` is closed, hidden or gone, or `timeoutMs` passes; returns
// whether it closed (WaitUntilWindowCloses with a limit).
bool WaitUntilClosed(QWidget* window, int timeoutMs = 15000);

}  // namespace zd::test
