// zdtool demo-home: a program folder with sample roms and real homebrew, its emulators set up
// from the shipped profiles, for a first look.
#include <filesystem>
#include <ostream>

#include "app/zdtool/ToolRegistry.h"
#include "browser/modDemoHome.h"
#include "platform/modProgramSearch.h"
#include "setup/modDemoEmulators.h"
#include "shell/AppState.h"
#include "shell/TextEncoding.h"
#include "shell/modBundledPlugins.h"
#include "shell/modPathNames.h"
#include "shell/modProgramFolder.h"
#include "shell/modReplaceFile.h"

namespace zd::tool {
namespace {

// The folders of the pages each skin of the home shows: the default skin's are the program
// folder's "web" folder, every other skin's the "web" folder beside its file in "Skins/".
std::vector<std::string> SkinPageFolders(const std::string& home) {
  std::vector<std::string> folders = {home + "web/"};
  std::error_code failure;
  for (const auto& skin : std::filesystem::directory_iterator(home + "Skins", failure)) {
    const std::filesystem::path pages = skin.path() / "web";
    if (std::filesystem::is_directory(pages, failure)) folders.push_back(pages.string() + "/");
  }
  return folders;
}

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
  const ProgramRules rules = ReadProgramRules(home + kProgramRulesFile);
  const std::vector<DemoGroup> groups = SetUpDemoEmulators(
      state, [&rules](const std::string& name) { return FindProgram(name, rules); });
  for (const std::string& folder : SkinPageFolders(home))
    ReplaceFileAtomically(folder + "welcome.htm", DemoWelcomePage(groups));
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
