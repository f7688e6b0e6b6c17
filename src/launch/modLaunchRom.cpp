#include "launch/modLaunchRom.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>

#include "emulators/modEmulatorMenu.h"
#include "history/modPlayHistory.h"
#include "launch/modLaunchRefusals.h"
#include "platform/ProgramDiscovery.h"
#include "platform/ProgramRules.h"
#include "platform/modProgramSearch.h"
#include "shell/modHtmlText.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"

namespace zd {

namespace {

using std::chrono::milliseconds;

constexpr int kPauseBeforeStartMs = 200;

bool EndedBadly(const ProcessState& end) {
  return !end.running && (end.signalled || end.exitStatus != 0);
}

// A program by its name, found where Setup finds it: by the rules file of the program folder.
std::string FindWith(const AppState& state, const LaunchHooks& hooks, const std::string& name) {
  if (hooks.findProgram) return hooks.findProgram(name);
  return FindProgram(name, ReadProgramRules(state.appDir + kProgramRulesFile));
}

// The emulator's program as a full path: a program path without a folder is looked for as
// setup's program searches look, and is "" when it is not installed. Throws a report naming
// the file when a program given with its folder cannot be started.
std::string ResolveProgram(const AppState& state, const LaunchHooks& hooks,
                           const Emulator& emulator) {
  std::string program = emulator.ProgramPath;
  if (program.empty()) throw ZdError::FromErrno(ENOENT, program);
  if (program.find('/') == std::string::npos) {
    program = FindWith(state, hooks, program);
    if (program.empty()) return "";
  }
  if (!IsFile(program)) throw ZdError::FromErrno(ENOENT, program);
  if (::access(program.c_str(), X_OK) != 0 && KindOfProgram(program) == ProgramKind::Native)
    throw ZdError(kErrPermissionDenied,
                  "Not a program Zephyrdeck can start (neither executable nor an MS-DOS or "
                  "Windows program): " +
                      program);
  return program;
}

void ShowRefusal(AppState& state, const LaunchRefusal& refusal) {
  state.GetHost().PlaySoundEvent(kSoundEventError);
  ShowMessage(state, refusal.message, kMbOk | kMbExclamation);
}

// A Flatpak emulator started on a rom outside the home folder: the pane names the folder, once
// for each folder, since the Flatpak may not have been granted it.
void TellFlatpakRomOutsideHome(AppState& state, const LaunchHooks& hooks,
                               const PreparedLaunch& launch) {
  const LaunchInputs& inputs = launch.inputs;
  const DiscoveryRoots roots = DiscoveryRoots::FromEnvironment();
  if (!hooks.showNotice || inputs.romFolder.empty() ||
      !StartsFlatpak(inputs.emulatorFolder + inputs.exeName, inputs.paramOrder, roots) ||
      InsideHome(inputs.romFolder, roots) ||
      !state.launch.flatpakFoldersTold.insert(inputs.romFolder).second)
    return;
  hooks.showNotice(kTitleFlatpakRomOutsideHome,
                   FlatpakRomOutsideHomeText(launch.emulator.Name, inputs.romFolder));
}

void ReportBadEnd(AppState& state, const PreparedLaunch& launch, const ProcessState& end) {
  std::string lastLine;
  RunStep(state, kLaunchRomLocation, [&] { lastLine = LastLogLine(EmulatorLogPath(state)); });
  state.GetHost().SetStatus(BadEndStatusText(launch.emulator.Name, end, lastLine));
}

// Tells the play history of the launch's end: the time since the start and how it ended.
void RecordEnd(const LaunchHooks& hooks, LaunchRecord* play,
               std::chrono::steady_clock::time_point started, const ProcessState& end) {
  if (!play || !hooks.recordPlay) return;
  FinishPlay(*play, std::chrono::steady_clock::now() - started, end);
  hooks.recordPlay(*play);
}

LaunchOutcome RunAndWatch(AppState& state, const LaunchHooks& hooks, const ShellingOptions& options,
                          const LaunchCommand& command, const PreparedLaunch& launch,
                          LaunchRecord* play) {
  LaunchOutcome outcome;
  const int pid = ShellEmulator(state, command, options, EmulatorLogPath(state));
  if (pid <= 0) return outcome;
  outcome.started = true;
  // The time played is the watch's: from the start until the emulator ended or was no longer
  // watched.
  const auto started = std::chrono::steady_clock::now();
  if (play && hooks.recordPlay) {
    play->started = static_cast<std::int64_t>(std::time(nullptr));
    hooks.recordPlay(*play);
  }
  ProcessState now = WaitUntilReady(state, pid);
  if (!now.running) {
    RecordEnd(hooks, play, started, now);
    outcome.end = now;
    if (EndedBadly(now)) {
      ShowTimedMessage(state, kTextStartFailed);
      ReportBadEnd(state, launch, now);
    }
    return outcome;
  }
  state.launch.waiting = true;
  if (hooks.watchEmulator)
    hooks.watchEmulator({pid, launch.rom.item.caption, launch.emulator.Name});
  else
    while (now.running) now = WaitForProcess(pid, milliseconds(1000));
  state.launch.waiting = false;
  now = PollProcess(pid);
  RecordEnd(hooks, play, started, now);
  if (now.running) {
    // Stopped watching (or the program is ending): the emulator lives on and is reaped when
    // it ends.
    outcome.watched = true;
    StopWatching(pid);
    return outcome;
  }
  outcome.end = now;
  if (EndedBadly(now)) ReportBadEnd(state, launch, now);
  return outcome;
}

// The play history's record of a launch, its identity still to come.
LaunchRecord PlayOf(const AppState& state, const PreparedLaunch& launch) {
  LaunchRecord play;
  play.ticket = NewLaunchTicket();
  play.path = launch.rom.folder + launch.rom.item.fileName;
  play.name = launch.rom.item.caption;
  play.group = launch.group;
  if (const EmuGroup* group = state.setup.Group(launch.group)) play.groupName = group->Name;
  play.emulator = launch.emulator.Name;
  play.started = static_cast<std::int64_t>(std::time(nullptr));
  return play;
}

}  // namespace

std::string FlatpakRomOutsideHomeText(const std::string& emulatorName, const std::string& folder) {
  std::string shown = folder;
  while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
  const std::string name = HtmlEscape(emulatorName);
  const std::string where = HtmlEscape(shown);
  return "<p><b>" + name +
         "</b> runs as a Flatpak, which sees only the folders it was granted, often no more "
         "than your home folder. This rom lies in <b>" +
         where +
         "</b>, outside it.</p><p>If the emulator cannot open the rom, grant it that folder "
         "(with Flatseal, or <code>flatpak override --user --filesystem=" +
         where + "</code> and the application's id), or move the rom into your home folder.</p>";
}

std::string NoEmulatorText(const std::string& groupName) {
  return "No emulator is set up for the group \"" + groupName +
         "\".\r\n\r\nAdd one with Setup in the program menu, then start the rom again.";
}

std::string BadEndStatusText(const std::string& emulatorName, const ProcessState& end,
                             const std::string& lastLogLine) {
  std::string text = emulatorName + ": " + DescribeExit(end);
  if (!lastLogLine.empty()) text += " - " + lastLogLine;
  return text;
}

namespace {

// The emulator an arcade entry names: its program (a path, or a name found as setup finds
// programs) with the entry's own parameter order.
Emulator ArcadeEntryEmulator(const LaunchHooks& hooks, const RomToLaunch& rom) {
  const ArcadeEntryProgram entry =
      hooks.arcadeEntry ? hooks.arcadeEntry(rom) : ArcadeEntryProgram{};
  Emulator emulator;
  emulator.Name = FileNameOf(entry.program);
  emulator.ProgramPath = entry.program;
  emulator.ParamOrder = entry.paramOrder;
  return emulator;
}

// The group's emulator for the rom: its own, else the group's default. Says why there is none
// and gives false.
bool PickGroupEmulator(AppState& state, PreparedLaunch& launch) {
  const CurrentItem& item = launch.rom.item;
  const EmuGroup* group = state.setup.Group(item.group);
  const bool hasList =
      item.group >= 0 && item.group < static_cast<int>(state.setup.emulatorLists.size());
  if (!group || !hasList) {
    state.GetHost().PlaySoundEvent(kSoundEventError);
    ShowMessage(state, kTextInvalidGroup, kMbOk | kMbCritical);
    return false;
  }
  const EmulatorList& list = state.setup.emulatorLists[item.group];
  const PlayingEmulator playing = EmulatorThatPlays(list, item.emulator);
  launch.defaultEmulatorUsed = playing.groupDefault;
  if (playing.index < 0) {
    ShowMessage(state, NoEmulatorText(group->Name), kMbOk | kMbExclamation);
    return false;
  }
  launch.emulatorIndex = playing.index;
  launch.emulator = list.Emulators[playing.index];
  return true;
}

}  // namespace

RomToLaunch CurrentRom(const AppState& state) {
  return {state.currentItem, state.currentFolder, state.listMode == kListModeMame};
}

std::optional<PreparedLaunch> PrepareLaunch(AppState& state, const RomToLaunch& rom,
                                            const LaunchHooks& hooks,
                                            const ShellingOptions& options, bool quiet) {
  const CurrentItem& item = rom.item;
  PreparedLaunch launch;
  launch.group = item.group;
  launch.rom = rom;
  if (item.group == kGroupArcade)
    launch.emulator = ArcadeEntryEmulator(hooks, rom);
  else if (!PickGroupEmulator(state, launch))
    return std::nullopt;

  const std::string program = ResolveProgram(state, hooks, launch.emulator);
  if (program.empty()) {
    ShowRefusal(state, {MissingProgramMessage(launch.emulator.Name, launch.emulator.ProgramPath)});
    return std::nullopt;
  }
  LaunchInputs& inputs = launch.inputs;
  inputs.emulatorFolder = FolderOf(program);
  inputs.exeName = FileNameOf(program);
  inputs.paramOrder = launch.emulator.ParamOrder;
  if (item.group == kGroupArcade) {
    // An entry's rom is a text for its emulator (a game's short name, a file in the folder
    // shown): nothing to check here. A path of its own is used as it stands.
    if (!item.fileName.starts_with('/')) inputs.romFolder = rom.folder;
    inputs.romName = item.fileName;
  } else if (rom.mameSet) {
    inputs.romName = item.fileName;
  } else {
    const std::string romPath = rom.folder + item.fileName;
    if (!IsFile(romPath)) throw ZdError::FromErrno(ENOENT, romPath);
    inputs.romFolder = rom.folder;
    inputs.romName = item.fileName;
  }
  inputs.forceExclusive = options.ForceExclusive();
  launch.kind = KindOfProgram(program);
  // The runner and the names are checked now, before anything sounds or runs.
  if (!BuildPreparedCommand(state, hooks, launch)) return std::nullopt;
  if (launch.defaultEmulatorUsed && !quiet)
    // Shown beside the starting emulator: the start does not wait for it.
    ShowTimedNotice(state, kTextUsingDefaultEmulator + launch.emulator.Name);
  return launch;
}

std::optional<LaunchCommand> BuildPreparedCommand(AppState& state, const LaunchHooks& hooks,
                                                  const PreparedLaunch& launch) {
  const LaunchPlan plan =
      BuildLaunchCommand(launch.inputs, launch.kind,
                         [&](const std::string& name) { return FindWith(state, hooks, name); });
  if (const LaunchRefusal* refusal = std::get_if<LaunchRefusal>(&plan)) {
    ShowRefusal(state, *refusal);
    return std::nullopt;
  }
  return std::get<LaunchCommand>(plan);
}

LaunchOutcome LaunchRom(AppState& state, const RomToLaunch& rom, const LaunchHooks& hooks) {
  LaunchOutcome outcome;
  // A second Enter while a launch is under way would start a second emulator.
  if (state.launch.launchInProgress) return outcome;
  const CurrentItem& item = rom.item;
  if (item.Empty()) return outcome;
  const std::string itemPath = rom.folder + item.fileName;

  if (item.group == kGroupFolder) {
    if (IsFolder(itemPath) && hooks.showFolder) hooks.showFolder(itemPath + "/");
    return outcome;
  }
  if (item.group == kGroupArchive) {
    if (ShowMessage(state, kTextDecompressArchive, kMbYesNo | kMbQuestion) == kIdYes &&
        hooks.openArchive)
      hooks.openArchive(itemPath);
    return outcome;
  }
  if (item.group < 0) {
    state.GetHost().PlaySoundEvent(kSoundEventError);
    ShowMessage(state, kTextInvalidGroup, kMbOk | kMbCritical);
    return outcome;
  }
  // Only an arcade entry of the set shown goes on to start its emulator.
  const bool arcadeEntry = item.group == kGroupArcade;
  if (arcadeEntry && (!hooks.openArcadeItem || hooks.openArcadeItem(rom))) return outcome;

  try {
    const ShellingOptions options = ReadShellingOptions(state);
    std::optional<PreparedLaunch> launch = PrepareLaunch(state, rom, hooks, options);
    if (launch) {
      state.GetHost().PlaySoundEvent(kSoundEventLaunch);
      state.launch.launchInProgress = true;
      if (hooks.stopDetailsPage) hooks.stopDetailsPage();
      TellFlatpakRomOutsideHome(state, hooks, *launch);
      if (hooks.wait) hooks.wait(kPauseBeforeStartMs);
      // Plug-ins serve emulator groups, never an arcade entry's own emulator.
      std::optional<std::string> addParams;
      if (hooks.runLaunchPlugins && !arcadeEntry) addParams = hooks.runLaunchPlugins(*launch);
      const std::string configuration = hooks.configurationParameters && !arcadeEntry
                                            ? hooks.configurationParameters(*launch)
                                            : std::string();
      launch->inputs.params = configuration + " " + addParams.value_or("");
      bool handedOff = false;
      // A rom of a folder goes into the play history; an arcade entry or a Mame game has no
      // file of its own.
      std::optional<LaunchRecord> play;
      if (!arcadeEntry && state.listMode == kListModeNormal && hooks.recordPlay)
        play = PlayOf(state, *launch);
      LaunchRecord* played = play ? &*play : nullptr;
      // Built again now that the parameters are known: they can make a command DOSBox cannot
      // take (too long, or with a "%").
      if (std::optional<LaunchCommand> command = BuildPreparedCommand(state, hooks, *launch)) {
        if (options.HandOff() && hooks.handOff) {
          // Written before the launcher takes over, which writes the end.
          if (played && hooks.recordPlay) {
            played->started = static_cast<std::int64_t>(std::time(nullptr));
            hooks.recordPlay(*played);
          }
          handedOff = hooks.handOff(*launch, *command, played);
        }
        if (handedOff)
          outcome.started = true;
        else
          outcome = RunAndWatch(state, hooks, options, *command, *launch, played);
      }
      // Whatever prepared the run is followed up, a failed start included. The launcher does
      // it after a hand-off; closing the program during the watch leaves the emulator running,
      // so nothing has ended that could be followed up.
      if (!handedOff && !state.shuttingDown && hooks.runPostProcessPlugins && !arcadeEntry)
        hooks.runPostProcessPlugins(*launch);
    }
  } catch (...) {
    ReportError(state, kLaunchRomLocation, ToZdError(std::current_exception()));
  }
  state.launch.launchInProgress = false;
  return outcome;
}

LaunchOutcome LaunchRom(AppState& state, const LaunchHooks& hooks) {
  return LaunchRom(state, CurrentRom(state), hooks);
}

}  // namespace zd
