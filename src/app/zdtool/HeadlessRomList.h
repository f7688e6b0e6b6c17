#pragma once
// The rom list of zdtool's commands that fill it as the front end does (scan, mame scan):
// no window, messages to the console, over the program folder "--home DIR" names.
#include <string>
#include <vector>

#include "browser/RomList.h"
#include "browser/RomListWindow.h"
#include "shell/AppState.h"
#include "shell/Host.h"

namespace zd::tool {

struct HeadlessRomList {
  // Takes "--home DIR" and the command's one argument from `args`, then opens the program
  // folder and loads its setup tables. False when the command line is wrong.
  bool Open(std::vector<std::string> args);

  std::string argument;
  ConsoleHost host;
  AppState state{host};
  RomList list{state};
  NoRomListWindow window;
};

}  // namespace zd::tool
