/*
 * Works out what a click on a rom-list entry shows without touching the pane: SelectItem returns
 * an ItemSelection that the display code acts on later. A drive entry at the top level returns a
 * drive summary at once. Otherwise the tag is parsed as a database item number to find the group,
 * the click sound plays, and the size column picks the branch. An entry without a numeric size
 * goes to SelectNonFile, which gives a notice or, in arcade mode, a details page taken straight
 * from the database. A sized entry goes to SelectFile, which fills comments, the emulator menu,
 * the screenshot, the sound and extra HTML.
 */
#include "details/modItemSelection.h"

#include <charconv>
#include <filesystem>

#include "archives/clsArchiveFileList.h"
#include "browser/clsZdFileDatabase.h"
#include "details/modHeaderPages.h"
#include "details/modItemDetails.h"
#include "shell/TextEncoding.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"
#include "shell/modTextCase.h"

namespace zd {
namespace {

constexpr char kLocation[] = "frmMain.lvwRoms_ItemClick";

// A whole-number text ("1024", "-1"); false for "", folders' and drives' empty columns.
bool ParseWholeNumber(const std::string& text, int64_t& value) {
  if (text.empty()) return false;
  // from_chars must consume the whole text, so "12kb" or " 12" gives false, as does a value out of
  // int64_t range.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool GroupHasExtension(const AppState& state, int group, const std::string& key) {
  const EmuGroup* record = state.setup.Group(group);
  // key is the space-padded extension from ExtensionKey, so a case-insensitive find matches a
  // whole entry of the group's list. A missing group matches nothing.
  return record && FindNoCase(record->Extensions, key) != std::string::npos;
}

const EmulatorList& EmulatorsOf(const AppState& state, int group) {
  // The static empty list gives a group number outside the lists a valid reference to return.
  static const EmulatorList kNone;
  const auto& lists = state.setup.emulatorLists;
  return group >= 0 && group < static_cast<int>(lists.size()) ? lists[group] : kNone;
}

// The pane's name of the emulator that plays the rom: its own, or the group's default marked
// as such, or "No emulator selected" when there is neither.
std::string PlayingEmulatorName(const EmulatorList& emulators, int current) {
  const PlayingEmulator playing = EmulatorThatPlays(emulators, current);
  // A negative index from EmulatorThatPlays means neither the rom nor its group names an emulator.
  if (playing.index < 0) return kNoEmulatorSelected;
  const std::string name = EmulatorNameFor(emulators, playing.index);
  return playing.groupDefault ? name + kGroupDefaultMark : name;
}

// The archive's comments: its member names, and whether it is damaged.
std::string ArchiveMembersComments(const std::string& path) {
  clsArchiveFileList archive;
  archive.ReadArchive(path);
  std::vector<std::string> names;
  // Member indexes run from nLBound to nUBound inclusive, and each is narrowed to int16_t for
  // GetFilename.
  for (int index = archive.nLBound(); index <= archive.nUBound(); ++index)
    names.push_back(archive.GetFilename(static_cast<int16_t>(index)));
  return ArchiveComments(names, archive.Damaged());
}

void NoticeFor(ItemSelection& selection, const std::string& heading, const std::string& html) {
  selection.page = ItemSelection::Page::Notice;
  selection.noticeHeading = heading;
  selection.noticeHtml = html;
}

// An entry whose third column is no number: a folder or drive in normal mode, the add entry or
// an arcade game in arcade mode.
void SelectNonFile(AppState& state, const clsZdFileDatabase& database, const ListEntry& entry,
                   int item, ItemSelection& selection) {
  // In normal mode, a picture without a heading leaves the page at Page::Nothing. Any other list
  // mode leaves it there too.
  if (state.listMode == kListModeNormal) {
    std::string heading = NoticeHeadingForPicture(entry.picture);
    if (!heading.empty()) NoticeFor(selection, heading, kDoubleClickToChangePath);
  } else if (state.listMode == kListModeArcade) {
    // The add entry is recognised by its stored file name alone.
    if (database.GetItemFilename(item) == kArcadeAddEntryFileName) {
      NoticeFor(selection, kAddArcadeHeading, kDoubleClickToAddArcade);
    } else {
      selection.page = ItemSelection::Page::Details;
      selection.details.fileName = database.GetItemFilename(item);
      selection.details.romName = database.GetItemRomName(item);
      selection.details.screenshotPath = database.GetItemScreenshot(item);
      selection.details.emulatorName = kArcadeEmulatorName;
      selection.details.groupNumber = selection.currentGroup;
      selection.propertiesAndDeleteEnabled = true;
    }
  }
}

void SelectFile(AppState& state, const clsZdFileDatabase& database, const ListEntry& entry,
                int item, int64_t size, const MediaSettings& media, bool emulatorRunning,
                const TextFileReader& readTextFile, ItemSelection& selection) {
  Host& host = state.GetHost();
  // Busy is cleared at the end of this method. The reading steps run inside RunStep, so a failure
  // there is reported and does not skip that reset.
  host.SetBusy(true);
  const std::string baseName = BaseNameOf(entry.fileName);
  const std::string key = ExtensionKey(entry.fileName);
  const std::string path = state.currentFolder + entry.fileName;
  DetailsRequest& details = selection.details;

  if (GroupHasExtension(state, kGroupText, key))
    RunStep(state, kLocation, [&] { details.commentsHtml = TextFileComments(readTextFile(path)); });
  // An extension listed in both groups gets the archive listing, which overwrites the text
  // comments.
  if (GroupHasExtension(state, kGroupArchive, key))
    RunStep(state, kLocation, [&] { details.commentsHtml = ArchiveMembersComments(path); });
  selection.rebuildPluginMenu = true;

  const EmulatorList& emulators = EmulatorsOf(state, selection.currentGroup);
  selection.emulatorMenu = BuildEmulatorMenu(emulators);
  selection.currentEmulator =
      CheckStoredEmulator(selection.emulatorMenu, database.GetItemEmuNum(item) - 1);
  details.emulatorName = PlayingEmulatorName(emulators, selection.currentEmulator);

  details.screenshotPath = database.GetItemScreenshot(item);
  // A stored picture deleted since counts as none, as a stored sound does.
  if (!IsFile(details.screenshotPath) && media.enabled)
    details.screenshotPath = FindMediaScreenshot(media.folder, baseName);

  // While an emulator runs, no sound is chosen, and extraHtml then holds only the database's extra
  // HTML.
  if (!emulatorRunning) {
    std::string sound = database.GetItemSoundPath(item);
    if (!IsFile(sound) && media.enabled) sound = FindMediaSound(media.folder, baseName);
    if (IsFile(sound)) {
      selection.soundPath = sound;
      selection.soundLoops = database.GetItemSoundLoops(item);
      details.extraHtml = SoundExtraHtml(sound, selection.soundLoops);
    }
  }
  // Appended after the sound tag, so the tag comes first in the page.
  details.extraHtml += database.GetItemExtraHTML(item);

  selection.page = ItemSelection::Page::Details;
  details.fileName = ShownFileName(entry.fileName);  // the entry keeps the bytes to open
  details.romName = entry.caption;
  details.sizeBytes = size;
  details.groupNumber = selection.currentGroup;
  host.SetBusy(false);
}

}  // namespace

ItemSelection SelectItem(AppState& state, const clsZdFileDatabase& database, const ListEntry& entry,
                         const MediaSettings& media, bool emulatorRunning,
                         const TextFileReader& readTextFile) {
  ItemSelection selection;
  // Only at the top level, where the current folder is empty, can an entry be a drive. This path
  // returns before the click sound plays.
  if (state.currentFolder.empty() && entry.tag == kDriveItemTag) {
    selection.page = ItemSelection::Page::DriveSummary;
    selection.driveRoot = entry.fileName;
    selection.driveName = entry.caption;
    selection.currentGroup = kGroupFolder;
    return selection;
  }

  // kKeepNumber also means "no item": a tag that does not parse, or that equals it, leaves the
  // group at kGroupFolder.
  int64_t item = kKeepNumber;
  bool isItem = ParseWholeNumber(entry.tag, item) && item != kKeepNumber;
  selection.currentGroup = isItem ? database.GetItemGroupNum(static_cast<int>(item)) : kGroupFolder;
  state.GetHost().PlaySoundEvent(kSoundEventClickListItem);

  int64_t size = 0;
  // An empty or non-numeric size column marks folders, drives and arcade entries.
  if (!ParseWholeNumber(entry.sizeText, size))
    SelectNonFile(state, database, entry, static_cast<int>(item), selection);
  else
    SelectFile(state, database, entry, static_cast<int>(item), size, media, emulatorRunning,
               readTextFile, selection);

  // Only the groups that have a header page.
  selection.headerInformationEnabled = HeaderPageOf(selection.currentGroup) != nullptr;
  return selection;
}

}  // namespace zd
