// zdtool plugins: identifies the plug-ins of a program folder as the setup dialog does when it
// opens, prints them, and with --save keeps them as the dialog's OK does.
#include <ostream>

#include "app/zdtool/ToolPluginTable.h"
#include "app/zdtool/ToolRegistry.h"
#include "emulators/modSetupData.h"
#include "plugins/modReadPlugins.h"
#include "shell/AppState.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"

namespace zd::tool {
namespace {

int IdentifyPlugins(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  static const ToolCommand* self = FindCommand("plugins");
  std::vector<std::string> args = words;
  bool save = false;
  std::erase_if(args, [&](const std::string& word) {
    if (word != "--save") return false;
    save = true;
    return true;
  });
  if (args.size() != 1 || args[0].empty()) return UsageError(*self, err);
  ConsoleHost host;
  AppState state(host);
  state.appDir = AddBackslash(args[0]);
  const SetupTables tables = ReadSetupTables(state, false);
  const std::vector<Plugin> plugins = ReadPlugins(state, tables.groups);
  PrintPluginTable(plugins, out);
  if (save && !RunStep(state, "frmSetup.SaveItems", [&] { SavePluginTable(state, plugins); }))
    return kExitFailed;
  return kExitOk;
}

const Registrar registrar({"plugins", "HOME [--save]",
                           "runs every plug-in of HOME/Plugins with /identify and prints the "
                           "plug-in table as zdtool setup does; --save writes Plugins.zdData and "
                           "Plugins.ini as setup's OK does",
                           IdentifyPlugins});

}  // namespace
}  // namespace zd::tool
