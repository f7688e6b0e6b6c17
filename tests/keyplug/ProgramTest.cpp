// The built plug-in as the front end runs it: a process with one switch, a temporary
// configuration folder and program folder, and no display for the runs that show no window.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "KeyplugFixture.h"
#include "RunTool.h"
#include "TestPaths.h"
#include "XvfbServer.h"
#include "keyplug/KeyDefinition.h"
#include "shell/modPrivateProfile.h"

namespace zd::keyplug {
namespace {

using test::KeyplugHome;
using test::KeySection;
using zd::test::ReadFile;
using zd::test::RunOptions;
using zd::test::RunProgram;
using zd::test::ToolResult;
using zd::test::WriteFile;

// The emulator's own keyboard1 keys (kGlobal) and the rom's definition (kRom) start with different
// codes, 75 and 30. Reading keys[0] therefore tells which set ended up in snes9x.ini.
constexpr int kGlobal[16] = {75, 77, 72, 80, 16, 17, 30, 31, 44, 45, 28, 57, 71, 73, 79, 81};
constexpr int kRom[16] = {30, 32, 17, 31, 16, 18, 36, 37, 38, 50, 28, 57, 0, 0, 0, 0};

// The environment of a run: no display of any kind, the test's own configuration folder, and
// the program folder in ZEPHYRDECK_HOME when `home` is given.
RunOptions Headless(const std::string& configFolder, const std::string& home) {
  // The bare names are display variables the run must not inherit. XDG_CONFIG_HOME points the
  // program at the test's own zd3x.ini.
  RunOptions options;
  options.environment = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                         "XDG_CONFIG_HOME=" + configFolder};
  // With no home, the bare name ZEPHYRDECK_HOME is passed instead of a variable with an empty
  // value.
  options.environment.push_back(home.empty() ? "ZEPHYRDECK_HOME" : "ZEPHYRDECK_HOME=" + home);
  return options;
}

// Only the runs that open no window are covered here, so none of them needs a display. Each case
// states its exit code and a part expected in stdout and stderr.
TEST(KeyplugProgram, TheRunsWithoutAWindowNeedNoDisplayAndReportInTheirStatus) {
  enum Home { ByVariable, ByZd3x, None, NoPluginsFolder };
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    Home home;
    std::string romName;
    int exitCode;
    const char* out;          // part of standard output
    const char* err;          // part of standard error
    bool identified = false;  // plugininfo.ini written
    bool copied = false;      // the rom's keys are in snes9x.ini
  } cases[] = {
      {"version", {"--version"}, None, "", 0, "snes9x-keyplug 1.1.0\n", ""},
      {"help", {"--help"}, None, "", 0, "/configurerom", ""},
      {"identify, front end's variable", {"/identify"}, ByVariable, "", 0, "", "", true},
      {"identify, zd3x.ini", {"/IDENTIFY"}, ByZd3x, "", 0, "", "", true},
      {"identify without a program folder", {"/identify"}, None, "", 1, "", "zd3x.ini"},
      {"identify without a Plugins folder", {"/identify"}, NoPluginsFolder, "", 1, "", "Plugins"},
      {"launch", {"/launch"}, ByVariable, "mario.smc", 0, "", "", false, true},
      {"launch, an empty rom name", {"/launch"}, ByVariable, "", 1, "", "rom name"},
      {"launch without a program folder", {"/launch"}, None, "mario.smc", 1, "", "zd3x.ini"},
      {"post-process", {"/postprocess"}, ByZd3x, "mario.smc", 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyplugHome home;
    zd::test::TempDir config;
    // ByZd3x gives the program folder only through zd3x.ini in the configuration folder; no
    // variable is set.
    if (c.home == ByZd3x)
      WriteFile(config.File("zd3x.ini"), "[Information]\r\nAppDir=" + home.appDir + "\r\n");
    // The variable is still passed, so identify fails on the missing Plugins folder rather than on
    // a missing program folder.
    if (c.home == NoPluginsFolder)
      std::filesystem::remove_all(home.appDir + "Plugins");
    else {
      WriteFile(home.Plugins("configurations.ini"), KeySection("mario.smckeyboard1", kRom));
      home.WritePluginData({.cfgPath = home.emulatorDir, .romName = c.romName});
    }
    // Every case starts snes9x.ini with the global keys, so a run that must not copy can be
    // checked byte for byte.
    const std::string snes = KeySection("keyboard1", kGlobal);
    WriteFile(home.Emulator("snes9x.ini"), snes);
    // Only ByVariable and NoPluginsFolder set ZEPHYRDECK_HOME; the empty string makes Headless
    // remove it.
    const std::string variable =
        c.home == ByVariable || c.home == NoPluginsFolder ? home.appDir : "";
    const ToolResult result =
        RunProgram(ZD_KEYPLUG_PATH, c.arguments, Headless(config.Folder(), variable));
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    // find("") is 0, so a case with an empty out or err passes that check whatever the output.
    EXPECT_NE(result.out.find(c.out), std::string::npos) << result.out;
    EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    // A successful run must also write nothing to standard error.
    if (c.exitCode == 0) {
      EXPECT_EQ(result.err, "");
    }
    EXPECT_EQ(std::filesystem::exists(home.Plugins("plugininfo.ini")), c.identified);
    const KeyTable keys = ReadKeyTable(ReadFile(home.Emulator("snes9x.ini")), "keyboard1");
    // 30 means the rom's keyboard1 was copied over the global 75.
    EXPECT_EQ(keys[0], c.copied ? 30 : 75);
    if (!c.copied) {
      EXPECT_EQ(ReadFile(home.Emulator("snes9x.ini")), snes);
    }
  }
}

// The launch puts the rom's keys into snes9x.ini, and the post-process must leave the file exactly
// as it was before.
TEST(KeyplugProgram, ThePostProcessPutsBackWhatTheLaunchReplaced) {
  KeyplugHome home;
  zd::test::TempDir config;
  WriteFile(home.Plugins("configurations.ini"), KeySection("mario.smckeyboard1", kRom));
  const std::string snes = KeySection("keyboard1", kGlobal);
  WriteFile(home.Emulator("snes9x.ini"), snes);
  home.WritePluginData({.cfgPath = home.emulatorDir, .romName = "mario.smc"});
  EXPECT_EQ(
      RunProgram(ZD_KEYPLUG_PATH, {"/launch"}, Headless(config.Folder(), home.appDir)).exitCode, 0);
  EXPECT_EQ(ReadKeyTable(ReadFile(home.Emulator("snes9x.ini")), "keyboard1")[0], 30);
  // The front end writes an empty CfgPath for the post-process.
  home.WritePluginData({.cfgPath = "", .romName = "mario.smc"});
  EXPECT_EQ(RunProgram(ZD_KEYPLUG_PATH, {"/postprocess"}, Headless(config.Folder(), home.appDir))
                .exitCode,
            0);
  EXPECT_EQ(ReadFile(home.Emulator("snes9x.ini")), snes);
}

// The program runs through links in folders named like switches, such as
// ".../launch/snes9x-keyplug". Its own path must therefore not count as /launch or /identify,
// which FindSwitch would match inside an argument. --version must answer and no plugininfo.ini may
// appear.
TEST(KeyplugProgram, TheProgramsOwnPathIsNoSwitch) {
  KeyplugHome home;
  zd::test::TempDir config;
  for (const char* folder : {"identify", "launch", "PostProcess"}) {
    SCOPED_TRACE(folder);
    const std::string link = config.File(std::string(folder) + "/snes9x-keyplug");
    std::filesystem::create_directories(config.File(folder));
    std::filesystem::create_symlink(ZD_KEYPLUG_PATH, link);
    const ToolResult result =
        RunProgram(link, {"--version"}, Headless(config.Folder(), home.appDir));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "snes9x-keyplug 1.1.0\n");
    EXPECT_FALSE(std::filesystem::exists(home.Plugins("plugininfo.ini")));
  }
}

