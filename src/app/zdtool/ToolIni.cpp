// zdtool ini: one value of a settings file, read, written or removed by the program's own
// configuration class, so that plug-ins written as scripts share its file handling.
#include <sys/stat.h>

#include <ostream>

#include "app/zdtool/ToolRegistry.h"
#include "shell/AppState.h"
#include "shell/TextEncoding.h"
#include "shell/clsCfgWriter.h"
#include "shell/modReplaceFile.h"

namespace zd::tool {

namespace {

// Declared ahead so that the registration below can name it.
int RunIni(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

const Registrar kIni(ToolCommand{
    "ini",
    "get FILE SECTION KEY [--style N] | set FILE SECTION KEY VALUE [--style N] | "
    "remove FILE SECTION KEY",
    "read, write or remove one value of a settings file (styles 0 INI, 1 flat, 2 options; "
    "remove works on option files)",
    RunIni});

int RunIni(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  const ToolCommand& command = *FindCommand("ini");
  std::vector<std::string> args = words;
  // The style is "0" (INI) when --style is absent.
  std::string styleText = "0";
  bool missingValue = false;
  bool styleGiven = TakeOption(args, "--style", styleText, missingValue);
  if (missingValue || args.empty()) return UsageError(command, err);
  // Only the literal strings "0", "1" and "2" pass, so the std::stoi below cannot throw; a style
  // such as "00" is rejected.
  if (styleText != "0" && styleText != "1" && styleText != "2") return UsageError(command, err);

  const std::string& action = args[0];
  // "get" and "remove" take FILE, SECTION and KEY after the action, four words in all; "set" adds
  // VALUE for five.
  const size_t expected = action == "set" ? 5 : 4;
  // "remove" refuses --style because it always uses the remove-option style.
  if ((action != "get" && action != "set" && action != "remove") || args.size() != expected ||
      (action == "remove" && styleGiven))
    return UsageError(command, err);

  ConsoleHost host;
  AppState state(host);
  clsCfgWriter writer(state, args[1], args[2], args[3],
                      action == "remove" ? kCfgStyleRemoveOption : std::stoi(styleText));

  // The size is checked before any read or write of the file.
  if (IsSettingsFileTooLarge(writer.FileName)) {
    err << "zdtool ini: " << EscapeControlCharacters(SettingsFileTooLargeText(writer.FileName))
        << "\n";
    return kExitFailed;
  }
  if (action == "get") {
    struct stat info;
    bool exists = ::stat(writer.FileName.c_str(), &info) == 0;
    // A missing file is not an error for "get": it prints nothing and exits 0.
    if (!exists) return kExitOk;
    if (S_ISDIR(info.st_mode)) {
      err << "zdtool ini: " << EscapeControlCharacters(writer.FileName) << " is a folder\n";
      return kExitFailed;
    }
    writer.GetData();
    // A value comes from the file: escaped like every output of the tool.
    out << EscapeControlCharacters(writer.KeyData) << "\n";
    return kExitOk;
  }
  // Only "set" fills KeyData before writing; "remove" writes without setting it. The exit code
  // follows WriteData.
  if (action == "set") writer.KeyData = args[4];
  return writer.WriteData() ? kExitOk : kExitFailed;
}

}  // namespace
}  // namespace zd::tool
