// The SQLite page store over the library's public interface. Every statement is fixed text,
// prepared once; row numbers and bytes only ever reach SQLite as bound values.
#include "dwfcore/paging/SqliteAdapter.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <new>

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

// A row is written once the values gathered for it reach this size (a larger value makes a
// row of its own size).
constexpr std::size_t kRowBytes = 64 * 1024;
// The keys handed out come in order from 1: their places sit in a vector, which starts at
// this size and grows to cover keys up to twice its size (at most kDenseMost); other keys are
// held in a map.
constexpr std::size_t kDenseStart = 4096;
constexpr std::size_t kDenseMost = std::size_t(1) << 31;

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
      {"INSERT INTO page(k, v) VALUES(?1, ?2)", &_insert},
      {"DELETE FROM page WHERE k = ?1", &_delete},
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
  sqlite3_blob_close(_reader);
  _reader = nullptr;
  for (sqlite3_stmt** statement : {&_insert, &_delete, &_begin, &_commit, &_rollback}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  // Closing also ends an open transaction, discarding it, and removes the database file.
  sqlite3_close(_database);
  _database = nullptr;
}

DWFSqliteAdapter::tPlace DWFSqliteAdapter::placeOf(int32_t key) const {
  if (key >= 1 && std::size_t(key) <= _dense.size() && _dense[std::size_t(key) - 1].row != 0) {
    return _dense[std::size_t(key) - 1];
  }
  if (_sparse.empty()) return tPlace{};
  const auto found = _sparse.find(key);
  return found != _sparse.end() ? found->second : tPlace{};
}

void DWFSqliteAdapter::storePlace(int32_t key, const tPlace& place) {
  // The vector grows to cover keys near the ones it holds (new keys come in order), never to
  // a far explicit key.
  const bool dense = key >= 1 && (std::size_t(key) <= _dense.size() ||
                                  std::size_t(key) <= std::max<std::size_t>(2 * _dense.size(), kDenseStart));
  if (dense) {
    if (std::size_t(key) > _dense.size()) {
      _dense.resize(std::max<std::size_t>(std::size_t(key), std::min<std::size_t>(2 * _dense.size(), kDenseMost)));
    }
    _dense[std::size_t(key) - 1] = place;
    if (!_sparse.empty()) _sparse.erase(key);
  } else if (place.row != 0) {
    _sparse[key] = place;
  } else {
    _sparse.erase(key);
  }
}

void DWFSqliteAdapter::setPlace(int32_t key, const tPlace& place) {
  const tPlace old = placeOf(key);
  // Room first, so that a failure changes nothing.
  if (_inTransaction) _replaced.reserve(_replaced.size() + 1);
  storePlace(key, place);
  if (_inTransaction) _replaced.emplace_back(key, old);
  if (old.row != 0) releaseLive(old.row);
}

void DWFSqliteAdapter::releaseLive(uint32_t row) noexcept {
  const auto found = _live.find(row);
  if (found == _live.end() || --found->second != 0) return;
  _live.erase(found);
  // The pending row is written, or not, when it is complete.
  if (row != _pendingRow) dropRow(row);
}

void DWFSqliteAdapter::dropRow(uint32_t row) noexcept {
  sqlite3_blob_close(_reader);
  _reader = nullptr;
  StatementReset reset(_delete);
  // A row left behind only costs room in the store.
  if (sqlite3_bind_int64(_delete, 1, row) == SQLITE_OK) sqlite3_step(_delete);
}

bool DWFSqliteAdapter::flushPending() noexcept {
  if (_pending.empty()) return true;
  // Every value gathered was replaced meanwhile: nothing to write.
  if (_live.count(_pendingRow) == 0) {
    _pending.clear();
    ++_pendingRow;
    return true;
  }
  StatementReset reset(_insert);
  const bool written = sqlite3_bind_int64(_insert, 1, _pendingRow) == SQLITE_OK &&
                       sqlite3_bind_blob64(_insert, 2, _pending.data(), _pending.size(), SQLITE_STATIC) == SQLITE_OK &&
                       sqlite3_step(_insert) == SQLITE_DONE;
  if (!written) return false;
  _pending.clear();
  ++_pendingRow;
  return true;
}

bool DWFSqliteAdapter::readSlice(const tPlace& place, std::vector<uint8_t>& bytes) {
  bytes.resize(place.size);
  if (place.row == _pendingRow) {
    if (std::size_t(place.offset) + place.size > _pending.size()) return false;
    std::copy_n(_pending.begin() + place.offset, place.size, bytes.begin());
    return true;
  }
  if (place.size == 0) return true;
  // The handle is moved to the row when it is open, and opened anew when that fails (a handle
  // whose row changed or went is expired).
  for (int attempt = 0; attempt < 2; ++attempt) {
    bool ready = _reader != nullptr && sqlite3_blob_reopen(_reader, place.row) == SQLITE_OK;
    if (!ready) {
      sqlite3_blob_close(_reader);
      _reader = nullptr;
      ready = sqlite3_blob_open(_database, "main", "page", "v", place.row, 0, &_reader) == SQLITE_OK;
    }
    if (ready && sqlite3_blob_read(_reader, bytes.data(), int(place.size), int(place.offset)) == SQLITE_OK) return true;
  }
  return false;
}

