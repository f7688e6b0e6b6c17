#include "history/modPlaces.h"

#include <sys/stat.h>

#include "browser/FileGroups.h"
#include "browser/modBaseIcons.h"
#include "browser/modFolderScan.h"
#include "browser/modLoadRoms.h"
#include "shell/TextEncoding.h"
#include "shell/modPathNames.h"

namespace zd {

namespace {

constexpr const char* kPlaces[] = {kPlaceRecentlyPlayed, kPlaceMostPlayed, kPlaceFavourites};

}  // namespace

std::vector<RomListRow> PlaceItemRows() {
  std::vector<RomListRow> rows;
  for (const char* place : kPlaces) {
    RomListRow row;
    row.text = place;
    row.fileName = place;
    row.name = place;
    row.icon = kFolderIcon;
    row.tag = kPlaceTag;
    row.group = kGroupFolder;
    rows.push_back(std::move(row));
  }
  return rows;
}

bool IsPlaceName(const std::string& name) {
  for (const char* place : kPlaces)
    if (name == place) return true;
  return false;
}

std::vector<RomListRow> PlaceRows(const std::vector<EmuGroup>& groups, HistoryStore& store,
                                  const std::string& place) {
  std::vector<PlayedRom> roms;
  if (place == kPlaceRecentlyPlayed)
    roms = store.Recent(kPlaceRowLimit);
  else if (place == kPlaceMostPlayed)
    roms = store.MostPlayed(kPlaceRowLimit);
  else if (place == kPlaceFavourites)
    roms = store.Favourites();
  FileClassifier classifier(groups);
  std::vector<RomListRow> rows;
  rows.reserve(roms.size());
  for (const PlayedRom& rom : roms) {
    RomListRow row;
    row.name = FileNameOf(rom.path);
    row.folder = FolderOf(rom.path);
    row.fileName = ShownFileName(row.name);
    row.text = rom.name.empty() ? row.fileName : rom.name;
    struct stat status {};
    row.missing = ::stat(rom.path.c_str(), &status) != 0 || !S_ISREG(status.st_mode);
    row.sizeText = row.missing ? kTextNotFound : std::to_string(status.st_size);
    row.group = classifier.Classify(ExtensionKeyOf(row.name)).group;
    row.icon = row.missing ? kMissingIcon : IconOfGroup(groups, row.group);
    row.tag = -1;  // its number in its folder's database, found when it is selected
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace zd
