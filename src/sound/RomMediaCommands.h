#pragma once
// The Media button's commands: the current rom's screenshot and sound, and how often the sound
// is played. Each change goes into the list's database file at once, and the item is selected
// again so that its page shows it.
#include <cstdint>
#include <functional>
#include <string>

#include "browser/RomList.h"
#include "shell/AppState.h"
#include "shell/modDialogFilter.h"

namespace zd {

inline constexpr char kSelectScreenshotTitle[] = "Select screenshot";
inline constexpr const char* kScreenshotFilter = kPictureFileFilter;
inline constexpr char kSelectSoundTitle[] = "Select sound clip";
inline constexpr char kSoundFilter[] =
    "Wave, Midi, MP3 and Ogg files (*.wav, *.mid, *.mp3, *.ogg)|*.wav;*.mid;*.mp3;*.ogg|"
    "Waveaudio files (*.wav)|*.wav|Midi files (*.mid)|*.mid|Mpeg Layer 3 files (*.mp3)|*.mp3|"
    "Ogg Vorbis files (*.ogg)|*.ogg|All files (*.*)|*.*|";
inline constexpr char kLoopCountPrompt[] = "Number of loops to do?\r\n(-1 for infinite)";
inline constexpr char kNotANumberQuestion[] =
    "Sorry, that wasn't a number.\n\nDo you want to enter it again?";

// The media menu `mnuMediaM`, in its order; the hidden "HTML..." entry has no command.
struct MediaMenuEntry {
  const char* name;
  const char* caption;
};
inline constexpr MediaMenuEntry kMediaMenuEntries[] = {
    {"mnuMediaScreenshot", "Screenshot..."},
    {"mnuMediaDisableScreenshot", "Don't use a screenshot"},
    {"mnuMediaSound", "Sound..."},
    {"mnuMediaDisableSound", "Don't play sounds"},
    {"mnuMediaSoundLoop", "Repeat how many times?"},
};
inline constexpr MediaMenuEntry kMediaMenuHiddenEntry = {"mnuMediaHTML", "HTML..."};

class RomMediaCommands {
 public:
  // `selectItemAgain` runs the list's item click for the current entry.
  RomMediaCommands(AppState& state, RomList& list, std::function<void()> selectItemAgain);

  // Whether the current entry has a database item for its media. A folder, a drive, the
  // arcade add entry or no entry at all has none, and the menu's entries are greyed.
  bool HasItem() const;

  void mnuMediaScreenshot_Click();
  void mnuMediaDisableScreenshot_Click();
  void mnuMediaSound_Click();
  void mnuMediaDisableSound_Click();
  void mnuMediaSoundLoop_Click();

  // The folders the next dialogs open in: where the last screenshot and the last sound were
  // chosen; until then the list's folder.
  const std::string& LastScreenshotFolder() const { return lastScreenshotFolder_; }
  const std::string& LastSoundFolder() const { return lastSoundFolder_; }

  // The locale's decimal separator, which the count accepts besides ".".
  char decimalSeparator = '.';

 private:
  int Item() const { return state_.currentItem.databaseItem; }
  // An open-file dialog starting in `lastFolder` (the list's folder while that is empty); the
  // chosen file's folder becomes `lastFolder`. "" when cancelled.
  std::string ChooseFile(const char* location, const char* title, const char* filter,
                         std::string& lastFolder);
  // The repeat-count question; true when an answer was stored.
  bool AskLoopCount(const char* location, int item);
  // Writes the list's database and shows the item's page again.
  void Keep(const char* location);

  AppState& state_;
  RomList& list_;
  std::function<void()> selectItemAgain_;
  std::string lastScreenshotFolder_;
  std::string lastSoundFolder_;
};

}  // namespace zd
