// zdtool demo-home: a program folder with sample roms and real homebrew, its emulators set up
// from the shipped profiles, for a first look.
#include <filesystem>
#include <ostream>

#include "app/zdtool/ToolRegistry.h"
#include "browser/modDemoHome.h"
#include "emulators/modDemoEmulators.h"
#include "platform/modProgramSearch.h"
#include "shell/AppState.h"
#include "shell/TextEncoding.h"
#include "shell/modBundledPlugins.h"
#include "shell/modPathNames.h"
#include "shell/modProgramFolder.h"
#include "shell/modReplaceFile.h"

namespace zd::tool {
namespace {

int DemoHome(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  static const ToolCommand* self = FindCommand("demo-home");
  if (args.size() != 1 || args[0].empty()) return UsageError(*self, err);
  const std::string home =
      AddBackslash(std::filesystem::absolute(args[0]).lexically_normal().string());
  const std::string roms = MakeDemoHome(home, FindDefaultDataFolder(ExecutableFolder()));
  LinkBundledPlugin(FindBundledKeyboardPlugin(ExecutableFolder()), home);
  ConsoleHost host;
  AppState state(host);
  state.appDir = home;
  const std::vector<DemoGroup> groups = SetUpDemoEmulators(state, FindProgram);
  // The default skin's pages are the program folder's "web" folder.
  ReplaceFileAtomically(home + "web/welcome.htm", DemoWelcomePage(groups));
  ReplaceFileAtomically(roms + kDemoGuideFile, DemoReadMe() + "\r\n" + DemoGuideText(groups));
  out << EscapeControlCharacters(roms) << "\n";
  for (const DemoGroup& group : groups) {
    out << EscapeControlCharacters(group.groupName) << ": ";
    if (group.emulators.empty())
      out << "not installed: " << group.missingProgram;
    else
      out << group.emulators.front();
    out << "\n";
  }
  return kExitOk;
}

const Registrar registrar({"demo-home", "DIR",
                           "fills DIR as a program folder with sample roms made here, real "
                           "homebrew games and settings that open them, gives each console group "
                           "an installed emulator of the shipped profiles, and prints the rom "
                           "folder, then each group with its emulator",
                           DemoHome});

}  // namespace
}  // namespace zd::tool
