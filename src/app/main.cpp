// zephyrdeck: the front end.
#include <QApplication>
#include <QFont>
#include <filesystem>

#include "app/FirstPaintAnnouncer.h"
#include "app/ListShownAnnouncer.h"
#include "app/modMain.h"
#include "app/modQuietStart.h"
#include "platform/modSoftwareDrawing.h"
#include "shell/modLargeBuffers.h"
#include "shell/modStartup.h"

int main(int argc, char** argv) {
  zd::FrontEndSetup setup;
  for (int i = 1; i < argc; ++i) setup.args.emplace_back(argv[i]);
  std::error_code ignored;
  setup.executablePath = std::filesystem::canonical("/proc/self/exe", ignored).string();
  // --help, --version, --print-folders and a wrong command line are answered without a
  // display.
  const zd::CommandLine line = zd::ParseCommandLine(setup.args);
  if (line.help || line.version || line.printFolders || !line.error.empty()) return zd::Main(setup);

  zd::ReturnLargeFreedMemoryAtOnce();
  // Qt reads its logging rules once, when anything first logs (the font setup below may).
  zd::QuietenLoggingBeforeApplication();
  // Windows skins name Arial and Tahoma: metric-compatible fonts stand in for them.
  QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"});
  QFont::insertSubstitutions("Tahoma", {"DejaVu Sans", "Liberation Sans"});
  zd::PreferSoftwareDrawing();
  // The details pane's web engine shares the application's OpenGL contexts, where the user
  // asked for OpenGL.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  zd::QuietenWebEngine();
  // No display name: Qt would add it to every window title that does not end in it already.
  QApplication::setApplicationName("zephyrdeck");
  QApplication::setDesktopFileName("zephyrdeck");
  zd::FirstPaintAnnouncer::InstallWhenAsked("frmMain");
  zd::ListShownAnnouncer::InstallWhenAsked();
  return zd::Main(setup);
}
