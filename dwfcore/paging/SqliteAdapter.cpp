// The SQLite page store over the library's public interface. Every statement is fixed text,
// prepared once; keys and bytes only ever reach SQLite as bound values.
#include "dwfcore/paging/SqliteAdapter.h"

#include <sqlite3.h>

#include <limits>

#include "dwfcore/Exception.h"

namespace DWFCore {

static_assert(DWFSqliteAdapter::kNotStored == SQLITE_NOTFOUND);

namespace {

// The journal stays in memory: nothing needs to survive a crash, but a batch must still be
// able to roll back. Writes need not reach the disk before the next one.
constexpr const char* kSetupStatements[] = {
    "PRAGMA journal_mode=MEMORY",
    "PRAGMA synchronous=OFF",
    "CREATE TABLE page(k INTEGER PRIMARY KEY, v BLOB NOT NULL)",
};

// Resets a statement and drops its bindings when a scope ends, so that the next use starts
// clean and no bound bytes are kept alive.
class StatementReset {
 public:
  explicit StatementReset(sqlite3_stmt* statement) noexcept : _statement(statement) {}
  ~StatementReset() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
  }
  StatementReset(const StatementReset&) = delete;
  StatementReset& operator=(const StatementReset&) = delete;

 private:
  sqlite3_stmt* _statement;
};

}  // namespace

DWFSqliteAdapter::DWFSqliteAdapter() {
  // An empty name opens a private temporary database, removed when it is closed.
  bool opened = sqlite3_open_v2("", &_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
  for (const char* setup : kSetupStatements) {
    opened = opened && sqlite3_exec(_database, setup, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  const struct {
    const char* text;
    sqlite3_stmt** statement;
  } prepared[] = {
      {"INSERT OR REPLACE INTO page(k, v) VALUES(?1, ?2)", &_insert},
      {"SELECT v FROM page WHERE k = ?1", &_select},
      {"BEGIN", &_begin},
      {"COMMIT", &_commit},
      {"ROLLBACK", &_rollback},
  };
  for (const auto& statement : prepared) {
    opened = opened && sqlite3_prepare_v2(_database, statement.text, -1, statement.statement, nullptr) == SQLITE_OK;
  }
  if (!opened) {
    close();
    _DWFCORE_THROW(DWFIOException, u"Open database failed");
  }
}

DWFSqliteAdapter::~DWFSqliteAdapter() { close(); }

void DWFSqliteAdapter::close() noexcept {
  for (sqlite3_stmt** statement : {&_insert, &_select, &_begin, &_commit, &_rollback}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  // Closing also ends an open transaction, discarding it, and removes the database file.
  sqlite3_close(_database);
  _database = nullptr;
}

int32_t DWFSqliteAdapter::load(int32_t key, std::vector<uint8_t>& bytes) {
  std::lock_guard<std::mutex> lock(_mutex);
  bytes.clear();
  StatementReset reset(_select);
  if (sqlite3_bind_int64(_select, 1, key) != SQLITE_OK) _DWFCORE_THROW(DWFIOException, u"Move cursor failed");
  const int status = sqlite3_step(_select);
  // No row: nothing was ever stored under the key. It is reported as such, rather than
  // answered with the bytes of a neighbouring key.
  if (status == SQLITE_DONE) return kNotStored;
  if (status != SQLITE_ROW) _DWFCORE_THROW(DWFIOException, u"Move cursor failed");
  const int size = sqlite3_column_bytes(_select, 0);
  const void* data = sqlite3_column_blob(_select, 0);
  // An empty value has no data pointer; any other value without one means SQLite ran out of
  // memory while reading it.
  if (size < 0 || (size > 0 && data == nullptr)) _DWFCORE_THROW(DWFIOException, u"Move cursor failed");
  const auto* first = static_cast<const uint8_t*>(data);
  bytes.assign(first, first + size);
  return 0;
}

int32_t DWFSqliteAdapter::save(const std::vector<uint8_t>& bytes, int32_t key) {
  std::lock_guard<std::mutex> lock(_mutex);
  const bool isNew = key == 0;
  if (isNew) {
    // Page keys are signed 32-bit; once they are used up no new object can be stored.
    if (_lastKey == std::numeric_limits<int32_t>::max()) _DWFCORE_THROW(DWFIOException, u"Insertion failed");
    key = _lastKey + 1;
  }
  StatementReset reset(_insert);
  bool bound = sqlite3_bind_int64(_insert, 1, key) == SQLITE_OK;
  // A null data pointer would bind NULL, which the table refuses; an empty value is bound as
  // a zero-length blob instead.
  bound = bound && (bytes.empty() ? sqlite3_bind_zeroblob(_insert, 2, 0)
                                  : sqlite3_bind_blob64(_insert, 2, bytes.data(), bytes.size(), SQLITE_STATIC)) ==
                       SQLITE_OK;
  if (!bound || sqlite3_step(_insert) != SQLITE_DONE) _DWFCORE_THROW(DWFIOException, u"Insertion failed");
  if (key > _lastKey) _lastKey = key;
  return key;
}

void DWFSqliteAdapter::run(sqlite3_stmt* statement) noexcept {
  StatementReset reset(statement);
  sqlite3_step(statement);
}

void DWFSqliteAdapter::beginTransaction() {
  std::lock_guard<std::mutex> lock(_mutex);
  run(_begin);
}

void DWFSqliteAdapter::commitTransaction() {
  std::lock_guard<std::mutex> lock(_mutex);
  run(_commit);
}

void DWFSqliteAdapter::rollbackTransaction() {
  std::lock_guard<std::mutex> lock(_mutex);
  run(_rollback);
}

bool DWFSqliteAdapter::inTransaction() {
  std::lock_guard<std::mutex> lock(_mutex);
  return sqlite3_get_autocommit(_database) == 0;
}

}  // namespace DWFCore
