#pragma once
// The sound engine: the scheme in use (which file sounds for each event), playing events,
// and the desktop's own sounds for window actions. Plain C++; the program keeps one engine
// for its whole life and the GUI host hands Host::PlaySoundEvent to it.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/SoundOutput.h"
#include "shell/AppState.h"
#include "shell/SoundEvents.h"
#include "sound/SoundSchemeFile.h"

namespace zd {

// The window actions whose desktop sounds PlayWindowsSound plays, by index.
inline constexpr int kWindowsSoundMinimize = 6;
inline constexpr int kWindowsSoundCount = 16;

inline constexpr const char* kSoundVersionQuestion =
    "Warning! There was a version mismatch in the sound data files!\r\n\r\n"
    "Zephyrdeck won't load this sound data file.\r\n\r\n"
    "Do you want to load the default sound scheme instead?";

class SoundEngine {
 public:
  // Reads the mute flag, the skin folder and the program folder from `state` at each call.
  // The audio device is let go once no sound has been heard for `idleCloseDelay`.
  explicit SoundEngine(AppState& state,
                       std::chrono::milliseconds idleCloseDelay = SoundOutput::kIdleCloseDelay)
      : state_(state), output_(idleCloseDelay) {}

  // Loads a scheme file ("" for the current skin's "Sounds.zdData", falling back to the
  // program folder's), and looks the desktop's window sounds up again. A damaged file asks
  // whether to load the default scheme; declined, no event plays until the next load.
  void LoadSoundScheme(const std::string& path = "");
  bool SoundSchemeLoaded() const { return events_.has_value(); }
  // The loaded scheme's records, nullptr when none is loaded.
  const std::vector<EventSound>* EventSounds() const { return events_ ? &*events_ : nullptr; }

  // Plays an event's sound (asynchronously unless the event is waited for), or with
  // `playFileNow` the file `path` to its end. Muted, every event but 0 is skipped.
  void PlaySoundEvent(int event, bool playFileNow = false, const std::string& path = "");
  // Plays the desktop's sound for a window action to its end, when the theme has one.
  void PlayWindowsSound(int index);
  const std::vector<EventSound>& WindowsSounds() const { return windowsSounds_; }

  // Plays any sound file, `times` over (-1 endlessly), replacing what plays.
  void PlayFile(const std::string& path, bool wait = false, int times = 1);
  // Stops whatever is playing.
  void PurgeSound() { output_.Stop(); }
  // The sound of the page the details pane shows, played `times` over (-1 endlessly, any
  // other count below 1 once), whether or not event sounds are muted.
  void PlayPageSound(const std::string& path, int times);
  // Ends the page's sound when another page shows; a sound that has replaced it plays on.
  void StopPageSound();
  bool IsPlaying() const { return output_.IsPlaying(); }

  // Called after each sound handed to the audio device, so that whoever lets the device go
  // when it is idle (SoundDeviceCloser) starts asking.
  std::function<void()> soundPlayed;
  // Closes the audio device when it has been idle long enough; how long to wait before
  // asking again while it stays open (SoundOutput::CloseWhenIdle).
  std::optional<std::chrono::milliseconds> CloseDeviceWhenIdle() { return output_.CloseWhenIdle(); }

 private:
  void RefreshWindowsSounds();
  std::vector<EventSound> FindSoundsAgain(std::vector<EventSound> events,
                                          const std::string& schemeFolder) const;
  void Play(const std::string& path, bool wait, int times);

  AppState& state_;
  std::optional<std::vector<EventSound>> events_;
  std::vector<EventSound> windowsSounds_;
  SoundOutput output_;
  std::uint64_t pageSound_ = 0;
};

}  // namespace zd
