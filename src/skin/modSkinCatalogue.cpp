/*
 * Builds the list of skins a user can pick by scanning the program folder's Skins folder, and
 * tells whether a listed skin is the one loaded. The scan goes one level into subfolders. Results
 * are sorted by lower-cased name, with the full path breaking ties, and the file-less default
 * entry is put in front after sorting.
 */
#include "skin/modSkinCatalogue.h"

#include <algorithm>
#include <filesystem>

#include "shell/modTextCase.h"
#include "skin/modSkinCommands.h"
#include "skin/modSkinFile.h"

namespace zd {

namespace fs = std::filesystem;

namespace {

bool IsSkinFile(const fs::directory_entry& entry) {
  std::error_code error;
  return entry.is_regular_file(error) && EqualsNoCase(entry.path().extension().string(), ".skn");
}

void AddSkinsOf(const fs::path& folder, std::vector<NamedSkin>& skins, bool descend) {
  std::error_code error;
  // With the error_code overload, a missing or unreadable Skins folder gives an end iterator at
  // construction instead of throwing.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (IsSkinFile(entry)) {
      skins.push_back({entry.path().stem().string(), entry.path().string()});
    } else if (descend && entry.is_directory(error)) {
      AddSkinsOf(entry.path(), skins, false);
    }
  }
}

}  // namespace

std::vector<NamedSkin> ListSkins(const AppState& state) {
  std::vector<NamedSkin> found;
  AddSkinsOf(fs::path(state.appDir + kSkinsFolderName), found, true);
  std::sort(found.begin(), found.end(), [](const NamedSkin& a, const NamedSkin& b) {
    const std::string left = LowerForCompare(a.name), right = LowerForCompare(b.name);
    return left != right ? left < right : a.file < b.file;
  });
  std::vector<NamedSkin> skins{{kDefaultSkinName, ""}};
  skins.insert(skins.end(), found.begin(), found.end());
  return skins;
}

bool IsSkinInUse(const AppState& state, const NamedSkin& skin) {
  const std::string inUse = state.SkinFolder + state.SkinFileName;
  // The default skin has no file, so it is in use only when the loaded path is textually equal to
  // appDir plus the Visuals file.
  if (skin.file.empty()) return inUse == state.appDir + kVisualsFile;
  std::error_code error;
  // equivalent compares the files themselves, so two spellings of one file match. The error_code
  // form returns false when either file is missing.
  return fs::equivalent(skin.file, inUse, error);
}

}  // namespace zd
