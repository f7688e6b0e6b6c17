// zdtool launch: starts a rom with its emulator as the front end does, without windows.
#include <chrono>
#include <filesystem>
#include <ostream>
#include <thread>

#include "app/zdtool/ToolRegistry.h"
#include "browser/FileGroups.h"
#include "browser/clsZdFileDatabase.h"
#include "emulators/modSetupData.h"
#include "history/modPlayHistory.h"
#include "launch/modLaunchRom.h"
#include "plugins/modLaunchPlugins.h"
#include "shell/TextEncoding.h"
#include "shell/modMessages.h"
#include "shell/modProgramFolder.h"

namespace zd::tool {
namespace {

// The emulator the database keeps for the file, -1 when none.
int StoredEmulator(AppState& state, const std::string& folder, const std::string& name) {
  // Stays -1 when the step does not complete or the file is not in the database.
  int stored = -1;
  RunStep(state, "zdtool.launch", [&] {
    clsZdFileDatabase database(state);
    database.SetPath(folder);
    database.Load();
    // The database is searched by the shown name, not by the raw file name.
    const int item = database.FindItem(ShownFileName(name));
    // The database hands out its stored index plus one (0 for none), as the menu reads it.
    if (database.InRange(item)) stored = database.GetItemEmuNum(item) - 1;
  });
  return stored;
}

// Prints one tab-separated line for the folder, one for the program and one for each argument in
// order, all escaped.
void PrintCommand(const LaunchCommand& command, std::ostream& out) {
  out << "folder\t" << EscapeControlCharacters(command.folder) << "\n";
  out << "program\t" << EscapeControlCharacters(command.program) << "\n";
  for (const std::string& argument : command.arguments)
    out << "argument\t" << EscapeControlCharacters(argument) << "\n";
}

// A launch that did not start gives 1. An emulator ended by a signal gives 128 plus the signal, so
// SIGTERM (15) gives 143. Otherwise the emulator's own exit status is passed on.
int ExitCodeOf(const LaunchOutcome& outcome) {
  if (!outcome.started) return kExitFailed;
  if (outcome.end.signalled) return 128 + outcome.end.signal;
  return outcome.end.exitStatus;
}

int Launch(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  static const ToolCommand* self = FindCommand("launch");
  std::vector<std::string> args = words;
  std::string home;
  std::string emulator;
  bool missingValue = false;
  TakeOption(args, "--home", home, missingValue);
  const bool chosenEmulator = TakeOption(args, "--emulator", emulator, missingValue);
  bool dryRun = false;
  // The lambda both removes every "--dry-run" and records that one was there.
  std::erase_if(args, [&](const std::string& word) {
    if (word != "--dry-run") return false;
    dryRun = true;
    return true;
  });
  // After the options are taken out, exactly one non-empty FILE must remain.
  if (missingValue || args.size() != 1 || args[0].empty()) return UsageError(*self, err);
  int emulatorIndex = -1;
  if (chosenEmulator) {
    try {
      size_t used = 0;
      // The used count catches trailing text: "3x" stops after one character, and one is not two,
      // so it is a usage error. Text that is not a number, or one out of range, throws and is
      // caught below.
      emulatorIndex = std::stoi(emulator, &used);
      if (used != emulator.size()) return UsageError(*self, err);
    } catch (const std::exception&) {
      return UsageError(*self, err);
    }
  }

  ConsoleHost host;
  AppState state(host);
  state.appDir = ResolveProgramFolder(ProgramFolderInputsFromSystem(home, ExecutableFolder()));
  // This runs before the classification below, which reads state.setup.groups.
  LoadEmuIndex(state);

  const std::filesystem::path rom = std::filesystem::absolute(args[0]).lexically_normal();
  const std::string name = rom.filename().string();
  RomToLaunch launched;
  // The folder keeps a trailing slash: "/roms/b.gba" gives "/roms/".
  launched.folder = rom.parent_path().string() + "/";
  CurrentItem& item = launched.item;
  item.fileName = name;
  item.caption = ShownFileName(name);
  item.group = ClassifyFile(state.setup.groups, name).group;
  // An --emulator choice wins. Otherwise the database's choice is used, and -1 when it holds none.
  item.emulator = chosenEmulator ? emulatorIndex : StoredEmulator(state, launched.folder, name);

  LaunchHooks hooks;
  // The wait hook blocks the calling thread for the time asked.
  hooks.wait = [](int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  };
  // A hand-off starts the front end beside zdtool again afterwards.
  InstallPluginHooks(state, hooks, ExecutableFolder() + "zephyrdeck");
  if (dryRun) {
    // A dry run refuses files with no group, group 0, folders and archives, since none of these
    // starts an emulator.
    if (item.group < 1 || item.group == kGroupFolder || item.group == kGroupArchive) {
      err << "Not a rom that starts an emulator: " << EscapeControlCharacters(args[0]) << "\n";
      return kExitFailed;
    }
    std::optional<PreparedLaunch> launch;
    RunStep(state, kLaunchRomLocation, [&] {
      launch = PrepareLaunch(state, launched, hooks, ReadShellingOptions(state), true);
    });
    // The launch is empty when the step did not complete or PrepareLaunch produced none.
    if (!launch) return kExitFailed;
    launch->inputs.params.assign(1, ' ');  // no stored configuration, no plug-in parameters
    const std::optional<LaunchCommand> command = BuildPreparedCommand(state, hooks, *launch);
    if (!command) return kExitFailed;
    PrintCommand(*command, out);
    return kExitOk;
  }
  // The launch goes into the program folder's play history as the front end's do.
  std::unique_ptr<HistoryStore> history = OpenPlayHistory(state);
  hooks.recordPlay = [&](LaunchRecord& play) { RecordPlay(state, history.get(), play); };
  return ExitCodeOf(LaunchRom(state, launched, hooks));
}

const Registrar registrar({"launch", "[--home DIR] [--dry-run] [--emulator N] FILE",
                           "starts FILE with its emulator (N, else the one the folder's database "
                           "keeps, else the group's default) and its plug-ins, and exits with the "
                           "emulator's status; "
                           "--dry-run prints the folder, program and arguments instead",
                           Launch});

}  // namespace
}  // namespace zd::tool
