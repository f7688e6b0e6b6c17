#pragma once
// The skin commands of the program menu that talk to the user: choosing a skin to load (and
// whether it becomes the default), choosing where to save one, and going back to the
// default skin. The window loads and saves the chosen file.
#include <string>

#include "shell/AppState.h"

namespace zd {

inline constexpr const char* kTitleSelectSkin = "Select skin";
inline constexpr const char* kSkinFileFilter = "Skin Files (*.skn)|*.skn|All Files (*.*)|*.*|";
inline constexpr const char* kTextMakeDefaultSkin = "Make this the default skin?";
inline constexpr const char* kTextRevertSkin =
    "Are you sure you want to reset to the default skin?";
inline constexpr const char* kTextRestartNeeded =
    "You'll need to restart Zephyrdeck for this to take effect.";
// The program folder's folder of skins.
inline constexpr const char* kSkinsFolderName = "Skins/";

// Load Skin: the chosen file ("" when cancelled); on Yes to the question it becomes the
// default skin ([PointTo] Skin of Visuals.ini).
std::string ChooseSkinToLoad(AppState& state);
// Save Skin: the chosen path with ".skn" added unless it ends so; "" when cancelled.
std::string ChooseSkinToSave(AppState& state);
// Revert to default skin: after Yes the default skin is used from the next start.
void RevertToDefaultSkin(AppState& state);
// Writes [PointTo] Skin of the program folder's Visuals.ini.
void SetDefaultSkinPointer(AppState& state, const std::string& skinFile);

}  // namespace zd
