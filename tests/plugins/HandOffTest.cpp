// Handing a launch to the launcher program: PostProcess.ini, starting the launcher, and the
// launcher's own run on a file written by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "PluginLaunchFixture.h"
#include "platform/clsSingleInstance.h"
#include "plugins/modLauncher.h"
#include "plugins/modPostProcessFile.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::kRomName;

// Adds four helpers over the plug-in launch fixture: Shelling settings in Appearances.ini, a fake
// front end that logs its starts, a launcher run on a PostProcess.ini whose [Exe Information] the
// test writes, and a poll of the shared log.
class HandOffTest : public test::PluginLaunchFixture {
 public:
  void SetShelling(const std::string& lines) {
    // Callers pass key=value lines that already end in "\r\n", matching the CRLF header written
    // here.
    test::WriteFile(state.appDir + "Appearances.ini", "[Shelling]\r\n" + lines);
  }
  // A front end that notes its start in the log, named by the hand-off file written next.
  void PlaceFrontEnd() {
    // The Launch folder is where the launcher reads PostProcess.ini, so it must exist before
    // RunLauncherOn writes there.
    fs::create_directories(state.appDir + "Launch/");
    fs::create_directories(dir.Folder() + "bin");
    // The script appends its arguments to the file named by ZD_LOG, so a restart shows in Log() as
    // "frontend --home <home>".
    test::WriteExecutable(dir.Folder() + "bin/zephyrdeck",
                          "#!/bin/sh\necho \"frontend $*\" >> \"$ZD_LOG\"\n");
  }
  // The launcher on the hand-off file `exeInformation` completes, with no front end to wait for.
  LauncherRun RunLauncherOn(const std::string& exeInformation) {
    // "Zephyrdeck Exe" under [Shelling] points the launcher at the fake front end, so its restart
    // shows in the log; the caller's text becomes the whole [Exe Information] body.
    test::WriteFile(state.appDir + "Launch/PostProcess.ini",
                    "[Shelling]\r\nZephyrdeck Exe=" + dir.Folder() +
                        "bin/zephyrdeck\r\n[Exe Information]\r\n" + exeInformation);
    LauncherOptions options;
    // No test here creates or acquires this path.
    options.lockPath = dir.File("no.lock");
    return RunLauncher(state, options);
  }
  // Waits until the log holds `text` (a program started without waiting for it wrote it).
  bool LogGets(const std::string& text) {
    // 500 tries of 10 ms give a background program about five seconds to write. The helper returns
    // false instead of failing, so each caller chooses EXPECT or ASSERT.
    for (int tries = 0; tries < 500; ++tries) {
      if (Log().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
};

TEST_F(HandOffTest, ArgumentsSurviveTheFileExactly) {
  // Each row pairs an argument with its stored form. "%" becomes %25, CR and LF become %0D%0A, and
  // tabs and blanks at either end become %09 and %20, while inner blanks stay. So " edge " becomes
  // "%20edge%20" but "two  inner  blanks" is unchanged. The UTF-8 bytes of "café" pass through
  // untouched.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"plain", "plain"},
      {"50% speed", "50%25 speed"},
      {"%41", "%2541"},
      {" edge ", "%20edge%20"},
      {"\ttab inside\t", "%09tab inside%09"},
      {"two  inner  blanks", "two  inner  blanks"},
      {"line\r\nbreak", "line%0D%0Abreak"},
      {"   ", "%20%20%20"},
      {"", ""},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
  };
  // Both directions are checked for each row, so DecodeArgument must undo EncodeArgument exactly,
  // including the empty string.
  for (const auto& [argument, value] : rows) {
    SCOPED_TRACE(argument);
    EXPECT_EQ(EncodeArgument(argument), value);
    EXPECT_EQ(DecodeArgument(value), argument);
  }
  // Text written by hand keeps a "%" that escapes nothing.
  EXPECT_EQ(DecodeArgument("100% sure %zz %4"), "100% sure %zz %4");
}

TEST_F(HandOffTest, PostProcessIniIsWrittenOverTheOldOneWithoutStaleSections) {
  // The old file holds things the update must handle: an unknown Shelling key (Own), a stale
  // plug-in section [3], an extra key in [0] (Misc), a leftover Argument5, and a foreign [Other]
  // section.
  const std::string old =
      "[Shelling]\r\nPriority=3\r\nOwn=kept\r\n\r\n[3]\r\nExe=/old/three\r\nFilename=old.smc\r\n"
      "\r\n[0]\r\nExe=/old/zero\r\nMisc=kept\r\n\r\n[Exe Information]\r\nArguments=5\r\n"
      "Argument5=old\r\n\r\n[Other]\r\nKey=kept\r\n";
  PostProcessFile file;
  file.shelling = {"1", "0", "1", "1", "0"};
  file.frontEndPath = "/usr/bin/zephyrdeck";
  file.shutdownWinamp = true;
  const PluginData data{"", "my rom.smc", "/roms/", "2", "snes9x"};
  // Slot 0 already exists in the old text and slot 2 does not. The expected text keeps [0] in
  // place, with Misc, and appends [2] after [Other].
  file.plugins = {{0, "/p/A", data}, {2, "/p/C", data}};
  file.emulatorFolder = "/emu";
  file.exeName = "snes9x";
  file.command.folder = "/emu/";
  file.command.program = "/emu/snes9x";
  // The "%" and the edge blanks make both ShellString and the ArgumentN lines show their encoded
  // forms.
  file.command.arguments = {"/roms/my rom.smc", "-cfg", "50% speed", " edge "};
  const std::string plugin =
      "Filename=my rom.smc\r\nCfgPath=\r\nRomPath=/roms/\r\nMode=2\r\n"
      "EmuExe=snes9x\r\n";
  // Expected result: Shelling keys are updated in place and new ones appended, [3] is dropped
  // because no plug-in uses slot 3, and [Exe Information] is rewritten whole at the end, so the
  // stale Argument5 is gone.
  EXPECT_EQ(UpdatePostProcessText(old, file),
            "[Shelling]\r\nPriority=1\r\nOwn=kept\r\nSetHighPriorityThread=0\r\nResetPriority=1\r\n"
            "ForceExclusive=0\r\nZephyrdeck Exe=/usr/bin/zephyrdeck\r\nShutdown Winamp=True\r\n"
            "\r\n[0]\r\nExe=/p/A\r\nMisc=kept\r\n" +
                plugin + "\r\n[Other]\r\nKey=kept\r\n\r\n[2]\r\nExe=/p/C\r\n" + plugin +
                "\r\n[Exe Information]\r\nEmuPath=/emu\r\nExeName=snes9x\r\n"
                "ShellString=/roms/my rom.smc -cfg 50%25 speed  edge%20\r\nProgram=/emu/snes9x\r\n"
                "Arguments=4\r\nArgument1=/roms/my rom.smc\r\nArgument2=-cfg\r\n"
                "Argument3=50%25 speed\r\nArgument4=%20edge%20\r\n");
  // Read back, the file gives the same run.
  const PostProcessFile back = ParsePostProcessText(UpdatePostProcessText(old, file));
  // Parsing the updated text back must give the same arguments, program, plug-ins and front-end
  // path.
  EXPECT_EQ(back.command.arguments, file.command.arguments);
  EXPECT_EQ(back.command.program, file.command.program);
  EXPECT_EQ(back.plugins, file.plugins);
  EXPECT_EQ(back.frontEndPath, file.frontEndPath);
}

TEST_F(HandOffTest, OnlyCloseProcessOneHandsTheRunToTheLauncher) {
  AddPlugin("A", "|emu0|=True;");
  const std::string launchFolder = state.appDir + "Launch/";
  fs::create_directories(launchFolder);
  // The fake launcher logs its argument count, its first argument, its working folder and
  // ZEPHYRDECK_HOME, so one log line shows how it was started.
  test::WriteExecutable(
      launchFolder + "launch",
      "#!/bin/sh\necho \"launcher $# $1 $PWD $ZEPHYRDECK_HOME\" >> \"$ZD_LOG\"\n");
  // appDir ends in "/"; the expected ZEPHYRDECK_HOME value drops that slash.
  const std::string home = state.appDir.substr(0, state.appDir.size() - 1);

  // "true" does not hand off: the run finishes in the front end, with follow-up, and no
  // PostProcess.ini is written.
  SetShelling("CloseProcess=true\r\n");
  LaunchRom(state, hooks);
  EXPECT_EQ(Log(), LaunchRun("A") + EmulatorRun({romFolder + kRomName}) + PostProcessRun("A"));
  EXPECT_FALSE(fs::exists(launchFolder + "PostProcess.ini"));

  // Clearing the log means the second expectation covers only the handed-off run.
  fs::remove(log);
  // With "1" the launcher starts with the single argument /startemu, in the Launch folder without
  // its trailing slash. Only plug-in A's launch step runs here; the emulator and follow-up are
  // left to the launcher.
  SetShelling("CloseProcess=1\r\nPriority=2\r\n");
  const LaunchOutcome outcome = LaunchRom(state, hooks);
  EXPECT_TRUE(outcome.started);
  // The launcher follows the run up, not the front end.
  EXPECT_EQ(Log(), LaunchRun("A") + "launcher 1 /startemu " +
                       launchFolder.substr(0, launchFolder.size() - 1) + " " + home + "\n");
  const PostProcessFile written =
      ParsePostProcessText(test::ReadFile(launchFolder + "PostProcess.ini"));
  // Priority from Appearances.ini is copied into PostProcess.ini's Shelling values.
  EXPECT_EQ(written.shelling.priority, "2");
  EXPECT_EQ(written.frontEndPath, dir.Folder() + "bin/zephyrdeck");
  EXPECT_EQ(written.command.arguments, std::vector<std::string>{romFolder + kRomName});
  ASSERT_EQ(written.plugins.size(), 1u);
  EXPECT_EQ(written.plugins[0].exe, plugins + "A");
  // The plug-in entry carries the rom's name and folder and the emulator's exe name logemu.
  EXPECT_EQ(written.plugins[0].data, (PluginData{"", kRomName, romFolder, "2", "logemu"}));
}

TEST_F(HandOffTest, TheLauncherRunsTheFileAndRestartsTheFrontEndOnceItHasGone) {
  AddPlugin("A", "");
  AddPlugin("B", "");
  const std::string launchFolder = state.appDir + "Launch/";
  fs::create_directories(launchFolder);
  fs::create_directories(dir.Folder() + "bin");
  test::WriteExecutable(dir.Folder() + "bin/zephyrdeck",
                        "#!/bin/sh\necho \"frontend $*\" >> \"$ZD_LOG\"\n");
  // Both plug-in sections carry the same rom data; only Exe and the section number differ.
  const std::string pluginSection = "Filename=" + std::string(kRomName) +
                                    "\r\nCfgPath=\r\nRomPath=" + romFolder +
                                    "\r\nMode=2\r\nEmuExe=logemu\r\n";
  // Written by hand: sections out of order, blanks and "%" in the arguments.
  test::WriteFile(launchFolder + "PostProcess.ini",
                  "[Shelling]\r\nPriority=1\r\nZephyrdeck Exe=" + dir.Folder() +
                      "bin/zephyrdeck\r\n\r\n[1]\r\nExe=" + plugins + "B\r\n" + pluginSection +
                      "\r\n[0]\r\nExe=" + plugins + "A\r\n" + pluginSection +
                      "\r\n[Exe Information]\r\nEmuPath=" +
                      emulatorFolder.substr(0, emulatorFolder.size() - 1) +
                      "\r\nExeName=logemu\r\nArguments=3\r\nArgument1=50%25 sure\r\n"
                      "Argument2=%20two  blanks%20\r\nArgument3=\r\n");

  // The front end that handed over still holds its lock until the plug-ins are done.
  clsSingleInstance frontEnd(dir.Path().string(), state.appDir);
  // The lock stands for the front end that handed over; the launcher is given its path below.
  ASSERT_TRUE(frontEnd.TryAcquire());
  // The thread waits for B's follow-up, pauses 300 ms, logs "front end gone", then frees the lock.
  // The log must show that line before the restart, so the launcher restarts the front end only
  // after the lock is free.
  std::thread leaving([&] {
    // The result is ignored: if B never logs, the thread still goes on after about five seconds,
    // and the log check below fails.
    LogGets("B /postprocess");
    std::this_thread::sleep_for(300ms);
    std::ofstream(log, std::ios::app) << "front end gone\n";
    frontEnd.Release();
  });
  LauncherOptions options;
  options.lockPath = frontEnd.LockPath();
  const LauncherRun run = RunLauncher(state, options);
  // Joining first makes sure "front end gone" is in the log before it is compared.
  leaving.join();
  EXPECT_TRUE(run.emulatorStarted);
  EXPECT_GT(run.frontEndPid, 0);
  EXPECT_EQ(LauncherExitStatus(run), 0);
  ASSERT_TRUE(LogGets("frontend"));
  const std::string home = state.appDir.substr(0, state.appDir.size() - 1);
  // The three arguments decode to "50% sure", " two  blanks " and an empty argument that is still
  // passed. A follows up before B because A is section [0], though the file lists [1] first.
  EXPECT_EQ(Log(), EmulatorRun({"50% sure", " two  blanks ", ""}) + PostProcessRun("A") +
                       PostProcessRun("B") + "front end gone\nfrontend --home " + home + "\n");
  EXPECT_EQ(test::ReadFile(log + ".nice"), "19\n");
}

TEST_F(HandOffTest, AFailedStartIsReportedAndTheFrontEndStillComesBack) {
  PlaceFrontEnd();
  // EmuPath /nowhere makes the emulator start fail. The launcher still restarts the front end,
  // ends with status 1 and reports one message naming modShelling.ShellEmulator.
  const LauncherRun run = RunLauncherOn("EmuPath=/nowhere\r\nExeName=emulator\r\nArguments=0\r\n");
  EXPECT_GT(run.frontEndPid, 0);
  EXPECT_EQ(LauncherExitStatus(run), 1);
  const std::vector<test::RecordedMessage> messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("modShelling.ShellEmulator"), std::string::npos);
  // The front end is started without waiting, so its log line is polled for.
  EXPECT_TRUE(LogGets("frontend --home"));
}

TEST_F(HandOffTest, ARunnerThatHasGoneIsNamedAndTheLauncherEndsWithStatusOne) {
  // The hand-off keeps which runner the program needs.
  PostProcessFile handed;
  // The last field is the runner, checked below to survive a write and read of PostProcess.ini.
  handed.command = {"/emu/", "/usr/bin/dosbox", {"-noautoexec"}, "dosbox"};
  EXPECT_EQ(ParsePostProcessText(UpdatePostProcessText("", handed)).command.runner, "dosbox");

  PlaceFrontEnd();
  // Program points into gone/, which is never created, so no runner is found.
  const LauncherRun run =
      RunLauncherOn("EmuPath=" + emulatorFolder.substr(0, emulatorFolder.size() - 1) +
                    "\r\nExeName=GAME.EXE\r\nProgram=" + dir.Folder() +
                    "gone/dosbox\r\nRunner=dosbox\r\nArguments=1\r\nArgument1=-noautoexec\r\n");
  EXPECT_FALSE(run.emulatorStarted);
  EXPECT_GT(run.frontEndPid, 0);
  EXPECT_EQ(LauncherExitStatus(run), 1);
  const std::vector<test::RecordedMessage> messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  // The message names EmuPath plus ExeName, the MS-DOS program, not the missing runner path.
  EXPECT_EQ(messages[0].text, "Zephyrdeck cannot start \"" + emulatorFolder +
                                  "GAME.EXE\": it is an MS-DOS program, which runs inside DOSBox, "
                                  "and no program \"dosbox\" was found. Install Debian's "
                                  "\"dosbox\" package and try again.");
  EXPECT_TRUE(LogGets("frontend --home"));
}

}  // namespace
}  // namespace zd
