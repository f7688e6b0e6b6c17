#include "GuiTestApp.h"

#include <QPointer>

#include "UnexpectedDialogGuard.h"

namespace zd::test {

namespace {

// Ends `loop` when the watched window hides.
class HideWatcher : public QObject {
 public:
  explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) loop_.quit();
    return QObject::eventFilter(watched, event);
  }

 private:
  QEventLoop& loop_;
};

}  // namespace

QApplication& GuiApp() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  static int argc = 1;
  static char name[] = "zd_tests_gui";
  static char* argv[] = {name, nullptr};
  auto* app = new QApplication(argc, argv);
  app->installEventFilter(new UnexpectedDialogGuard(app));
  ::testing::AddGlobalTestEnvironment(new GuiAppEnvironment(app));
  return *app;
}

bool WaitUntilClosed(QWidget* window, int timeoutMs) {
  QPointer<QWidget> watched = window;
  auto closed = [&watched] { return !watched || !watched->isVisible(); };
  if (closed()) return true;
  QEventLoop loop;
  HideWatcher watcher(loop);
  watched->installEventFilter(&watcher);
  QObject::connect(watched, &QObject::destroyed, &loop, &QEventLoop::quit);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
  if (watched) watched->removeEventFilter(&watcher);
  return closed();
}

}  // namespace zd::test