int32_t DWFSqliteAdapter::load(int32_t key, std::vector<uint8_t>& bytes) {
  std::lock_guard<std::mutex> lock(_mutex);
  bytes.clear();
  const tPlace place = placeOf(key);
  // Nothing was ever stored under the key. It is reported as such, rather than answered with
  // the bytes of a neighbouring key.
  if (place.row == 0) return kNotStored;
  if (!readSlice(place, bytes)) {
    bytes.clear();
    _DWFCORE_THROW(DWFIOException, u"Move cursor failed");
  }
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
  // Places are 32-bit offsets into a row.
  if (bytes.size() > std::numeric_limits<uint32_t>::max() - _pending.size()) {
    _DWFCORE_THROW(DWFIOException, u"Insertion failed");
  }
  if (_pendingRow == std::numeric_limits<uint32_t>::max()) _DWFCORE_THROW(DWFIOException, u"Insertion failed");
  const std::size_t before = _pending.size();
  const uint32_t row = _pendingRow;
  try {
    _pending.insert(_pending.end(), bytes.begin(), bytes.end());
    // Counted before the row may be written, so that it is.
    ++_live[row];
  } catch (const std::bad_alloc&) {
    _pending.resize(before);
    _DWFCORE_THROW(DWFIOException, u"Insertion failed");
  }
  // Outside a transaction every value is written at once; inside, when its row is full. When
  // the row cannot be written the value is taken back and the key keeps what it had: the caller
  // still holds the bytes. Values gathered earlier in the transaction stay, served from memory.
  if ((!_inTransaction || _pending.size() >= kRowBytes) && !flushPending()) {
    _pending.resize(before);
    releaseLive(row);
    _DWFCORE_THROW(DWFIOException, u"Insertion failed");
  }
  try {
    setPlace(key, tPlace{row, uint32_t(before), uint32_t(bytes.size())});
  } catch (const std::bad_alloc&) {
    // The value may already be written; it is simply not reachable.
    releaseLive(row);
    _DWFCORE_THROW(DWFIOException, u"Insertion failed");
  }
  if (key > _lastKey) _lastKey = key;
  return key;
}

void DWFSqliteAdapter::run(sqlite3_stmt* statement) noexcept {
  StatementReset reset(statement);
  sqlite3_step(statement);
}

void DWFSqliteAdapter::beginTransaction() {
  std::lock_guard<std::mutex> lock(_mutex);
  if (_inTransaction) return;
  // Values that an earlier commit could not write are tried again first; while they cannot
  // be, no transaction is opened, so that a rollback never takes them along.
  if (!flushPending()) return;
  run(_begin);
  _inTransaction = sqlite3_get_autocommit(_database) == 0;
  _replaced.clear();
}

void DWFSqliteAdapter::commitTransaction() {
  std::lock_guard<std::mutex> lock(_mutex);
  if (!_inTransaction) return;
  // What cannot be written stays gathered, served from memory, and goes with the next row.
  flushPending();
  sqlite3_blob_close(_reader);
  _reader = nullptr;
  run(_commit);
  _inTransaction = sqlite3_get_autocommit(_database) == 0;
  if (!_inTransaction) _replaced.clear();
}

void DWFSqliteAdapter::rollbackTransaction() {
  std::lock_guard<std::mutex> lock(_mutex);
  if (!_inTransaction) return;
  sqlite3_blob_close(_reader);
  _reader = nullptr;
  run(_rollback);
  _inTransaction = false;
  // The rows written in the transaction are gone and the rows it dropped are back; the keys
  // go back to their places, newest change first.
  _pending.clear();
  for (auto change = _replaced.rbegin(); change != _replaced.rend(); ++change) {
    const tPlace current = placeOf(change->first);
    storePlace(change->first, change->second);
    if (current.row != 0) {
      const auto found = _live.find(current.row);
      if (found != _live.end() && --found->second == 0) _live.erase(found);
    }
    if (change->second.row != 0) ++_live[change->second.row];
  }
  _replaced.clear();
  ++_pendingRow;
}

bool DWFSqliteAdapter::inTransaction() {
  std::lock_guard<std::mutex> lock(_mutex);
  return sqlite3_get_autocommit(_database) == 0;
}

}  // namespace DWFCore
