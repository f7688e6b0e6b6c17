/*
 * Carries out the media menu for the list's current entry: choosing or clearing its screenshot and
 * sound, and asking how often the sound repeats. Each command returns at once unless HasItem
 * holds. It then changes the item in the list's database, and Keep writes the database and selects
 * the item again so that its page is rebuilt. Dialogs and saving run through RunStep under the
 * name of the handler that started them.
 */
#include "sound/RomMediaCommands.h"

#include <utility>

#include "browser/modLoadedList.h"
#include "shell/TextLines.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"
#include "sound/modLoopCount.h"

namespace zd {

namespace {

// This is the file name of the arcade add entry, which has no media of its own.
constexpr char kAddEntryFileName[] = "*AddEmu*";

constexpr char kScreenshotLocation[] = "frmMain.mnuMediaScreenshot_click";
constexpr char kDisableScreenshotLocation[] = "frmMain.mnuMediaDisableScreenshot";
constexpr char kSoundLocation[] = "frmMain.mnuMediaSound_Click";
constexpr char kDisableSoundLocation[] = "frmMain.mnuMediaDisableSound_Click";
constexpr char kSoundLoopLocation[] = "frmMain.mnuMediaSoundLoop_Click";

}  // namespace

RomMediaCommands::RomMediaCommands(AppState& state, RomList& list,
                                   std::function<void()> selectItemAgain)
    : state_(state), list_(list), selectItemAgain_(std::move(selectItemAgain)) {}

bool RomMediaCommands::HasItem() const {
  const int item = Item();
  // Both tests must pass: the index is inside the database, and the entry is not the add entry.
  return list_.database.InRange(item) && list_.database.GetItemFilename(item) != kAddEntryFileName;
}

std::string RomMediaCommands::ChooseFile(const char* location, const char* title,
                                         const char* filter, std::string& lastFolder) {
  std::string path;
  RunStep(state_, location, [&] {
    // Until a file has been chosen, the dialog starts in the state's current folder.
    const std::string start = lastFolder.empty() ? state_.currentFolder : lastFolder;
    path = state_.GetHost().FileDialog({title, filter, start});
  });
  // A cancelled dialog leaves the remembered folder as it was.
  if (!path.empty()) lastFolder = FolderOf(path);
  return path;
}

// Saving and selecting again run as two separate steps.
void RomMediaCommands::Keep(const char* location) {
  RunStep(state_, location, [&] { SaveLoadedList(state_, list_); });
  RunStep(state_, location, [&] {
    if (selectItemAgain_) selectItemAgain_();
  });
}

void RomMediaCommands::mnuMediaScreenshot_Click() {
  if (!HasItem()) return;
  // The item is read before the dialog opens, and that item receives the chosen path.
  const int item = Item();
  const std::string path = ChooseFile(kScreenshotLocation, kSelectScreenshotTitle,
                                      kScreenshotFilter, lastScreenshotFolder_);
  if (path.empty()) return;
  list_.database.SetItemScreenShot(item, path);
  Keep(kScreenshotLocation);
}

void RomMediaCommands::mnuMediaDisableScreenshot_Click() {
  if (!HasItem()) return;
  // An empty path clears the screenshot, and the sound path is cleared the same way.
  list_.database.SetItemScreenShot(Item(), "");
  Keep(kDisableScreenshotLocation);
}

void RomMediaCommands::mnuMediaSound_Click() {
  if (!HasItem()) return;
  const int item = Item();
  const std::string path =
      ChooseFile(kSoundLocation, kSelectSoundTitle, kSoundFilter, lastSoundFolder_);
  if (path.empty()) return;
  list_.database.SetItemSoundPath(item, path);
  // Keep runs whether or not a count is stored, because the sound path has already changed.
  AskLoopCount(kSoundLocation, item);
  Keep(kSoundLocation);
}

void RomMediaCommands::mnuMediaDisableSound_Click() {
  if (!HasItem()) return;
  list_.database.SetItemSoundPath(Item(), "");
  Keep(kDisableSoundLocation);
}

void RomMediaCommands::mnuMediaSoundLoop_Click() {
  if (!HasItem()) return;
  // The page plays the sound with the count it was built with: it is built again.
  if (AskLoopCount(kSoundLoopLocation, Item())) Keep(kSoundLoopLocation);
}

// Repeats until the question is settled. Cancelling or giving a blank answer ends it without
// storing anything. A readable count is stored. Any other answer asks whether to try again, and
// any reply but Yes ends it. The box starts with the item's current count.
bool RomMediaCommands::AskLoopCount(const char* location, int item) {
  Host& host = state_.GetHost();
  bool stored = false;
  RunStep(state_, location, [&] {
    for (;;) {
      bool accepted = false;
      const std::string answer =
          host.InputBox(kLoopCountPrompt, StandardTitle(state_.exeName),
                        std::to_string(list_.database.GetItemSoundLoops(item)), &accepted);
      if (!accepted || TrimBlanks(answer).empty()) return;
      // ParseLoopCount also accepts the locale's decimal separator, and the count fits in 16 bits.
      if (const std::optional<int16_t> count = ParseLoopCount(answer, decimalSeparator)) {
        list_.database.SetItemSoundLoops(item, *count);
        stored = true;
        return;
      }
      if (ShowMessage(state_, kNotANumberQuestion, kMbYesNo | kMbQuestion) != kIdYes) return;
    }
  });
  return stored;
}

}  // namespace zd
