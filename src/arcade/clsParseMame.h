#pragma once
// Mame's game list: the short names and descriptions Mame prints with "-listfull", read from
// Mame itself or from the cache it was kept in.
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "arcade/modMameCache.h"
#include "arcade/modMameListing.h"
#include "arcade/modMameRun.h"
#include "shell/AppState.h"

namespace zd {

inline constexpr char kTextMameCacheOtherVersion[] =
    "Warning! The Mame cache in Zephyrdeck was saved with a different version of Zephyrdeck's "
    "clsParseMame class!\r\n\r\nFor safety, the cache won't be loaded!";
inline constexpr char kTextListingNotFound[] = "File not found!";
// Where GrabRoms has Mame's list written, in the Db folder.
inline constexpr char kMameListingFile[] = "mameroms.txt";
inline constexpr char kMameErrorsFile[] = "mameroms.err";

class clsParseMame {
 public:
  explicit clsParseMame(AppState& state) : state_(state) {}

  // Runs Mame ("-listfull", its output in `dbFolder`) and parses its list into the arrays;
  // the arrays stay as they were when the program does not exist. `doEvents` runs while Mame
  // does. The run's outcome tells why a list is empty.
  MameRunResult GrabRoms(const std::string& program, const std::string& dbFolder,
                         const std::function<void()>& doEvents = {});
  // Parses a listing file into the arrays; "File not found!" when it is missing, and a file too
  // large for a listing is refused with a message naming it.
  void ParseListingFile(const std::string& path);
  // True when a cache of this version with a non-empty first game was read. Another version
  // is refused with a warning; a short, cut or inconsistent file is refused silently.
  bool LoadCache(const std::string& path);
  // Writes the arrays and the program's stamp, replacing the old file whole.
  void SaveCache(const std::string& path) const;
  // The same on the other core (WriteMameCacheAside): the games must not change until the
  // future is done.
  std::future<void> SaveCacheAside(const std::string& path) const;

  // Empty text when the index is outside the bounds.
  std::string GetRom(int32_t index) const;
  std::string GetName(int32_t index) const;
  int32_t aLBound() const { return 0; }
  int32_t aUBound() const { return static_cast<int32_t>(games_.size()) - 1; }

  const MameGameList& Games() const { return games_; }
  void SetGames(MameGameList games) { games_ = std::move(games); }
  // The Mame program the list came from (from the cache, or the last GrabRoms).
  const MameProgramStamp& ProgramStamp() const { return program_; }

 private:
  AppState& state_;
  MameGameList games_;
  MameProgramStamp program_;
};

}  // namespace zd
