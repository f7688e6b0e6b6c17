#pragma once
// "Sounds.zdData", the sound scheme file: which sound file plays for each sound event.
// Layout: the header text at offset 0, the index of the last record as decimal text at
// offset 80, then from offset 256 one record per event: the sound path (16-bit length and
// bytes), a 16-bit wait flag (-1 true), and a reserved text kept as it is.
#include <string>
#include <vector>

namespace zd {

inline constexpr const char* kSoundSchemeHeader = "Zephyrdeck sound events data ver 0.10";
inline constexpr const char* kSoundSchemeFileName = "Sounds.zdData";
// Schemes hold the events 0 to 14; a scheme made from nothing holds the ten named ones.
inline constexpr int kSoundSchemeRecords = 15;
inline constexpr int kNamedSoundEvents = 10;

struct EventSound {
  std::string soundPath;  // "" for none
  bool wait = false;      // the caller goes on only when the sound has ended
  std::string reserved;   // unused; written back unchanged

  bool operator==(const EventSound&) const = default;
};

struct SoundSchemeContents {
  bool headerMatches = false;  // false: a damaged or foreign file, and no events
  std::vector<EventSound> events;
};

// Reads the 15 records whatever the file says its last index is; records the file lacks
// at its end come back empty. Throws ZdError when the file cannot be read.
SoundSchemeContents ReadSoundSchemeFile(const std::string& path);

// Writes `events` (all of them, usually 15) beside the old file and renames it over it.
void WriteSoundSchemeFile(const std::string& path, const std::vector<EventSound>& events);

}  // namespace zd
