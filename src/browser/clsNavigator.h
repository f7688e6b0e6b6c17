#pragma once
// Moving between folders in normal mode and the rom list's own commands: "Back a folder",
// "My Computer", "Change &Folder", the Go menu's recent folders and arcade files, entering a
// folder or drive item, leaving an extracted archive, refreshing, and renaming items. The
// main window owns one, with the two recent lists.
#include <functional>
#include <optional>
#include <string>

#include "browser/RomList.h"
#include "browser/RomListWindow.h"
#include "browser/clsDriveList.h"
#include "browser/clsRecentFileList.h"
#include "browser/modGoMenu.h"
#include "browser/modItemRecord.h"
#include "shell/AppState.h"

namespace zd {

inline constexpr char kTextNotAvailableNow[] = "Sorry, this isn't available at the moment.";
inline constexpr char kTextCantGoBack[] =
    "You can't go back from the 'My Computer' directory level.";
inline constexpr char kTitlePickFolder[] = "Pick a folder";
inline constexpr char kTextFolderMissing[] = "Sorry, that folder doesn't seem to exist!";
inline constexpr char kTextArcadeFileMissing[] = "Sorry, that arcade file didn't seem to exist!";
inline constexpr char kTextOnlyNormalMode[] = "Sorry, this only works in normal mode.";
inline constexpr char kTextReindexWarning[] =
    "Warning! Zephyrdeck will delete your database file, and reindex everything.\n\n"
    "Zephyrdeck will try to preserve your screenshot, database name, html and sound data, but "
    "this might slip up.\n\nAre you sure you want to do this?";
inline constexpr char kTextMameNotSetUp[] =
    "You need to set up Zephyrdeck for Mame before you use Mame mode. Go into Setup, go to "
    "emulators, select Mame, and point to where Mame is on your hard drive.";
inline constexpr char kTextMameEmulatorOutOfBound[] =
    "Something went wrong internally in Zephyrdeck, the CurrentEmu value was out of bound!";

inline constexpr char kTextPlacedRomMissing[] = "Sorry, that rom isn't where it was last seen: ";
inline constexpr char kTextNotInArchiveMode[] = "Sorry, this isn't available in archive mode.";
inline constexpr char kTextOnlyArcadeMode[] = "Sorry, this only works in arcade mode.";
inline constexpr char kTextRemoveItem[] = "Are you sure you want to remove this item?";
inline constexpr char kRomPropertiesLocation[] = "frmMain.mnuExtrasRomProperties";
inline constexpr char kAddArcadeEntryLocation[] = "frmMain.LaunchRom";
inline constexpr char kLabelEditStartLocation[] = "frmMain.lvwRoms_BeforeLabelEdit";
inline constexpr char kLabelEditEndLocation[] = "frmMain.lvwRoms_AfterLabelEdit";

// What the navigation hands to other parts of the main window.
struct NavigatorHooks {
  // Opens an arcade file in arcade mode.
  std::function<void(const std::string& file)> loadArcade;
  // The program path of the emulator selected in the Mame group; nullopt when none is.
  std::function<std::optional<std::string>()> selectedMameProgram;
  std::function<void(const std::string& program)> loadMame;
  // Deletes the scratch folder an archive was extracted to (asks the user first).
  std::function<void()> deleteScratchFolder;
  // The drives as they are now; the real mount table unless a test gives one.
  std::function<clsDriveList()> readDrives;
  // Opens the arcade wizard on `record` and waits for it; true when it was confirmed (the
  // record then holds the changes).
  std::function<bool(ItemRecord& record)> editArcadeItem;
  // The places of the play history, listed at the computer level after the drives, and the
  // roms of one; when not set, the computer level has no places.
  std::function<std::vector<RomListRow>()> placeItems;
  std::function<std::vector<RomListRow>(const std::string& place)> placeRows;
  // Either recent list changed: the Go menu is to be rebuilt.
  std::function<void(const GoMenu&)> goMenuChanged;
};

class clsNavigator {
 public:
  // The recent lists live in the program folder's "Zephyrdeck.ini" and are loaded here.
  clsNavigator(AppState& state, RomList& list, RomListWindow& window, NavigatorHooks hooks);

