/*
 * Tests the settings-file format: a 64-byte header holding a text and the highest record index,
 * followed by records of a name, a 16-bit type, a value and two texts, built with the
 * little-endian helpers. FileBytes lays out the expected bytes by hand, so encoding is checked
 * against the layout itself. Decoding is checked for what it returns from cut, short or unknown
 * input and for its damage report. The last test checks which stored values count as ticked and
 * how each one reads as text.
 */
#include <gtest/gtest.h>

#include "LittleEndian.h"
#include "launch/modZdConfigFile.h"
#include "shell/RecordWriter.h"

namespace zd {
namespace {

using test::Le16;
using test::Le16Text;

// The bytes of a file as the format lays them out, built field by field.
std::string FileBytes(int32_t highestIndex, const std::string& records) {
  // The header text is padded with zeros to 32 bytes, the index follows as four little-endian
  // bytes, and zeros pad the rest to 64.
  std::string bytes = "Zephyrdeck Settings Data v0.1";
  bytes.resize(32, '\0');
  // For an index of 4 this appends the bytes 04 00 00 00.
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((highestIndex >> (8 * i)) & 0xFF);
  bytes.resize(64, '\0');
  return bytes + records;
}

TEST(ZdConfigFile, WritesTheHeaderTheHighestIndexAndEachValueType) {
  std::vector<SettingRecord> records{
      {"chkSound", RecordVariant::Boolean(true), "", "-sound"},
      {"cmbSpeed", RecordVariant::Text("2"), "", ""},
      {"txtLevel", RecordVariant::Int16(-3), "", ""},
      {"txtBig", RecordVariant::Int32(70000), "", ""},
      {"x", RecordVariant::Null(), "", ""},
  };
  // Five records give index 4. Type 11 stores true as 0xFFFF; type 8 is text; type 2 stores the
  // 16-bit -3 as 0xFFFD; type 3 stores 70000 low half first; type 1 has no value.
  const std::string expected = FileBytes(
      4, Le16Text("chkSound") + Le16(11) + Le16(0xFFFF) + Le16Text("") + Le16Text("-sound") +  //
             Le16Text("cmbSpeed") + Le16(8) + Le16Text("2") + Le16Text("") + Le16Text("") +    //
             Le16Text("txtLevel") + Le16(2) + Le16(0xFFFD) + Le16Text("") + Le16Text("") +     //
             Le16Text("txtBig") + Le16(3) + Le16(70000 & 0xFFFF) + Le16(70000 >> 16) +
             Le16Text("") + Le16Text("") +  //
             Le16Text("x") + Le16(1) + Le16Text("") + Le16Text(""));
  EXPECT_EQ(EncodeZdConfig(records).Bytes(), expected);

  ZdConfigContents read = DecodeZdConfig(expected);
  EXPECT_TRUE(read.configured);
  EXPECT_EQ(read.records, records);
  EXPECT_EQ(read.damage, "");
}

TEST(ZdConfigFile, NoRecordsAreStoredAsOneEmptyRecord) {
  // An empty list is written as one record with an empty name, type 0 and index 0.
  EXPECT_EQ(EncodeZdConfig({}).Bytes(),
            FileBytes(0, Le16Text("") + Le16(0) + Le16Text("") + Le16Text("")));
}

TEST(ZdConfigFile, DamagedFilesGiveWhatIsWholeAndSayWhy) {
  // A type 11 record with value 0 is an unticked box with option "a".
  const std::string good = Le16Text("chkA") + Le16(11) + Le16(0) + Le16Text("") + Le16Text("a");
  struct Case {
    const char* name;
    std::string bytes;
    bool configured;
    size_t records;
    bool damaged;
  };
  // An empty file or a short header gives nothing and no damage. A declared record that is absent
  // or cut reports damage. Only the low 16 bits of the index count, so 0x10000 declares one
  // record. The first 29 bytes are not compared.
  const Case cases[] = {
      {"empty file", "", false, 0, false},
      {"cut inside the header", FileBytes(0, "").substr(0, 40), false, 0, false},
      {"header only, one record declared", FileBytes(0, ""), true, 0, true},
      {"second record cut", FileBytes(1, good + good.substr(0, 7)), true, 1, true},
      {"unknown value type", FileBytes(1, good + Le16Text("chkB") + Le16(9) + Le16(0)), true, 1,
       true},
      {"only the low 16 bits of the index count", FileBytes(0x10000, good), true, 1, false},
      {"header text not tested", "Something else entirely......" + FileBytes(0, good).substr(29),
       true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZdConfigContents read = DecodeZdConfig(c.bytes);
    EXPECT_EQ(read.configured, c.configured);
    EXPECT_EQ(read.records.size(), c.records);
    EXPECT_EQ(!read.damage.empty(), c.damaged) << read.damage;
  }
}

TEST(ZdConfigFile, TextsLongerThanARecordHoldsAreNamed) {
  // A text exactly kLongestSettingText bytes long fits; one byte more, in a value or in an option,
  // puts that record's name on the list, in record order.
  const std::string longest(kLongestSettingText, 'x');
  std::vector<SettingRecord> records{
      {"txtFits", RecordVariant::Text(longest), "", ""},
      {"txtLong", RecordVariant::Text(longest + "y"), "", ""},
      {"chkLongOption", RecordVariant::Boolean(true), "", longest + "y"},
  };
  EXPECT_EQ(OverlongSettings(records), (std::vector<std::string>{"txtLong", "chkLongOption"}));
}

TEST(SettingValues, TickedAndShownAsText) {
  struct Case {
    RecordVariant value;
    bool ticked;
    std::string text;
  };
  // Booleans follow their value. Texts tick for "true" and "2" but not for "0" or "yes". Numbers
  // tick when nonzero. Empty and null never tick and read as empty text.
  const Case cases[] = {
      {RecordVariant::Boolean(true), true, "True"}, {RecordVariant::Boolean(false), false, "False"},
      {RecordVariant::Text("true"), true, "true"},  {RecordVariant::Text("0"), false, "0"},
      {RecordVariant::Text("2"), true, "2"},        {RecordVariant::Text("yes"), false, "yes"},
      {RecordVariant::Int16(-1), true, "-1"},       {RecordVariant::Int32(0), false, "0"},
      {RecordVariant::Empty(), false, ""},          {RecordVariant::Null(), false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " type " + std::to_string(c.value.type));
    EXPECT_EQ(SettingIsTicked(c.value), c.ticked);
    EXPECT_EQ(SettingText(c.value), c.text);
  }
}

}  // namespace
}  // namespace zd
