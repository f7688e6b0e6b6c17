// zdtool names: the names the rom list would show for rom files, read from their headers.
#include <ostream>

#include "app/zdtool/ToolRegistry.h"
#include "browser/FileGroups.h"
#include "browser/modRomNameRetreival.h"
#include "shell/TextEncoding.h"
#include "shell/ZdError.h"
#include "shell/modPathNames.h"

namespace zd::tool {
namespace {

// One line per file: the file as given, a tab, the name. A file that cannot be read is
// reported and shown under its file name, as the list shows it.
int PrintNames(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  static const ToolCommand* self = FindCommand("names");
  if (args.empty()) return UsageError(*self, err);
  ConsoleHost host;
  AppState state(host);
  const std::vector<EmuGroup> groups = BuiltInGroupTable();
  int result = kExitOk;
  for (const std::string& path : args) {
    std::string name;
    try {
      name = ScanName(state, groups, path);
    } catch (const ZdError& error) {
      err << "zdtool names: " << EscapeControlCharacters(error.Description()) << "\n";
      name = RomListName("", FileNameOf(path));
      result = kExitFailed;
    }
    out << EscapeControlCharacters(path) << "\t" << EscapeControlCharacters(name) << "\n";
  }
  return result;
}

const Registrar registrar({"names", "FILE...",
                           "prints each file and, after a tab, the name the rom list shows for it "
                           "(group by extension, read from the rom's header)",
                           PrintNames});

}  // namespace
}  // namespace zd::tool
