/*
 * Moves the rom list between folders, drives, places of the play history and unpacked archives,
 * and runs the list's own commands. A view change goes through ShowFolder, which reloads through
 * LoadRoms, or through EmptyListForNoFolder followed by rows from hooks. state_.currentFolder,
 * list_.place and list_.showsExtractedArchive together say what is shown, and archiveReturnFolder_
 * holds the folder to go back to from an archive. Most steps run through RunStep under a location
 * name, and each change to a recent list is passed on to the Go menu hook.
 */
#include "browser/clsNavigator.h"

#include <filesystem>
#include <system_error>

#include "browser/modBaseIcons.h"
#include "browser/modLoadRoms.h"
#include "browser/modLoadedList.h"
#include "shell/TextEncoding.h"
#include "shell/TextLines.h"
#include "shell/modFileFunctions.h"
#include "shell/modFolders.h"
#include "shell/modMainSettings.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"

namespace zd {
namespace {

// "/" becomes "", which lets ParentFolder put nothing above the root.
std::string WithoutTrailingSlashes(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

// The folder above `folder` ("/home/ann/roms/" gives "/home/ann/"); "" above "/".
std::string ParentFolder(const std::string& folder) {
  const std::string path = WithoutTrailingSlashes(folder);
  const size_t slash = path.find_last_of('/');
  if (path.empty() || slash == std::string::npos) return "";
  // Keeps the trailing slash: "/home/" gives "/", and "/" gives "".
  return path.substr(0, slash + 1);
}

// The item that stands for `folder` in the list of `parent`: its own name there ("roms" for
// "/home/ann/roms/"), or the whole folder at the computer level, where drives are listed.
std::string NameInParent(const std::string& folder, const std::string& parent) {
  if (parent.empty()) return folder;
  // `parent` already ends with "/", so cutting its length leaves the bare name. At the computer
  // level "/" comes back whole, which is the root drive's row name.
  return WithoutTrailingSlashes(folder).substr(parent.size());
}

}  // namespace

clsNavigator::clsNavigator(AppState& state, RomList& list, RomListWindow& window,
                           NavigatorHooks hooks)
    : state_(state),
      list_(list),
      window_(window),
      hooks_(std::move(hooks)),
      recentFolders_(state),
      recentArcade_(state) {
  // Unset hooks fall back to the real mount table and the real scratch-folder removal.
  if (!hooks_.readDrives) hooks_.readDrives = [] { return clsDriveList(); };
  if (!hooks_.deleteScratchFolder)
    hooks_.deleteScratchFolder = [this] { DeleteScratchFolder(state_); };
  recentFolders_.setting = &kSettingRecentFolders;
  recentArcade_.setting = &kSettingRecentArcadeFiles;
  RunStep(state, "frmMain.Form_Load", [&] {
    recentFolders_.Load();
    recentArcade_.Load();
  });
}

void clsNavigator::GoMenuChanged() {
  if (hooks_.goMenuChanged) hooks_.goMenuChanged(CurrentGoMenu());
}

void clsNavigator::AddRecentFolder(const std::string& folder) {
  if (folder.empty()) return;  // the computer level is no folder to come back to
  recentFolders_.AddItem(folder);
  GoMenuChanged();
}

void clsNavigator::AddRecentArcadeFile(const std::string& file) {
  recentArcade_.AddItem(file);
  GoMenuChanged();
}

bool clsNavigator::InArcadeOrMame() const {
  return state_.listMode == kListModeArcade || state_.listMode == kListModeMame;
}

void clsNavigator::ShowFolder(const std::string& folder) {
  LoadRoms(state_, list_, window_, AddBackslash(folder), false);
}

void clsNavigator::BackAFolder() {
  if (InArcadeOrMame()) {
    ShowTimedMessage(state_, kTextNotAvailableNow);
    return;
  }
  // Inside an unpacked archive, going back leaves the archive rather than climbing out of the
  // scratch folder.
  if (LeaveArchive()) return;
  // From a place the way back is the computer level, with that place's row selected.
  if (!list_.place.empty()) {
    const std::string place = list_.place;
    MyComputer();
    SelectItemNamed(place);
    return;
  }
  if (state_.currentFolder.empty()) {
    ShowMessage(state_, kTextCantGoBack, kMbInformation);
    return;
  }
  const std::string left = state_.currentFolder;
  const std::string parent = ParentFolder(left);
  if (parent.empty())
    MyComputer();
  else
    ShowFolder(parent);
  // Selects the folder just left in its parent's list, or its drive row when it was a root.
  SelectItemNamed(NameInParent(left, parent));
}

bool clsNavigator::SelectItemNamed(const std::string& name) {
  for (size_t index = 0; index < list_.rows.size(); ++index) {
    if (list_.rows[index].name != name) continue;
    RunStep(state_, "frmMain.SelectItemNamed", [&] { window_.SelectItem(index); });
    return true;
  }
  return false;
}

void clsNavigator::EmptyListForNoFolder(const std::string& location, const std::string& place) {
  // The folder's database goes to its own file before the list lets go of the folder.
  RunStep(state_, location, [&] { SaveLoadedList(state_, list_); });
  // Cleared only after the save above, so the list no longer counts as holding this folder's
  // database.
  list_.loaded = false;
  state_.currentFolder = "";
  list_.database.SetPath("");
  list_.rows.clear();
  list_.place = place;
  RunStep(state_, location, [&] {
    window_.ClearList();
    window_.LoadBaseIcons(AssignBaseIcons(state_.setup.groups, PictureFileExists));
  });
}

void clsNavigator::MyComputer() {
  // Arcade and Mame modes have no computer level. From an archive, LeaveArchive does the whole
  // move itself, coming back here when the return folder is empty.
  if (InArcadeOrMame()) return;
  if (LeaveArchive()) return;
  const std::string location = "frmMain.cGlCbMyComputer_Click";
  EmptyListForNoFolder(location, "");
  RunStep(state_, location, [&] {
    // Drive rows come first, then any places of the play history.
    list_.rows = hooks_.readDrives().DriveRows();
    if (hooks_.placeItems) {
      const std::vector<RomListRow> places = hooks_.placeItems();
      list_.rows.insert(list_.rows.end(), places.begin(), places.end());
    }
    window_.AddRows(list_.rows);
  });
}

void clsNavigator::ShowPlace(const std::string& place) {
  if (InArcadeOrMame() || !hooks_.placeRows) return;
  const std::string location = "frmMain.ShowPlace";
  EmptyListForNoFolder(location, place);
  RunStep(state_, location, [&] {
    list_.rows = hooks_.placeRows(place);
    window_.AddRows(list_.rows);
  });
}

void clsNavigator::EnterPlacedRow(size_t listIndex) {
  if (list_.place.empty() || listIndex >= list_.rows.size()) return;
  RomListRow& row = list_.rows[listIndex];
  if (row.folder.empty()) return;
  RunStep(state_, "frmMain.ShowPlace", [&] {
    // The database is loaded only when the row's folder differs from the loaded one, so rows of
    // one folder share a single load.
    if (list_.database.Path() != row.folder) {
      list_.database.SetPath(row.folder);
      list_.database.Load();
    }
    state_.currentFolder = row.folder;
    // The tag is looked up by the row's shown file name in that folder's database.
    row.tag = list_.database.FindItem(ShownFileName(row.name));
  });
}

void clsNavigator::ChangeFolder() {
  const std::string picked =
      state_.GetHost().BrowseForFolder(kTitlePickFolder, state_.currentFolder);
  // An empty result leaves the list as it is.
  if (!picked.empty()) ShowFolder(picked);
}

void clsNavigator::OpenRecentFolder(const std::string& caption) {
  const std::string folder = AddBackslash(caption);
  if (!IsFolder(folder)) {
    ShowTimedMessage(state_, kTextFolderMissing);
    return;
  }
  ShowFolder(folder);
}

void clsNavigator::OpenRecentArcadeFile(const std::string& caption) {
  if (!IsFile(caption)) {
    ShowTimedMessage(state_, kTextArcadeFileMissing);
    return;
  }
  if (hooks_.loadArcade) hooks_.loadArcade(caption);
}

void clsNavigator::EnterArchive(const std::string& returnFolder) {
  archiveReturnFolder_ = returnFolder;
}

void clsNavigator::RemoveScratchDatabase() {
  const std::string scratch = GetScratchFolder();
  if (scratch.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(list_.database.GetDbFilename(scratch), ignored);
}

void clsNavigator::OpenArchive(const std::string& archivePath,
                               const std::function<bool(const std::string&)>& unpack) {
  const bool nested = list_.showsExtractedArchive;
  // Taken before unpacking; for a nested archive currentFolder is the scratch folder, so the first
  // return folder is kept instead.
  const std::string returnFolder = nested ? archiveReturnFolder_ : state_.currentFolder;
  if (!unpack(archivePath)) return;
  EnterArchive(returnFolder);
  // The scratch folder's own database is not saved over the one removed here.
  if (nested) list_.loaded = false;
  list_.showsExtractedArchive = true;
  // Removed before the scratch folder is shown, so its members are indexed afresh.
  RemoveScratchDatabase();
  ShowFolder(GetScratchFolder());
}

bool clsNavigator::LeaveArchive() {
  if (!list_.showsExtractedArchive) return false;
  // State is restored before the scratch folder is deleted and the list reloaded, so the reload
  // shows the return folder. With loaded cleared, the scratch database is not saved.
  state_.currentFolder = archiveReturnFolder_;
  archiveReturnFolder_.clear();
  list_.showsExtractedArchive = false;
  list_.loaded = false;
  RunStep(state_, "frmMain.LeaveArchive", [&] { hooks_.deleteScratchFolder(); });
  RemoveScratchDatabase();
  if (state_.currentFolder.empty())
    MyComputer();
  else
    ShowFolder(state_.currentFolder);
  return true;
}

void clsNavigator::ForgetArchive() {
  if (!list_.showsExtractedArchive) return;
  // Unlike LeaveArchive, it neither deletes the scratch folder nor reloads the list, and
  // archiveReturnFolder_ keeps its value.
  state_.currentFolder = archiveReturnFolder_;
  list_.showsExtractedArchive = false;
  list_.loaded = false;
  RemoveScratchDatabase();
}

bool clsNavigator::GoMenuAvailable() {
  if (!list_.showsExtractedArchive) return true;
  ShowTimedMessage(state_, kTextNotInArchiveMode);
  return false;
}

bool clsNavigator::OpenItem(const RomListRow& row) {
  // Order matters: a place row shows its place, and a missing placed rom is only reported. Drives
  // open their root, and only folder-group rows open a subfolder.
  if (row.IsPlace()) {
    ShowPlace(row.name);
    return true;
  }
  if (row.missing) {
    ShowTimedMessage(state_, kTextPlacedRomMissing + ShownFileName(row.folder + row.name));
    return true;
  }
  if (row.IsDrive()) {
    if (IsFolder(row.name)) ShowFolder(row.name);
    return true;
  }
  if (row.group != kGroupFolder) return false;
  // Folder rows hold a bare name joined to the current folder: "/home/ann/" and "roms" give
  // "/home/ann/roms/".
  const std::string folder = AddBackslash(state_.currentFolder + row.name);
  if (IsFolder(folder)) ShowFolder(folder);
  return true;
}

void clsNavigator::Refresh() {
  if (state_.listMode == kListModeArcade) {
    if (hooks_.loadArcade) hooks_.loadArcade(state_.currentArcadeFile);
  } else if (state_.listMode == kListModeMame) {
    // A missing hook counts as no selection, and an empty path as an emulator not set up.
    std::optional<std::string> program =
        hooks_.selectedMameProgram ? hooks_.selectedMameProgram() : std::nullopt;
    if (!program)
      ShowTimedMessage(state_, kTextMameEmulatorOutOfBound);
    else if (program->empty())
      ShowTimedMessage(state_, kTextMameNotSetUp);
    else if (hooks_.loadMame)
      hooks_.loadMame(*program);
  } else if (!list_.place.empty()) {
    ShowPlace(list_.place);
  } else if (state_.currentFolder.empty()) {
    MyComputer();
  } else {
    ShowFolder(state_.currentFolder);
  }
}

void clsNavigator::RefreshIgnoringDatabase() {
  if (InArcadeOrMame()) {
    ShowMessage(state_, kTextOnlyNormalMode, kMbInformation);
    return;
  }
  // The computer level has no database to rebuild.
  if (state_.currentFolder.empty()) return;
  if (ShowMessage(state_, kTextReindexWarning, kMbYesNo | kMbQuestion) != kIdYes) return;
  const std::string location = "frmMain.mnuListviewDisplayRefreshIgnoreDB_Click";
  // The database is reset before the full rescan, and FreePreserved is called only once the rescan
  // is done.
  RunStep(state_, location, [&] { list_.database.ResetDB(); });
  LoadRoms(state_, list_, window_, state_.currentFolder, true);
  list_.database.FreePreserved();
}

void clsNavigator::RomProperties(int tag) {
  if (state_.listMode != kListModeArcade) {
    ShowMessage(state_, kTextOnlyArcadeMode, kMbInformation);
    return;
  }
  if (tag < 0) return;
  RunStep(state_, kRomPropertiesLocation,
          [&] { LoadItemRecord(list_.database, tag, wizardRecord_); });
  EditArcadeEntry(tag, kRomPropertiesLocation);
}

void clsNavigator::AddArcadeEntry() {
  ClearItemRecord(wizardRecord_);
  EditArcadeEntry(-1, kAddArcadeEntryLocation);
}

void clsNavigator::EditArcadeEntry(int tag, const char* location) {
  bool confirmed = false;
  // A missing wizard hook counts as not confirmed, so nothing is stored.
  RunStep(state_, location,
          [&] { confirmed = hooks_.editArcadeItem && hooks_.editArcadeItem(wizardRecord_); });
  if (!confirmed) return;
  RunStep(state_, location, [&] {
    // Tag -1, from AddArcadeEntry, appends a new item; any other tag overwrites that item.
    const int item = tag < 0 ? list_.database.AddItemIndirect() : tag;
    StoreItemRecord(list_.database, item, wizardRecord_);
  });
  // Saved to the current arcade file, then reloaded so the list shows the change.
  RunStep(state_, location, [&] { list_.database.Save(state_.currentArcadeFile); });
  RunStep(state_, location, [&] {
    if (hooks_.loadArcade) hooks_.loadArcade(state_.currentArcadeFile);
  });
}

void clsNavigator::RomDelete(int tag) {
  const std::string question =
      std::string(kTextRemoveItem) + "\r\n\r\n(" + list_.database.GetItemRomName(tag) + ")";
  if (ShowMessage(state_, question, kMbYesNo | kMbQuestion) != kIdYes) return;
  RunStep(state_, "frmMain.mnuExtrasRomDelete", [&] {
    // An entry is removed by storing an empty record over it and compacting the database; the set
    // is then reloaded.
    ClearItemRecord(wizardRecord_);
    StoreItemRecord(list_.database, tag, wizardRecord_);
    list_.database.CompactDB();
    if (hooks_.loadArcade) hooks_.loadArcade(state_.currentArcadeFile);
  });
}

bool clsNavigator::BeforeLabelEdit(const RomListRow& row) {
  if (InArcadeOrMame() || row.IsDrive() || row.IsFolder()) return false;
  return row.group != kGroupText && row.group != kGroupFolder && row.group != kGroupArchive;
}

void clsNavigator::AfterLabelEdit(size_t listIndex, const std::string& newText) {
  // Blanks alone are no name: the scan would show the rom with an empty caption.
  if (TrimBlanks(newText).empty() || listIndex >= list_.rows.size()) return;
  RomListRow& row = list_.rows[listIndex];
  // The row is judged again by the same rule as when the edit began.
  if (!BeforeLabelEdit(row)) return;
  RunStep(state_, kLabelEditEndLocation, [&] {
    // A tag outside the database throws before the stored name or the shown text changes.
    if (!list_.database.InRange(row.tag))
      throw ZdError(5, "The item isn't in the folder's database.");
    list_.database.SetItemRomName(row.tag, newText);
    // The visible text changes only after the database has taken the new name.
    row.text = newText;
  });
}

}  // namespace zd
