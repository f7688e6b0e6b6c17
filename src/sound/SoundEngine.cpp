#include "sound/SoundEngine.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/SoundTheme.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"
#include "shell/modTextCase.h"

namespace zd {

namespace {

namespace fs = std::filesystem;

// The window actions, in index order, by their freedesktop sound names.
const char* const kWindowActionSounds[kWindowsSoundCount] = {
    "bell",                // .Default
    "dialog-error",        // AppGPFault
    "window-close",        // Close
    "window-maximized",    // Maximize
    "menu-click",          // MenuCommand
    "menu-popup",          // MenuPopup
    "window-minimized",    // Minimize
    "window-new",          // Open
    "window-unmaximized",  // RestoreDown
    "window-unminimized",  // RestoreUp
    "dialog-information",  // SystemAsterisk
    "dialog-warning",      // SystemExclamation
    "desktop-logout",      // SystemExit
    "dialog-error",        // SystemHand
    "dialog-question",     // SystemQuestion
    "desktop-login",       // SystemStart
};

// A file of that name in the folder, its letter case ignored when the exact name is absent
// (schemes made on Windows name files in any case).
std::string FindFileNoCase(const std::string& folder, const std::string& name) {
  if (IsFile(folder + name)) return folder + name;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (EqualsNoCase(it->path().filename().string(), name) && IsFile(it->path().string()))
      return it->path().string();
  return "";
}

}  // namespace

void SoundEngine::LoadSoundScheme(const std::string& path) {
  std::string file = path.empty() ? state_.SkinFolder + kSoundSchemeFileName : path;
  RefreshWindowsSounds();
  if (!IsFile(file)) file = state_.appDir + kSoundSchemeFileName;
  events_.reset();
  for (;;) {
    // Without any scheme file there is nothing to play and nothing to ask.
    if (!IsFile(file)) return;
    SoundSchemeContents contents;
    if (!RunStep(state_, "modSoundFunctions.LoadSoundScheme",
                 [&] { contents = ReadSoundSchemeFile(file); }))
      return;
    if (contents.headerMatches) {
      events_ = FindSoundsAgain(std::move(contents.events), FolderOf(file));
      break;
    }
    if (ShowMessage(state_, kSoundVersionQuestion, kMbYesNo | kMbQuestion) != kIdYes) return;
    file = state_.appDir + kSoundSchemeFileName;
  }
  (*events_)[kSoundEventShutdown].wait = true;
  (*events_)[kSoundEventLaunch].wait = true;
}

std::vector<EventSound> SoundEngine::FindSoundsAgain(std::vector<EventSound> events,
                                                     const std::string& schemeFolder) const {
  for (EventSound& sound : events) {
    const std::string& stored = sound.soundPath;
    if (stored.empty()) continue;
    // A relative path belongs to the scheme's own folder (the default scheme's sounds).
    std::string full = stored.front() == '/' ? stored : schemeFolder + stored;
    if (IsFile(full)) {
      sound.soundPath = full;
      continue;
    }
    // Made on another machine: the skin's "Sounds" folder may hold a file of that name.
    std::string name = stored.substr(stored.find_last_of("/\\") + 1);
    if (name.empty()) continue;
    std::string found = FindFileNoCase(state_.SkinFolder + "Sounds/", name);
    if (!found.empty()) sound.soundPath = found;
  }
  return events;
}

void SoundEngine::RefreshWindowsSounds() {
  const std::vector<std::string> folders = SoundDataFolders();
  windowsSounds_.assign(kWindowsSoundCount, EventSound{});
  for (int index = 0; index < kWindowsSoundCount; ++index)
    windowsSounds_[index].soundPath = FindThemeSound(kWindowActionSounds[index], folders);
}

void SoundEngine::PlaySoundEvent(int event, bool playFileNow, const std::string& path) {
  // While an emulator starts, only the start-up sound may play over it.
  if (event != kSoundEventStartup && (state_.soundMute || state_.launch.launchInProgress)) return;
  if (!events_) return;
  if (playFileNow) {
    Play(path, /*wait=*/true, 1);
    return;
  }
  if (event < 0 || event >= static_cast<int>(events_->size())) return;
  const EventSound& sound = (*events_)[event];
  if (IsFile(sound.soundPath)) Play(sound.soundPath, sound.wait, 1);
}

void SoundEngine::PlayWindowsSound(int index) {
  if (index < 0 || index >= static_cast<int>(windowsSounds_.size())) return;
  const std::string& path = windowsSounds_[index].soundPath;
  if (IsFile(path)) Play(path, /*wait=*/true, 1);
}

void SoundEngine::PlayFile(const std::string& path, bool wait, int times) {
  if (IsFile(path)) Play(path, wait, times);
}

void SoundEngine::PlayPageSound(const std::string& path, int times) {
  pageSound_ = 0;
  if (!IsFile(path)) return;
  Play(path, /*wait=*/false, times == -1 ? -1 : std::max(times, 1));
  pageSound_ = output_.CurrentSound();
}

void SoundEngine::StopPageSound() {
  if (pageSound_ != 0 && output_.CurrentSound() == pageSound_) output_.Stop();
  pageSound_ = 0;
}

void SoundEngine::Play(const std::string& path, bool wait, int times) {
  // A sound that cannot play (no device, a file the mixer cannot read) is silence; only an
  // unexpected failure is worth a report, and that report makes no sound of its own.
  try {
    output_.Play(path, wait, times);
  } catch (...) {
    ReportErrorWithoutSound(state_, "", ToZdError(std::current_exception()));
  }
  if (soundPlayed) soundPlayed();
}

}  // namespace zd
