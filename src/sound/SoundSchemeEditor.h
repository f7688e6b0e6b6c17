#pragma once
// What the sound scheme window edits: a working copy of the scheme in use, the folder the
// drop-down list shows, and the selected event. The scheme in use changes only on Save.
#include <string>
#include <vector>

#include "sound/SoundEngine.h"

namespace zd {

// The names the window shows for the events 0 to 9.
extern const char* const kSoundEventNames[kNamedSoundEvents];

inline constexpr int kNoEventSelected = -1;  // the tree's root

class SoundSchemeEditor {
 public:
  // Copies the engine's scheme (ten empty records when none is loaded); the list's folder
  // is the folder of the start-up sound, else the current directory.
  explicit SoundSchemeEditor(const SoundEngine& engine);

  const std::vector<EventSound>& Events() const { return events_; }
  const std::string& CurrentFolder() const { return currentFolder_; }
  // The ".wav" files of the current folder (any letter case, hidden ones left out), sorted.
  std::vector<std::string> WavFiles() const;

  int SelectedEvent() const { return selected_; }
  bool EventSelected() const { return selected_ != kNoEventSelected; }
  void Select(int event);
  // The selected event's sound path, "" at the root.
  std::string SelectedPath() const;

  // An entry of the drop-down list: the current folder's file of that name.
  void ChooseListEntry(const std::string& name);
  // A file picked anywhere: its folder becomes the current folder.
  void ChooseFile(const std::string& path);

  // Writes the working copy as the current skin's scheme, loads it and plays "Save
  // settings". Throws ZdError when the file cannot be written.
  void Save(AppState& state, SoundEngine& engine) const;

 private:
  std::vector<EventSound> events_;
  std::string currentFolder_;
  int selected_ = kNoEventSelected;
};

}  // namespace zd
