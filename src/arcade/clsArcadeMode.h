#pragma once
// The Roms menu's mode entries (Normal, Arcade, Mame) and its arcade-file commands: switching
// the list between modes, making a new arcade set and opening one.
#include <functional>
#include <string>

#include "browser/clsZdFileDatabase.h"
#include "shell/AppState.h"

namespace zd {

inline constexpr int kModeEntryNormal = 0;
inline constexpr int kModeEntryArcade = 1;
inline constexpr int kModeEntryMame = 2;

inline constexpr char kTitleNewArcadeFile[] = "New arcade file";
inline constexpr char kTitleLoadArcadeFile[] = "Load arcade file";
inline constexpr char kTitleSelectArcadeFile[] = "Select arcade file";
inline constexpr char kArcadeFilter[] =
    "Arcade data files (*.zdArcade)|*.zdArcade|All Files (*.*)|*.*|";
inline constexpr char kTextCreateArcadeSet[] =
    "You haven't opened a file using Arcade mode before, do you want to create a new arcade menu "
    "set?\r\n\r\n(Selecting No will make Zephyrdeck ask you for the filename of an arcade menu "
    "set)";
inline constexpr char kTextMameNotSetUpProperly[] = "Sorry, Mame isn't set up properly!";
inline constexpr char kTextMameHasNoEmulator[] =
    "Mame mode runs the first emulator of the Mame group, and that group has none.";
inline constexpr char kTextMameProgramIs[] =
    "Mame mode runs the first emulator of the Mame group: ";
inline constexpr char kTextNoSuchProgram[] = ", and there is no such program.";
inline constexpr char kTextWhereMameIsSetUp[] =
    "Open Setup from the Program button's menu, choose the group \"Mame\" on the Emulators page, "
    "then press Auto, or point its emulator to Mame's program (Debian's mame package installs "
    "/usr/games/mame).";
inline constexpr char kTextSetIsOpen[] =
    "Sorry, you can't erase this file, because it's open at the moment.\r\n\r\nZephyrdeck will "
    "reload the arcade listing.";

// What switching modes asks of the main window.
struct ArcadeModeHooks {
  // Shows a set file; false when it was refused.
  std::function<bool(const std::string& file)> loadArcade;
  // Shows the current folder again (or the computer level).
  std::function<void()> showFolder;
  // The program of the Mame group's first emulator; "" when none is set.
  std::function<std::string()> mameProgram;
  // Shows Mame's games; false when the program does not exist.
  std::function<bool(const std::string& program)> loadMame;
  // The mode entry `index` is checked and the others not.
  std::function<void(int index)> checkModeEntry;
  // The three arcade-file entries on or off; off also greys the item entries Properties
  // and Delete.
  std::function<void(bool enabled)> enableArcadeCommands;
  // The scan-file window: the chosen scan file, "" for none.
  std::function<std::string()> chooseScanFile;
  // The set the list shows in arcade mode.
  std::function<clsZdFileDatabase&()> currentSet;
};

// kTextMameNotSetUpProperly, what is wrong with the Mame group's first emulator (its program
// `program`, "" for none) and where it is set up.
std::string MameNotSetUpMessage(const std::string& program);

// A chosen set name with ".zdArcade" added when its file-name part has no extension.
std::string WithArcadeExtension(const std::string& path);

class clsArcadeMode {
 public:
  clsArcadeMode(AppState& state, ArcadeModeHooks hooks);

  // Mode entry 0 (normal), 1 (arcade) or 2 (Mame).
  void SelectMode(int index);
  // "New arcade file": asks for a name and shows the new, empty set.
  void NewArcadeFile();
  // "Load an arcade file": asks for a set and shows it.
  void LoadArcadeFile();
  // "Scan for arcade roms...": runs a chosen scan file over the current set and shows it again.
  void ScanForArcadeRoms();

 private:
  std::string AskForSet(const std::string& title, bool save);
  void SwitchToNormal();

  AppState& state_;
  ArcadeModeHooks hooks_;
};

}  // namespace zd
