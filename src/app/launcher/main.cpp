// zephyrdeck-launch: the launcher program that takes a run over from the front end. Started
// with "/startemu" from the program folder's Launch folder, it starts the emulator, follows it
// up with the plug-ins and starts the front end again.
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/QtHost.h"
#include "platform/clsSingleInstance.h"
#include "plugins/modLaunchPlugins.h"
#include "plugins/modLauncher.h"
#include "plugins/modPluginFiles.h"
#include "shell/AppState.h"
#include "shell/modPathNames.h"

namespace {

// ZEPHYRDECK_HOME, else the folder above the Launch folder we were started in.
std::string ProgramFolder() {
  const char* home = std::getenv(zd::kHomeVariable);
  if (home && *home) return zd::AddBackslash(home);
  char* current = ::getcwd(nullptr, 0);
  const std::string folder = current ? std::string(current) : std::string(".");
  std::free(current);
  return zd::FolderOf(zd::RemoveTrailingSlash(folder));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]) != zd::kLauncherSwitch) {
    std::cerr << "usage: zephyrdeck-launch /startemu\n"
                 "Starts the run the front end left in Launch/PostProcess.ini of the program "
                 "folder ($ZEPHYRDECK_HOME).\n";
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("zephyrdeck-launch");
  zd::QtHost host;
  zd::AppState state(host);
  state.exeName = "zephyrdeck";
  state.appDir = ProgramFolder();
  zd::LauncherOptions options;
  // The front end holds this lock for its program folder while it runs.
  options.lockPath = zd::clsSingleInstance("", state.appDir).LockPath();
  return zd::LauncherExitStatus(zd::RunLauncher(state, options));
}
