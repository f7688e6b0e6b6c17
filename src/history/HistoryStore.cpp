/*
 * Keeps the play history in an SQLite file: launches, per-rom totals and favourite marks, all
 * keyed by rom identity. Open connects on first need and is retried before each use. It sets aside
 * a damaged or newer file and starts a fresh one, then switches to WAL and migrates. Writes enter
 * the pending_ queue through Submit, and Flush applies them in order, one transaction each. A busy
 * store leaves writes queued for later. Readers share kRomColumns and ReadPlayedRom and return
 * nothing while the store is busy. FindFile and IdentifyFile use a file's size and modification
 * time to avoid hashing known files again.
 */
#include "history/HistoryStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>

#include "history/HistorySchema.h"
#include "history/Sqlite.h"
#include "shell/ZdError.h"

namespace zd {

namespace {

namespace fs = std::filesystem;
using sqlite::Statement;

// The column order must match the indices ReadPlayedRom reads, 0 to 7.
constexpr const char* kRomColumns =
    "size, sha1, path, name, play_count, seconds_played, last_played, favourite";

// The file's stamp goes with its path: a path taken without one forgets the old stamp.
constexpr const char* kUpsertRom =
    "INSERT INTO roms(size, sha1, path, name, file_size, modified) "
    "VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
    "ON CONFLICT(size, sha1) DO UPDATE SET path = excluded.path, "
    "name = CASE WHEN excluded.name <> '' THEN excluded.name ELSE roms.name END, "
    "file_size = excluded.file_size, modified = excluded.modified "
    "RETURNING id";

// Inserts the rom or updates the row with the same size and SHA-1, then returns its id either way
// through RETURNING. Path and stamp are always overwritten. The name is kept when the new one is
// empty, as in FindFile, which passes "".
std::int64_t UpsertRom(sqlite::Connection& connection, const RomIdentity& identity,
                       const std::string& path, const std::string& name, const FileStamp& stamp) {
  Statement rom(connection, kUpsertRom);
  rom.Bind(1, static_cast<std::int64_t>(identity.size))
      .Bind(2, identity.sha1)
      .Bind(3, path)
      .Bind(4, name)
      .Bind(5, stamp.size)
      .Bind(6, stamp.modifiedNs);
  rom.Step();
  return rom.Int(0);
}

// Column indices follow kRomColumns.
PlayedRom ReadPlayedRom(const Statement& row) {
  PlayedRom rom;
  rom.identity.size = static_cast<std::uint64_t>(row.Int(0));
  rom.identity.sha1 = row.Text(1);
  rom.path = row.Text(2);
  rom.name = row.Text(3);
  rom.playCount = static_cast<int>(row.Int(4));
  rom.secondsPlayed = row.Int(5);
  rom.lastPlayed = row.Int(6);
  rom.favourite = row.Int(7) != 0;
  return rom;
}

// "History.damaged-20240131-235959.sqlite" beside the store, not yet taken.
std::string SetAsideName(const std::string& path, SetAsideStore::Reason reason) {
  const fs::path store(path);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // The stamp is local time to the second; two set-asides within one second are told apart by the
  // numbered suffix below.
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = (store.parent_path() / store.stem()).string() +
                           (reason == SetAsideStore::Reason::Damaged ? ".damaged-" : ".newer-") +
                           stamp;
  std::string name = base + store.extension().string();
  // A name counts as taken when either the store or its -wal file exists under it. The tries are
  // base + extension, then base-2 + extension, base-3 + extension, and so on.
  for (int n = 2; fs::exists(name) || fs::exists(name + "-wal"); ++n)
    name = base + "-" + std::to_string(n) + store.extension().string();
  return name;
}

std::int64_t ModifiedNanoseconds(const struct stat& status) {
  // Seconds and nanoseconds are folded into one nanosecond count, the form stored in the modified
  // column.
  return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

}  // namespace

std::string NewLaunchTicket() {
  std::random_device random;
  std::string ticket;
  // Four random values, each printed as 8 zero-padded hex digits, make the 32-digit ticket.
  for (int i = 0; i < 4; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(random()));
    ticket += part;
  }
  return ticket;
}

HistoryStore::HistoryStore(std::string path, HistoryOptions options)
    : path_(std::move(path)), options_(options) {
  // If the store is busy now, connection_ stays empty and the first later use opens it; other
  // failures throw ZdError from here.
  Open();
}

HistoryStore::~HistoryStore() {
  try {
    // Writes still queued and still blocked here are lost when the object goes.
    Flush();
  } catch (const std::exception&) {
    // Nowhere left to report to; what could not be written is lost with this copy.
  }
}

void HistoryStore::Fail(const std::exception& failure) const {
  // Every store failure leaves as ZdError, with the path put in front of the SQLite message.
  throw ZdError(kErrPathFileAccess, path_ + ": " + failure.what());
}

bool HistoryStore::Open() {
  if (connection_) return true;
  // On attempt 0 a newer or damaged file is set aside and the loop opens a fresh file at the same
  // path. The same trouble on a later attempt ends in Fail.
  for (int attempt = 0;; ++attempt) {
    try {
      auto connection =
          std::make_unique<sqlite::Connection>(path_, static_cast<int>(options_.lockWait.count()));
      // Read before anything is written, so a file that is no store is set aside untouched.
      const int version = ReadHistoryVersion(*connection);
      if (version > kHistorySchemaVersion) {
        if (attempt > 0) throw sqlite::SqliteError(SQLITE_ERROR, "a newer store appeared");
        // The connection is closed before the rename. In the damage path, the thrown exception
        // already destroys the local connection before the handler runs.
        connection.reset();
        SetAsideAndRestart(SetAsideStore::Reason::Newer);
        continue;
      }
      // A failed check is thrown as corruption and caught by the handler below.
      if (connection->QueryText("PRAGMA quick_check") != "ok")
        throw sqlite::SqliteError(SQLITE_CORRUPT, "the store failed its check");
      connection->QueryText("PRAGMA journal_mode = WAL");
      // A killed writer loses nothing committed; only a power cut may lose the last commits.
      connection->Execute("PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON");
      MigrateHistory(*connection);
      // connection_ is set only after migration succeeds, so a failure at any step leaves the
      // store unopened and the next call starts over.
      connection_ = std::move(connection);
      return true;
    } catch (const sqlite::SqliteError& error) {
      // Busy is the only case that returns false; callers treat it as not available for now.
      if (error.Busy()) return false;
      if (!error.Damaged() || attempt > 0) Fail(error);
      SetAsideAndRestart(SetAsideStore::Reason::Damaged);
    }
  }
}

void HistoryStore::SetAsideAndRestart(SetAsideStore::Reason reason) {
  const std::string name = SetAsideName(path_, reason);
  std::error_code ignored;
  fs::rename(path_, name, ignored);
  // Only failing to move the store itself is fatal; errors from moving the -wal file and removing
  // -shm are ignored.
  if (ignored) Fail(std::runtime_error("cannot set the store aside: " + ignored.message()));
  // The write-ahead log goes with its store; the shared-memory index is rebuilt from it.
  fs::rename(path_ + "-wal", name + "-wal", ignored);
  fs::remove(path_ + "-shm", ignored);
  // Recorded so SetAside() can report it; the caller's loop then creates a new store at path_.
  setAside_ = SetAsideStore{reason, name};
}

bool HistoryStore::RecordLaunch(const LaunchRecord& launch) { return Submit(launch); }

bool HistoryStore::SetFavourite(const RomIdentity& identity, const std::string& path,
                                const std::string& name, bool favourite, const FileStamp& file) {
  return Submit(FavouriteChange{identity, path, name, favourite, file});
}

bool HistoryStore::Submit(Write write) {
  // The new write goes to the back and Flush writes from the front, so writes held from earlier go
  // first and the order is kept.
  pending_.push_back(std::move(write));
  return Flush();
}

bool HistoryStore::Flush() {
  // When the store cannot be opened, this reports success only if nothing is waiting.
  if (!Open()) return pending_.empty();
  while (!pending_.empty()) {
    try {
      Apply(pending_.front());
    } catch (const sqlite::SqliteError& error) {
      if (error.Busy()) return false;
      Fail(error);
    }
    // A write is dropped from the queue only after Apply succeeds. A busy write stays at the front
    // for the next try, as does one that made Fail throw.
    pending_.pop_front();
  }
  return true;
}

void HistoryStore::Apply(const Write& write) {
  sqlite::Connection& connection = *connection_;
  sqlite::WriteTransaction transaction(connection);
  if (const auto* launch = std::get_if<LaunchRecord>(&write)) {
    const std::int64_t romId =
        UpsertRom(connection, launch->identity, launch->path, launch->name, launch->file);
    // The ticket conflict turns an end record into an update of its start. coalesce keeps the
    // stored values when the new ones are null. Example: a start with no seconds stores NULL; the
    // end with 300 seconds and status 0 fills in those two columns, while path, emulator and
    // started keep the start's values.
    Statement insert(connection,
                     "INSERT INTO launches(ticket, rom_id, path, group_number, group_name, "
                     "emulator, started, seconds_played, exit_status) "
                     "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) "
                     "ON CONFLICT(ticket) DO UPDATE SET "
                     "seconds_played = coalesce(excluded.seconds_played, seconds_played), "
                     "exit_status = coalesce(excluded.exit_status, exit_status)");
    insert.Bind(1, launch->ticket)
        .Bind(2, romId)
        .Bind(3, launch->path)
        .Bind(4, static_cast<std::int64_t>(launch->group))
        .Bind(5, launch->groupName)
        .Bind(6, launch->emulator)
        .Bind(7, launch->started);
    if (launch->secondsPlayed)
      insert.Bind(8, *launch->secondsPlayed);
    else
      insert.BindNull(8);
    if (launch->exitStatus)
      insert.Bind(9, static_cast<std::int64_t>(*launch->exitStatus));
    else
      insert.BindNull(9);
    insert.Step();
    // Totals are recomputed from all the rom's launches rather than incremented, so writing the
    // end over the start leaves play_count at 1, not 2.
    Statement totals(connection,
                     "UPDATE roms SET "
                     "play_count = (SELECT count(*) FROM launches WHERE rom_id = ?1), "
                     "seconds_played = (SELECT coalesce(sum(seconds_played), 0) FROM launches "
                     "WHERE rom_id = ?1), "
                     "last_played = (SELECT coalesce(max(started), 0) FROM launches "
                     "WHERE rom_id = ?1) WHERE id = ?1");
    totals.Bind(1, romId).Step();
  } else {
    const auto& change = std::get<FavouriteChange>(write);
    const std::int64_t romId =
        UpsertRom(connection, change.identity, change.path, change.name, change.file);
    // UpsertRom runs first, so a rom that was never launched still gets a row to carry the mark.
    Statement mark(connection, "UPDATE roms SET favourite = ?1 WHERE id = ?2");
    mark.Bind(1, change.favourite ? 1 : 0).Bind(2, romId).Step();
  }
  transaction.Commit();
}

std::vector<PlayedRom> HistoryStore::Query(const char* sql, std::optional<std::int64_t> limit) {
  std::vector<PlayedRom> roms;
  if (!Open()) return roms;
  try {
    Statement query(*connection_, sql);
    // Only queries with a limit use ?1; a busy error mid-read returns the rows read so far.
    if (limit) query.Bind(1, *limit);
    while (query.Step()) roms.push_back(ReadPlayedRom(query));
  } catch (const sqlite::SqliteError& error) {
    if (!error.Busy()) Fail(error);
  }
  return roms;
}

std::vector<PlayedRom> HistoryStore::Recent(int limit) {
  static const std::string sql = std::string("SELECT ") + kRomColumns +
                                 " FROM roms WHERE play_count > 0 "
                                 "ORDER BY last_played DESC, id DESC LIMIT ?1";
  return Query(sql.c_str(), limit);
}

std::vector<PlayedRom> HistoryStore::MostPlayed(int limit) {
  static const std::string sql =
      std::string("SELECT ") + kRomColumns +
      " FROM roms WHERE play_count > 0 "
      "ORDER BY play_count DESC, seconds_played DESC, last_played DESC, id DESC LIMIT ?1";
  return Query(sql.c_str(), limit);
}

std::vector<PlayedRom> HistoryStore::Favourites() {
  static const std::string sql = std::string("SELECT ") + kRomColumns +
                                 " FROM roms WHERE favourite <> 0 "
                                 "ORDER BY name COLLATE NOCASE, path, id";
  return Query(sql.c_str(), std::nullopt);
}

std::vector<std::string> HistoryStore::FavouritesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (!Open()) return names;
  try {
    // Keeps rows whose path starts with the folder and whose remainder has no '/'. With folder
    // "/roms/nes/", "/roms/nes/a.nes" gives "a.nes", and "/roms/nes/sub/b.nes" is left out.
    Statement query(*connection_,
                    "SELECT substr(path, length(?1) + 1) FROM roms WHERE favourite <> 0 "
                    "AND substr(path, 1, length(?1)) = ?1 "
                    "AND instr(substr(path, length(?1) + 1), '/') = 0");
    query.Bind(1, folder);
    while (query.Step()) names.push_back(query.Text(0));
  } catch (const sqlite::SqliteError& error) {
    if (!error.Busy()) Fail(error);
  }
  return names;
}

