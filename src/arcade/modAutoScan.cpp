/*
 * Adds games to an arcade set from a scan file, an ini-style file read with
 * GetPrivateProfileString whose "global" section gives the mode, the emulator profile and the
 * icons. ProcessScanFile builds a ScanRun over the set and dispatches on Mode. Mode 1 reads
 * numbered sections naming a game and its rom file or folder, and adds those found under the
 * emulator's folder. Mode 2 adds one entry per subfolder of the emulator's folder. ScanRun also
 * keeps the busy pointer, the status text, the Esc polling and the failure messages. The remaining
 * functions list and choose scan files for the scan window.
 */
#include "arcade/modAutoScan.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "browser/modItemRecord.h"
#include "emulators/ProfileInfo.h"
#include "shell/modFileFunctions.h"
#include "shell/modMessages.h"
#include "shell/modMiscFunctions.h"
#include "shell/modPathNames.h"
#include "shell/modPrivateProfile.h"
#include "shell/modTextCase.h"

namespace zd {
namespace {

constexpr char kGlobal[] = "global";

// What every entry of one scan shares.
struct ScanEntryBase {
  std::string emulator;
  std::string paramOrder;
  std::string profile;
  std::string largeIcon;
  std::string smallIcon;
};

class ScanRun {
 public:
  ScanRun(AppState& state, clsZdFileDatabase& set, std::vector<ItemRecord>* added)
      : state_(state), host_(state.GetHost()), set_(set), added_(added) {
    // Entries added since the set was loaded are found too.
    set_.MakeSearchString();
  }

  // Each rom text once: the set's own, and those this scan adds (the search string of the
  // set does not learn of added items until it is rebuilt).
  bool Known(const std::string& rom) const {
    // The added roms are compared in lower case, so "SF2" and "sf2" count as one rom within a
    // scan.
    return set_.FindItem(rom) >= 0 || addedRoms_.count(LowerForCompare(rom)) > 0;
  }

  void Add(const ScanEntryBase& base, const std::string& caption, const std::string& rom) {
    ItemRecord record;
    record.RomName = caption;
    record.FileName = rom;
    record.ArcadeEmu = base.emulator;
    record.ArcadeParamOrder = base.paramOrder;
    record.ArcadeProfile = base.profile;
    record.IconPath = base.largeIcon;
    record.SmallIconPath = base.smallIcon;
    // The record is stored into the slot that AddItemIndirect returns for the set.
    StoreItemRecord(set_, set_.AddItemIndirect(), record);
    addedRoms_.insert(LowerForCompare(rom));
    // added_ is optional; when it is given, the caller receives a copy of each record added.
    if (added_) added_->push_back(record);
  }

  void Status(const std::string& text) {
    host_.SetStatus(text);
    // DoEvents lets the new status text paint before the next slow step.
    host_.DoEvents();
  }

  // Between the folders of a tree search: window events run, and Esc ends the search.
  TreeSearchPoll Poll() {
    return [this] {
      host_.DoEvents();
      // Returning false ends the tree search.
      return !host_.StopRequested();
    };
  }
  bool StopRequested() const { return host_.StopRequested(); }
  // The scan ends where Esc stopped it; what it added stays.
  ScanResult Stop() {
    host_.SetStatus(kStatusScanStopped);
    host_.SetBusy(false);
    return ScanResult::Stopped;
  }

  ScanResult Fail(const std::string& text, int icon) {
    ShowMessage(state_, text, kMbOk | icon);
    host_.SetBusy(false);
    // The busy pointer is cleared on failure as well as on success, since the mode functions set
    // it.
    return ScanResult::Failed;
  }