  clsRecentFileList& RecentFolders() { return recentFolders_; }
  clsRecentFileList& RecentArcade() { return recentArcade_; }
  GoMenu CurrentGoMenu() const { return BuildGoMenu(recentFolders_, recentArcade_); }
  // The folder scan's and arcade mode's entries: to the top, and the Go menu follows.
  void AddRecentFolder(const std::string& folder);
  void AddRecentArcadeFile(const std::string& file);

  // Shows `folder` with names from the folder database.
  void ShowFolder(const std::string& folder);
  // Back to the folder above; the folder left (or, from a root, its drive) is selected there.
  void BackAFolder();
  void MyComputer();
  // A place of the play history at the computer level ("Recently played" ...).
  void ShowPlace(const std::string& place);
  // Before a rom listed in a place is shown or started: its folder becomes the current one,
  // with its database, so that it is shown and started as from there (its group, emulator
  // and configuration).
  void EnterPlacedRow(size_t listIndex);
  void ChangeFolder();
  void OpenRecentFolder(const std::string& caption);
  void OpenRecentArcadeFile(const std::string& caption);

  // Before an extracted archive is shown: the folder to return to.
  void EnterArchive(const std::string& returnFolder);
  // An archive the user agreed to unpack: `unpack` puts it into the scratch folder, and when it
  // says so the list shows that folder. An archive opened from an unpacked one keeps the
  // first folder to return to.
  void OpenArchive(const std::string& archivePath,
                   const std::function<bool(const std::string&)>& unpack);
  // Back to the folder the archive was opened from, deleting the scratch folder; true when
  // the list showed one.
  bool LeaveArchive();
  // The program ends while an unpacked archive is shown: the folder it came from is the one
  // to remember, and the scratch folder's database is not kept.
  void ForgetArchive();
  // The QuickLinks button: false (and the user told) while an unpacked archive is shown.
  bool GoMenuAvailable();

  // Starting a folder, drive or place item enters it; false for every other item (a folder
  // that is gone is handled: nothing happens, as is a rom of a place whose file is gone: the
  // user is told).
  bool OpenItem(const RomListRow& row);
  // Selects the list's item whose name on disk is `name`, bytes as they are; false (and the
  // selection left as it is) when the list has none.
  bool SelectItemNamed(const std::string& name);

  void Refresh();
  void RefreshIgnoringDatabase();

  // "&Properties" and "&Delete" of an arcade entry; `tag` is the current item's tag.
  void RomProperties(int tag);
  void RomDelete(int tag);
  // The add-entry item of an arcade set: the wizard on an empty record; a finished one becomes
  // a new entry of the set, which is saved and shown again.
  void AddArcadeEntry();
  // The record the arcade wizard and the launch fill in and read.
  ItemRecord& WizardRecord() { return wizardRecord_; }

  // Whether a label edit may start on the item (not in arcade or Mame mode, not for text
  // files, folders, archives or drives).
  bool BeforeLabelEdit(const RomListRow& row);
  // The edited text becomes the item's RomName. An empty text (a cancelled edit) changes
  // nothing. `listIndex` is the row's place in the list.
  void AfterLabelEdit(size_t listIndex, const std::string& newText);

 private:
  // Saves the folder's database and empties the list for a list that is no folder (My
  // Computer, or the place `place`), its base pictures loaded.
  void EmptyListForNoFolder(const std::string& location, const std::string& place);
  bool InArcadeOrMame() const;
  // Removes the folder database of the scratch folder: a member named like one of an earlier
  // archive would otherwise show that one's name and media.
  void RemoveScratchDatabase();
  void GoMenuChanged();

  AppState& state_;
  RomList& list_;
  RomListWindow& window_;
  NavigatorHooks hooks_;
  clsRecentFileList recentFolders_;
  clsRecentFileList recentArcade_;
  std::string archiveReturnFolder_;
  // Runs the arcade wizard on the wizard record; a finished one is stored in item `tag` (a new
  // item when -1), and the set saved and shown again.
  void EditArcadeEntry(int tag, const char* location);

  ItemRecord wizardRecord_;
};

}  // namespace zd
