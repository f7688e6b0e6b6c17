// zdtool update-data: the updates board's refresh without windows. It downloads the update
// data file and copies its addresses into "Zephyrdeck.ini", then prints the four addresses.
#include <ostream>

#include "app/zdtool/ToolRegistry.h"
#include "details/modFetchText.h"
#include "details/modUpdateData.h"
#include "shell/TextEncoding.h"
#include "shell/modProgramFolder.h"
#include "shell/modWebAddress.h"

namespace zd::tool {
namespace {

int UpdateData(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  static const ToolCommand* self = FindCommand("update-data");
  std::vector<std::string> args = words;
  std::string home;
  bool missingValue = false;
  // TakeOption removes "--home" and its value from args; a trailing "--home" with no value sets
  // missingValue instead.
  TakeOption(args, "--home", home, missingValue);
  bool direct = false;
  // Every "--direct" is removed and sets the flag, so the option may be given more than once.
  std::erase_if(args, [&](const std::string& word) {
    if (word != "--direct") return false;
    direct = true;
    return true;
  });
  // Any word still left, such as an unknown option, is a usage error.
  if (missingValue || !args.empty()) return UsageError(*self, err);

  ConsoleHost host;
  AppState state(host);
  // With no --home, home stays empty and is passed as it is; ResolveProgramFolder picks the folder
  // from these inputs and the executable's folder.
  state.appDir = ResolveProgramFolder(ProgramFolderInputsFromSystem(home, ExecutableFolder()));
  const bool copied = RunUpdateDataRefresh(
      state, direct ? kAccessDirect : kAccessSystem, FetchText,
      [&err](const std::string& status) { err << EscapeControlCharacters(status) << "\n"; });
  // When the refresh copied nothing, no addresses are printed.
  if (!copied) return kExitFailed;
  // One line per kind: its key, a tab, then the address read back from state after the refresh.
  for (WebAddressKind kind : kAllWebAddresses)
    out << WebAddressKey(kind) << "\t" << EscapeControlCharacters(CheckedWebAddress(state, kind))
        << "\n";
  return kExitOk;
}

const Registrar registrar({"update-data", "[--home DIR] [--direct]",
                           "downloads the update data file as the updates board does (--direct: "
                           "without the system's proxy) and prints the four addresses it set",
                           UpdateData});

}  // namespace
}  // namespace zd::tool
