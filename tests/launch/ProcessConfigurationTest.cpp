/*
 * Checks how a profile page's info block is read, and how ProcessConfiguration turns stored
 * choices into command-line parameters or writes into the emulator's file, depending on the
 * profile's Mode and ConfigStyle. The fixture registers one emulator in group 4 whose profile,
 * settings file and stored choices all live in a temporary folder. Each test writes a profile and
 * stored choices first, then runs a launch of "Zelda.nes" and checks the returned parameters, the
 * file's bytes and the host's messages and status texts.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ScriptedHost.h"
#include "TempDir.h"
#include "emulators/ProfileInfo.h"
#include "launch/modProcessConfiguration.h"
#include "launch/modRomConfiguration.h"
#include "launch/modZdConfigFile.h"

namespace zd {
namespace {

using test::ReadFile;
using test::WriteFile;
namespace fs = std::filesystem;

// The only group the fixture fills; other indexes hold empty lists.
constexpr int kGroupNes = 4;

// The info block sits in an HTML comment under a "[Zephyrdeck Info]" line, and the page also
// carries a chkFs checkbox.
std::string Profile(const std::string& block) {
  return "<html><head><title>Emu</title>\n<!--\n[Zephyrdeck Info]\n" + block +
         "\n-->\n</head><body><form><input type=\"checkbox\" name=\"chkFs\" "
         "value=\"x\"></form></body></html>\n";
}

TEST(ProfileInfo, ReadsTheBlockOutOfThePage) {
  struct Case {
    const char* name;
    std::string block;
    int mode;
    int style;
    std::string badStyle;
  };
  // Only Mode 1 to 3 is kept, anything else gives 0. A non-numeric style silently gives 0. A
  // number outside 0 to 3 also gives 0, but its text goes into badConfigStyle for reporting.
  const Case cases[] = {
      {"mode 1", "Mode=1", 1, 0, ""},
      {"mode 3 style 2", "Mode=3\nConfigStyle=2", 3, 2, ""},
      {"mode out of range", "Mode=4", 0, 0, ""},
      {"mode not a number", "Mode=one", 0, 0, ""},
      {"style not a number counts as 0", "Mode=2\nConfigStyle=ini", 2, 0, ""},
      {"style outside 0 to 3 is kept to be reported", "Mode=2\nConfigStyle=7", 2, 0, "7"},
      {"negative style", "Mode=2\nConfigStyle=-1", 2, 0, "-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileInfo info = ParseProfileInfo(Profile("Name=Emu\n" + c.block));
    EXPECT_EQ(info.Name, "Emu");
    EXPECT_EQ(info.Mode, c.mode);
    EXPECT_EQ(info.ConfigStyle, c.style);
    EXPECT_EQ(info.badConfigStyle, c.badStyle);
  }
  // Key names match in any case and blanks around "=" are trimmed: "name = FCEUX" gives Name.
  ProfileInfo full = ParseProfileInfo(
      Profile("name = FCEUX\nGroup=nes\nExeName=fceux\nParamOrder=%params% %rompath%%rom%\n"
              "ConfigPath=%home%.fceux/fceux.cfg"));
  EXPECT_EQ(full.Name, "FCEUX");
  EXPECT_EQ(full.Group, "nes");
  EXPECT_EQ(full.ExeName, "fceux");
  EXPECT_EQ(full.ParamOrder, "%params% %rompath%%rom%");
  EXPECT_EQ(full.ConfigPath, "%home%.fceux/fceux.cfg");
}

class ProcessConfigurationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.appDir = dir.Folder();
    fs::create_directories(dir.File("emu"));
    // 21 lists so that the group index 4 is valid.
    state.setup.emulatorLists.resize(21);
    state.setup.emulatorLists[kGroupNes].Emulators = {Emulator{
        "Emu", dir.File("emu/emu"), "emu", "%params% %rompath%%rom%", dir.File("emu/profile.htm")}};
  }
  void SetProfile(const std::string& block) {
    WriteFile(dir.File("emu/profile.htm"), Profile("Name=Emu\n" + block));
  }
  void Store(const std::string& file, const std::vector<SettingRecord>& records) {
    // Records are stored in the emulator's configuration folder under the given file name, encoded
    // as the program's own format.
    const std::string folder = EmulatorConfigurationFolder(state, "Emu");
    fs::create_directories(folder);
    WriteFile(folder + file, EncodeZdConfig(records).Bytes());
  }
  // Launches item 0 of the group; useDefault picks the default configuration file over the ROM's
  // own.
  std::string Run(bool useDefault = false) {
    return ProcessConfiguration(state, {kGroupNes, 0, useDefault, "Zelda.nes"});
  }

  test::TempDir dir;
  test::ScriptedHost host;
  AppState state{host};
  // A record's last field is either Section|Key|on|off, Section|Key taking its value from the cmb
  // field after it, or a plain option such as -sound.
  const std::vector<SettingRecord> choices{
      {"chkFs", RecordVariant::Boolean(true), "", "Video|Fullscreen|1|0"},
      {"chkWidth", RecordVariant::Boolean(true), "", "Video|Width"},
      {"cmbWidth", RecordVariant::Text("800"), "", ""},
      {"chkSound", RecordVariant::Boolean(true), "", "-sound"},
  };
};

TEST_F(ProcessConfigurationTest, ModesIntoEachFileStyle) {
  struct Case {
    const char* name;
    std::string block;
    std::string before;
    std::string parameters;
    std::string after;
  };
  // Mode 1 passes every choice as parameters, and chkWidth's tail is followed by cmbWidth's "800".
  // Mode 2 writes every section choice into the file. Mode 3 writes section choices and returns
  // plain options. Style 3 removes the named keys.
  const Case cases[] = {
      {"mode 1", "Mode=1", "", "Video|Fullscreen|1|0 Video|Width 800 -sound", ""},
      {"mode 2, style 0", "Mode=2\nConfigPath=%EMUPATH%emu.ini\nConfigStyle=0",
       "[Video]\r\nFullscreen=0\r\n", "", "[Video]\r\nFullscreen=1\r\nWidth=800\r\n"},
      {"mode 2, style 1", "Mode=2\nConfigPath=emu.ini\nConfigStyle=1",
       "Fullscreen = 0\nOther = 1\n", "", "Fullscreen = 1\nOther = 1\nWidth = 800\n"},
      {"mode 3, style 2", "Mode=3\nConfigPath=%emupath%emu.ini\nConfigStyle=2",
       "[Video]\r\n-Width 640\r\n", "-sound", "[Video]\r\n-Width 800\r\n-Fullscreen 1\r\n"},
      {"mode 3, style 3 removes the keys", "Mode=3\nConfigPath=emu.ini\nConfigStyle=3",
       "[Video]\n-Fullscreen\n-Width 640\n-Height 480\n", "-sound", "[Video]\n-Height 480\n"},
  };
  Store("Zelda.nes.zdconfig", choices);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetProfile(c.block);
    WriteFile(dir.File("emu/emu.ini"), c.before);
    EXPECT_EQ(Run(), c.parameters);
    // An empty expected text means the file must keep its bytes.
    EXPECT_EQ(ReadFile(dir.File("emu/emu.ini")), c.after.empty() ? c.before : c.after);
  }
}

TEST_F(ProcessConfigurationTest, TheDefaultConfigurationWhenTheLaunchUsesIt) {
  SetProfile("Mode=1");
  Store("Default.zdConfig", {{"chkSound", RecordVariant::Boolean(true), "", "-sound"}});
  // Without useDefault the ROM's own file is looked for; none exists, so nothing is passed.
  EXPECT_EQ(Run(false), "");
  EXPECT_EQ(Run(true), "-sound");
}

TEST_F(ProcessConfigurationTest, AMissingEmulatorFileIsNotMadeAndTheStatusLineSaysSo) {
  SetProfile("Mode=3\nConfigPath=emu.ini\nConfigStyle=0");
  Store("Zelda.nes.zdconfig", choices);
  // The file is not created, yet the plain options are still returned.
  EXPECT_EQ(Run(), "-sound");
  EXPECT_FALSE(fs::exists(dir.File("emu/emu.ini")));
  ASSERT_EQ(host.statusTexts.size(), 1u);
  EXPECT_EQ(host.statusTexts[0],
            dir.File("emu/emu.ini") + " does not exist, so nothing is written into it.");
}

TEST_F(ProcessConfigurationTest, AStyleOutsideZeroToThreeIsReported) {
  SetProfile("Mode=2\nConfigPath=emu.ini\nConfigStyle=9");
  WriteFile(dir.File("emu/emu.ini"), "[Video]\n");
  Store("Zelda.nes.zdconfig", choices);
  // Mode 2 sends everything to the file, so refusing the style leaves no parameters.
  EXPECT_EQ(Run(), "");
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "The profile of Emu gives ConfigStyle 9, which is not 0, 1, 2 or 3; nothing is "
            "written into its file.");
  EXPECT_EQ(ReadFile(dir.File("emu/emu.ini")), "[Video]\n");
}

TEST_F(ProcessConfigurationTest, OutsideTheEmulatorsFolderOnlyWithLeave) {
  WriteFile(dir.File("elsewhere.ini"), "[Video]\n");
  SetProfile("Mode=2\nConfigPath=" + dir.File("elsewhere.ini") + "\nConfigStyle=0");
  Store("Zelda.nes.zdconfig", choices);
  host.Answer(kIdNo);
  // The answer No leaves the file as it was, and the status line reports it.
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(ReadFile(dir.File("elsewhere.ini")), "[Video]\n");
  EXPECT_EQ(host.statusTexts.back(),
            "The options were not written into " + dir.File("elsewhere.ini") + ".");
  host.Answer(kIdYes);
  Run();
  EXPECT_EQ(ReadFile(dir.File("elsewhere.ini")), "[Video]\nFullscreen=1\nWidth=800\n");
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 2u);
  // The second message is the question; the message before it came from the first run.
  EXPECT_EQ(messages[1].text, AllowWriteQuestion("Emu", dir.File("elsewhere.ini")));
}

TEST_F(ProcessConfigurationTest, AnUnreadableProfileIsReportedAndTheLaunchGoesOn) {
  state.setup.emulatorLists[kGroupNes].Emulators[0].ProfilePath = dir.File("none.htm");
  EXPECT_EQ(Run(), "");
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  // The report names the procedure, and the launch still returns without parameters.
  EXPECT_NE(messages[0].text.find("frmMain.ProcessConfiguration"), std::string::npos)
      << messages[0].text;
  // No emulator of the list: nothing to do, nothing to say.
  EXPECT_EQ(ProcessConfiguration(state, {kGroupNes, 3, false, "Zelda.nes"}), "");
  EXPECT_EQ(ProcessConfiguration(state, {99, 0, false, "Zelda.nes"}), "");
}

}  // namespace
}  // namespace zd
