/*
 * Owns SQLite's C handles and closes each in its destructor. Every non-OK result goes through
 * Connection::Fail, which throws SqliteError with the connection's message. A Statement reports
 * through the Connection it refers to, so it must not outlive that Connection. WriteTransaction
 * takes the write lock at construction and rolls back in its destructor unless Commit went
 * through.
 */
#include "history/Sqlite.h"

#include <sqlite3.h>

namespace zd::sqlite {

bool SqliteError::Busy() const {
  // Extended result codes are on, so the low byte is masked to get the primary code. For example,
  // SQLITE_BUSY_SNAPSHOT counts as SQLITE_BUSY.
  const int primary = code_ & 0xFF;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool SqliteError::Damaged() const {
  const int primary = code_ & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Connection::Connection(const std::string& path, int lockWaitMs) {
  const int opened = sqlite3_open_v2(
      path.c_str(), &db_,
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
      nullptr);
  if (opened != SQLITE_OK) {
    // A failed open can still give a handle; its message is read before the handle is closed, and
    // the code's generic text is used when there is no handle.
    const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(opened);
    sqlite3_close(db_);
    db_ = nullptr;
    throw SqliteError(opened, message);
  }
  sqlite3_extended_result_codes(db_, 1);
  // While another connection holds a lock, SQLite keeps retrying for up to lockWaitMs before it
  // gives up with SQLITE_BUSY.
  sqlite3_busy_timeout(db_, lockWaitMs);
}

Connection::~Connection() { sqlite3_close(db_); }

void Connection::Fail(int code) const { throw SqliteError(code, sqlite3_errmsg(db_)); }

void Connection::Execute(const std::string& sql) {
  const int result = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) Fail(result);
}

std::optional<std::string> Connection::QueryText(const std::string& sql) {
  Statement statement(*this, sql.c_str());
  if (!statement.Step()) return std::nullopt;
  return statement.Text(0);
}

Statement::Statement(Connection& connection, const char* sql) : connection_(connection) {
  const int result = sqlite3_prepare_v2(connection.Handle(), sql, -1, &statement_, nullptr);
  if (result != SQLITE_OK) connection.Fail(result);
}

Statement::~Statement() { sqlite3_finalize(statement_); }

Statement& Statement::Bind(int index, std::int64_t value) {
  const int result = sqlite3_bind_int64(statement_, index, value);
  if (result != SQLITE_OK) connection_.Fail(result);
  return *this;
}

Statement& Statement::Bind(int index, const std::string& text) {
  const int result = sqlite3_bind_text(statement_, index, text.data(),
                                       static_cast<int>(text.size()), SQLITE_TRANSIENT);
  if (result != SQLITE_OK) connection_.Fail(result);
  return *this;
}

Statement& Statement::BindNull(int index) {
  const int result = sqlite3_bind_null(statement_, index);
  if (result != SQLITE_OK) connection_.Fail(result);
  return *this;
}

bool Statement::Step() {
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  // Fail never returns, so every other result throws.
  connection_.Fail(result);
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

std::string Statement::Text(int column) const {
  const auto* text = sqlite3_column_text(statement_, column);
  // A NULL column reads as empty text; IsNull tells the two apart.
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
}

bool Statement::IsNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

WriteTransaction::WriteTransaction(Connection& connection) : connection_(connection) {
  connection_.Execute("BEGIN IMMEDIATE");
}

WriteTransaction::~WriteTransaction() {
  // The result of ROLLBACK is ignored here because a destructor must not throw. This also runs
  // when COMMIT itself threw, since open_ was never cleared.
  if (open_) sqlite3_exec(connection_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void WriteTransaction::Commit() {
  connection_.Execute("COMMIT");
  // open_ is cleared only after COMMIT succeeded.
  open_ = false;
}

}  // namespace zd::sqlite
