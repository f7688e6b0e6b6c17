#include <gtest/gtest.h>

#include "launch/modZdConfigFile.h"
#include "shell/RecordWriter.h"

namespace zd {
namespace {

// The bytes of a file as the format lays them out, built field by field.
std::string FileBytes(int32_t highestIndex, const std::string& records) {
  std::string bytes = "Zephyrdeck Settings Data v0.1";
  bytes.resize(32, '\0');
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((highestIndex >> (8 * i)) & 0xFF);
  bytes.resize(64, '\0');
  return bytes + records;
}

std::string Text(const std::string& text) {
  return std::string{static_cast<char>(text.size() & 0xFF), static_cast<char>(text.size() >> 8)} +
         text;
}

std::string U16(uint16_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

TEST(ZdConfigFile, WritesTheHeaderTheHighestIndexAndEachValueType) {
  std::vector<SettingRecord> records{
      {"chkSound", RecordVariant::Boolean(true), "", "-sound"},
      {"cmbSpeed", RecordVariant::Text("2"), "", ""},
      {"txtLevel", RecordVariant::Int16(-3), "", ""},
      {"txtBig", RecordVariant::Int32(70000), "", ""},
      {"x", RecordVariant::Null(), "", ""},
  };
  const std::string expected =
      FileBytes(4, Text("chkSound") + U16(11) + U16(0xFFFF) + Text("") + Text("-sound") +  //
                       Text("cmbSpeed") + U16(8) + Text("2") + Text("") + Text("") +       //
                       Text("txtLevel") + U16(2) + U16(0xFFFD) + Text("") + Text("") +     //
                       Text("txtBig") + U16(3) + U16(70000 & 0xFFFF) + U16(70000 >> 16) + Text("") +
                       Text("") +  //
                       Text("x") + U16(1) + Text("") + Text(""));
  EXPECT_EQ(EncodeZdConfig(records).Bytes(), expected);

  ZdConfigContents read = DecodeZdConfig(expected);
  EXPECT_TRUE(read.configured);
  EXPECT_EQ(read.records, records);
  EXPECT_EQ(read.damage, "");
}

TEST(ZdConfigFile, NoRecordsAreStoredAsOneEmptyRecord) {
  EXPECT_EQ(EncodeZdConfig({}).Bytes(), FileBytes(0, Text("") + U16(0) + Text("") + Text("")));
}

TEST(ZdConfigFile, DamagedFilesGiveWhatIsWholeAndSayWhy) {
  const std::string good = Text("chkA") + U16(11) + U16(0) + Text("") + Text("a");
  struct Case {
    const char* name;
    std::string bytes;
    bool configured;
    size_t records;
    bool damaged;
  };
  const Case cases[] = {
      {"empty file", "", false, 0, false},
      {"cut inside the header", FileBytes(0, "").substr(0, 40), false, 0, false},
      {"header only, one record declared", FileBytes(0, ""), true, 0, true},
      {"second record cut", FileBytes(1, good + good.substr(0, 7)), true, 1, true},
      {"unknown value type", FileBytes(1, good + Text("chkB") + U16(9) + U16(0)), true, 1, true},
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
