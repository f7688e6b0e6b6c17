#pragma once
// The program-wide state: one object, made at start-up and handed to whoever needs it.
#include <string>

#include "shell/CurrentItem.h"
#include "shell/Host.h"
#include "shell/SetupRecords.h"

namespace zd {

// List modes of the rom list.
inline constexpr int kListModeNormal = 1;
inline constexpr int kListModeArcade = 2;
inline constexpr int kListModeMame = 4;

struct AppState {
  explicit AppState(Host& host) : host(&host) {}

  Host& GetHost() const { return *host; }

  Host* host;
  // The executable's file name; it gives the standard message title.
  std::string exeName = "zephyrdeck";

  // Folders, each ending with "/".
  std::string appDir;
  std::string configDir;  // where "zd3x.ini" is written for plug-ins
  std::string SkinFolder;
  std::string SkinFileName = "Visuals.ini";

  // Switches and flags.
  bool silent = false;
  bool lowMemory = false;
  bool soundMute = false;
  bool shuttingDown = false;
  bool windowsClosed = false;
  bool windowAnimation = false;
  // The render folder could not be written and pages go to the scratch folder; told once.
  bool renderFolderFallbackTold = false;
  bool bSkinChanged = false;

  // What the rom list shows.
  int listMode = kListModeNormal;
  std::string currentFolder;
  std::string currentArcadeFile;
  std::string currentMameFile;
  // The item the user last clicked, and the launch under way.
  CurrentItem currentItem;
  LaunchState launch;
  // The rom the group wizard's "Test" read last; offered again in the next wizard too.
  std::string wizardTestRom;

  // Groups, emulator lists, plug-ins and archivers, as LoadEmuIndex last loaded them.
  SetupTables setup;
};

}  // namespace zd
