// zdtool auto-emulators and auto-archivers: the setup dialog's Auto searches without questions,
// on the system and in the folder trees named with --search; --save keeps what was found in
// the program folder's Emulators.zdData as Auto and OK would.
#include <filesystem>
#include <functional>
#include <ostream>

#include "app/zdtool/ToolRegistry.h"
#include "emulators/modSetupData.h"
#include "emulators/modSetupFiles.h"
#include "platform/ProgramRules.h"
#include "setup/modAutoSetup.h"
#include "setup/modDiscoveredEmulators.h"
#include "shell/AppState.h"
#include "shell/TextEncoding.h"
#include "shell/ZdError.h"
#include "shell/modPathNames.h"

namespace zd::tool {
namespace {

// Messages go to standard error as usual; a program folder that reported any while its
// setup was read is not written over.
class CountingHost : public ConsoleHost {
 public:
  // Counts every message shown. WithSetupTables reads the count after loading the setup to decide
  // whether saving is allowed.
  int MessageBox(const std::string& text, int style, const std::string& title) override {
    ++shown;
    return ConsoleHost::MessageBox(text, style, title);
  }
  int shown = 0;
};

// The parsed command line: the program folder, each --search tree in the order given, and whether
// --save appeared.
struct AutoArguments {
  std::string home;
  std::vector<std::string> trees;
  bool save = false;
};

// HOME [--search DIR]... [--save]; false when the words are wrong.
bool ParseArguments(std::vector<std::string> args, AutoArguments& parsed) {
  bool missingValue = false;
  std::string tree;
  while (TakeOption(args, "--search", tree, missingValue)) parsed.trees.push_back(tree);
  // --save may appear anywhere and any number of times; every copy is removed and sets the flag.
  std::erase_if(args, [&](const std::string& word) {
    if (word != "--save") return false;
    parsed.save = true;
    return true;
  });
  if (missingValue || args.size() != 1 || args[0].empty()) return false;
  // The home gets a trailing separator, so file names such as kEmulatorsFileName are appended
  // straight to it below.
  parsed.home = AddBackslash(args[0]);
  return true;
}

std::string Field(const std::string& text) { return EscapeControlCharacters(text); }

// Runs `work` on the program folder's setup tables, then writes Emulators.zdData when asked.
int WithSetupTables(const std::string& command, const std::vector<std::string>& words,
                    std::ostream& err,
                    const std::function<void(SetupTables&, const AutoArguments&)>& work) {
  AutoArguments args;
  if (!ParseArguments(words, args)) return UsageError(*FindCommand(command), err);
  std::error_code failure;
  // Checked up front, so a wrong HOME fails before any setup is read or searched.
  if (!std::filesystem::is_directory(args.home, failure)) {
    err << "Not a folder: " << Field(args.home) << "\n";
    return kExitFailed;
  }
  CountingHost host;
  AppState state(host);
  state.appDir = args.home;
  SetupTables tables = ReadSetupTables(state, false);
  // Taken right after the read. Any message shown while reading means part of the setup was lost;
  // messages shown later by `work` do not change this.
  const bool readWhole = host.shown == 0;
  // The work runs and prints even when the read was incomplete; only the save is refused.
  work(tables, args);
  if (!args.save) return kExitOk;
  if (!readWhole) {
    err << "The setup of " << Field(args.home) << " could not be read whole; nothing was saved\n";
    return kExitFailed;
  }
  // The emulator lists and the archiver table are encoded together into one file. A ZdError from
  // writing is printed and gives exit failure.
  try {
    EncodeEmulatorsFile(tables.emulatorLists, tables.archivers)
        .SaveTo(args.home + kEmulatorsFileName);
  } catch (const ZdError& error) {
    err << Field(error.Description()) << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

int AutoEmulators(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  return WithSetupTables(
      "auto-emulators", words, err, [&](SetupTables& tables, const AutoArguments& args) {
        // Each profile's program is looked up on the system and in the --search trees, following
        // the folder's ProgramRules file, before the lines are printed.
        std::vector<FoundEmulator> emulators = ReadProfilePrograms(args.home, tables.groups);
        LocateEmulatorPrograms(emulators, args.trees,
                               ReadProgramRules(args.home + kProgramRulesFile));
        for (const FoundEmulator& one : emulators)
          out << Field(std::filesystem::path(one.profilePath).filename().string()) << '\t'
              << one.group << '\t' << Field(one.profile.Name) << '\t' << Field(one.programPath)
              << '\n';
        // Every located emulator is handed over. Discover, by contrast, first drops the ones that
        // have no program path.
        AddFoundEmulators(tables, emulators);
      });
}

int AutoArchivers(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  return WithSetupTables(
      "auto-archivers", words, err, [&](SetupTables& tables, const AutoArguments& args) {
        const std::array<FoundArchiver, 3> archivers = LocateArchivers(args.trees);
        // Paired with the results by index, so this order must match the order of the array
        // LocateArchivers returns.
        const char* names[] = {"ARJ", "RAR", "LHA"};
        for (size_t i = 0; i < archivers.size(); ++i)
          out << names[i] << '\t' << Field(archivers[i].path) << '\t'
              << Field(archivers[i].extractParam) << '\n';
        StoreArchivers(tables.archivers, archivers);
      });
}

int Discover(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  return WithSetupTables(
      "discover", words, err, [&](SetupTables& tables, const AutoArguments& args) {
        // The --search trees are not used here; the roots come from the environment.
        const DiscoveredEmulators found =
            DiscoverEmulators(args.home, tables.groups, DiscoveryRoots::FromEnvironment());
        for (const std::string& problem : found.problems) err << Field(problem) << '\n';
        for (const DiscoveryLine& line : found.lines) {
          const std::vector<std::string> fields = DiscoveryLineFields(line);
          // A tab goes before every field except the first, so lines carry no leading or trailing
          // tab.
          for (size_t i = 0; i < fields.size(); ++i) out << (i ? "\t" : "") << Field(fields[i]);
          out << '\n';
        }
        std::vector<FoundEmulator> installed;
        // Only entries whose program was found are saved; the missing ones were still printed
        // above.
        for (const FoundEmulator& one : found.emulators)
          if (!one.programPath.empty()) installed.push_back(one);
        AddFoundEmulators(tables, installed);
      });
}

const Registrar emulatorsRegistrar(
    {"auto-emulators", "HOME [--search DIR]... [--save]",
     "looks for the programs of HOME's profiles on PATH, in the common program folders and in "
     "each --search folder tree; prints a line per profile (profile file, group number, emulator, "
     "path found), tab-separated; --save adds the found ones to HOME's emulator lists",
     AutoEmulators});

// Shares the auto-emulators argument parsing, so --search is accepted here but has no effect.
const Registrar discoverRegistrar(
    {"discover", "HOME [--save]",
     "finds the programs of HOME's profiles by the rules of HOME's Data/ProgramRules.ini (PATH, "
     "Snap, AppImage, Flatpak) and RetroArch's cores; prints a line per program and per core "
     "(what, found or missing, path, the rule that found it, the profiles or the core's name "
     "and groups), tab-separated, and each bad rule or core .info to standard error; --save "
     "adds what was found to HOME's emulator lists, a core once for each group it plays",
     Discover});

const Registrar archiversRegistrar(
    {"auto-archivers", "HOME [--search DIR]... [--save]",
     "looks for the ARJ, RAR and LHA programs as auto-emulators does; prints a line per archiver "
     "(archiver, path found, extract parameter), tab-separated; --save stores them in HOME's "
     "archiver table",
     AutoArchivers});

}  // namespace
}  // namespace zd::tool
