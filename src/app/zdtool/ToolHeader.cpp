// zdtool header: the header fields of a Super Nintendo, Genesis or Game Boy rom, with the
// texts of the code tables, as the header pages show them.
#include <filesystem>
#include <ostream>

#include "app/zdtool/ToolRegistry.h"
#include "browser/FileGroups.h"
#include "browser/RomHeaderFields.h"
#include "browser/modRomNameRetreival.h"
#include "shell/TextEncoding.h"
#include "shell/modPathNames.h"
#include "shell/modProgramFolder.h"
#include "shell/modTextCase.h"

namespace zd::tool {
namespace {

// Reads the /proc/self/exe link and returns its folder with a trailing slash, or empty when the
// link cannot be read.
std::string ExecutableFolder() {
  std::error_code ignored;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ignored);
  return exe.empty() ? "" : exe.parent_path().string() + "/";
}

// The program folder when it holds the code tables, else the default content they are
// seeded from.
std::string CodeTableFolder(const std::string& homeSwitch) {
  std::string executableFolder = ExecutableFolder();
  std::string appDir =
      ResolveProgramFolder(ProgramFolderInputsFromSystem(homeSwitch, executableFolder));
  std::error_code ignored;
  // The presence of Data/Snes.ini is taken as the sign that the program folder holds the code
  // tables.
  if (std::filesystem::exists(appDir + "Data/Snes.ini", ignored)) return appDir;
  std::string defaults = FindDefaultDataFolder(executableFolder);
  // When no default data folder is found, the program folder is used anyway.
  return defaults.empty() ? appDir : defaults;
}

int PrintHeader(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  static const ToolCommand* self = FindCommand("header");
  std::vector<std::string> args = arguments;
  std::string home;
  bool missingValue = false;
  TakeOption(args, "--home", home, missingValue);
  // --home may come before or after FILE; exactly one other word must remain.
  if (missingValue || args.size() != 1) return UsageError(*self, err);
  const std::string& path = args[0];

  ConsoleHost host;
  AppState state(host);
  // Header texts come from the code tables, so appDir points at the folder that holds them rather
  // than simply at the program folder.
  state.appDir = CodeTableFolder(home);
  clsRomHeaderInfo info(state);
  info.FileName = path;
  std::vector<HeaderField> fields;
  // The rom kind is chosen by the file name alone, through the built-in group table; the file's
  // contents are not examined.
  switch (ClassifyFile(BuiltInGroupTable(), FileNameOf(path)).group) {
    case kGroupSnes:
      info.snes_GetHeader();
      // Only the Super Nintendo fields also take the file name, capitalised.
      fields = SnesHeaderFields(info, Capitalise(FileNameOf(path)));
      break;
    case kGroupGenesis:
      info.gen_GetHeader();
      fields = GenesisHeaderFields(info);
      break;
    case kGroupGameboy:
      info.gb_GetHeader();
      fields = GameboyHeaderFields(info);
      break;
    default:
      err << "zdtool header: " << EscapeControlCharacters(path)
          << ": not a Super Nintendo, Genesis or Game Boy rom by its extension\n";
      return kExitFailed;
  }
  for (const HeaderField& field : fields)
    out << field.token.substr(1, field.token.size() - 2) << ": "
        << EscapeControlCharacters(field.value) << "\n";
  return kExitOk;
}

const Registrar registrar({"header", "[--home DIR] FILE",
                           "prints the header fields of a Super Nintendo, Genesis or Game Boy rom "
                           "with the code tables' texts (from the program folder, else the "
                           "default ones)",
                           PrintHeader});

}  // namespace
}  // namespace zd::tool
