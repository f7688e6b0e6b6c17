/*
 * Builds, for each test, a temporary program folder with an empty Plugins folder, a logging
 * emulator script in its own folder and a 1024-byte rom, then points the environment and an
 * AppState at them so that plug-in and emulator runs can be checked against one shared log. The
 * constructor fills the SNES emulator list with two entries that run the same script, selects the
 * rom as the current item, and installs the plug-in launch hooks as its last step. AddPlugin
 * writes both the plug-in script and its Plugins.ini section. PluginRun, LaunchRun, PostProcessRun
 * and EmulatorRun build the exact text the scripts append to the log.
 */
#pragma once
// A program folder with the sample plug-ins, a Super Nintendo emulator that logs its runs into
// the plug-ins' log, and a rom, for tests of launches with their plug-in runs.
#include <cstdlib>
#include <filesystem>

#include "SamplePlugin.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "browser/FileGroups.h"
#include "launch/modLaunchRom.h"
#include "plugins/modLaunchPlugins.h"

namespace zd::test {

inline constexpr char kRomName[] = "super mario world (u).smc";

class PluginLaunchFixture : public ::testing::Test {
 public:
  PluginLaunchFixture() {
    namespace fs = std::filesystem;
    // Each folder keeps its trailing slash. PluginRun strips that slash off to match the folder
    // paths the plug-in script prints.
    state.appDir = dir.Folder() + "home dir/";
    plugins = state.appDir + "Plugins/";
    emulatorFolder = dir.Folder() + "emu folder/";
    romFolder = dir.Folder() + "roms/";
    fs::create_directories(plugins);
    fs::create_directories(emulatorFolder);
    fs::create_directories(romFolder);
    // The script is saved as "logemu", which is the program name the emulator entries and
    // PluginDataText expect.
    WriteExecutable(emulatorFolder + "logemu", kLoggingEmulator);
    WriteFile(romFolder + kRomName, std::string(1024, 'r'));
    // Both scripts append to this one file through ZD_LOG. ZD_ZDTOOL lets the sample plug-in write
    // ini keys. Clearing ZD_EXIT and ZD_STAY makes the emulator exit 0 at once unless a test sets
    // them.
    log = dir.File("runs.log");
    ::setenv("ZD_LOG", log.c_str(), 1);
    ::setenv("ZD_ZDTOOL", ZD_ZDTOOL_PATH, 1);
    ::unsetenv("ZD_EXIT");
    ::unsetenv("ZD_STAY");

    state.setup.groups = BuiltInGroupTable();
    // The lists are sized to kMinEmulatorLists before indexing, so kGroupSnes has a slot.
    state.setup.emulatorLists.resize(kMinEmulatorLists);
    EmulatorList& list = state.setup.emulatorLists[kGroupSnes];
    // Both entries run the same script and differ only in their parameter template.
    // DefaultEmulator = 1 picks "Second".
    list.Emulators = {{"First", emulatorFolder + "logemu", "logemu", "%rompath%%rom% %params%", ""},
                      {"Second", emulatorFolder + "logemu", "logemu", "second %params%", ""}};
    list.DefaultEmulator = 1;
    state.currentFolder = romFolder;
    // The rom's own emulator is index 0 ("First"). Tests change this field to reach the other
    // cases.
    state.currentItem = {kGroupSnes, 0, -1, kRomName, "Super Mario World"};
    // The wait hook is replaced with one that returns at once.
    hooks.wait = [](int) {};
    InstallPluginHooks(state, hooks, dir.Folder() + "bin/zephyrdeck");
  }
  // Clearing these here keeps an exit code or stay file set by one test from reaching the next.
  ~PluginLaunchFixture() override {
    ::unsetenv("ZD_EXIT");
    ::unsetenv("ZD_STAY");
  }

  // Plug-in `name` in the table and the folder, switched on for the emulators given.
  void AddPlugin(const std::string& name, const std::string& switches,
                 std::optional<std::string> addParams = std::nullopt) {
    // pluginsIni accumulates across calls and is rewritten whole, so every earlier section stays.
    // Each section ends in CRLF, e.g. "[A]\r\nEmulators=|emu0|=True;\r\n".
    SamplePluginAnswers answers;
    answers.name = name;
    answers.addParams = std::move(addParams);
    WriteExecutable(plugins + name, SamplePluginScript(answers));
    Plugin plugin;
    plugin.Name = name;
    plugin.ProgramPath = plugins + name;
    plugin.Group = kGroupSnes;
    state.setup.plugins.push_back(plugin);
    pluginsIni += "[" + name + "]\r\nEmulators=" + switches + "\r\n";
    WriteFile(state.appDir + "Plugins.ini", pluginsIni);
  }
  // The file is created only by the first append, so no run at all gives "".
  std::string Log() const { return std::filesystem::exists(log) ? ReadFile(log) : ""; }
  // The log line and PluginData.ini copy of one plug-in run.
  std::string PluginRun(const std::string& name, const std::string& switchText,
                        const std::string& cfgPath) const {
    // "1" is the argument count the script prints, followed by its working folder (Plugins without
    // the slash) and ZEPHYRDECK_HOME. Mode "2" and exe "logemu" are fixed. For example, "A" with
    // "/launch" gives "A /launch 1 …/home dir/Plugins …/home dir\n" followed by the ini copy.
    return name + " " + switchText + " 1 " + plugins.substr(0, plugins.size() - 1) + " " +
           state.appDir.substr(0, state.appDir.size() - 1) + "\n" +
           PluginDataText(cfgPath, kRomName, romFolder, "2", "logemu");
  }
  std::string LaunchRun(const std::string& name) const {
    // A launch run carries the emulator folder as CfgPath, while a post-process run carries an
    // empty one.
    return PluginRun(name, "/launch", emulatorFolder);
  }
  std::string PostProcessRun(const std::string& name) const {
    return PluginRun(name, "/postprocess", "");
  }
  static std::string EmulatorRun(const std::vector<std::string>& arguments) {
    // For example, {"a", "b"} gives "emulator 2\n[a]\n[b]\n".
    std::string text = "emulator " + std::to_string(arguments.size()) + "\n";
    for (const std::string& argument : arguments) text += "[" + argument + "]\n";
    return text;
  }

  // Members are built in declaration order, so host exists before state{host} takes it, and dir
  // outlives everything that uses its paths.
  TempDir dir;
  ScriptedHost host;
  AppState state{host};
  std::string plugins;
  std::string emulatorFolder;
  std::string romFolder;
  std::string log;
  std::string pluginsIni;
  LaunchHooks hooks;
};

}  // namespace zd::test
