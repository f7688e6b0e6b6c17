/*
 * Tests how stored setting records become a parameter string and emulator-file entries in each
 * mode. A check box pairs with a value field whose name matches after the three-letter prefix.
 * Values holding blanks are quoted, and values holding a double quote are refused. Options written
 * as section|key|ticked|unticked are directives that go to the emulator's file. The helpers build
 * the two record kinds the conversion reads: boolean boxes carrying an option, and text values
 * carrying none.
 */
#include <gtest/gtest.h>

#include "emulators/ProfileInfo.h"
#include "launch/modSettingsConversion.h"

namespace zd {
namespace {

// A check box record: the option text goes in the fourth field and the third is left empty.
SettingRecord Box(const std::string& name, bool ticked, const std::string& option) {
  return {name, RecordVariant::Boolean(ticked), "", option};
}
// A drop-down or text box record with no option of its own; it counts only through a ticked box of
// the same name.
SettingRecord Value(const std::string& name, const std::string& value) {
  return {name, RecordVariant::Text(value), "", ""};
}

struct Case {
  const char* name;
  int mode;
  std::vector<SettingRecord> records;
  std::string parameters;
  // The defaults let parameter-only cases leave out entries and refusals.
  std::vector<EmulatorFileEntry> entries = {};
  size_t refusals = 0;
};

TEST(SettingsConversion, ModesTurnChoicesIntoParametersAndEntries) {
  // In mode 2 a directive box gives its ticked or unticked value by its tick, a box with only
  // section and key takes its paired value, and plain switches are dropped; mode 3 sends
  // directives to the file and everything else to the parameters.
  const Case cases[] = {
      {"the example: a lone box and a paired drop-down",
       kModeParameters,
       {Box("chkSound", true, "-sound"), Box("chkSpeed", true, "-speed"), Value("cmbSpeed", "2")},
       "-sound -speed 2"},
      {"an unticked box keeps its paired value out too",
       kModeParameters,
       {Box("chkSpeed", false, "-speed"), Value("txtSpeed", "2")},
       ""},
      {"a text box without a box never counts",
       kModeParameters,
       {Value("txtSpeed", "2"), Box("chkSound", true, "-sound")},
       "-sound"},
      {"names match whole: cmbSoundRate is no partner of chkSound",
       kModeParameters,
       {Box("chkSound", true, "-sound"), Box("chkSoundRate", true, "-rate"),
        Value("cmbSoundRate", "44100")},
       "-sound -rate 44100"},
      {"partners found in any case, the first of a name counts",
       kModeParameters,
       {Box("CHKspeed", true, "-speed"), Value("cmbSpeed", "3"), Box("chkSpeed", false, "-x")},
       "-speed 3"},
      {"_blank in any case leaves the option out",
       kModeParameters,
       {Box("chkSpeed", true, "-speed"), Value("cmbSpeed", "_BLANK")},
       ""},
      {"a value with blanks is one word, an empty one too",
       kModeParameters,
       {Box("chkName", true, "-name"), Value("txtName", "Ann Lee"), Box("chkPad", true, "-pad"),
        Value("txtPad", "")},
       "-name \"Ann Lee\" -pad \"\""},
      {"a value with a double quote is refused and named",
       kModeParameters,
       {Box("chkName", true, "-name"), Value("txtName", "say \"hi\""), Box("chkFs", true, "-fs")},
       "-fs",
       {},
       1},
      {"fields of another prefix or without a name are passed over",
       kModeParameters,
       {Value("optA", "1"), SettingRecord{}, Box("chkFs", true, "-fs")},
       "-fs"},
      {"mode 1 takes a directive as it stands",
       kModeParameters,
       {Box("chkFs", true, "Video|Fullscreen|1|0")},
       "Video|Fullscreen|1|0"},
      {"mode 2: a directive ticked and not, a paired value, a plain box ignored",
       kModeEmulatorFile,
       {Box("chkFs", true, "Video|Fullscreen|1|0"), Box("chkOsd", false, "Core|Osd|True|False"),
        Box("chkRes", true, "Video|Width"), Value("cmbRes", "640"),
        Box("chkSound", true, "-sound")},
       "",
       {{"chkFs", "Video", "Fullscreen", "1"},
        {"chkOsd", "Core", "Osd", "False"},
        {"cmbRes", "Video", "Width", "640"}}},
      {"mode 2: adjacent bars give empty values, extra parts are ignored",
       kModeEmulatorFile,
       {Box("chkA", true, "S|A||off"), Box("chkB", false, "S|B|on|"),
        Box("chkC", true, "S|C|1|0|x")},
       "",
       {{"chkA", "S", "A", ""}, {"chkB", "S", "B", ""}, {"chkC", "S", "C", "1"}}},
      {"mode 3: directives to the file, the rest to the parameters",
       kModeFileAndParameters,
       {Box("chkFs", false, "Video|Fullscreen|True|False"), Box("chkRes", true, "--resolution"),
        Value("txtRes", "640x480"), Box("chkOsd", true, "-osd")},
       "--resolution 640x480 -osd",
       {{"chkFs", "Video", "Fullscreen", "False"}}},
      {"no mode: nothing at all",
       kModeNotApplied,
       {Box("chkFs", true, "Video|Fullscreen|1|0"), Box("chkSound", true, "-sound")},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConvertedSettings converted = ConvertSettings(c.records, c.mode);
    EXPECT_EQ(converted.parameters, c.parameters);
    EXPECT_EQ(converted.entries, c.entries);
    // ASSERT returns from the test body, so the first case with a wrong refusal count ends the
    // whole table.
    ASSERT_EQ(converted.refusals.size(), c.refusals);
  }
}

TEST(SettingsConversion, TheQuoteRefusalNamesItsField) {
  // Only the refused value is left out, and the message names the value field rather than its box.
  ConvertedSettings converted =
      ConvertSettings({Box("chkName", true, "-name"), Value("txtName", "a\"b")}, kModeParameters);
  ASSERT_EQ(converted.refusals.size(), 1u);
  EXPECT_EQ(converted.refusals[0],
            "The value of txtName holds a double quote, which no command line can pass; it is "
            "left out.");
}

}  // namespace
}  // namespace zd
