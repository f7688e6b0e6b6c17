// zdtool scan: the folder scan of the rom list, without windows.
#include <dirent.h>

#include <filesystem>
#include <ostream>

#include "app/zdtool/HeadlessRomList.h"
#include "app/zdtool/ToolRegistry.h"
#include "browser/RomListWindow.h"
#include "browser/modLoadRoms.h"
#include "emulators/modSetupData.h"
#include "shell/TextEncoding.h"
#include "shell/modProgramFolder.h"

namespace zd::tool {
namespace {

std::string GroupShortName(const AppState& state, int group) {
  const EmuGroup* record = state.setup.Group(group);
  return record ? record->ShortName : std::to_string(group);
}

bool IsReadableFolder(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return false;
  ::closedir(dir);
  return true;
}

// Every column is escaped: names come from files and folders, group names from the setup data,
// and none may send a terminal escape sequence.
int Scan(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  static const ToolCommand* self = FindCommand("scan");
  HeadlessRomList roms;
  if (!roms.Open(words)) return UsageError(*self, err);
  const std::string folder = std::filesystem::absolute(roms.argument).lexically_normal().string();
  if (!LoadRoms(roms.state, roms.list, roms.window, folder, false)) {
    err << "No roms were found in the folder: " << EscapeControlCharacters(roms.state.currentFolder)
        << "\n";
    // The scan has reported why a folder it could not read was empty; the exit code says so.
    return IsReadableFolder(folder) ? kExitOk : kExitFailed;
  }
  for (const RomListRow& row : roms.list.rows)
    out << EscapeControlCharacters(row.text) << "\t" << EscapeControlCharacters(row.fileName)
        << "\t" << EscapeControlCharacters(row.sizeText) << "\t"
        << EscapeControlCharacters(GroupShortName(roms.state, row.group)) << "\n";
  // The scan has reported why its database could not be saved; the exit code says so.
  return roms.list.unsaved ? kExitFailed : kExitOk;
}

const Registrar registrar({"scan", "FOLDER [--home DIR]",
                           "scans a folder as the rom list does (updating its database in the "
                           "program folder) and prints each row: name, file name, size, group",
                           Scan});

}  // namespace
}  // namespace zd::tool
