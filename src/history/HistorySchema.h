#pragma once
// The play history's tables, and the steps that bring a store of any earlier version up to
// this one. A store's version is the one row of its schema_version table.
#include "history/Sqlite.h"

namespace zd {

// 1: roms by identity and their launches. 2: favourites, and each rom's play count, time
// played and last start kept beside it, so the lists read no launches.
inline constexpr int kHistorySchemaVersion = 2;

// The store's version: 0 for a new, empty file. Throws SqliteError with Damaged() for a file
// whose tables are not a play history's.
int ReadHistoryVersion(sqlite::Connection& connection);

// Brings an empty store or one of an earlier version to `target`, each step in one
// transaction with the version it reaches. A store already there is left alone.
void MigrateHistory(sqlite::Connection& connection, int target = kHistorySchemaVersion);

}  // namespace zd
