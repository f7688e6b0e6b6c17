#pragma once
// A program folder to try the front end with: the default content, a folder of small rom
// images made here (one or more per console group, names of our own invention) beside real
// homebrew games, and the settings that open that folder at start.
#include <string>
#include <vector>

namespace zd {

struct DemoRom {
  std::string path;  // relative to the demo rom folder
  std::string bytes;
};

// The demo's guide: a text file whose list name sorts first, so the page a new user meets
// at start says what to do.
inline constexpr char kDemoGuideFile[] = "about this demo.txt";
// Its text without the emulators, which only setting them up tells.
std::string DemoReadMe();

// The demo folder's files, subfolder entries included ("More games/...").
std::vector<DemoRom> DemoRoms();

// Fills `home` (ending with "/"): default content from `dataFolder` that is missing, the
// application folders, the roms in home + "Roms/" (always written afresh; the homebrew games
// of the data folder's "Demo/Homebrew/" are copied beside the made-up ones) and, when the home
// has no "Zephyrdeck.ini" yet, one that opens the rom folder. Returns the rom folder.
// Throws ZdError when something cannot be written.
std::string MakeDemoHome(const std::string& home, const std::string& dataFolder);

}  // namespace zd
