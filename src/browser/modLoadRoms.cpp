#include "browser/modLoadRoms.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <system_error>

#include "browser/FileGroups.h"
#include "browser/NamesReadAside.h"
#include "browser/modBaseIcons.h"
#include "browser/modFolderScan.h"
#include "browser/modLoadedList.h"
#include "browser/modRomNameRetreival.h"
#include "shell/RunAside.h"
#include "shell/SoundEvents.h"
#include "shell/StatusSteps.h"
#include "shell/TextEncoding.h"
#include "shell/modHtmlText.h"
#include "shell/modLargeBuffers.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"

namespace zd {
namespace {

// Records from which a folder's search index is made beside the folder's reading.
constexpr size_t kIndexAsideRecords = 4096;
// Files from which a first scan reads half the headers on another core.
constexpr size_t kNamesAsideFiles = 1024;

bool FolderGroupDisplayed(const std::vector<EmuGroup>& groups) {
  return groups.size() > static_cast<size_t>(kGroupFolder) && groups[kGroupFolder].Displayed;
}

class FolderScan {
 public:
  FolderScan(AppState& state, RomList& list, const std::string& folder, bool namesFromScratch)
      : state_(state),
        groups_(state.setup.groups),
        classifier_(groups_),
        database_(list.database),
        folder_(folder),
        namesFromScratch_(namesFromScratch),
        // Files are opened in the folder itself, without walking its path each time.
        folderDescriptor_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~FolderScan() {
    aside_.reset();  // it reads in the folder
    if (folderDescriptor_ >= 0) ::close(folderDescriptor_);
  }
  FolderScan(const FolderScan&) = delete;
  FolderScan& operator=(const FolderScan&) = delete;

  // Has every other one of `files`, the ones NameFile is given in order, read on another
  // core; a folder that could not be opened, or no thread to spare, leaves them all here.
  void ReadNamesAside(const std::vector<FolderFile>& files) {
    if (folderDescriptor_ < 0) return;
    try {
      aside_ = std::make_unique<NamesReadAside>(files, folderDescriptor_, folder_, groups_);
    } catch (const std::system_error&) {
    }
  }

  // Names the file, number `index` of the folder's, and records it in the database when it is
  // new there. The row takes the file's name.
  RomListRow NameFile(FolderFile& file, size_t index) {
    // Taken first whether it is wanted or not: until the other core is past the file, its
    // name is read there and must not be moved away here.
    std::optional<std::string> readAside = aside_ ? aside_->Take(index) : std::nullopt;
    RomListRow row;
    row.sizeText = std::to_string(file.size);
    // A name that is not UTF-8 is shown, looked up and stored as its ShownFileName, which is
    // what the database's texts read back as: the name shows the same on every visit, and the
    // file is not added anew at every scan.
    const bool shownAsIs = IsValidUtf8(file.name);
    const std::string decodedFileName = shownAsIs ? std::string() : ShownFileName(file.name);
    const std::string& shownFileName = shownAsIs ? file.name : decodedFileName;
    int item = database_.FindItem(shownFileName);
    const ItemRecord* stored = database_.InRange(item) ? &database_.Items()[item] : nullptr;
    const bool named = stored && !stored->RomName.empty();
    bool fromDatabase = false;
    if (named) {
      row.group = stored->GroupNum;
      row.icon = IconOfGroup(groups_, row.group);
      fromDatabase = !namesFromScratch_;
    }
    if (fromDatabase) {
      row.text = RomListName(stored->RomName, shownFileName);
    } else {
      FileGroups found = classifier_.Classify(file.extension);
      if (found.group >= 0) {
        row.group = found.group;
        row.icon = IconOfGroup(groups_, found.group);
      }
      std::string readName;
      if (found.nameGroup >= 0)
        readName = readAside ? std::move(*readAside) : ReadName(file, found.nameGroup);
      if (item >= 0) {
        database_.SetItemGroupNum(item, static_cast<int16_t>(row.group));
        database_.SetItemIconNum(item, static_cast<int16_t>(row.icon));
      }
      row.text = RomListName(readName, shownFileName);
      ItemRecord record;
      record.RomName = row.text;
      record.FileName = shownFileName;
      record.IconNum = static_cast<int16_t>(row.icon);
      record.GroupNum = static_cast<int16_t>(row.group);
      if (named) record.Misc = stored->Misc;
      // A known file keeps the emulator chosen for it.
      record.EmuNum = static_cast<int16_t>(item >= 0 ? kKeepNumber : -1);
      item = database_.AddItem(record);
      // A file the user had named before the database was emptied gets that name back.
      if (!record.RomName.empty()) row.text = record.RomName;
      changed = true;
    }
    row.tag = item;
    row.fileName = shownFileName;  // in its letter case: alpha.nes and Alpha.nes are two files
    row.name = std::move(file.name);
    return row;
  }

