#pragma once
// Starting outside programs from the front end: an emulator with the priority options of
// "Appearances.ini", and programs the front end waits for (plug-ins, archivers) while its
// windows keep painting. Every start goes through the process layer.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "launch/modLaunchCommand.h"
#include "platform/modProcess.h"
#include "shell/SettingTable.h"
#include "shell/modMiscFunctions.h"

namespace zd {

struct AppState;

// [Shelling] of the program folder's "Appearances.ini", as texts.
struct ShellingOptions {
  std::string priority;
  std::string setHighPriorityThread;
  std::string resetPriority;
  std::string closeProcess;
  std::string forceExclusive;

  // Read as Setup reads its drop-down and check boxes (shell/SettingTable.h). CloseProcess on
  // hands the run to the launcher program.
  bool HandOff() const { return YesNoFromText(kSettingCloseProcess, closeProcess); }
  bool ResetPriority() const { return YesNoFromText(kSettingResetPriority, resetPriority); }
  bool ForceExclusive() const { return YesNoFromText(kSettingForceExclusive, forceExclusive); }
  // The emulator's nice for the priority Setup shows.
  int Nice() const;
};
ShellingOptions ReadShellingOptions(AppState& state);

// The emulator's standard output and error: "Launch/emulator.log", emptied at each launch.
std::string EmulatorLogPath(const AppState& state);
// The last line of text in a log, "" when there is none.
std::string LastLogLine(const std::string& logPath);

// Starts a launch command with the priority options; its output goes to `logFile` when that
// is given. Returns the process id and remembers it in the state, or -1 after a failure
// reported as "modShelling.ShellEmulator".
int ShellEmulator(AppState& state, const LaunchCommand& command, const ShellingOptions& options,
                  const std::string& logFile);

// Runs a program and waits for it to end while the front end paints and runs its timers but
// takes no input. The plug-ins' runs go through ShellAndWait, the archivers' through
// ShellAndWaitForever; each reports a failed start under its own name.
struct WaitedRun {
  bool started = false;
  int startError = 0;     // errno of a failed start
  bool timedOut = false;  // ended by us when its time was up
  ProcessState end;
};
WaitedRun ShellAndWait(AppState& state, const ProcessRequest& request);
// The same with a time limit: a program still running then is ended with its whole process
// group (children included), so one that hangs cannot hold the front end.
WaitedRun ShellAndWait(AppState& state, const ProcessRequest& request,
                       std::chrono::milliseconds limit);
WaitedRun ShellAndWaitForever(AppState& state, const ProcessRequest& request);
// The same, asking `keepWaiting` at every step: false ends the program with its process group
// (an archiver whose output has grown past its limits), and the run counts as timed out.
WaitedRun ShellAndWaitForever(AppState& state, const ProcessRequest& request,
                              const std::function<bool()>& keepWaiting);

// Waits, letting events run, until a started program counts as ready: still running half a
// second after its start, or ended by then.
ProcessState WaitUntilReady(AppState& state, int pid);

// MS-DOS programs get their settings from DOSBox's command line; nothing is written here.
inline void WriteAppsInfEntry(const std::string&, bool, bool) {}

}  // namespace zd
