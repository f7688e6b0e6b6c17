// zdtool mame: Mame's game list as the program reads it, and Mame mode's list without windows.
#include <unistd.h>

#include <filesystem>
#include <ostream>

#include "app/zdtool/HeadlessRomList.h"
#include "app/zdtool/ToolRegistry.h"
#include "arcade/modMameMode.h"
#include "arcade/modMameRun.h"
#include "emulators/modSetupData.h"
#include "shell/TextEncoding.h"
#include "shell/ZdError.h"
#include "shell/modFolders.h"
#include "shell/modProgramFolder.h"

namespace zd::tool {
namespace {

// A private folder for Mame's answer, removed with what is in it.
class ScratchFolder {
 public:
  // mkdtemp replaces the XXXXXX in place and creates the folder. When it fails, path_ stays empty.
  ScratchFolder() {
    std::string pattern = GetTempFolder() + "zdtool-mame-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern + "/";
  }
  // The error_code overload keeps the destructor from throwing. An empty path, left by a failed
  // mkdtemp, is never removed.
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  // The path ends in "/" so that file names can be appended to it directly.
  std::string path_;
};

// Short name and description of each game, in listing order.
int ListGames(std::vector<std::string> args, std::ostream& out, std::ostream& err,
              const ToolCommand& self) {
  std::string listing;
  bool missingValue = false;
  const bool fromFile = TakeOption(args, "--listing", listing, missingValue);
  // With --listing no other word may remain; without it, exactly PROGRAM must.
  if (missingValue || (fromFile ? !args.empty() : args.size() != 1)) return UsageError(self, err);
  MameGameList games;
  try {
    if (fromFile) {
      std::optional<MameGameList> read = ReadMameListingFile(listing);
      if (!read) {
        err << "zdtool mame: File not found! " << EscapeControlCharacters(listing) << "\n";
        return kExitFailed;
      }
      games = std::move(*read);
    } else {
      const std::string program = ResolveMameProgram(args[0]);
      if (program.empty()) {
        err << "zdtool mame: no such program: " << EscapeControlCharacters(args[0]) << "\n";
        return kExitFailed;
      }
      // The scratch folder and Mame's two files are removed when this block ends, after the
      // listing has been read.
      ScratchFolder scratch;
      MameRun run;
      run.program = program;
      run.argument = "-listfull";
      run.outputFile = scratch.Path() + "mameroms.txt";
      run.errorFile = scratch.Path() + "mameroms.err";
      const MameRunResult result = RunMame(run);
      // A listing that is missing or unreadable gives an empty list; the failure is then described
      // from Mame's run result.
      games = ReadMameListingFile(run.outputFile).value_or(MameGameList{});
      if (games.empty()) {
        err << "zdtool mame: " << EscapeControlCharacters(DescribeFailedMameRun(program, result))
            << "\n";
        return kExitFailed;
      }
    }
  } catch (const ZdError& error) {
    // A listing too large to be one, or one that cannot be read.
    err << "zdtool mame: " << EscapeControlCharacters(error.Description()) << "\n";
    return kExitFailed;
  }
  // Reached with an empty list only from the --listing form, since an empty list from Mame has
  // already returned.
  if (games.empty()) {
    err << "zdtool mame: the listing names no games\n";
    return kExitFailed;
  }
  // Each game is taken as a view by value.
  for (const MameGameView game : games)
    out << EscapeControlCharacters(game.name) << "\t" << EscapeControlCharacters(game.description)
        << "\n";
  return kExitOk;
}

// What entering Mame mode shows: description and short name of each row.
int ScanGames(std::vector<std::string> args, std::ostream& out, std::ostream& err,
              const ToolCommand& self) {
  HeadlessRomList roms;
  // Open takes the remaining words; when it refuses them, the result is a usage error.
  if (!roms.Open(std::move(args))) return UsageError(self, err);
  // LoadMame fills roms.list with the rows that Mame mode shows.
  const MameLoad result = LoadMame(roms.state, roms.list, roms.window, roms.argument);
  if (result == MameLoad::NoProgram) {
    err << "zdtool mame: no such program: " << EscapeControlCharacters(roms.argument) << "\n";
    return kExitFailed;
  }
  // Rows from the cache are still printed after this warning, but the exit code is 1 because the
  // result is not Shown.
  if (result == MameLoad::OldGameList)
    err << "zdtool mame: the games listed are the cache's, from another Mame program\n";
  for (const RomListRow& row : roms.list.rows)
    out << EscapeControlCharacters(row.text) << "\t" << EscapeControlCharacters(row.fileName)
        << "\n";
  return result == MameLoad::Shown ? kExitOk : kExitFailed;
}

// The first word picks "list" or "scan". The words after it are passed on, and anything else is a
// usage error.
int Mame(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  static const ToolCommand* self = FindCommand("mame");
  if (words.empty()) return UsageError(*self, err);
  const std::vector<std::string> rest(words.begin() + 1, words.end());
  if (words[0] == "list") return ListGames(rest, out, err, *self);
  if (words[0] == "scan") return ScanGames(rest, out, err, *self);
  return UsageError(*self, err);
}

const Registrar registrar({"mame", "list (--listing FILE | PROGRAM) | scan PROGRAM [--home DIR]",
                           "list: prints Mame's games (short name, description) from a listing "
                           "or from Mame itself; scan: enters Mame mode as the front end does "
                           "and prints each row (description, short name)",
                           Mame});

}  // namespace
}  // namespace zd::tool
