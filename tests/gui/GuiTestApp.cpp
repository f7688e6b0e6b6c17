#include "GuiTestApp.h"

#include <cstdlib>

#include "UnexpectedDialogGuard.h"
#include "app/QtHost.h"

namespace zd::test {

QApplication& GuiApp() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // The setup's searches look in no real program folder of this computer unless a test points
  // them somewhere: a window on a home without emulators would otherwise offer what it finds.
  ::setenv("ZEPHYRDECK_PROGRAM_FOLDERS", "/nonexistent/zephyrdeck-test-programs", 0);
  // Nor in its system folders (Snap, Flatpak, AppImage and libretro core folders), where a
  // RetroArch on this computer would bring its cores.
  ::setenv("ZEPHYRDECK_DISCOVERY_ROOT", "/nonexistent/zephyrdeck-test-root", 0);
  static int argc = 1;
  static char name[] = "zd_tests_gui";
  static char* argv[] = {name, nullptr};
  auto* app = new QApplication(argc, argv);
  app->installEventFilter(new UnexpectedDialogGuard(app));
  ::testing::AddGlobalTestEnvironment(new GuiAppEnvironment(app));
  return *app;
}

bool WaitUntilClosed(QWidget* window, int timeoutMs) {
  return WaitUntilWindowCloses(window, timeoutMs);
}

}  // namespace zd::test
