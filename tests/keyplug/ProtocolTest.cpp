// The plug-in's side of the protocol without a window: the switch, the program folder,
// the identification, the copy at launch and the keys it keeps for the post-process.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "KeyplugFixture.h"
#include "keyplug/KeyDefinition.h"
#include "keyplug/modDeclaresAndConstants.h"
#include "keyplug/modKeptKeys.h"
#include "shell/modPrivateProfile.h"

namespace zd::keyplug {
namespace {

using test::KeyplugHome;
using test::KeySection;
using zd::test::ReadFile;
using zd::test::WriteFile;

// The emulator's two joypads (kGlobal1, kGlobal2), two joypads of rom a (kRomA1, kRomA2) and one
// of another rom (kRomB1). Their first codes differ, so a comparison shows which set was written.
constexpr int kGlobal1[16] = {75, 77, 72, 80, 16, 17, 30, 31, 44, 45, 28, 57, 71, 73, 79, 81};
constexpr int kGlobal2[16] = {36, 38, 23, 37, 18, 19, 32, 33, 46, 47, 24, 25, 0, 0, 0, 0};
constexpr int kRomA1[16] = {30, 32, 17, 31, 16, 18, 36, 37, 38, 50, 28, 57, 0, 0, 0, 0};
constexpr int kRomA2[16] = {75, 77, 72, 80, 71, 73, 79, 81, 82, 83, 53, 52, 0, 0, 0, 0};
constexpr int kRomB1[16] = {44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 57, 28, 0, 0, 0, 0};

// Copies kControlCount codes into a KeyTable so they can be compared with what ReadKeyTable
// returns.
KeyTable Table(const int (&codes)[16]) {
  KeyTable table;
  for (int i = 0; i < kControlCount; ++i) table[i] = codes[i];
  return table;
}

// Reads the whole file, then the named section's codes.
KeyTable KeysIn(const std::string& path, const std::string& section) {
  return ReadKeyTable(ReadFile(path), section);
}

// The winner comes from a fixed ranking of the switches, not from argument position:
// /configureglobal beats /launch, /postprocess beats /configurerom, and /configurerom beats
// /identify. Matching ignores case and finds a switch inside one argument ("x/launchy"), but never
// across two ("/identif", "y").
TEST(KeyplugDispatch, TheFirstSwitchInTheOrderDecidesWhateverItsCase) {
  struct Case {
    std::vector<std::string> arguments;
    Switch expected;
  } cases[] = {
      {{"/identify"}, Switch::Identify},
      {{"/IDENTIFY"}, Switch::Identify},
      {{"/Launch"}, Switch::Launch},
      {{"/PostProcess"}, Switch::PostProcess},
      {{"/configurerom"}, Switch::ConfigureRom},
      {{"/ConfigureGlobal"}, Switch::ConfigureGlobal},
      {{"/launch", "/configureglobal"}, Switch::ConfigureGlobal},
      {{"/configurerom", "/postprocess"}, Switch::PostProcess},
      {{"/identify", "/configurerom"}, Switch::ConfigureRom},
      {{"x/launchy"}, Switch::Launch},
      {{}, Switch::None},
      {{"--version"}, Switch::None},
      {{"/identif", "y"}, Switch::None},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const std::string& argument : c.arguments) trace += argument + " ";
    SCOPED_TRACE(trace);
    EXPECT_EQ(FindSwitch(c.arguments), c.expected);
  }
}

// Major, then a dot, then minor and revision written together with nothing between: 1, 0, 15 gives
// "1.015" and 1, 1, 0 gives "1.10".
TEST(KeyplugIdentify, VersionRunsMinorAndRevisionTogether) {
  struct Case {
    int major, minor, revision;
    const char* text;
  } cases[] = {{1, 0, 15, "1.015"}, {1, 1, 0, "1.10"}, {2, 3, 4, "2.34"}, {0, 0, 0, "0.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IdentificationVersion(c.major, c.minor, c.revision), c.text);
  }
}

// When plugininfo.ini already exists in either spelling, that spelling is reused. The [Plugin]
// keys are written over, while other keys and sections stay.
TEST(KeyplugIdentify, WritesThePluginSectionUnderTheSpellingAlreadyThere) {
  struct Case {
    const char* existing;  // "" for none
    const char* written;
  } cases[] = {{"", "plugininfo.ini"},
               {"plugininfo.ini", "plugininfo.ini"},
               {"PluginInfo.ini", "PluginInfo.ini"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    KeyplugHome home;
    if (*c.existing)
      WriteFile(home.Plugins(c.existing),
                "[Plugin]\r\nName=Old\r\nExtra=kept\r\n[Other]\r\nx=1\r\n");
    WriteIdentification(home.Folders());
    const std::string text = ReadFile(home.Plugins(c.written));
    // A missing key reads as "?", so even an absent Comments key fails the comparison with "".
    auto value = [&](const char* key) { return ProfileLookup(text, "Plugin", key).value_or("?"); };
    EXPECT_EQ(value("Name"), "Snes9X Keyboard Defn.");
    EXPECT_EQ(value("EmuGroup"), "Snes");
    EXPECT_EQ(value("Emulator"), "Snes9X");
    EXPECT_EQ(value("Author"), "Nebulon");
    EXPECT_EQ(value("Version"),
              IdentificationVersion(kVersionMajor, kVersionMinor, kVersionRevision));
    EXPECT_EQ(value("Comments"), "");
    if (*c.existing) {
      EXPECT_EQ(value("Extra"), "kept");
      EXPECT_EQ(ProfileLookup(text, "Other", "x").value_or(""), "1");
    }
    // Exactly one file besides PluginData.ini proves no second spelling was created next to an
    // existing one.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(home.appDir + "Plugins"))
      files += entry.path().filename() != "PluginData.ini";
    EXPECT_EQ(files, 1);
  }
}

// The variable wins over zd3x.ini, and a missing trailing slash is added: "/srv/zd" becomes
// "/srv/zd/". An empty, missing or relative folder must give no folders and a non-empty problem
// text.
TEST(KeyplugFolders, TheProgramFolderMustBeNamedAndAbsolute) {
  struct Case {
    const char* what;
    const char* homeVariable;
    const char* zd3x;    // nullptr: no zd3x.ini
    const char* appDir;  // "" when refused
  } cases[] = {
      {"the front end's variable", "/srv/zd", "[Information]\r\nAppDir=/other/\r\n", "/srv/zd/"},
      {"zd3x.ini without the variable", "", "[Information]\r\nAppDir=/home/ann/zd/\r\n",
       "/home/ann/zd/"},
      {"zd3x.ini's folder without its slash", "", "[Information]\r\nAppDir=/zd\r\n", "/zd/"},
      {"no zd3x.ini", "", nullptr, ""},
      {"an empty AppDir", "", "[Information]\r\nAppDir=\r\n", ""},
      {"no AppDir", "", "[Other]\r\nAppDir=/zd/\r\n", ""},
      {"a relative AppDir", "", "[Information]\r\nAppDir=zd/\r\n", ""},
      {"a relative variable", "zd", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zd::test::TempDir config;
    if (c.zd3x) WriteFile(config.File("zd3x.ini"), c.zd3x);
    const FolderLookup lookup = FindPluginFolders(c.homeVariable, config.Folder());
    if (*c.appDir) {
      // An ASSERT inside the loop ends the whole test, not just this case.
      ASSERT_TRUE(lookup.folders) << lookup.problem;
      EXPECT_EQ(lookup.folders->appDir, c.appDir);
      EXPECT_EQ(lookup.folders->plugins, std::string(c.appDir) + "Plugins/");
    } else {
      EXPECT_FALSE(lookup.folders);
      EXPECT_FALSE(lookup.problem.empty());
    }
  }
}

// The rom name heads a section such as "mario.smckeyboard1", so CR or LF, and the empty name, are
// refused. Spaces, brackets and non-ASCII text are expected to pass.
TEST(KeyplugFolders, RomNamesThatCannotHeadASectionAreRefused) {
  struct Case {
    const char* name;
    bool usable;
  } cases[] = {{"mario.smc", true}, {"Some Game (U) [!].smc", true}, {"Ünïcödé ゲーム.sfc", true},
               {"", false},         {"two\nlines.smc", false},       {"cr\r.smc", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsUsableRomName(c.name), c.usable);
  }
}

// Defaults describe a normal rom launch. The rom has a joypad 1 definition, snes9x.ini exists and
// CfgPath ends in a slash; the two Copied flags say what the launch must write.
struct LaunchCase {
  const char* what;
  std::string romName = "mario.smc";
  std::string mode = "2";
  bool trailingSlash = true;
  bool romJoypad1 = true;
  bool romJoypad2 = false;
  bool snesFileExists = true;
  bool joypad1Copied = false;
  bool joypad2Copied = false;
};

TEST(KeyplugLaunch, CopiesTheRomsJoypadsAndLeavesTheRestAlone) {
  // Designated initializers must follow the order of the fields, which is why each case lists them
  // in declaration order.
  LaunchCase cases[] = {
      {.what = "joypad 1 only", .joypad1Copied = true},
      {.what = "both joypads", .romJoypad2 = true, .joypad1Copied = true, .joypad2Copied = true},
      {.what = "joypad 2 only", .romJoypad1 = false, .romJoypad2 = true, .joypad2Copied = true},
      {.what = "no definition", .romJoypad1 = false},
      {.what = "a global run's mode", .mode = "1"},
      {.what = "CfgPath without its slash", .trailingSlash = false, .joypad1Copied = true},
      {.what = "no snes9x.ini yet", .snesFileExists = false, .joypad1Copied = true},
      {.what = "brackets and spaces", .romName = "Some Game (U) [!].smc", .joypad1Copied = true},
      {.what = "not ASCII", .romName = "Ünïcödé ゲーム.sfc", .joypad1Copied = true},
  };
  for (const LaunchCase& c : cases) {
    SCOPED_TRACE(c.what);
    KeyplugHome home;
    // Another rom's section always comes first, so a copy must pick its sections by the rom's
    // name.
    std::string configurations = KeySection("other.smckeyboard1", kRomB1);
    if (c.romJoypad1) configurations += KeySection(c.romName + "keyboard1", kRomA1);
    if (c.romJoypad2) configurations += KeySection(c.romName + "keyboard2", kRomA2);
    WriteFile(home.Plugins("configurations.ini"), configurations);
    const std::string snes = home.Emulator("snes9x.ini");
    const std::string original =
        KeySection("keyboard1", kGlobal1) + KeySection("keyboard2", kGlobal2);
    if (c.snesFileExists) WriteFile(snes, original);
    std::string cfgPath = home.emulatorDir;
    if (!c.trailingSlash) cfgPath.pop_back();
    home.WritePluginData({.cfgPath = cfgPath, .romName = c.romName, .mode = c.mode});

    std::ostringstream err;
    // Success is expected even when there is nothing to copy.
    EXPECT_TRUE(CopyRomKeysForLaunch(home.Folders(), err));
    EXPECT_EQ(err.str(), "");
    // With nothing copied, both files must stay byte for byte, and no kept keys may be added to
    // configurations.ini.
    if (!c.joypad1Copied && !c.joypad2Copied) {
      if (c.snesFileExists) {
        EXPECT_EQ(ReadFile(snes), original);
      }
      EXPECT_EQ(ReadFile(home.Plugins("configurations.ini")), configurations);
      continue;
    }
    EXPECT_EQ(KeysIn(snes, "keyboard1"), Table(c.joypad1Copied ? kRomA1 : kGlobal1));
    // When snes9x.ini did not exist, keyboard2 is expected to read as a value-initialized
    // KeyTable.
    const KeyTable untouched = c.snesFileExists ? Table(kGlobal2) : KeyTable{};
    EXPECT_EQ(KeysIn(snes, "keyboard2"), c.joypad2Copied ? Table(kRomA2) : untouched);
    // find == 0: configurations.ini must still begin with the definitions it had, and anything the
    // launch keeps may only follow them.
    EXPECT_EQ(ReadFile(home.Plugins("configurations.ini")).find(configurations), 0u)
        << "the rom definitions stay as they were";
  }
}

// Each refusal must return false with a message prefixed "snes9x-keyplug: ". Both files must stay
// as they were, and no snes9x.ini may appear in the Plugins folder.
TEST(KeyplugLaunch, RefusesWhatWouldWriteOutsideTheEmulatorsFileOrAStrangeSection) {
  struct Case {
    const char* what;
    bool pluginData;
    std::string cfgPath;  // "@" for the emulator's folder
    std::string romName;
  } cases[] = {
      {"no PluginData.ini", false, "@", "mario.smc"},
      {"an empty rom name", true, "@", ""},
      {"an empty CfgPath", true, "", "mario.smc"},
      {"a relative CfgPath", true, "snes9x/", "mario.smc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyplugHome home;
    // A definition under the empty name would be found for an empty rom name.
    const std::string configurations =
        KeySection("keyboard1", kRomB1) + KeySection("mario.smckeyboard1", kRomA1);
    WriteFile(home.Plugins("configurations.ini"), configurations);
    const std::string original = KeySection("keyboard1", kGlobal1);
    WriteFile(home.Emulator("snes9x.ini"), original);
    if (c.pluginData)
      home.WritePluginData(
          {.cfgPath = c.cfgPath == "@" ? home.emulatorDir : c.cfgPath, .romName = c.romName});

    std::ostringstream err;
    EXPECT_FALSE(CopyRomKeysForLaunch(home.Folders(), err));
    EXPECT_NE(err.str().find("snes9x-keyplug: "), std::string::npos) << err.str();
    EXPECT_EQ(ReadFile(home.Emulator("snes9x.ini")), original);
    EXPECT_EQ(ReadFile(home.Plugins("configurations.ini")), configurations);
    EXPECT_FALSE(std::filesystem::exists(home.dir.File("home/Plugins/snes9x.ini")));
  }
}

// The file keeps its mixed-case name Snes9X.ini, and no lower-case copy appears. Bytes above 0x7F,
// comments, spaces around "=" and the other sections must come back exactly; only keyboard1's
// values change.
TEST(KeyplugLaunch, OnlyTheJoypadSectionChangesInAWindowsFile) {
  KeyplugHome home;
  WriteFile(home.Plugins("configurations.ini"), KeySection("mario.smckeyboard1", kRomA1));
  const std::string before =
      "; Snes9X for Windows\r\n[Settings]\r\nLastDir=C:\\Spi\xE9le\\\r\nTitle=\x93"
      "Caf\xE9\x94 "
      "\x80\x81\x8D\xFF\r\n\r\n";
  const std::string after =
      "\r\n[keyboard2]\r\nLeft=36\r\n; the pad's own comment\r\n[Sound]\r\nRate = 32000\r\n";
  WriteFile(home.Emulator("Snes9X.ini"), before + KeySection("keyboard1", kGlobal1) + after);
  home.WritePluginData({.cfgPath = home.emulatorDir, .romName = "mario.smc"});

  std::ostringstream err;
  ASSERT_TRUE(CopyRomKeysForLaunch(home.Folders(), err)) << err.str();
  EXPECT_FALSE(std::filesystem::exists(home.Emulator("snes9x.ini")));
  const std::string written = ReadFile(home.Emulator("Snes9X.ini"));
  EXPECT_EQ(written, before + KeySection("keyboard1", kRomA1) + after);
}

// After each sequence, snes9x.ini and configurations.ini must be byte-identical to how they
// started. That holds even when a second launch comes first, a global edit follows, or nothing was
// ever launched.
TEST(KeyplugKeptKeys, TheGlobalKeysComeBackAfterEveryWayALaunchCanEnd) {
  enum Step { LaunchA, LaunchB, LaunchNoDefinition, PostProcess, GlobalEdit };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"launch and post-process", {LaunchA, PostProcess}},
      {"two launches without a post-process between", {LaunchA, LaunchB, PostProcess}},
      {"launch, then the global editor", {LaunchA, GlobalEdit}},
      {"launch, then a rom without a definition", {LaunchA, LaunchNoDefinition}},
      {"a post-process without a launch", {PostProcess}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyplugHome home;
    const std::string configurations = KeySection("a.smckeyboard1", kRomA1) +
                                       KeySection("a.smckeyboard2", kRomA2) +
                                       KeySection("b.smckeyboard1", kRomB1);
    WriteFile(home.Plugins("configurations.ini"), configurations);
    const std::string snes = home.Emulator("snes9x.ini");
    const std::string original = "[Settings]\r\nSpeed=1\r\n\r\n" +
                                 KeySection("keyboard1", kGlobal1) +
                                 KeySection("keyboard2", kGlobal2);
    WriteFile(snes, original);
    for (Step step : c.steps) {
      std::ostringstream err;
      // Each launch writes PluginData.ini for its rom with the emulator's folder as CfgPath.
      auto launch = [&](const char* rom) {
        home.WritePluginData({.cfgPath = home.emulatorDir, .romName = rom});
        EXPECT_TRUE(CopyRomKeysForLaunch(home.Folders(), err)) << err.str();
      };
      switch (step) {
        case LaunchA:
          launch("a.smc");
          EXPECT_EQ(KeysIn(snes, "keyboard2"), Table(kRomA2));
          break;
        case LaunchB:
          launch("b.smc");
          // keyboard2 is back to the global keys, so the second launch restored what rom a had
          // replaced before copying rom b's joypad 1.
          EXPECT_EQ(KeysIn(snes, "keyboard1"), Table(kRomB1));
          EXPECT_EQ(KeysIn(snes, "keyboard2"), Table(kGlobal2));
          break;
        case LaunchNoDefinition:
          launch("c.smc");
          break;
        case PostProcess:
          // The post-process gets an empty CfgPath, so the file to restore must come from what the
          // launch kept.
          home.WritePluginData({.cfgPath = "", .romName = "a.smc"});
          EXPECT_TRUE(PutBackAfterLaunch(home.Folders(), err)) << err.str();
          break;
        case GlobalEdit:
          // The global editor restores the kept keys for the file it is about to edit.
          EXPECT_TRUE(RestoreKeptKeys(home.Folders(), snes));
          break;
      }
    }
    EXPECT_EQ(KeysIn(snes, "keyboard1"), Table(kGlobal1));
    EXPECT_EQ(KeysIn(snes, "keyboard2"), Table(kGlobal2));
    EXPECT_EQ(ReadFile(snes), original);
    EXPECT_EQ(ReadFile(home.Plugins("configurations.ini")), configurations);
  }
}

// A kept section's name must not have "keyboard" just before its last character, as
// "x.smckeyboard1" does. Otherwise some rom name could head the same section.
TEST(KeyplugKeptKeys, TheKeptSectionsCannotBeARomsSection) {
  KeyplugHome home;
  // The kept record holds the emulator file's path and, for each joypad number, the key texts read
  // from the given section.
  KeptKeys kept{"/emu/snes9x.ini", {{1, ReadKeyTexts(KeySection("k", kGlobal1), "k")}}};
  const std::string text = StoreKeptKeys(KeySection("x.smckeyboard1", kRomA1), kept);
  for (const char* section : {kKeptSection, "Snes9X keys kept 1"}) {
    SCOPED_TRACE(section);
    const std::string name = section;
    EXPECT_NE(name.substr(name.size() - 9, 8), "keyboard");
  }
  const std::optional<KeptKeys> found = FindKeptKeys(text);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->file, "/emu/snes9x.ini");
  EXPECT_EQ(found->joypads, kept.joypads);
  EXPECT_EQ(ReadKeyTable(text, "x.smckeyboard1"), Table(kRomA1));
  // Dropping the kept keys must give back the rom sections exactly as they were before storing.
  EXPECT_EQ(DropKeptKeys(text), KeySection("x.smckeyboard1", kRomA1));
}

// The keys were kept for the emulator folder's snes9x.ini, so a global edit of another path must
// not restore them. Rom a's keys stay in place.
TEST(KeyplugKeptKeys, AGlobalEditLeavesKeysKeptFromAnotherFile) {
  KeyplugHome home;
  WriteFile(home.Plugins("configurations.ini"), KeySection("a.smckeyboard1", kRomA1));
  WriteFile(home.Emulator("snes9x.ini"), KeySection("keyboard1", kGlobal1));
  home.WritePluginData({.cfgPath = home.emulatorDir, .romName = "a.smc"});
  std::ostringstream err;
  ASSERT_TRUE(CopyRomKeysForLaunch(home.Folders(), err));
  EXPECT_FALSE(RestoreKeptKeys(home.Folders(), home.dir.File("elsewhere/snes9x.ini")));
  EXPECT_EQ(KeysIn(home.Emulator("snes9x.ini"), "keyboard1"), Table(kRomA1));
}

TEST(KeyplugLaunch, AFileThatCannotBeReadIsAnErrorNotEmptyKeys) {
  KeyplugHome home;
  WriteFile(home.Plugins("configurations.ini"), KeySection("a.smckeyboard1", kRomA1));
  // A directory where snes9x.ini should be makes the read fail. That failure must be reported,
  // naming the file, and configurations.ini must gain no kept keys.
  std::filesystem::create_directories(home.Emulator("snes9x.ini"));
  home.WritePluginData({.cfgPath = home.emulatorDir, .romName = "a.smc"});
  std::ostringstream err;
  EXPECT_FALSE(CopyRomKeysForLaunch(home.Folders(), err));
  EXPECT_NE(err.str().find("snes9x.ini"), std::string::npos) << err.str();
  EXPECT_EQ(ReadFile(home.Plugins("configurations.ini")), KeySection("a.smckeyboard1", kRomA1));
}

}  // namespace
}  // namespace zd::keyplug
