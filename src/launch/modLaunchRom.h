#pragma once
// Starting the rom list's current item: a folder is entered, an archive unpacked, and a rom
// started with its emulator, watched until it ends and followed up by the plug-ins. The main
// window (and zdtool) supply what only they can do through LaunchHooks.
#include <functional>
#include <optional>
#include <string>

#include "history/HistoryStore.h"
#include "launch/modLaunchCommand.h"
#include "launch/modShelling.h"
#include "shell/CurrentItem.h"
#include "shell/SetupRecords.h"

namespace zd {

struct AppState;

inline constexpr const char* kTextInvalidGroup = "Sorry, that group number was invalid!";
inline constexpr const char* kTextDecompressArchive = "Decompress archive?";
inline constexpr const char* kTextUsingDefaultEmulator =
    "Zephyrdeck is using the default emulator: ";
inline constexpr const char* kTextStartFailed =
    "For some reason, Zephyrdeck screwed up in starting the emulator!";
inline constexpr const char* kLaunchRomLocation = "frmMain.LaunchRom";
inline constexpr const char* kTitleFlatpakRomOutsideHome = "A Flatpak may not see this rom";

// The pane's notice for a Flatpak emulator started on a rom of `folder`, outside the home
// folder, which a Flatpak may not have been granted.
std::string FlatpakRomOutsideHomeText(const std::string& emulatorName, const std::string& folder);

// "No emulator is set up for <group>..." with the way to Setup.
std::string NoEmulatorText(const std::string& groupName);
// "<emulator>: exit status 3 - <last log line>" for the status line after a bad end.
std::string BadEndStatusText(const std::string& emulatorName, const ProcessState& end,
                             const std::string& lastLogLine);

// What the waiting window watches.
struct WatchRequest {
  int pid = -1;
  std::string romCaption;
  std::string emulatorName;
};

// What an arcade entry names for its start: its own emulator program and parameter order.
struct ArcadeEntryProgram {
  std::string program;
  std::string paramOrder;
};

// The rom a launch starts: an item of the rom list with the folder it is listed in.
struct RomToLaunch {
  CurrentItem item;
  std::string folder;    // ends in "/"
  bool mameSet = false;  // an item of Mame's list: a set name for Mame, no file of its own
};
// The rom list's current item.
RomToLaunch CurrentRom(const AppState& state);

// One launch of a rom: the emulator that plays it and what its command is built from (the
// template is `inputs.paramOrder`, the "%params%" text `inputs.params`).
struct PreparedLaunch {
  int group = -1;
  int emulatorIndex = -1;  // -1 for an arcade entry's own emulator
  Emulator emulator;
  // The rom has no emulator of its own and plays with the group's default.
  bool defaultEmulatorUsed = false;
  RomToLaunch rom;
  LaunchInputs inputs;
  ProgramKind kind = ProgramKind::Native;
};

struct LaunchHooks {
  // A folder item: the list shows that folder.
  std::function<void(const std::string& folder)> showFolder;
  // An archive the user agreed to unpack: it is unpacked and browsed.
  std::function<void(const std::string& archivePath)> openArchive;
  // An arcade item (group 0): an arcade set listed in a folder is opened, a set's add-entry
  // item opens the arcade wizard. False for an arcade entry, which starts its own emulator.
  std::function<bool(const RomToLaunch&)> openArcadeItem;
  // The arcade entry's emulator and parameter order.
  std::function<ArcadeEntryProgram(const RomToLaunch&)> arcadeEntry;
  // The details pane stops loading its page.
  std::function<void()> stopDetailsPage;
  // The details pane shows a notice.
  std::function<void(const std::string& heading, const std::string& html)> showNotice;
  // Waits, letting events run.
  std::function<void(int milliseconds)> wait;
  // Shows the waiting window until the process ends or the user stops watching; returns when
  // it has closed. The process's state is polled by whoever calls.
  std::function<void(const WatchRequest&)> watchEmulator;
  // The plug-ins' runs around the start: `/launch` returns the extra parameters (nullopt when
  // none were written), `/postprocess` follows a start that was tried.
  std::function<std::optional<std::string>(const PreparedLaunch&)> runLaunchPlugins;
  std::function<void(const PreparedLaunch&)> runPostProcessPlugins;
  // The rom's stored configuration as parameters.
  std::function<std::string(const PreparedLaunch&)> configurationParameters;
  // The run handed to the launcher program with the launch the play history was told of (null
  // for an arcade entry); true when it took over (the front end ends).
  std::function<bool(const PreparedLaunch&, const LaunchCommand&, const LaunchRecord* play)>
      handOff;
  // The play history is told of a rom's start, and of its end with the time played and how
  // the emulator ended: the same record, which the hook may complete (the rom's identity).
  std::function<void(LaunchRecord&)> recordPlay;
  // How runners and programs without a folder are found.
  std::function<std::string(const std::string&)> findProgram;
};

// The launch of `rom`, with its command built for a check before anything runs. Reports why
// not (a missing rom, program or runner, a group without emulators) and returns nothing.
std::optional<PreparedLaunch> PrepareLaunch(AppState& state, const RomToLaunch& rom,
                                            const LaunchHooks& hooks,
                                            const ShellingOptions& options, bool quiet = false);
// The command for the prepared launch with its "%params%" text; a refusal is shown.
std::optional<LaunchCommand> BuildPreparedCommand(AppState& state, const LaunchHooks& hooks,
                                                  const PreparedLaunch& launch);

// How a launch ended, for callers that report it (zdtool exits with it).
struct LaunchOutcome {
  bool started = false;  // an emulator process was created
  bool watched = false;  // still running when the user stopped watching
  ProcessState end;      // when it ended while watched
};

// Starts `rom`: a folder is entered, an archive unpacked, a rom played.
LaunchOutcome LaunchRom(AppState& state, const RomToLaunch& rom, const LaunchHooks& hooks);
// Enter and double-click on the current item.
LaunchOutcome LaunchRom(AppState& state, const LaunchHooks& hooks);

}  // namespace zd
