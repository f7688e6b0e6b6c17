#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "TempDir.h"
#include "browser/modDatabaseFile.h"
#include "shell/RecordReader.h"
#include "shell/TextEncoding.h"

namespace zd {
namespace {

// Every text long enough to live outside the string, every number set.
ItemRecord FullRecord(int i) {
  const std::string n = std::to_string(i);
  ItemRecord item;
  item.RomName = "A rom name long enough to be stored apart " + n;
  item.FileName = "a-file-name-long-enough-" + n + ".smc";
  item.IconPath = "/home/ann/pictures/icons/icon-" + n + ".png";
  item.SmallIconPath = "/home/ann/pictures/icons/small-" + n + ".png";
  item.ScreenShotPath = "/home/ann/pictures/shots/shot-" + n + ".png";
  item.SoundPath = "/home/ann/sounds/theme-" + n + ".ogg";
  item.SoundLoops = static_cast<int16_t>(3 + i);
  item.IconNum = static_cast<int16_t>(7 + i);
  item.GroupNum = static_cast<int16_t>(2 + i);
  item.EmuNum = static_cast<int16_t>(1 + i);
  item.ExtraHTML = "<p>Extra words about the game number " + n + "</p>";
  item.Misc = "miscellaneous notes kept with the record " + n;
  item.ArcadeProfile = "arcade profile of the record number " + n;
  item.ArcadeEmu = "arcade emulator of the record number " + n;
  item.ArcadeParamOrder = "parameter order of the record number " + n;
  return item;
}

// Only a file name: every other field is empty or zero.
ItemRecord SparseRecord(int i) {
  ItemRecord item;
  item.FileName = "g" + std::to_string(i) + ".nes";
  item.EmuNum = -1;
  return item;
}

// A sparse record with one of the texts after the numbers set.
ItemRecord OneLateText(int i, RareText ItemRecord::*text) {
  ItemRecord item = SparseRecord(i);
  item.*text = "late text " + std::to_string(i);
  return item;
}

TEST(DecodeDatabaseFile, RecordsReadIntoAnEarlierListAreExactlyTheFilesRecords) {
  const std::vector<ItemRecord> written = {SparseRecord(0),
                                           FullRecord(1),
                                           SparseRecord(2),
                                           FullRecord(3),
                                           OneLateText(4, &ItemRecord::ExtraHTML),
                                           OneLateText(5, &ItemRecord::Misc),
                                           OneLateText(6, &ItemRecord::ArcadeProfile),
                                           OneLateText(7, &ItemRecord::ArcadeEmu),
                                           OneLateText(8, &ItemRecord::ArcadeParamOrder),
                                           SparseRecord(9)};
  const std::string bytes = EncodeDatabaseFile("/home/ann/roms/", written).Bytes();
  struct Case {
    size_t earlierRecords;  // in the list read before, every field set
    size_t bytesCut;        // from the file's end
    size_t wholeRecords;
  } cases[] = {
      // fewer, as many and more records before
      {0, 0, 10},
      {2, 0, 10},
      {10, 0, 10},
      {19, 0, 10},
      // the last record cut short: inside its empty texts, its reserved fields, its name
      {19, 1, 9},
      {1, 5, 9},
      {19, 12, 9},
      {19, 30, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("earlier " + std::to_string(c.earlierRecords) + ", cut " +
                 std::to_string(c.bytesCut));
    std::vector<ItemRecord> earlier;
    for (size_t i = 0; i < c.earlierRecords; ++i) earlier.push_back(FullRecord(100 + int(i)));
    DatabaseFileContents contents = DecodeDatabaseFile(
        RecordReader(bytes.substr(0, bytes.size() - c.bytesCut)), std::move(earlier));
    EXPECT_TRUE(contents.headerMatches);
    EXPECT_EQ(contents.cut, c.bytesCut > 0);
    EXPECT_EQ(contents.declaredCount, written.size());
    EXPECT_EQ(contents.records,
              std::vector<ItemRecord>(written.begin(), written.begin() + long(c.wholeRecords)));
  }
}

// A text of `length` bytes: ASCII, or with a letter of another script or a Windows-1252 byte.
std::string RandomText(std::mt19937& random, size_t length) {
  std::string text;
  for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + random() % 26);
  if (length > 0 && random() % 5 == 0) text[random() % length] = '\xE9';  // Windows-1252
  if (length >= 2 && random() % 5 == 0) text.replace(random() % (length - 1), 2, "\xC3\xA9");
  return text;
}

// Records whose texts take every length from empty to beyond a word-at-a-time copy.
std::vector<ItemRecord> RandomRecords(std::mt19937& random, size_t count) {
  std::vector<ItemRecord> records(count);
  for (ItemRecord& item : records) {
    for (std::string* text : {&item.RomName, &item.FileName, &item.IconPath, &item.SmallIconPath,
                              &item.ScreenShotPath, &item.SoundPath})
      *text = RandomText(random, random() % 3 == 0 ? 0 : random() % 48);
    if (random() % 4 == 0) item.Misc = RandomText(random, random() % 40);
    item.IconNum = static_cast<int16_t>(random());
    item.EmuNum = static_cast<int16_t>(random());
  }
  return records;
}

// What a text reads back as: its bytes when they are UTF-8, else taken for Windows-1252.
ItemRecord ReadBack(ItemRecord item) {
  for (std::string* text : {&item.RomName, &item.FileName, &item.IconPath, &item.SmallIconPath,
                            &item.ScreenShotPath, &item.SoundPath})
    if (!IsValidUtf8(*text)) *text = Windows1252ToUtf8(*text);
  if (!IsValidUtf8(item.Misc)) item.Misc = Windows1252ToUtf8(item.Misc);
  return item;
}

TEST(DecodeDatabaseFile, RecordsReadFromAFileInPiecesAreTheFilesRecordsOverAnyEarlierList) {
  // Enough records that the file is read in several pieces, records lying across their ends;
  // the earlier lists' texts are shorter, as long and longer than the ones read over them.
  std::mt19937 random(20261214);
  const std::vector<ItemRecord> written = RandomRecords(random, 6000);
  std::vector<ItemRecord> expected;
  for (const ItemRecord& item : written) expected.push_back(ReadBack(item));
  test::TempDir dir;
  const std::string path = dir.File("list.zddata");
  EncodeDatabaseFile("/roms/", written).SaveTo(path);
  const struct {
    const char* what;
    std::vector<ItemRecord> earlier;
  } cases[] = {{"no list", {}},
               {"another random list", RandomRecords(random, 6000)},
               {"the same records", expected},
               {"a longer list", RandomRecords(random, 9000)},
               {"a shorter list", RandomRecords(random, 100)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DatabaseFileContents contents =
        DecodeDatabaseFile(RecordReader::FromFile(path), c.earlier);
    EXPECT_FALSE(contents.cut);
    ASSERT_EQ(contents.records.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
      ASSERT_EQ(contents.records[i], expected[i]) << "record " << i;
  }
}

TEST(DecodeDatabaseFile, BytesEndingAnywhereInTheLastRecordsGiveTheWholeOnesAndSayCut) {
  std::mt19937 random(1214);
  const std::vector<ItemRecord> written = RandomRecords(random, 40);
  const std::string bytes = EncodeDatabaseFile("/roms/", written).Bytes();
  // Where each record ends.
  std::vector<size_t> ends;
  for (size_t i = 1; i <= written.size(); ++i)
    ends.push_back(
        EncodeDatabaseFile("/roms/", {written.begin(), written.begin() + long(i)}).Bytes().size());
  const std::vector<ItemRecord> earlier = RandomRecords(random, 40);
  for (size_t length = ends[written.size() - 4]; length <= bytes.size(); ++length) {
    SCOPED_TRACE("bytes " + std::to_string(length));
    // Exactly as long as the bytes kept, so that a read past them is a read past the memory.
    const std::string kept(bytes.data(), length);
    const DatabaseFileContents contents = DecodeDatabaseFile(RecordReader(kept), earlier);
    const size_t whole =
        static_cast<size_t>(std::upper_bound(ends.begin(), ends.end(), length) - ends.begin());
    EXPECT_EQ(contents.cut, whole < written.size());
    ASSERT_EQ(contents.records.size(), whole);
    for (size_t i = 0; i < whole; ++i) ASSERT_EQ(contents.records[i], ReadBack(written[i]));
  }
}

TEST(DecodeDatabaseFile, ReservedFieldsSetByAnotherWriterArePassedOver) {
  // Three records, the second with its reserved fields filled as another program may fill
  // them.
  const ItemRecord empty = SparseRecord(0);
  std::string bytes = EncodeDatabaseFile("/roms/", {empty, empty, SparseRecord(2)}).Bytes();
  const size_t recordSize = (bytes.size() - kDatabaseRecordsOffset) / 3;
  // A record ends in two reserved texts, two reserved numbers and a reserved variant.
  const size_t reservedAt = kDatabaseRecordsOffset + 2 * recordSize - 14;
  RecordWriter reserved;
  reserved.WriteText("first reserved text");
  reserved.WriteText("second");
  reserved.WriteInt32(12345);
  reserved.WriteInt32(-1);
  reserved.WriteVariant(RecordVariant::Text("a reserved value"));
  bytes.replace(reservedAt, 14, reserved.Bytes());

  DatabaseFileContents contents = DecodeDatabaseFile(RecordReader(bytes), {FullRecord(7)});
  EXPECT_FALSE(contents.cut);
  EXPECT_EQ(contents.records, (std::vector<ItemRecord>{empty, empty, SparseRecord(2)}));
}

TEST(DecodeDatabaseFile, AFileOfAnotherFormatGivesNoRecordsWhateverWasReadBefore) {
  std::string bytes = EncodeDatabaseFile("/home/ann/roms/", {FullRecord(1)}).Bytes();
  bytes[0] = '#';
  DatabaseFileContents contents =
      DecodeDatabaseFile(RecordReader(bytes), {FullRecord(5), FullRecord(6)});
  EXPECT_FALSE(contents.headerMatches);
  EXPECT_TRUE(contents.records.empty());
}

}  // namespace
}  // namespace zd
