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

// $XDG_CONFIG_HOME, else ~/.config, with a trailing "/".
std::string DefaultConfigFolder();

}  // namespace zd
