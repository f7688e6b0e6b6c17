/*
 * Runs the skin commands of the program menu through the host's file dialog and message boxes, and
 * records the default skin in the settings table. Both choose functions build the same dialog
 * request, which starts in the Skins folder; they differ only in save mode. A cancelled dialog
 * returns an empty string before any question is asked.
 */
#include "skin/modSkinCommands.h"

#include "shell/SettingTable.h"
#include "shell/modMessages.h"
#include "shell/modTextCase.h"
#include "skin/modSkinFile.h"

namespace zd {

namespace {

FileDialogRequest SkinDialog(const AppState& state, bool save) {
  FileDialogRequest request;
  request.title = kTitleSelectSkin;
  request.filter = kSkinFileFilter;
  request.initialFolder = state.appDir + kSkinsFolderName;
  request.save = save;
  return request;
}

bool EndsWithSkinExtension(const std::string& path) {
  // The size check comes before substr, so names shorter than four characters cannot underflow.
  // "a.SKN" counts as already ending with the extension.
  return path.size() >= 4 && EqualsNoCase(path.substr(path.size() - 4), ".skn");
}

}  // namespace

void SetDefaultSkinPointer(AppState& state, const std::string& skinFile) {
  WriteSettingText(state, kSettingSkinPointer, skinFile);
}

std::string ChooseSkinToLoad(AppState& state) {
  std::string chosen = state.GetHost().FileDialog(SkinDialog(state, false));
  if (chosen.empty()) return "";
  if (ShowMessage(state, kTextMakeDefaultSkin, kMbYesNo | kMbQuestion) == kIdYes)
    SetDefaultSkinPointer(state, chosen);
  return chosen;
}

std::string ChooseSkinToSave(AppState& state) {
  std::string chosen = state.GetHost().FileDialog(SkinDialog(state, true));
  if (chosen.empty()) return "";
  // The name keeps its letter case: file names here are case-sensitive.
  if (!EndsWithSkinExtension(chosen)) chosen += ".skn";
  return chosen;
}

void RevertToDefaultSkin(AppState& state) {
  // Any answer but Yes returns without touching the setting. Writing an empty pointer selects the
  // default skin.
  if (ShowMessage(state, kTextRevertSkin, kMbYesNo | kMbQuestion) != kIdYes) return;
  SetDefaultSkinPointer(state, "");
  ShowMessage(state, kTextRestartNeeded, kMbOk | kMbInformation);
}

}  // namespace zd
