/*
 * Finds a companion file by trying each extension on the exact path first. Only when that fails
 * does it read the stem's folder, once, for names that keep the stem exactly and differ only in
 * the extension's letter case. The list it reads is kept and reused for every later extension.
 */
#include "shell/modFileByExtension.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "shell/modPathNames.h"
#include "shell/modTextCase.h"

namespace zd {

namespace {

namespace fs = std::filesystem;

// The names of the regular files in `folder` that start with `prefix` and go on after it.
std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names;
  std::error_code error;
  // An empty folder means the current one. When the folder cannot be read, error is set, the loop
  // body never runs and the list stays empty.
  fs::directory_iterator entries(folder.empty() ? fs::path(".") : fs::path(folder), error);
  for (const fs::directory_iterator end; !error && entries != end; entries.increment(error)) {
    std::string name = entries->path().filename().string();
    // A name must be longer than the prefix, so the stem's own file without an extension never
    // counts.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code ignored;
    if (entries->is_regular_file(ignored)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::string FindFileWithExtension(const std::string& stem,
                                  const std::vector<std::string>& extensions) {
  // "roms/smw" splits into folder "roms/" (the slash is kept, so folder + name is a path) and
  // prefix "smw"; "smw" gives folder "" and prefix "smw".
  const std::size_t slash = stem.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : stem.substr(0, slash + 1);
  const std::string prefix = slash == std::string::npos ? stem : stem.substr(slash + 1);
  // Read only when some extension is not there as spelled, and then once.
  std::optional<std::vector<std::string>> candidates;
  for (const std::string& extension : extensions) {
    if (IsFile(stem + extension)) return stem + extension;
    if (!candidates) candidates = FilesStartingWith(folder, prefix);
    // The candidates are sorted by byte value. For ".png", of "smw.PNG" and "smw.Png" the first is
    // taken, because 'N' sorts before 'n'.
    for (const std::string& name : *candidates)
      if (name.size() == prefix.size() + extension.size() &&
          EqualsNoCase(std::string_view(name).substr(prefix.size()), extension))
        return folder + name;
  }
  return "";
}

}  // namespace zd
