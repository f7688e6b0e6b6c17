#pragma once
// The folders the program works in. Every folder text ends with "/".
#include <string>

#include "shell/AppState.h"

namespace zd {

inline constexpr const char* kTextWebFolderMissing =
    "Warning! The contents of the HTML templates folder was missing! You need these files to use "
    "Zephyrdeck, and will probably need to reinstall!";
inline constexpr const char* kTitleFilesMissing = "Files missing!";

// The user's home folder: $HOME, else the password database's entry for this user (never a
// relative path, so nothing lands in whatever folder the program was started from).
std::string GetUserHomeFolder();
// Where "zd3x.ini" goes for plug-ins to find: $XDG_CONFIG_HOME, else ~/.config/.
std::string GetWindowsFolder();
// $TMPDIR, else /tmp/.
std::string GetTempFolder();
// <temp>/Zphrdck-<uid>/ where archives are unpacked; "" when that name is taken by anything
// but a folder of this user's own (a link planted there included). Not created here.
std::string GetScratchFolder();
// The scratch folder, made with mode 0700 when missing; "" when refused or it cannot be made.
std::string CreateScratchFolder();
// AppDir + "Db/", AppDir + "TempRender/" and AppDir + "Launch/", made when missing (a failure is
// thrown).
std::string GetDbFolder(const AppState& state);
std::string GetTempRenderFolder(const AppState& state);
// AppDir + "Launch/": the launcher program's folder and the emulator's log.
std::string GetLaunchFolder(const AppState& state);
// SkinFolder + "web/"; when missing the user is warned and it is made.
std::string GetWebFolder(AppState& state);

}  // namespace zd
