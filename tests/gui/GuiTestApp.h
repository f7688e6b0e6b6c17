#pragma once
// The one QApplication of a GUI test program, made on first use (offscreen under CTest).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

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

inline QApplication& GuiApp() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  static int argc = 1;
  static char name[] = "zd_tests_gui";
  static char* argv[] = {name, nullptr};
  auto* app = new QApplication(argc, argv);
  ::testing::AddGlobalTestEnvironment(new GuiAppEnvironment(app));
  return *app;
}

// Lets events run until `done()` holds or `timeoutMs` passes; returns `done()`.
template <typename Condition>
bool WaitFor(Condition done, int timeoutMs = 15000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return done();
}

}  // namespace zd::test
