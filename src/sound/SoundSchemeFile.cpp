/*
 * Reads and writes the sound scheme file through RecordReader and RecordWriter: the header and the
 * last-index text are padded to fixed offsets, then each record is stored as path, wait flag and
 * reserved text in that order.
 */
#include "sound/SoundSchemeFile.h"

#include <string_view>

#include "shell/RecordReader.h"
#include "shell/RecordWriter.h"
#include "shell/ZdError.h"

namespace zd {

namespace {

constexpr size_t kLastIndexOffset = 80;
constexpr size_t kRecordsOffset = 256;

// One record; fields cut off by the end of the file stay empty.
EventSound ReadEventSound(RecordReader& reader) {
  EventSound sound;
  try {
    sound.soundPath = reader.ReadText();
    sound.wait = reader.ReadFlag();
    sound.reserved = reader.ReadText();
  } catch (const ZdError& error) {
    // Only running off the end is tolerated, so a short file yields empty trailing fields; any
    // other read error still propagates.
    if (error.Number() != kErrInputPastEnd) throw;
  }
  return sound;
}

}  // namespace

SoundSchemeContents ReadSoundSchemeFile(const std::string& path) {
  RecordReader reader = RecordReader::FromFile(path);
  SoundSchemeContents contents;
  const std::string_view header = kSoundSchemeHeader;
  // A file shorter than the header comes back with headerMatches false and no events.
  if (reader.Size() < header.size()) return contents;
  contents.headerMatches = HeaderMatches(reader.ReadBytes(header.size()), header);
  if (!contents.headerMatches) return contents;
  // The stored last index is skipped; records are read from their fixed offset whatever it says.
  reader.Seek(kRecordsOffset);
  for (int event = 0; event < kSoundSchemeRecords; ++event)
    contents.events.push_back(ReadEventSound(reader));
  return contents;
}

void WriteSoundSchemeFile(const std::string& path, const std::vector<EventSound>& events) {
  RecordWriter writer;
  writer.WriteBytes(kSoundSchemeHeader);
  writer.PadTo(kLastIndexOffset);
  // The last index as text, e.g. "14" for 15 records.
  writer.WriteBytes(std::to_string(static_cast<int>(events.size()) - 1));
  writer.PadTo(kRecordsOffset);
  for (const EventSound& sound : events) {
    writer.WriteText(sound.soundPath);
    writer.WriteFlag(sound.wait);
    writer.WriteText(sound.reserved);
  }
  writer.SaveTo(path);
}

}  // namespace zd