  bool changed = false;

 private:
  // The name the group's method reads from the file's header; a header that cannot be read
  // leaves the name to the file name.
  std::string ReadName(const FolderFile& file, int nameGroup) {
    const EmuGroup& group = groups_[static_cast<size_t>(nameGroup)];
    const std::string path = folder_ + file.name;
    std::string name;
    RunStep(state_, kLoadRomsLocation, [&] {
      if (folderDescriptor_ < 0) {
        name = ReadRomName(state_, path, group.NameOffset, group.NameLength);
      } else {
        const RomFile rom(folderDescriptor_, file.name, path, file.size);
        name = ReadRomName(state_, rom, path, group.NameOffset, group.NameLength);
      }
    });
    return name;
  }

  AppState& state_;
  const std::vector<EmuGroup>& groups_;
  FileClassifier classifier_;
  clsZdFileDatabase& database_;
  const std::string& folder_;
  bool namesFromScratch_;
  int folderDescriptor_;
  std::unique_ptr<NamesReadAside> aside_;
};

// Shows a large folder's rows every so often while they are named, with their count on the
// status line, and lets the window answer the user in between.
class RowsSoFar {
 public:
  RowsSoFar(const StatusSteps& step, Host& host, const RomList& list, RomListWindow& window,
            std::string status, size_t files)
      : step_(step),
        host_(host),
        list_(list),
        window_(window),
        status_(std::move(status)),
        files_(files),
        due_(Clock::now() + list.rowsShownEvery) {}

  // `named` files have their rows.
  void Named(size_t named) {
    if (files_ < kRowsSoFarFiles || named % kFilesBetweenLooks != 0 || Clock::now() < due_) return;
    step_([&] {
      window_.ShowRowsSoFar(list_.rows);
      host_.SetStatus(status_ + " (" + std::to_string(named) + " of " + std::to_string(files_) +
                      ")");
      host_.DoEvents();
    });
    due_ = Clock::now() + list_.rowsShownEvery;
  }

 private:
  using Clock = std::chrono::steady_clock;
  // A smaller folder is read in one go, as ever.
  static constexpr size_t kRowsSoFarFiles = 1000;
  // The clock is looked at after this many files.
  static constexpr size_t kFilesBetweenLooks = 32;

