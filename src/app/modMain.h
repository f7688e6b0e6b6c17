#pragma once
// The front end's entry: one running copy, the command line, the program folder, the
// settings written for plug-ins, the splash window and the main window.
#include <string>
#include <vector>

namespace zd {

struct FrontEndSetup {
  std::vector<std::string> args;  // the words after the program name
  std::string executablePath;     // argv[0] made absolute
  std::string lockFolder;         // "" for the per-user default
  std::string configFolder;       // "" for $XDG_CONFIG_HOME (~/.config)
  bool runEventLoop = true;       // false: return once the main window is up (tests)
};

// Runs the program and returns its exit status. A QApplication must exist.
int Main(const FrontEndSetup& setup);

struct CommandLine;

// The folders a start uses, each ending with "/": the program folder (AppDir) and the
// configuration folder that receives "zd3x.ini".
struct FrontEndFolders {
  std::string appDir;
  std::string configDir;
};
FrontEndFolders ResolveFrontEndFolders(const FrontEndSetup& setup, const CommandLine& line);

}  // namespace zd