  AppState& state_;
  Host& host_;
  clsZdFileDatabase& set_;
  std::vector<ItemRecord>* added_;
  std::set<std::string> addedRoms_;
};

std::string Read(const std::string& scanFile, const std::string& section, const std::string& key) {
  return GetPrivateProfileString(section, key, scanFile);
}

ScanResult RunMode1(ScanRun& run, const std::string& scanFile) {
  AppState& state = run.state_;
  // Cancelling the folder picker returns before the busy pointer is set, so nothing needs undoing.
  const std::string start = run.host_.BrowseForFolder(kTitleStartFolder);
  if (start.empty()) return ScanResult::Cancelled;
  run.host_.SetBusy(true);
  run.Status(kStatusReadingData);
  const std::string profile =
      FindNameInFolder(HtmlProfilesFolder(state), Read(scanFile, kGlobal, "EmulatorProfile"));
  if (profile.empty() || !IsFile(profile)) return run.Fail(kTextProfileMissing, kMbCritical);
  ScanEntryBase base;
  base.profile = profile;
  base.largeIcon = Read(scanFile, kGlobal, "LargeIconPath");
  base.smallIcon = Read(scanFile, kGlobal, "SmallIconPath");
  // When the key is missing, the entries are not searched for in the emulator's folder.
  const bool inEmuFolder = ReadYesNo(Read(scanFile, kGlobal, "IsInEmuFolder"), false);
  std::string emulatorFolder;
  if (inEmuFolder) {
    const ProfileInfo info = ReadProfileInfo(profile);
    // A profile with no ExeName gives no emulator, and that ends in the "emulator missing" failure
    // below.
    base.emulator = info.ExeName.empty() ? "" : FindFileInTree(info.ExeName, start, run.Poll());
    if (run.StopRequested()) return run.Stop();
    if (base.emulator.empty()) {
      run.Status(kTextEmulatorMissing);
      return run.Fail(kTextEmulatorMissing, 0);
    }
    emulatorFolder = FolderOf(base.emulator);
    base.paramOrder = info.ParamOrder;
  }
  run.Status(kStatusSearching);
  int misses = 0;
  // Sections "1", "2", and so on are read until kScanSectionMisses of them lacked a Name. The
  // misses add up over the whole scan and are never reset, so scattered gaps count as well as runs
  // of them.
  for (int section = 1; misses < kScanSectionMisses; ++section) {
    const std::string name = std::to_string(section);
    const std::string caption = Read(scanFile, name, "Name");
    if (caption.empty()) {
      ++misses;
      continue;
    }
    const std::string romFolder = Read(scanFile, name, "RomFolder");
    const std::string romArg = Read(scanFile, name, "RomArg");
    // The rom text stored for an entry is RomArg, or RomFolder when RomArg is empty.
    const std::string rom = romArg.empty() ? romFolder : romArg;
    // Without IsInEmuFolder there is no emulator folder to search, so sections are read but none
    // is added.
    if (!inEmuFolder || rom.empty() || run.Known(rom)) continue;
    const std::string romFile = Read(scanFile, name, "Rom");
    // With a Rom file named, the file is looked up under RomFolder inside the emulator's folder.
    // Otherwise the game counts as found when RomFolder itself exists there.
    const bool found =
        !romFile.empty()
            ? !FindFileInTreeUnder(romFile, emulatorFolder, romFolder, run.Poll()).empty()
            : !romFolder.empty() && !FindFolder(romFolder, emulatorFolder, run.Poll()).empty();
    if (run.StopRequested()) return run.Stop();
    if (found) run.Add(base, caption, rom);
    run.host_.DoEvents();
  }
  run.Status("Done!");
  run.host_.SetBusy(false);
  return ScanResult::Done;
}

ScanResult RunMode2(ScanRun& run, const std::string& scanFile) {
  AppState& state = run.state_;
  const std::string start = run.host_.BrowseForFolder(kTitleStartFolder);
  if (start.empty()) return ScanResult::Cancelled;
  run.host_.SetBusy(true);
  run.Status(kStatusReadingData);
  ScanEntryBase base;
  base.largeIcon = Read(scanFile, kGlobal, "LargeIconPath");
  base.smallIcon = Read(scanFile, kGlobal, "SmallIconPath");
  const std::string profileName = Read(scanFile, kGlobal, "EmulatorProfile");
  base.profile = FindNameInFolder(HtmlProfilesFolder(state), profileName);
  if (profileName.empty() || base.profile.empty() || !IsFile(base.profile))
    return run.Fail(kTextProfileMissing, kMbCritical);
  const ProfileInfo info = ReadProfileInfo(base.profile);
  base.paramOrder = info.ParamOrder;
  run.Status(kStatusFindingEmulator);
  base.emulator = info.ExeName.empty() ? "" : FindFileInTree(info.ExeName, start, run.Poll());
  if (run.StopRequested()) return run.Stop();
  run.Status(kStatusFindingFolders);
  if (base.emulator.empty()) return run.Fail(kTextEmulatorExeMissing, kMbCritical);
  std::vector<std::string> folders;
  // This iterator throws on failure; ProcessScanFile's catch clears the busy pointer and passes
  // the exception on.
  for (const auto& entry : std::filesystem::directory_iterator(FolderOf(base.emulator))) {
    const std::string name = entry.path().filename().string();
    // Hidden folders hold settings, never a game.
    if (name.empty() || name[0] == '.' || !entry.is_directory() || entry.is_symlink()) continue;
    folders.push_back(name);
  }
  // The folder names are sorted, so the entries are added in name order.
  std::sort(folders.begin(), folders.end());
  for (const std::string& name : folders)
    if (!run.Known(name)) run.Add(base, Capitalise(name), name);
  run.host_.SetBusy(false);
  return ScanResult::Done;
}

}  // namespace

std::string HtmlProfilesFolder(const AppState& state) { return state.appDir + "HtmlProfiles/"; }

std::string ScanFileName(const std::string& scanFile) {
  return GetPrivateProfileString(kGlobal, "EmuName", scanFile);
}

std::vector<std::string> ListScanFiles(const AppState& state) {
  std::vector<std::string> files;
  std::error_code error;
  // A missing AutoRead folder only sets `error`, and the list is then empty.
  for (const auto& entry : std::filesystem::directory_iterator(state.appDir + "AutoRead/", error)) {
    const std::string path = entry.path().string();
    // Scan files without an EmuName are left out, because the list shows them by that name.
    if (entry.is_regular_file() &&
        EqualsNoCase(entry.path().extension().string(), kScanFileExtension) &&
        !ScanFileName(path).empty())
      files.push_back(path);
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool HasScanFiles(const AppState& state) {
  // Unlike ListScanFiles, this does not require an EmuName; any file with the scan extension
  // counts.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(state.appDir + "AutoRead/", error))
    if (entry.is_regular_file() &&
        EqualsNoCase(entry.path().extension().string(), kScanFileExtension))
      return true;
  return false;
}

std::string ChooseListedScanFile(AppState& state, const std::vector<std::string>& files, int row) {
  // The row is -1 when the list has no current item.
  if (row < 0 || row >= static_cast<int>(files.size())) {
    ShowMessage(state, kTextSelectScanFile, kMbOk | kMbExclamation);
    return "";
  }
  return files[static_cast<size_t>(row)];
}

std::string FindNameInFolder(const std::string& folder, const std::string& name) {
  // A name containing "/" is refused, so the result always lies directly in `folder`.
  if (name.empty() || name.find('/') != std::string::npos) return "";
  const std::string exact = AddBackslash(folder) + name;
  std::error_code error;
  // The exact name is tried first; only then is the folder scanned for a case-insensitive match.
  if (std::filesystem::exists(exact, error)) return exact;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (EqualsNoCase(entry.path().filename().string(), name)) return entry.path().string();
  return "";
}

ScanResult ProcessScanFile(AppState& state, clsZdFileDatabase& set, const std::string& scanFile,
                           std::vector<ItemRecord>* added) {
  ScanRun run(state, set, added);
  const std::string mode = Read(scanFile, kGlobal, "Mode");
  try {
    if (mode == "1") return RunMode1(run, scanFile);
    if (mode == "2") return RunMode2(run, scanFile);
  } catch (...) {
    state.GetHost().SetBusy(false);  // the entries added so far stay
    // The exception is passed on unchanged once the pointer is reset.
    throw;
  }
  // This is reached for a Mode other than "1" or "2", including a missing one.
  ShowMessage(state, kTextUnknownScanMode, kMbOk | kMbExclamation);
  return ScanResult::Failed;
}

}  // namespace zd
