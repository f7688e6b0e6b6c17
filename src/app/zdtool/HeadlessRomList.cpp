/*
 * Reads the command line into the headless rom list and prepares its state from the program folder
 * before any command uses it.
 */
#include "app/zdtool/HeadlessRomList.h"

#include "app/zdtool/ToolRegistry.h"
#include "emulators/modSetupData.h"
#include "shell/modProgramFolder.h"

namespace zd::tool {

bool HeadlessRomList::Open(std::vector<std::string> args) {
  std::string home;
  bool missingValue = false;
  TakeOption(args, "--home", home, missingValue);
  // Exactly one non-empty word must remain once "--home" and its value are taken out.
  if (missingValue || args.size() != 1 || args[0].empty()) return false;
  argument = args[0];
  state.appDir = ResolveProgramFolder(ProgramFolderInputsFromSystem(home, ExecutableFolder()));
  LoadEmuIndex(state);
  return true;
}

}  // namespace zd::tool
