#pragma once
// The play history: every launch of a rom with what was played, the roms by identity with
// their favourite mark, in an SQLite file of the program folder. The front end and the
// launcher program write it alike.
//
// A write that finds the store locked by another copy waits for it up to the lock wait, then
// is kept in memory and written before the next write, by Flush, or when the store is closed.
// A store that is damaged, or from a newer version of the program, is set aside under a name
// of its own and a new one started.
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "history/HistoryIdentity.h"
#include "identify/RomHashCache.h"

namespace zd {

namespace sqlite {
class Connection;
}

inline constexpr char kHistoryFileName[] = "History.sqlite";
inline constexpr std::chrono::milliseconds kHistoryLockWait{2000};

struct HistoryOptions {
  std::chrono::milliseconds lockWait = kHistoryLockWait;
};

// One launch. Its start and its end are written as the same record, found by its ticket.
struct LaunchRecord {
  std::string ticket;  // NewLaunchTicket()
  RomIdentity identity;
  std::string path;  // where the rom was launched from
  FileStamp file;    // the file then
  std::string name;  // the name the list shows for it
  int group = -1;
  std::string groupName;
  std::string emulator;
  std::int64_t started = 0;                   // seconds since 1970
  std::optional<std::int64_t> secondsPlayed;  // none while the run is under way
  std::optional<int> exitStatus;              // none when not known
};

// A rom with what was played of it.
struct PlayedRom {
  RomIdentity identity;
  std::string path;  // where it was last seen
  std::string name;
  int playCount = 0;
  std::int64_t secondsPlayed = 0;
  std::int64_t lastPlayed = 0;  // seconds since 1970, 0 never
  bool favourite = false;
};

// Why the store found at opening was set aside, and the name it now has.
struct SetAsideStore {
  enum class Reason { Damaged, Newer };
  Reason reason = Reason::Damaged;
  std::string path;
};

// A fresh ticket for a launch: 32 random hexadecimal digits.
std::string NewLaunchTicket();

class HistoryStore {
 public:
  explicit HistoryStore(std::string path, HistoryOptions options = {});
  ~HistoryStore();
  HistoryStore(const HistoryStore&) = delete;
  HistoryStore& operator=(const HistoryStore&) = delete;

  const std::string& Path() const { return path_; }
  const std::optional<SetAsideStore>& SetAside() const { return setAside_; }

  // Writes the launch, or its end over its start: true when written, false when kept in
  // memory to be written later (the store was locked). Throws ZdError when the store
  // cannot be written at all.
  bool RecordLaunch(const LaunchRecord& launch);
  // Marks or clears a rom as a favourite (the rom is kept even if never played).
  bool SetFavourite(const RomIdentity& identity, const std::string& path, const std::string& name,
                    bool favourite, const FileStamp& file = {});
  // Writes what was kept in memory; true when nothing is left.
  bool Flush();
  std::size_t PendingCount() const { return pending_.size(); }

  std::vector<PlayedRom> Recent(int limit);
  std::vector<PlayedRom> MostPlayed(int limit);
  std::vector<PlayedRom> Favourites();
  // The file names of the favourites last seen in `folder` (ending with "/").
  std::vector<std::string> FavouritesIn(const std::string& folder);
  std::optional<PlayedRom> Find(const RomIdentity& identity);
  // The rom a file is, if the store knows it: by its path, size and modification time, else
  // (when a rom of its size is known elsewhere) by hashing it; a rom found at another path
  // takes this path from now on.
  std::optional<PlayedRom> FindFile(const std::string& path);
  // The identity of the file at `path` and its modification time: from the store when the
  // file is known there unchanged, else by reading it. Throws ZdError when it cannot be read.
  RomIdentity IdentifyFile(const std::string& path, FileStamp& stamp);

 private:
  struct FavouriteChange {
    RomIdentity identity;
    std::string path;
    std::string name;
    bool favourite = false;
    FileStamp file;
  };
  using Write = std::variant<LaunchRecord, FavouriteChange>;

  bool Open();
  std::optional<PlayedRom> KnownFile(const std::string& path, const FileStamp& stamp);
  void SetAsideAndRestart(SetAsideStore::Reason reason);
  bool Submit(Write write);
  void Apply(const Write& write);
  std::vector<PlayedRom> Query(const char* sql, std::optional<std::int64_t> limit);
  [[noreturn]] void Fail(const std::exception& failure) const;

  std::string path_;
  HistoryOptions options_;
  std::unique_ptr<sqlite::Connection> connection_;
  std::optional<SetAsideStore> setAside_;
  std::deque<Write> pending_;
};

}  // namespace zd
