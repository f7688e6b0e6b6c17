/*
 * Tests how a rom's settings file is named, chosen and written. Folder and file names are derived
 * from emulator and rom names. Loading prefers the rom's own file and may ask, through the
 * scripted host, whether to start from the folder's default file; it also reports damage. Saving
 * refuses texts too long for a record. Each fixture test uses a fresh temporary folder as the
 * application folder, so Store writes under the emulator's configuration folder inside it. The
 * host queues answers and collects messages, which each test drains with TakeMessages.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ScriptedHost.h"
#include "TempDir.h"
#include "launch/modRomConfiguration.h"
#include "launch/modZdConfigFile.h"
#include "shell/AppState.h"

namespace zd {
namespace {

using test::ReadFile;
using test::WriteFile;

class RomConfigurationTest : public ::testing::Test {
 protected:
  // Points the application folder at the temporary folder, so every configuration path the code
  // derives stays inside it and disappears with it.
  void SetUp() override { state.appDir = dir.Folder(); }
  std::string Folder() { return EmulatorConfigurationFolder(state, "Mednafen - NES"); }
  // Creates the emulator folder first because WriteFile is given a path inside it; the records are
  // encoded in the settings-file format before they are written.
  void Store(const std::string& path, const std::vector<SettingRecord>& records) {
    std::filesystem::create_directories(Folder());
    WriteFile(path, EncodeZdConfig(records).Bytes());
  }

  test::TempDir dir;
  test::ScriptedHost host;
  AppState state{host};
  // The default and the rom's own records differ only in whether the box is ticked, so comparing
  // records after a load tells which file was read.
  const std::vector<SettingRecord> defaults{{"chkFs", RecordVariant::Boolean(true), "", "-fs"}};
  const std::vector<SettingRecord> own{{"chkFs", RecordVariant::Boolean(false), "", "-fs"}};
};

TEST(ConfigurationNames, EmulatorNamesBecomeFolderNames) {
  struct Case {
    std::string name;
    std::string folder;
  };
  // Slashes become underscores, and an empty name or a name of one or two dots gets a leading
  // underscore so it cannot name the current or parent folder; three dots are left as they are.
  const Case cases[] = {
      {"Mednafen - NES", "Mednafen - NES"},
      {"a/b/c", "a_b_c"},
      {"", "_"},
      {".", "_."},
      {"..", "_.."},
      {"...", "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ConfigurationFolderName(c.name), c.folder);
  }
}

TEST(ConfigurationNames, LongRomNamesAreShortenedApartFromEachOther) {
  const std::string start(300, 'r');
  // Two 300-character names that differ only near the end must still map to different file names,
  // each within 255 bytes and keeping the extension.
  const std::string first = RomConfigurationPath("/c/", start + "1.nes");
  const std::string second = RomConfigurationPath("/c/", start + "2.nes");
  EXPECT_NE(first, second);
  for (const std::string& path : {first, second}) {
    // Drops the three-character folder "/c/" so only the file name is measured.
    const std::string name = path.substr(3);
    EXPECT_LE(name.size(), 255u);
    EXPECT_TRUE(name.ends_with(".zdconfig"));
  }
  EXPECT_EQ(RomConfigurationPath("/c/", "Zelda.nes"), "/c/Zelda.nes.zdconfig");
  // The default file's extension differs in case from the rom files' extension, and both spellings
  // are pinned here.
  EXPECT_EQ(DefaultConfigurationPath("/c/"), "/c/Default.zdConfig");
}

TEST_F(RomConfigurationTest, LoadsTheRomsOwnFileWithoutAsking) {
  Store(Folder() + "Zelda.nes.zdconfig", own);
  Store(Folder() + "Default.zdConfig", defaults);
  RomConfiguration configuration;
  // Asking is allowed, but with the rom's own file present no question is put, so no answer is
  // queued and no message is expected.
  LoadRomConfiguration(state, configuration, Folder(), "Zelda.nes", true);
  EXPECT_EQ(configuration.records, own);
  EXPECT_EQ(configuration.path, Folder() + "Zelda.nes.zdconfig");
}

TEST_F(RomConfigurationTest, ARomWithoutItsOwnFileMayStartFromTheDefault) {
  Store(Folder() + "Default.zdConfig", defaults);
  // Yes copies the default's records and no starts empty, but either way the path is the rom's own
  // file, so a later save leaves the default untouched.
  for (int answer : {kIdYes, kIdNo}) {
    SCOPED_TRACE(answer);
    host.Answer(answer);
    RomConfiguration configuration;
    LoadRomConfiguration(state, configuration, Folder(), "Zelda.nes", true);
    auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kTextStartFromDefault);
    EXPECT_EQ(messages[0].style, kMbYesNo | kMbQuestion);
    EXPECT_EQ(configuration.path, Folder() + "Zelda.nes.zdconfig");
    EXPECT_EQ(configuration.records, answer == kIdYes ? defaults : std::vector<SettingRecord>{});
  }
}

TEST_F(RomConfigurationTest, WhenToAsk) {
  struct Case {
    const char* name;
    bool romFileShort;  // the rom has a file shorter than the header
    bool defaultExists;
    bool ask;
    bool useDefault;
    bool asked;
  };
  // With no files nothing is asked; a rom file shorter than the header still brings one question
  // even without a default; ask set to false suppresses it; and useDefault loads and targets the
  // default file without asking.
  const Case cases[] = {
      {"no files at all", false, false, true, false, false},
      {"a short file of its own", true, false, true, false, true},
      {"not asking", false, true, false, false, false},
      {"editing the default", false, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the whole configuration tree so each case starts without files left by the one
    // before.
    std::filesystem::remove_all(dir.Folder() + "Configuration");
    std::filesystem::create_directories(Folder());
    if (c.romFileShort) WriteFile(Folder() + "Zelda.nes.zdconfig", "short");
    if (c.defaultExists) Store(Folder() + "Default.zdConfig", defaults);
    // An answer is queued only where a question is expected; answering no keeps the records empty
    // in that case.
    if (c.asked) host.Answer(kIdNo);
    RomConfiguration configuration;
    configuration.useDefault = c.useDefault;
    LoadRomConfiguration(state, configuration, Folder(), "Zelda.nes", c.ask);
    EXPECT_EQ(host.TakeMessages().size(), c.asked ? 1u : 0u);
    EXPECT_EQ(configuration.path,
              Folder() + (c.useDefault ? "Default.zdConfig" : "Zelda.nes.zdconfig"));
    EXPECT_EQ(configuration.records, c.useDefault ? defaults : std::vector<SettingRecord>{});
  }
}

TEST_F(RomConfigurationTest, ADamagedFileLoadsWhatIsWholeAndSaysSo) {
  std::vector<SettingRecord> two = own;
  two.push_back({"txtX", RecordVariant::Text("x"), "", ""});
  std::string bytes = EncodeZdConfig(two).Bytes();
  std::filesystem::create_directories(Folder());
  // Cutting the last three bytes breaks the second record while leaving the first whole, so the
  // message reports record 2 of 2 and the first record is kept.
  WriteFile(Folder() + "Zelda.nes.zdconfig", bytes.substr(0, bytes.size() - 3));
  RomConfiguration configuration;
  LoadRomConfiguration(state, configuration, Folder(), "Zelda.nes", true);
  EXPECT_EQ(configuration.records, own);
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "The configuration file \"" + Folder() +
                                  "Zelda.nes.zdconfig\" is damaged (record 2 of 2: Input past "
                                  "end of file). The choices before that point are loaded; the "
                                  "rest are lost.");
}

TEST_F(RomConfigurationTest, SavingRefusesTextsARecordWouldCut) {
  RomConfiguration configuration;
  configuration.path = dir.File("rom.zdconfig");
  WriteFile(configuration.path, "old");
  configuration.records = {{"txtNotes", RecordVariant::Text(std::string(70000, 'n')), "", ""}};
  // 70000 bytes is above the 65,535 limit, so saving fails before the file is touched and the old
  // contents must survive.
  EXPECT_FALSE(SaveRomConfiguration(state, configuration));
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "These choices are longer than 65,535 bytes and cannot be stored:\ntxtNotes\nNothing "
            "was saved; shorten them and save again.");
  EXPECT_EQ(ReadFile(configuration.path), "old");

  // Once the text fits, the same configuration saves and decodes back to equal records.
  configuration.records[0].Value.text = "short";
  EXPECT_TRUE(SaveRomConfiguration(state, configuration));
  EXPECT_EQ(DecodeZdConfig(ReadFile(configuration.path)).records, configuration.records);
}

}  // namespace
}  // namespace zd