std::optional<PlayedRom> HistoryStore::Find(const RomIdentity& identity) {
  if (!Open()) return std::nullopt;
  static const std::string sql =
      std::string("SELECT ") + kRomColumns + " FROM roms WHERE size = ?1 AND sha1 = ?2";
  try {
    Statement query(*connection_, sql.c_str());
    query.Bind(1, static_cast<std::int64_t>(identity.size)).Bind(2, identity.sha1);
    if (query.Step()) return ReadPlayedRom(query);
  } catch (const sqlite::SqliteError& error) {
    if (!error.Busy()) Fail(error);
  }
  return std::nullopt;
}

// Matches only when path, size and modification time all equal the stored stamp; a file touched
// since gives none.
std::optional<PlayedRom> HistoryStore::KnownFile(const std::string& path, const FileStamp& stamp) {
  if (!Open()) return std::nullopt;
  static const std::string byPath =
      std::string("SELECT ") + kRomColumns +
      " FROM roms WHERE path = ?1 AND file_size = ?2 AND modified = ?3";
  try {
    Statement query(*connection_, byPath.c_str());
    query.Bind(1, path).Bind(2, stamp.size).Bind(3, stamp.modifiedNs);
    if (query.Step()) return ReadPlayedRom(query);
  } catch (const sqlite::SqliteError& error) {
    if (!error.Busy()) Fail(error);
  }
  return std::nullopt;
}