// Runs xdotool on the test's display; its output.
std::string XdoTool(const std::string& display, const std::string& arguments) {
  // Standard error is dropped, so a failed search gives an empty string.
  return zd::test::CommandOutput("DISPLAY=" + display + " xdotool " + arguments + " 2>/dev/null");
}

// A real X server and xdotool drive the global editor. The check is that presses, an auto-repeated
// held key and a click on the tick store exactly the expected codes.
TEST(KeyplugProgram, OnARealXServerTheKeysAndTheTickWriteExactlyTheirCodes) {
  zd::test::XvfbServer x;
  ASSERT_FALSE(x.Display().empty()) << x.Error();
  ASSERT_FALSE(zd::test::CommandOutput("command -v xdotool").empty())
      << "xdotool is not installed (Debian package xdotool)";
  KeyplugHome home;
  zd::test::TempDir config;
  WriteFile(home.Emulator("snes9x.ini"), KeySection("keyboard1", kGlobal));
  home.WritePluginData({.cfgPath = home.emulatorDir, .romName = "", .mode = "1"});

  RunOptions options;
  options.environment = {"DISPLAY=" + x.Display(), "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb",
                         "XDG_CONFIG_HOME=" + config.Folder(), "ZEPHYRDECK_HOME=" + home.appDir};
  int step = 0;
  std::string window;
  const auto started = std::chrono::steady_clock::now();
  // Polls while the program runs: first until the editor's window appears, then it sends the
  // script once.
  options.whileRunning = [&](pid_t pid) {
    // After 40 seconds the program is stopped with SIGTERM, so a hung editor cannot block the test
    // run.
    if (std::chrono::steady_clock::now() - started > std::chrono::seconds(40)) {
      ::kill(pid, SIGTERM);
      return;
    }
    if (window.empty()) {
      // Only the first window id line is kept when several match.
      window = XdoTool(x.Display(), "search --name 'Snes9x key configuration'");
      if (!window.empty()) window = window.substr(0, window.find('\n'));
      return;
    }
    // step++ makes the key and mouse script run only once.
    if (step++ > 0) return;
    // Left gets A, Right Up, Up the keypad's minus, Down nothing (Tab), LButton keeps its
    // key (Escape), RButton S, held a second.
    XdoTool(x.Display(), "key --delay 120 a Up KP_Subtract Tab Escape");
    // If the server's repeats counted as new presses, S would also land in the next control and
    // overwrite its 30 with 31.
    XdoTool(x.Display(), "keydown s sleep 1 keyup s");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The tick is 20 pixels into the picture at (370, 302) of the window.
    XdoTool(x.Display(), "mousemove --window " + window + " 390 322 sleep 0.3 click 1");
  };
  const ToolResult result = RunProgram(ZD_KEYPLUG_PATH, {"/configureglobal"}, options);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  ASSERT_FALSE(window.empty()) << "the editor never showed";
  const KeyTable keys = ReadKeyTable(ReadFile(home.Emulator("snes9x.ini")), "keyboard1");
  // In order: a 30, Up 72, keypad minus 74, Tab 0, Escape keeps 16, s 31. The rest are kGlobal
  // unchanged, including 30 and 31 at controls 6 and 7, so the held s was stored once.
  const int expected[16] = {30, 72, 74, 0, 16, 31, 30, 31, 44, 45, 28, 57, 71, 73, 79, 81};
  for (int i = 0; i < kControlCount; ++i) EXPECT_EQ(keys[i], expected[i]) << kControlNames[i];
}

}  // namespace
}  // namespace zd::keyplug
