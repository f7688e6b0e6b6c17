/*
 * Builds the three place items of the computer level and, for a chosen place, the rom rows the
 * history store gives for it. Each row takes its name, folder and shown text from the stored path.
 * Its size then comes from one stat pass per folder, and its group and icon from its extension
 * through a FileClassifier over the emulator groups. Rows whose file is gone are marked missing
 * and get the missing icon.
 */
#include "history/modPlaces.h"

#include <fcntl.h>
#include <unistd.h>

#include <map>

#include "browser/FileGroups.h"
#include "browser/modBaseIcons.h"
#include "browser/modFolderScan.h"
#include "browser/modLoadRoms.h"
#include "shell/TextEncoding.h"
#include "shell/modPathNames.h"

namespace zd {

namespace {

constexpr const char* kPlaces[] = {kPlaceRecentlyPlayed, kPlaceMostPlayed, kPlaceFavourites};

// The size of each row's file, or kFileGone, asked for folder by folder as a folder's listing
// asks for them: a place's roms mostly come from a few folders.
std::vector<int64_t> FileSizes(const std::vector<RomListRow>& rows) {
  std::map<std::string, std::vector<size_t>> rowsOfFolder;
  // Row indexes are grouped by folder, so each folder is opened once however many of its roms are
  // listed.
  for (size_t row = 0; row < rows.size(); ++row) rowsOfFolder[rows[row].folder].push_back(row);
  std::vector<int64_t> sizes(rows.size(), kFileGone);
  for (const auto& [folder, rowsHere] : rowsOfFolder) {
    // O_PATH only gives a directory handle for the per-file lookups below; nothing is read through
    // it.
    const int descriptor = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) continue;  // a gone folder: its files are gone
    std::vector<FolderFile> files;
    files.reserve(rowsHere.size());
    // The entries are built in rowsHere's order, so files[at] below belongs to row rowsHere[at].
    for (size_t row : rowsHere) files.push_back({rows[row].name, {}, kFileSizeUnknown});
    StatFolderFiles(descriptor, files);
    ::close(descriptor);
    // Rows in a folder that could not be opened keep kFileGone.
    for (size_t at = 0; at < rowsHere.size(); ++at) sizes[rowsHere[at]] = files[at].size;
  }
  return sizes;
}

}  // namespace

std::vector<RomListRow> PlaceItemRows() {
  std::vector<RomListRow> rows;
  for (const char* place : kPlaces) {
    RomListRow row;
    // All three name fields carry the place's name, and kPlaceTag marks the row as a place rather
    // than a drive.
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
  // A name that is no place leaves roms empty, so no rows are returned.
  if (place == kPlaceRecentlyPlayed)
    roms = store.Recent(kPlaceRowLimit);
  else if (place == kPlaceMostPlayed)
    roms = store.MostPlayed(kPlaceRowLimit);
  else if (place == kPlaceFavourites)
    roms = store.Favourites();
  std::vector<RomListRow> rows(roms.size());
  for (size_t at = 0; at < roms.size(); ++at) {
    RomListRow& row = rows[at];
    row.name = FileNameOf(roms[at].path);
    row.folder = FolderOf(roms[at].path);
    row.fileName = ShownFileName(row.name);
    // The name kept in the store is shown when it has one; otherwise the shown file name is used.
    row.text = roms[at].name.empty() ? row.fileName : roms[at].name;
    row.tag = -1;  // its number in its folder's database, found when it is selected
  }
  const std::vector<int64_t> sizes = FileSizes(rows);
  FileClassifier classifier(groups);
  for (size_t at = 0; at < rows.size(); ++at) {
    RomListRow& row = rows[at];
    row.missing = sizes[at] == kFileGone;
    row.sizeText = row.missing ? kTextNotFound : std::to_string(sizes[at]);
    row.group = classifier.Classify(ExtensionKeyOf(row.name)).group;
    row.icon = row.missing ? kMissingIcon : IconOfGroup(groups, row.group);
  }
  return rows;
}

}  // namespace zd