RomIdentity HistoryStore::IdentifyFile(const std::string& path, FileStamp& stamp) {
  const std::optional<FileStamp> found = StampOf(path);
  if (!found) throw ZdError::FromErrno(ENOENT, path);
  stamp = *found;
  // A busy store also gives none here, so the file is then hashed.
  if (std::optional<PlayedRom> known = KnownFile(path, stamp)) return known->identity;
  return IdentifyRom(path);
}

std::optional<PlayedRom> HistoryStore::FindFile(const std::string& path) {
  // Gives none for anything that is not a regular file, or when the store cannot be opened.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || !Open())
    return std::nullopt;
  const FileStamp stamp{static_cast<std::int64_t>(status.st_size), ModifiedNanoseconds(status)};
  if (std::optional<PlayedRom> known = KnownFile(path, stamp)) return known;
  try {
    // Read the file only when a file of its size is known: it may have moved here.
    Statement sized(*connection_, "SELECT 1 FROM roms WHERE file_size = ?1 LIMIT 1");
    if (!sized.Bind(1, stamp.size).Step()) return std::nullopt;
  } catch (const sqlite::SqliteError& error) {
    if (!error.Busy()) Fail(error);
    return std::nullopt;
  }
  const RomIdentity identity = IdentifyRom(path);
  std::optional<PlayedRom> rom = Find(identity);
  if (!rom) return rom;
  try {
    sqlite::WriteTransaction transaction(*connection_);
    // An empty name keeps the stored one, since UpsertRom ignores empty names.
    UpsertRom(*connection_, identity, path, "", stamp);
    transaction.Commit();
  } catch (const sqlite::SqliteError& error) {
    // Another copy writing: the path is taken the next time.
    if (!error.Busy()) Fail(error);
  }
  // The returned rom shows the new path even when a busy store kept it from being written.
  rom->path = path;
  return rom;
}

}  // namespace zd
