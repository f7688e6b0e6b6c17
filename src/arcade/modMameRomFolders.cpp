/*
 * Turns Mame's answer into folders and set names. RompathFromShowConfig takes the rompath line
 * from -showconfig output, and ExpandRompath splits it on semicolons and expands variables and a
 * leading home. MameRomFolders puts Mame's folder and its roms subfolders first and keeps each
 * existing real folder once. RomSetNames then reads those folders for set names. Only ASCII
 * letters are treated case-insensitively.
 */
#include "arcade/modMameRomFolders.h"

#include <dirent.h>
#include <sys/stat.h>

#include <filesystem>

#include "shell/modPathNames.h"

namespace zd {
namespace {

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// A leading "~" is expanded only when it stands alone or before "/": "~/roms" with HOME "/home/u"
// gives "/home/u/roms", while "~user" is copied as it is. An unclosed "${" copies the rest
// literally, and a "$" not followed by a name character stays a "$", so "a$/b" is unchanged.
std::string Expand(const std::string& entry,
                   const std::function<std::string(const std::string&)>& variable) {
  std::string out;
  size_t i = 0;
  if (entry == "~" || entry.rfind("~/", 0) == 0) {
    out = variable("HOME");
    i = 1;
  }
  while (i < entry.size()) {
    if (entry[i] != '$') {
      out += entry[i++];
      continue;
    }
    if (i + 1 < entry.size() && entry[i + 1] == '{') {
      const size_t close = entry.find('}', i + 2);
      if (close == std::string::npos) {
        out += entry.substr(i);
        break;
      }
      out += variable(entry.substr(i + 2, close - i - 2));
      i = close + 1;
      continue;
    }
    size_t end = i + 1;
    while (end < entry.size() && IsNameCharacter(entry[end])) ++end;
    if (end == i + 1) {
      out += '$';
      ++i;
      continue;
    }
    out += variable(entry.substr(i + 1, end - i - 1));
    i = end;
  }
  return out;
}

// The length of a set file's ending, ".zip" or ".7z" in any case, after a name of at least one
// byte; 0 for a name without one.
size_t SetEndingSize(std::string_view name) {
  // The name must be longer than the ending, so ".zip" alone gives 0. Each byte of the tail is
  // lowered and compared with the lower-case ending: "pacman.ZIP" gives 4, and the set name
  // becomes "pacman".
  auto endsWith = [&](std::string_view ending) {
    if (name.size() <= ending.size()) return false;
    const std::string_view end = name.substr(name.size() - ending.size());
    for (size_t i = 0; i < ending.size(); ++i) {
      const char c = end[i];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != ending[i]) return false;
    }
    return true;
  };
  return endsWith(".zip") ? 4 : endsWith(".7z") ? 3 : 0;
}

}  // namespace

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// Only the first line that starts with "rompath" followed by a space or tab counts, so "rompathx"
// and a bare "rompath" are skipped. A trailing CR is dropped, blanks around the value are trimmed
// and one pair of enclosing quotes is removed: rompath "roms;my roms" gives roms;my roms.
std::string RompathFromShowConfig(std::string_view showConfig) {
  size_t start = 0;
  while (start < showConfig.size()) {
    size_t end = showConfig.find('\n', start);
    if (end == std::string_view::npos) end = showConfig.size();
    std::string_view line = showConfig.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    constexpr std::string_view key = "rompath";
    if (line.size() > key.size() && line.substr(0, key.size()) == key &&
        (line[key.size()] == ' ' || line[key.size()] == '\t')) {
      std::string_view value = line.substr(key.size());
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
      while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
        value.remove_suffix(1);
      // Mame quotes a value that holds blanks.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      return std::string(value);
    }
    start = end + 1;
  }
  return "";
}

std::vector<std::string> ExpandRompath(
    const std::string& rompath, const std::string& mameFolder,
    const std::function<std::string(const std::string&)>& variable) {
  std::vector<std::string> folders;
  size_t start = 0;
  // The loop runs while start is at most the size, so the piece after the last semicolon is read,
  // and empty pieces such as the middle of "a;;b" are skipped. With Mame in /opt/mame and HOME
  // /home/u, "roms;$HOME/arcade" gives the folders /opt/mame/roms and /home/u/arcade.
  while (start <= rompath.size()) {
    size_t end = rompath.find(';', start);
    if (end == std::string::npos) end = rompath.size();
    const std::string entry = rompath.substr(start, end - start);
    if (!entry.empty()) {
      std::string folder = Expand(entry, variable);
      if (!folder.empty() && folder.front() != '/') folder = AddBackslash(mameFolder) + folder;
      if (!folder.empty()) folders.push_back(AddBackslash(folder));
    }
    start = end + 1;
  }
  return folders;
}

std::vector<std::string> MameRomFolders(const std::string& mameFolder,
                                        const std::vector<std::string>& rompathFolders) {
  std::vector<std::string> candidates{AddBackslash(mameFolder)};
  std::error_code error;
  // If Mame's folder cannot be listed, or listing fails partway, the search for roms subfolders
  // just ends.
  for (std::filesystem::directory_iterator it(mameFolder, error), end; !error && it != end;
       it.increment(error)) {
    if (LowerAscii(it->path().filename().string()) == "roms" && it->is_directory(error))
      candidates.push_back(AddBackslash(it->path().string()));
  }
  candidates.insert(candidates.end(), rompathFolders.begin(), rompathFolders.end());
  std::vector<std::string> folders;
  std::vector<std::filesystem::path> seen;
  for (const std::string& folder : candidates) {
    std::error_code failure;
    if (!std::filesystem::is_directory(folder, failure)) continue;
    // Folders are compared by canonical path, so one reached through a link or spelled another way
    // is kept once, under its first spelling. A folder that cannot be resolved is skipped.
    const std::filesystem::path real = std::filesystem::canonical(folder, failure);
    if (failure) continue;
    bool known = false;
    for (const auto& other : seen) known = known || other == real;
    if (known) continue;
    seen.push_back(real);
    folders.push_back(folder);
  }
  return folders;
}

MameRomSets RomSetNames(const std::vector<std::string>& folders) {
  MameRomSets sets;
  for (const std::string& folder : folders) {
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) continue;
    while (const dirent* entry = ::readdir(directory)) {
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      unsigned char type = entry->d_type;
      // Only a link, or an entry of a file system that does not tell, is asked what it is.
      if (type == DT_LNK || type == DT_UNKNOWN) {
        struct stat info {};
        // fstatat with no flags follows a link, so a link to a folder or a .zip counts as one, and
        // a dangling link fails and is skipped. Other kinds of entry, such as devices, are
        // ignored.
        if (::fstatat(::dirfd(directory), entry->d_name, &info, 0) != 0) continue;
        type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
      }
      if (type == DT_DIR) {
        sets.Add(name);
      } else if (type == DT_REG) {
        const size_t ending = SetEndingSize(name);
        if (ending != 0) sets.Add(name.substr(0, name.size() - ending));
      }
    }
    ::closedir(directory);
  }
  return sets;
}

}  // namespace zd
