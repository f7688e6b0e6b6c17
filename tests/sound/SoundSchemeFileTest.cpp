/*
 * Tests scheme files at the byte level. A scheme file starts with its header text padded with
 * zeros to 80 bytes, then the last record index as text padded to 256 bytes, then records. Reading
 * a file with a matching header always gives 15 events, ignores the index field and fills records
 * cut off by the end with empty ones. A file whose header does not match gives no events, and a
 * missing file throws ZdError.
 */
#include <gtest/gtest.h>

#include "LittleEndian.h"
#include "TempDir.h"
#include "shell/ZdError.h"
#include "sound/SoundSchemeFile.h"

namespace zd {
namespace {

using test::Le16;

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// One record: a 16-bit little-endian path length, the path, 0xFFFF or 0 for the wait flag, then
// the reserved text's length and the text. "/a.wav" with wait gives Le16(6), "/a.wav",
// Le16(0xFFFF), Le16(0).
std::string Record(const std::string& path, bool wait, const std::string& reserved = "") {
  return Le16(static_cast<int>(path.size())) + path + Le16(wait ? 0xFFFF : 0) +
         Le16(static_cast<int>(reserved.size())) + reserved;
}

// A scheme file as another program would have written it.
std::string SchemeBytes(const std::string& lastIndexText, const std::string& records,
                        const std::string& header = kSoundSchemeHeader) {
  // Header first; resize pads with zero bytes up to each fixed offset, or cuts a longer header at
  // 80.
  std::string bytes = header;
  bytes.resize(80, '\0');
  bytes += lastIndexText;
  bytes.resize(256, '\0');
  return bytes + records;
}

TEST(SoundSchemeFile, WritesTheLayoutAndReadsItBack) {
  TempDir dir;
  std::vector<EventSound> events(kSoundSchemeRecords);
  events[0] = {"/snd/start up.wav", false, ""};
  events[1] = {"/snd/bye.wav", true, ""};
  events[7] = {"/snd/fehler-ä.wav", false, ""};
  events[12] = {"C:\\Zd\\Sounds\\spare.wav", true, "kept"};
  const std::string path = dir.File("Sounds.zdData");
  WriteSoundSchemeFile(path, events);

  std::string expectedRecords;
  for (const EventSound& sound : events)
    expectedRecords += Record(sound.soundPath, sound.wait, sound.reserved);
  // Fifteen records are written with "14" as their last index, and a non-ASCII path comes back
  // unchanged.
  EXPECT_EQ(ReadFile(path), SchemeBytes("14", expectedRecords));

  SoundSchemeContents contents = ReadSoundSchemeFile(path);
  EXPECT_TRUE(contents.headerMatches);
  EXPECT_EQ(contents.events, events);
}

TEST(SoundSchemeFile, ATenRecordSchemeWritesNineAsItsLastIndex) {
  TempDir dir;
  std::vector<EventSound> events(kNamedSoundEvents);
  events[9] = {"/snd/debug.wav", false, ""};
  WriteSoundSchemeFile(dir.File("Sounds.zdData"), events);
  std::string bytes = ReadFile(dir.File("Sounds.zdData"));
  // The index text "9" at offset 80 is followed by zero bytes.
  EXPECT_EQ(bytes.substr(80, 3), std::string("9\0\0", 3));

  SoundSchemeContents contents = ReadSoundSchemeFile(dir.File("Sounds.zdData"));
  ASSERT_EQ(contents.events.size(), static_cast<size_t>(kSoundSchemeRecords));
  EXPECT_EQ(contents.events[9].soundPath, "/snd/debug.wav");
  // The reader pads a ten-record file to fifteen records with empty events.
  for (int event = kNamedSoundEvents; event < kSoundSchemeRecords; ++event)
    EXPECT_EQ(contents.events[event], EventSound{}) << "event " << event;
}

TEST(SoundSchemeFile, ReadsFifteenEventsWhateverTheCountFieldSays) {
  std::string fifteen;
  for (int event = 0; event < kSoundSchemeRecords; ++event)
    fifteen += Record("/snd/" + std::to_string(event) + ".wav", event % 2 == 0);
  struct Case {
    const char* lastIndexText;
  } cases[] = {{"14"}, {"9"}, {"3"}, {"99"}, {""}, {"xy"}};
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastIndexText);
    WriteFile(dir.File("s.zdData"), SchemeBytes(c.lastIndexText, fifteen));
    SoundSchemeContents contents = ReadSoundSchemeFile(dir.File("s.zdData"));
    ASSERT_EQ(contents.events.size(), 15u);
    EXPECT_EQ(contents.events[14].soundPath, "/snd/14.wav");
    // Event 14 is even, so its record was written with the wait flag; event 13 was not.
    EXPECT_TRUE(contents.events[14].wait);
    EXPECT_FALSE(contents.events[13].wait);
  }
}

// A record cut after its path keeps the path and reads a missing wait flag as false and missing
// reserved text as empty. A record cut inside its path comes back wholly empty, and so does every
// record after it.
TEST(SoundSchemeFile, RecordsCutOffByTheEndComeBackEmpty) {
  const std::string two = Record("/a.wav", true) + Record("/b.wav", false);
  struct Case {
    const char* name;
    std::string records;
    std::vector<EventSound> firstThree;
  } cases[] = {
      {"no records", "", {{}, {}, {}}},
      {"two records", two, {{"/a.wav", true, ""}, {"/b.wav", false, ""}, {}}},
      {"third cut after its path",
       two + Le16(6) + "/c.wav",
       {{"/a.wav", true, ""}, {"/b.wav", false, ""}, {"/c.wav", false, ""}}},
      {"third cut inside its path",
       two + Le16(6) + "/c",
       {{"/a.wav", true, ""}, {"/b.wav", false, ""}, {}}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(dir.File("s.zdData"), SchemeBytes("14", c.records));
    SoundSchemeContents contents = ReadSoundSchemeFile(dir.File("s.zdData"));
    EXPECT_TRUE(contents.headerMatches);
    ASSERT_EQ(contents.events.size(), 15u);
    for (int event = 0; event < 15; ++event)
      EXPECT_EQ(contents.events[event], event < 3 ? c.firstThree[event] : EventSound{}) << event;
  }
}

// A header mismatch covers an empty file, one shorter than the header, another version and another
// kind of data file.
TEST(SoundSchemeFile, AForeignOrDamagedFileHasNoEvents) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"shorter than the header", "Zephyrdeck sound"},
      {"other version",
       SchemeBytes("14", Record("/a.wav", false), "Zephyrdeck sound events data ver 0.20")},
      {"other file",
       SchemeBytes("14", Record("/a.wav", false), "Zephyrdeck emulator data ver 0.100000")},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(dir.File("s.zdData"), c.bytes);
    SoundSchemeContents contents = ReadSoundSchemeFile(dir.File("s.zdData"));
    EXPECT_FALSE(contents.headerMatches);
    EXPECT_TRUE(contents.events.empty());
  }
}

TEST(SoundSchemeFile, AMissingFileThrows) {
  TempDir dir;
  EXPECT_THROW(ReadSoundSchemeFile(dir.File("missing.zdData")), ZdError);
}

}  // namespace
}  // namespace zd
