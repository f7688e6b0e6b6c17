/*
 * Maps a freedesktop sound name to a file. The theme's index.theme is read from the first data
 * folder that has one, and its sound directories are searched in every data folder. Its inherited
 * themes come next, searched recursively, then the "freedesktop" theme, then the plain "sounds"
 * folders. A `seen` set shared across one name's search stops inheritance cycles and keeps any
 * theme from being searched twice. When nothing matches, the name is cut back at its last "-" and
 * the search starts again.
 */
#include "platform/SoundTheme.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "shell/modFolders.h"
#include "shell/modPathNames.h"

namespace zd {

namespace {

namespace fs = std::filesystem;

// In each folder, ".disabled" is tested first, so a marker that disables a sound wins over a sound
// file of the same name in that folder.
const char* const kExtensions[] = {".disabled", ".oga", ".ogg", ".wav"};

std::vector<std::string> SplitList(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  std::string part;
  // Blanks are trimmed from each part and empty parts are dropped: "a, ,b" gives {"a","b"}.
  while (std::getline(stream, part, separator)) {
    part.erase(0, part.find_first_not_of(" \t"));
    part.erase(part.find_last_not_of(" \t\r") + 1);
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

// What a theme's index.theme says: its sound folders and the themes it inherits from.
struct ThemeIndex {
  std::vector<std::string> directories;
  std::vector<std::string> inherits;
};

std::optional<ThemeIndex> ReadThemeIndex(const std::vector<std::string>& dataFolders,
                                         const std::string& theme) {
  for (const std::string& folder : dataFolders) {
    std::ifstream in(folder + "sounds/" + theme + "/index.theme");
    if (!in) continue;
    ThemeIndex index;
    bool inThemeSection = false;
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.starts_with('[')) {
        // Only keys inside "[Sound Theme]" count, and a later Directories= or Inherits= line
        // replaces an earlier one.
        inThemeSection = line == "[Sound Theme]";
      } else if (inThemeSection && line.starts_with("Directories=")) {
        index.directories = SplitList(line.substr(12), ',');
      } else if (inThemeSection && line.starts_with("Inherits=")) {
        index.inherits = SplitList(line.substr(9), ',');
      }
    }
    return index;
  }
  return std::nullopt;
}

// Looks for name.ext in the given folders; "" for a disabled sound, nullopt when absent.
std::optional<std::string> FindInFolders(const std::vector<fs::path>& folders,
                                         const std::string& name) {
  for (const fs::path& folder : folders)
    for (const char* extension : kExtensions) {
      fs::path candidate = folder / (name + extension);
      if (!IsFile(candidate.string())) continue;
      if (std::string(extension) == ".disabled") return std::string();
      return candidate.string();
    }
  return std::nullopt;
}

std::optional<std::string> FindInTheme(const std::string& name,
                                       const std::vector<std::string>& dataFolders,
                                       const std::string& theme, std::set<std::string>& seen) {
  if (!seen.insert(theme).second) return std::nullopt;
  std::optional<ThemeIndex> index = ReadThemeIndex(dataFolders, theme);
  if (!index) return std::nullopt;
  std::vector<std::string> directories = index->directories;
  // A theme that lists no directories is searched in "stereo".
  if (directories.empty()) directories.push_back("stereo");
  std::vector<fs::path> folders;
  for (const std::string& directory : directories)
    for (const std::string& folder : dataFolders)
      folders.push_back(fs::path(folder + "sounds") / theme / directory);
  if (auto found = FindInFolders(folders, name)) return found;
  for (const std::string& parent : index->inherits)
    if (auto found = FindInTheme(name, dataFolders, parent, seen)) return found;
  return std::nullopt;
}

}  // namespace

std::vector<std::string> SoundDataFolders() {
  std::vector<std::string> folders;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome)
    folders.push_back(AddBackslash(dataHome));
  else
    folders.push_back(GetUserHomeFolder() + ".local/share/");
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  std::string dirs = dataDirs && *dataDirs ? dataDirs : "/usr/local/share/:/usr/share/";
  for (const std::string& folder : SplitList(dirs, ':')) folders.push_back(AddBackslash(folder));
  return folders;
}

std::string FindThemeSound(const std::string& name, const std::vector<std::string>& dataFolders,
                           const std::string& theme) {
  std::vector<fs::path> unthemed;
  for (const std::string& folder : dataFolders) unthemed.push_back(fs::path(folder) / "sounds");
  for (std::string candidate = name; !candidate.empty();) {
    std::set<std::string> seen;
    std::optional<std::string> found = FindInTheme(candidate, dataFolders, theme, seen);
    // Because `seen` is shared with the call before it, a theme that is or inherits "freedesktop"
    // does not search it again here.
    if (!found) found = FindInTheme(candidate, dataFolders, "freedesktop", seen);
    if (!found) found = FindInFolders(unthemed, candidate);
    // A disabled sound returns "" at once and stops the search, so no shorter name is tried for
    // it.
    if (found) return *found;
    size_t dash = candidate.find_last_of('-');
    // "dialog-error-x" becomes "dialog-error", then "dialog", then "", which ends the loop.
    candidate = dash == std::string::npos ? "" : candidate.substr(0, dash);
  }
  return "";
}

}  // namespace zd
