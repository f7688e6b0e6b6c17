/*
 * Keeps the sound scheme window's working copy. It starts as a copy of the engine's loaded scheme,
 * tracks the selected event and the folder the drop-down list reads, and changes a path only while
 * an event is selected. Save writes the copy into the skin folder, makes the engine load it again
 * and plays the save event through the host.
 */
#include "sound/SoundSchemeEditor.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "shell/modPathNames.h"
#include "shell/modTextCase.h"

namespace zd {

namespace fs = std::filesystem;

// Indexed by event number: BuildTree labels event n with entry n, so the order of these names
// fixes which event each tree row edits.
const char* const kSoundEventNames[kNamedSoundEvents] = {"Startup",
                                                         "Shutdown",
                                                         "Show window",
                                                         "Click listitem",
                                                         "Start folder read",
                                                         "Complete folder read",
                                                         "Save settings",
                                                         "Error",
                                                         "Launch",
                                                         "Debug"};

SoundSchemeEditor::SoundSchemeEditor(const SoundEngine& engine) {
  if (const std::vector<EventSound>* scheme = engine.EventSounds())
    events_ = *scheme;
  else
    events_.assign(kNamedSoundEvents, EventSound{});
  // The folder keeps its trailing slash, e.g. "/snd/boot.wav" gives "/snd/", so ChooseListEntry
  // can append a bare file name to it.
  const std::string& startup = events_[kSoundEventStartup].soundPath;
  size_t slash = startup.find_last_of('/');
  if (slash != std::string::npos) {
    currentFolder_ = startup.substr(0, slash + 1);
  } else {
    std::error_code ignored;
    currentFolder_ = AddBackslash(fs::current_path(ignored).string());
  }
}

std::vector<std::string> SoundSchemeEditor::WavFiles() const {
  std::vector<std::string> names;
  std::error_code error;
  // With an error_code, both the constructor and increment report failure instead of throwing; an
  // unreadable folder ends the loop with what was gathered so far.
  for (fs::directory_iterator it(currentFolder_, error), end; !error && it != end;
       it.increment(error)) {
    std::string name = it->path().filename().string();
    std::error_code ignored;
    // Hidden files (leading dot) are skipped, and so is anything that is not a regular file,
    // including entries whose status check fails.
    if (name.starts_with('.') || !it->is_regular_file(ignored)) continue;
    if (EqualsNoCase(it->path().extension().string(), ".wav")) names.push_back(name);
  }
  // The comparison ignores letter case, so "b.wav" sorts before "C.wav".
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return LowerForCompare(a) < LowerForCompare(b);
  });
  return names;
}

void SoundSchemeEditor::Select(int event) {
  // Any out-of-range number, including the root's -1, selects nothing, which keeps every later
  // events_[selected_] access in bounds.
  selected_ = event >= 0 && event < static_cast<int>(events_.size()) ? event : kNoEventSelected;
}

std::string SoundSchemeEditor::SelectedPath() const {
  return EventSelected() ? events_[selected_].soundPath : "";
}

void SoundSchemeEditor::ChooseListEntry(const std::string& name) {
  // Joined without a separator: currentFolder_ ends in a slash as the constructor and ChooseFile
  // leave it.
  if (EventSelected() && !name.empty()) events_[selected_].soundPath = currentFolder_ + name;
}

void SoundSchemeEditor::ChooseFile(const std::string& path) {
  if (!EventSelected() || path.empty()) return;
  events_[selected_].soundPath = path;
  size_t slash = path.find_last_of('/');
  // A path without a slash still sets the event but leaves the list's folder as it was.
  if (slash != std::string::npos) currentFolder_ = path.substr(0, slash + 1);
}

void SoundSchemeEditor::Save(AppState& state, SoundEngine& engine) const {
  // The write comes first: if it throws, the engine keeps its old scheme and no save sound plays.
  WriteSoundSchemeFile(state.SkinFolder + kSoundSchemeFileName, events_);
  engine.LoadSoundScheme();
  state.GetHost().PlaySoundEvent(kSoundEventSaveSettings);
}

}  // namespace zd
