#include <gtest/gtest.h>

#include "browser/modDatabaseFile.h"
#include "shell/RecordReader.h"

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

TEST(DecodeDatabaseFile, RecordsReadIntoAnEarlierListAreExactlyTheFilesRecords) {
  const std::vector<ItemRecord> written = {SparseRecord(0), FullRecord(1), SparseRecord(2),
                                           FullRecord(3)};
  const std::string bytes = EncodeDatabaseFile("/home/ann/roms/", written).Bytes();
  struct Case {
    size_t earlierRecords;  // in the list read before, every field set
    size_t bytesCut;        // from the file's end
    size_t wholeRecords;
  } cases[] = {
      {0, 0, 4}, {2, 0, 4}, {4, 0, 4}, {9, 0, 4},  // fewer, as many and more records before
      {9, 5, 3}, {1, 5, 3},                        // the last record cut short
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
