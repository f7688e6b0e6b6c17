/*
 * Creates and upgrades the play history's SQLite tables. kMigrations holds one SQL script per
 * version step. ReadHistoryVersion reads a store's version from schema_version, or reports 0 for a
 * file with no tables. MigrateHistory runs the scripts in order, each in its own write transaction
 * together with the version update, until the target version is reached.
 */
#include "history/HistorySchema.h"

#include <sqlite3.h>

#include <string>

namespace zd {

namespace {

// Step i takes a store from version i to version i + 1.
constexpr const char* kMigrations[] = {
    R"(CREATE TABLE schema_version(version INTEGER NOT NULL);
       INSERT INTO schema_version VALUES(0);
       CREATE TABLE roms(
         id INTEGER PRIMARY KEY,
         size INTEGER NOT NULL,
         sha1 TEXT NOT NULL,
         path TEXT NOT NULL,
         name TEXT NOT NULL DEFAULT '',
         file_size INTEGER NOT NULL DEFAULT 0,
         modified INTEGER NOT NULL DEFAULT 0,
         UNIQUE(size, sha1));
       CREATE INDEX roms_path ON roms(path);
       CREATE INDEX roms_file_size ON roms(file_size);
       CREATE TABLE launches(
         id INTEGER PRIMARY KEY,
         ticket TEXT NOT NULL UNIQUE,
         rom_id INTEGER NOT NULL REFERENCES roms(id),
         path TEXT NOT NULL,
         group_number INTEGER NOT NULL,
         group_name TEXT NOT NULL,
         emulator TEXT NOT NULL,
         started INTEGER NOT NULL,
         seconds_played INTEGER,
         exit_status INTEGER);
       CREATE INDEX launches_rom ON launches(rom_id);)",
    R"(ALTER TABLE roms ADD COLUMN favourite INTEGER NOT NULL DEFAULT 0;
       ALTER TABLE roms ADD COLUMN play_count INTEGER NOT NULL DEFAULT 0;
       ALTER TABLE roms ADD COLUMN seconds_played INTEGER NOT NULL DEFAULT 0;
       ALTER TABLE roms ADD COLUMN last_played INTEGER NOT NULL DEFAULT 0;
       UPDATE roms SET
         play_count = (SELECT count(*) FROM launches WHERE rom_id = roms.id),
         seconds_played = (SELECT coalesce(sum(seconds_played), 0) FROM launches
                           WHERE rom_id = roms.id),
         last_played = (SELECT coalesce(max(started), 0) FROM launches WHERE rom_id = roms.id);
       CREATE INDEX roms_last_played ON roms(last_played);
       CREATE INDEX roms_play_count ON roms(play_count);
       CREATE INDEX roms_favourite ON roms(favourite);)",
};
// Keeps the script count equal to the schema version, so adding a version without its script, or a
// script without a version, fails to build; at version 2 the scripts are indices 0 and 1.
static_assert(std::size(kMigrations) == kHistorySchemaVersion);

int CountTables(sqlite::Connection& connection) {
  // count(*) always yields one row, so the value is always present.
  return std::stoi(
      connection.QueryText("SELECT count(*) FROM sqlite_schema WHERE type = 'table'").value());
}

}  // namespace

int ReadHistoryVersion(sqlite::Connection& connection) {
  if (CountTables(connection) == 0) return 0;
  const bool hasVersion = connection
                              .QueryText(
                                  "SELECT count(*) FROM sqlite_schema WHERE type = 'table' "
                                  "AND name = 'schema_version'")
                              .value() == "1";
  std::optional<std::string> version;
  if (hasVersion) version = connection.QueryText("SELECT version FROM schema_version");
  // A file with tables but no schema_version table, or with an empty version, is refused rather
  // than migrated over.
  if (!version || version->empty())
    throw sqlite::SqliteError(SQLITE_NOTADB, "the file's tables are not a play history's");
  return std::stoi(*version);
}

void MigrateHistory(sqlite::Connection& connection, int target) {
  // A store already there takes no lock: another copy may be writing.
  if (ReadHistoryVersion(connection) >= target) return;
  // Example: an empty file with target 2 runs script 0 and sets version 1, then runs script 1 and
  // sets 2; the third pass reads 2 and returns.
  for (;;) {
    sqlite::WriteTransaction transaction(connection);
    // Read under the lock: another copy may have brought the store up meanwhile.
    const int version = ReadHistoryVersion(connection);
    // Returns without committing; nothing was written in this pass.
    if (version >= target) return;
    // Here version is below target, so with the default target the index stays inside the array.
    connection.Execute(kMigrations[version]);
    connection.Execute("UPDATE schema_version SET version = " + std::to_string(version + 1));
    // Each step commits on its own, so if a later step fails, the versions already reached stay in
    // the file.
    transaction.Commit();
  }
}

}  // namespace zd
