/*
 * Reads arcade set files into the rom list. IsArcadeSetFile and IsPictureFile judge a file by its
 * first bytes. BuildArcadeView turns the set's items into list rows and an icon table. The
 * ordinary entries take image numbers 1, 2, 3 and so on, and the add-entry takes the number one
 * past them. LoadArcade saves the current list, loads the set into the list's database, switches
 * AppState to arcade mode and fills the window from the view. It adds an add-entry record when the
 * set has none, and runs each stage inside StatusSteps under kLoadArcadeLocation.
 */
#include "arcade/modArcadeSet.h"

#include <filesystem>
#include <fstream>

#include "browser/modLoadedList.h"
#include "shell/SoundEvents.h"
#include "shell/StatusSteps.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"

namespace zd {
namespace {

// The file of a picture reference, or "" for an "n" number and for nothing.
const std::string& PictureOf(const std::string& reference,
                             const std::function<bool(const std::string&)>& isPicture) {
  // The empty string is static, so the returned reference stays valid after the call.
  static const std::string none;
  return !reference.empty() && isPicture(reference) ? reference : none;
}

IconPicture Picture(const std::string& file, int builtIn) {
  // With no file, the built-in number is used; with a file, the number is 0 and the file is used
  // instead.
  return file.empty() ? IconPicture{builtIn, {}} : IconPicture{0, file};
}

std::string FirstBytes(const std::string& path, size_t count) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  // The buffer is cut to what was actually read, so a short or unreadable file gives fewer bytes
  // and can never match a longer header.
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

}  // namespace

std::string ArcadeSetName(const std::string& setFile) {
  // For example, "Sets/Neo.zdArcade" gives "Neo".
  return std::filesystem::path(setFile).stem().string();
}

std::string ArcadeConfigFolder(const AppState& state, const std::string& setFile) {
  return state.appDir + "Configuration/Arcade/" + ArcadeSetName(setFile) + "/";
}

bool IsArcadeSetFile(const std::string& path) {
  std::error_code error;
  // A missing path counts as a set, because loading it starts an empty one.
  if (!std::filesystem::exists(path, error)) return true;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const std::string header = kDatabaseHeader;
  return FirstBytes(path, header.size()) == header;
}

std::string NotAnArcadeSetText(const std::string& path) {
  return "Sorry, " + path + " isn't an arcade file, so Zephyrdeck won't open it.";
}

bool IsPictureFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const std::string start = FirstBytes(path, 8);
  // rfind(magic, 0) == 0 is a prefix test: it only looks for a match at position 0.
  auto startsWith = [&](const std::string& magic) { return start.rfind(magic, 0) == 0; };
  return startsWith("\x89PNG\r\n\x1a\n") || startsWith("GIF87a") || startsWith("GIF89a") ||
         startsWith("\xff\xd8\xff") || startsWith("BM");
}

ArcadeView BuildArcadeView(const clsZdFileDatabase& set,
                           const std::function<bool(const std::string&)>& isPicture) {
  ArcadeView view;
  const std::vector<ItemRecord>& items = set.Items();
  // The add-entry pictures come after the last entry's, whatever its place in the list.
  for (const ItemRecord& item : items) {
    // Empty entries and the add-entry get no pair here, because the add-entry's pair is pushed
    // once, after the loop.
    if (item.FileName.empty() || item.FileName == kAddEmuFileName) continue;
    view.icons.push_back({Picture(PictureOf(item.IconPath, isPicture), kArcadeEntryPicture),
                          Picture(PictureOf(item.SmallIconPath, isPicture),
                                  kArcadeEntryPicture + kSmallPictureOffset)});
  }
  view.icons.push_back({{kAddEmuPicture, {}}, {kAddEmuPicture + kSmallPictureOffset, {}}});
  // This is the 1-based number of the pair just pushed. For example, with three entries the table
  // has 4 pairs and the add-entry uses image 4.
  const int addEmuImage = static_cast<int>(view.icons.size());
  int image = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const ItemRecord& item = items[i];
    if (item.FileName.empty()) continue;
    RomListRow row;
    row.group = 0;
    // The tag is the item's index among all database items, counting the skipped empty ones, so it
    // stays usable against the database.
    row.tag = static_cast<int>(i);
    row.name = item.FileName;
    if (item.FileName == kAddEmuFileName) {
      row.text = kAddEmuCaption;
      row.icon = addEmuImage;
      view.hasAddEntry = true;
    } else {
      row.text = item.RomName;
      row.fileName = item.FileName;
      // This loop skips the same items as the first loop, so the n-th ordinary row gets the n-th
      // pair, starting at 1.
      row.icon = ++image;
    }
    view.rows.push_back(row);
  }
  return view;
}

ItemRecord AddEmuRecord() {
  ItemRecord record;
  record.RomName = kAddEmuCaption;
  record.FileName = kAddEmuFileName;
  record.IconNum = kAddEmuPicture;
  record.GroupNum = 0;
  return record;
}

bool LoadArcade(AppState& state, RomList& list, RomListWindow& window, const std::string& path,
                const std::function<void(const std::string&)>& addRecent) {
  Host& host = state.GetHost();
  // The file is refused before anything is saved or switched, so the list and the mode stay as
  // they were.
  if (!IsArcadeSetFile(path)) {
    ShowMessage(state, NotAnArcadeSetText(path), kMbOk | kMbExclamation);
    return false;
  }
  const StatusSteps step(state, kLoadArcadeLocation);
  step([&] { host.PlaySoundEvent(kSoundEventStartFolderRead); });
  step.Status(kStatusFindingAlias);
  step([&] { std::filesystem::create_directories(ArcadeConfigFolder(state, path)); });

  step.Status("Saving database...");
  // The list being replaced is saved before its database is reloaded from the set.
  step([&] { SaveLoadedList(state, list); });
  // From here on the list is the set's: it is written back to the set file, never elsewhere.
  list.loaded = false;
  step([&] {
    list.database.SetPath("");
    list.database.Load(path);
  });
  state.currentArcadeFile = path;
  state.listMode = kListModeArcade;
  // loaded is set again only once the database has been loaded and the mode switched.
  list.loaded = true;
  list.showsExtractedArchive = false;

  step.Status("Adding icons");
  ArcadeView view;
  step([&] {
    // The old rows are cleared from both the list and the window before the new icons are loaded.
    list.rows.clear();
    window.ClearList();
    view = BuildArcadeView(list.database, IsPictureFile);
    window.LoadBaseIcons(view.icons);
  });

  step.Status(kStatusAddingItems);
  step([&] {
    if (!view.hasAddEntry) {
      ItemRecord record = AddEmuRecord();
      RomListRow row;
      row.text = kAddEmuCaption;
      row.name = kAddEmuFileName;
      row.group = 0;
      // BuildArcadeView always pushes the add-entry pair last, so icons.size() is that pair's
      // image number.
      row.icon = static_cast<int>(view.icons.size());
      // The row's tag is the index that AddItem returns for the new record.
      row.tag = list.database.AddItem(record);
      view.rows.push_back(row);
    }
    list.rows = view.rows;
    window.AddRows(list.rows);
  });
  step([&] {
    // SelectFirstItem is called only when there is at least one row.
    if (!list.rows.empty()) window.SelectFirstItem();
  });
  // Paths keep their letters as they are: two sets may differ only in case here.
  step([&] {
    if (addRecent) addRecent(path);
  });
  step([&] { host.PlaySoundEvent(kSoundEventCompleteFolderRead); });
  step.EndStatus("Done!");
  return true;
}

}  // namespace zd