  const StatusSteps& step_;
  Host& host_;
  const RomList& list_;
  RomListWindow& window_;
  std::string status_;
  size_t files_;
  Clock::time_point due_;
};

RomListRow FolderRow(const std::string& name) {
  RomListRow row;
  row.text = ShownFileName(name);
  row.fileName = row.text;
  row.icon = kFolderIcon;
  row.group = kGroupFolder;
  row.tag = kKeepNumber;
  row.name = name;
  return row;
}

}  // namespace

int IconOfGroup(const std::vector<EmuGroup>& groups, int group) {
  return group >= 0 && group < static_cast<int>(groups.size())
             ? groups[static_cast<size_t>(group)].IconIndex
             : 0;
}

bool LoadRoms(AppState& state, RomList& list, RomListWindow& window, const std::string& folder,
              bool namesFromScratch) {
  Host& host = state.GetHost();
  const StatusSteps step(state, kLoadRomsLocation);
  const std::string path = AddBackslash(folder);
  std::vector<EmuGroup>& groups = state.setup.groups;
  bool found = false;
  list.unsaved = false;
  list.place.clear();

  step([&] { window.DisableArcadeCommands(); });
  step([&] {
    host.DoEvents();
    host.SetBusy(true);
    host.PlaySoundEvent(kSoundEventStartFolderRead);
    list.rows.clear();
    window.ClearList();
    host.DoEvents();
  });

  step.Status(kStatusLoadingBaseIcons);
  size_t imageCount = kBuiltInPictureCount;
  step([&] {
    std::vector<BaseIcon> icons = AssignBaseIcons(groups, PictureFileExists);
    imageCount = icons.size();
    window.LoadBaseIcons(icons);
  });

  step.Status(kStatusSavingDatabase);
  step([&] { SaveLoadedList(state, list); });
  std::string wanted;
  step([&] { wanted = WantedExtensions(groups); });

  step.Status(kStatusLoadingDatabase);
  // A folder without records of its own (a first scan) gets a database that says nothing
  // its files do not say again: a crash can cost it, never anything the user gave.
  bool onlyReadFromFiles = false;
  step([&] {
    list.database.SetPath(path);
    list.database.Load();
    onlyReadFromFiles = list.database.numItems() <= 0 && !list.database.IsPreserved();
  });

  if (!path.empty()) {
    step.Status(kStatusLookingForFilenames);
    FolderEntries entries;
    // The records known are about as many as the files found.
    const size_t known = list.database.Items().size();
    // Many records have their search index made on the other core while the folder is read,
    // which reads nothing of the database.
    // With no thread to spare, the index is made at the first search, as for a few records.
    std::future<void> indexed;
    if (known >= kIndexAsideRecords) indexed = RunAside([&list] { list.database.PrepareSearch(); });
    step([&] { entries = ReadFolderEntries(path, wanted, FolderGroupDisplayed(groups), known); });
    if (indexed.valid()) step([&] { indexed.get(); });
    step([&] { list.database.WarnIfGrownBeyond(entries.filesWithExtension); });

    FolderScan scan(state, list, path, namesFromScratch);
    // The rows go straight into the list: a large folder's show as they are named.
    std::vector<RomListRow>& rows = list.rows;
    // The folder is current before any row is: the row's page reads its file from there.
    state.currentFolder = path;
    state.listMode = kListModeNormal;
    if (!entries.files.empty()) {
      std::string retrieving = kStatusRetrievingNames;
      if (entries.files.size() >= kManyRomsCount) retrieving += kStatusManyRoms;
      step.Status(retrieving);
      ReserveLarge(rows, entries.files.size() + entries.folders.size());
      list.database.ReserveItems(entries.files.size());
      // A first scan reads the headers of many files on two cores.
      if (onlyReadFromFiles && entries.files.size() >= kNamesAsideFiles)
        scan.ReadNamesAside(entries.files);
      RowsSoFar soFar(step, host, list, window, retrieving, entries.files.size());
      for (size_t i = 0; i < entries.files.size(); ++i) {
        step([&] { rows.push_back(scan.NameFile(entries.files[i], i)); });
        soFar.Named(i + 1);
      }

      step.Status(kStatusAddingIcons);
      for (RomListRow& row : rows) {
        if (row.icon > static_cast<int>(imageCount)) {
          ShowMessage(state, "Error!\r\n" + row.name + " had icon " + std::to_string(row.icon) +
                                 " which didn't exist!");
          row.icon = kMissingIcon;
        } else if (row.icon < 1) {
          row.icon = kMissingIcon;  // a group that is gone: the stand-in picture
        }
      }
    }
    for (const std::string& name : entries.folders) rows.push_back(FolderRow(name));

    step([&] {
      host.DoEvents();
      window.AddRows(list.rows);
    });
    if (!list.rows.empty()) step([&] { window.SelectFirstItem(); });

    found = !entries.files.empty() || !entries.folders.empty();
    if (found) {
      list.unsaved = !step([&] {
        if (scan.changed)
          list.database.Save("", onlyReadFromFiles ? FileSync::kScratch : FileSync::kToDisk);
      });
      list.loaded = true;
    } else {
      step([&] { window.ShowNotice(kNoRomsHeading, kNoRomsText + HtmlEscape(path) + "."); });
    }
  }

  if (!list.showsExtractedArchive) step([&] { window.AddToRecentFolders(path); });

  step.EndStatus(kStatusDone);
  step([&] {
    host.SetBusy(false);
    host.PlaySoundEvent(kSoundEventCompleteFolderRead);
  });
  state.listMode = kListModeNormal;
  ReturnFreedMemory();  // the folder's entries and the read's buffers
  return found;
}

}  // namespace zd
