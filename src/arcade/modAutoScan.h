#pragma once
// The auto-scan: a scan file (".sar" in the AutoRead folder) names an emulator and its games;
// the scan finds the emulator on disk and adds an arcade entry for every game found there.
#include <string>
#include <vector>

#include "browser/clsZdFileDatabase.h"
#include "shell/AppState.h"

namespace zd {

inline constexpr char kScanFileExtension[] = ".sar";
inline constexpr char kTitleStartFolder[] = "Where do you want to start searching?";
inline constexpr char kTextNoScanFiles[] =
    "Sorry, you don't seem to have any auto-scan macros in your AutoScan folder.";
inline constexpr char kTextUnknownScanMode[] =
    "Unrecognized scan mode! Zephyrdeck won't process this scan file!";
inline constexpr char kTextProfileMissing[] =
    "Scan failed!\n\nZephyrdeck couldn't find the profile that the AutoScan file specified!";
inline constexpr char kTextEmulatorExeMissing[] =
    "Scan failed!\n\nZephyrdeck couldn't find the arcade emulator's exe file!";
inline constexpr char kTextEmulatorMissing[] = "Error! Couldn't find the emulator!";
inline constexpr char kTextSelectScanFile[] =
    "Err, you do need to select a scanning file if you want to proceed.. :)";
inline constexpr char kTitleSelectScanFile[] = "Select arcade scan file";
inline constexpr char kScanFileFilter[] =
    "Arcade Auto Read files (*.sar)|*.sar|All Files (*.*)|*.*|";
inline constexpr char kStatusReadingData[] = "Reading data...";
inline constexpr char kStatusFindingEmulator[] = "Finding emulator...";
inline constexpr char kStatusFindingFolders[] = "Finding folders...";
inline constexpr char kStatusSearching[] = "Searching...";
inline constexpr char kStatusScanStopped[] = "Scan stopped: the entries found so far are kept.";
// Sections of mode 1 are read until this many of them were missing.
inline constexpr int kScanSectionMisses = 5;

enum class ScanResult {
  Done,       // the scan ran (it may have added nothing)
  Cancelled,  // no start folder was chosen
  Failed,     // it ended with one of its failure messages
  Stopped,    // Esc ended it during a search; what it added before stays
};

// The folder of the emulators' HTML profiles that scan files and arcade entries name.
std::string HtmlProfilesFolder(const AppState& state);

// A scan file's EmuName; "" when it has none (it is then not offered).
std::string ScanFileName(const std::string& scanFile);
// The AutoRead folder's scan files that have an EmuName, sorted by file name.
std::vector<std::string> ListScanFiles(const AppState& state);

// Whether the AutoRead folder holds any scan file.
bool HasScanFiles(const AppState& state);
// The scan-file window's OK: the file of the selected line (`row`, -1 for none); with none
// selected it says so and gives "".
std::string ChooseListedScanFile(AppState& state, const std::vector<std::string>& files, int row);

// The entry `folder` + `name`, or the one entry there whose name differs only in letter case;
// "" when there is none.
std::string FindNameInFolder(const std::string& folder, const std::string& name);

// Runs the scan file over `set`: asks for the start folder, finds the emulator and adds an
// entry for each game found that the set does not hold yet. `added` receives every entry
// added, in order.
ScanResult ProcessScanFile(AppState& state, clsZdFileDatabase& set, const std::string& scanFile,
                           std::vector<ItemRecord>* added = nullptr);

}  // namespace zd
