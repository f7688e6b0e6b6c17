#pragma once
// A thin hold on SQLite's C interface for the play history: a connection and its prepared
// statements, each closed with its owner, and failures turned into exceptions.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace zd::sqlite {

// SQLite's result code with its message; `Busy()` when another connection held the lock
// past the wait, `Damaged()` when the file is no database or a damaged one.
class SqliteError : public std::runtime_error {
 public:
  SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int Code() const { return code_; }
  bool Busy() const;
  bool Damaged() const;

 private:
  int code_;
};

class Connection {
 public:
  // Opens (creating it when missing) the database file; waits up to `lockWaitMs` for a lock.
  Connection(const std::string& path, int lockWaitMs);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* Handle() const { return db_; }
  // Runs statements that return no rows.
  void Execute(const std::string& sql);
  // The first column of the first row of a query, or nothing when it has no row.
  std::optional<std::string> QueryText(const std::string& sql);
  [[noreturn]] void Fail(int code) const;

 private:
  sqlite3* db_ = nullptr;
};

class Statement {
 public:
  Statement(Connection& connection, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters count from 1, as SQLite's do.
  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, const std::string& text);
  Statement& BindNull(int index);
  // Steps once: true when a row is there to read.
  bool Step();

  std::int64_t Int(int column) const;
  std::string Text(int column) const;
  bool IsNull(int column) const;

 private:
  Connection& connection_;
  sqlite3_stmt* statement_ = nullptr;
};

// Begins a write that takes the lock at once (so two writers never deadlock upgrading) and
// rolls back unless committed.
class WriteTransaction {
 public:
  explicit WriteTransaction(Connection& connection);
  ~WriteTransaction();
  void Commit();

 private:
  Connection& connection_;
  bool open_ = true;
};

}  // namespace zd::sqlite
