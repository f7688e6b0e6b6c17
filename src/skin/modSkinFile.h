#pragma once
// Skin files: "Visuals.ini" in the program folder (the default skin, or a pointer to the
// skin in use through [PointTo] Skin) and the "*.skn" files of other skins. Reading a skin
// fills the main window's object model and the skin folder; writing one stores the model.
#include <string>
#include <vector>

#include "shell/AppState.h"
#include "shell/SettingTable.h"
#include "skin/SkinObjects.h"

namespace zd {

inline constexpr const char* kMainSection = "frmMain";

// What a load found out besides the model.
struct SkinLoadResult {
  std::string file;         // the skin file read
  bool defaultSkin = true;  // Visuals.ini's own skin (absent keys keep the built-in values)
  bool twips = false;       // a version 1 file: positions were read in twips
  int animationStep = 2;    // pixels per step of an animated load
  int animationStartHeight = 1;
  // Objects an animated load animates: those with a stored height among the animated ones.
  std::vector<std::string> animated;
  // The rom list's picture of the older key lvwRoms_Picture, "" when none.
  std::string olderListPicture;
};

// The skin file a load reads: the named file when it exists, else Visuals.ini; then its
// [PointTo] Skin, file after file, as long as it names an existing file not passed yet.
// `defaultSkin` tells whether Visuals.ini itself is the skin.
std::string ResolveSkinFile(const AppState& state, const std::string& fileName, bool* defaultSkin);

// Reads the skin into the model. An empty or missing file name means the current skin.
// Sets the skin folder and file name and clears the changed flag. Values that are absent or
// unreadable keep or reset the object's value by the rules of its key.
SkinLoadResult LoadSkinFile(AppState& state, const std::string& fileName, SkinLayout& layout);

// Writes the model into the file (format version 2, pixels), keeping keys it does not write.
// Clears the changed flag when written; false (the user has been told) when it failed.
bool SaveSkinFile(AppState& state, const std::string& fileName, const SkinLayout& layout);

// The order in which a load applies the objects: the main window, then the second pass
// objects, then the third pass ones, each in the model's control order.
std::vector<std::string> SkinApplyOrder(const SkinLayout& layout);

// A skin's picture value as a file: the value itself, else inside the skin folder; "" when
// neither is an existing file.
std::string ResolveSkinPicture(const std::string& value, const std::string& skinFolder);

// The background picture the current skin gives the window named `windowName` ([name]
// Picture); "" when it names none that exists, and always "" in low-memory mode.
std::string FindWindowSkinPicture(AppState& state, const std::string& windowName);

}  // namespace zd
