/*
 * Holds Mame's game list and the stamp of the program it came from, filled either by running the
 * program with -listfull or from a cache file. GrabRoms runs Mame into an output file in the
 * database folder, parses it through ParseListingFile and deletes the temporary files. LoadCache,
 * SaveCache and SaveCacheAside move the same list and stamp to and from a cache. GetRom and
 * GetName read one game by index.
 */
#include "arcade/clsParseMame.h"

#include <filesystem>

#include "shell/ZdError.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"
#include "shell/modReplaceFile.h"

namespace zd {

MameRunResult clsParseMame::GrabRoms(const std::string& program, const std::string& dbFolder,
                                     const std::function<void()>& doEvents) {
  MameRunResult result;
  // A missing program returns a default result and leaves the current list and stamp untouched.
  if (!IsFile(program)) return result;
  MameRun run;
  run.program = program;
  run.argument = "-listfull";
  run.outputFile = AddBackslash(dbFolder) + kMameListingFile;
  run.errorFile = AddBackslash(dbFolder) + kMameErrorsFile;
  run.doEvents = doEvents;
  result = RunMame(run);
  // The list is cleared and the stamp taken even when no output file appears, so a run without
  // output leaves an empty list.
  games_.Clear();
  program_ = StampOfProgram(program);
  if (IsFile(run.outputFile)) {
    ParseListingFile(run.outputFile);
    std::error_code ignored;
    // Both files are removed with the error_code overload, so a failed delete does not throw.
    std::filesystem::remove(run.outputFile, ignored);
  }
  std::error_code ignored;
  std::filesystem::remove(run.errorFile, ignored);
  return result;
}

void clsParseMame::ParseListingFile(const std::string& path) {
  std::optional<MameGameList> games;
  try {
    games = ReadMameListingFile(path);
  } catch (const ZdError& error) {
    ShowMessage(state_, error.Description(), kMbOk | kMbExclamation);
    return;
  }
  // An empty result is reported as a listing that was not found.
  if (!games) {
    ShowMessage(state_, kTextListingNotFound, kMbOk);
    return;
  }
  games_ = std::move(*games);
}

bool clsParseMame::LoadCache(const std::string& path) {
  // Cleared first, so every failure below leaves an empty list and an empty stamp.
  games_.Clear();
  program_ = {};
  std::optional<std::string> bytes = ReadFileBytesIfPresent(path);
  // A missing file is decoded as empty bytes.
  MameCacheRead read = DecodeMameCache(bytes ? *bytes : std::string());
  // Only a cache from another version is reported to the user; every other problem returns false
  // silently.
  if (read.problem == MameCacheProblem::OtherVersion) {
    ShowMessage(state_, kTextMameCacheOtherVersion, kMbOk | kMbCritical);
    return false;
  }
  if (read.problem != MameCacheProblem::None) return false;
  games_ = std::move(read.cache.games);
  program_ = read.cache.program;
  // The cache counts as loaded only if it has a game and the first game has both a name and a
  // description.
  return !games_.empty() && !games_.front().name.empty() && !games_.front().description.empty();
}

void clsParseMame::SaveCache(const std::string& path) const {
  ReplaceFileAtomically(path, EncodeMameCache(games_, program_));
}

std::future<void> clsParseMame::SaveCacheAside(const std::string& path) const {
  return WriteMameCacheAside(path, games_, program_);
}

std::string clsParseMame::GetRom(int32_t index) const {
  // An index outside aLBound() to aUBound(), negative ones included, gives empty text without
  // reading games_.
  return index >= aLBound() && index <= aUBound()
             ? std::string(games_[static_cast<size_t>(index)].name)
             : std::string();
}

std::string clsParseMame::GetName(int32_t index) const {
  return index >= aLBound() && index <= aUBound()
             ? std::string(games_[static_cast<size_t>(index)].description)
             : std::string();
}

}  // namespace zd
