// The page store: a private temporary SQLite database. It keeps no journal on disk and does not
// sync, since its contents die with the process. The values saved in one transaction (a
// page-out batch) are packed side by side into rows of about 64 KiB, so that a batch of
// thousands of small values costs a few inserts; the store keeps, per key, the row and the
// place in it, and reads a value back as that slice of its row. A row goes once no key has its
// value there any more.
#ifndef DWFCORE_PAGING_SQLITEADAPTER_H
#define DWFCORE_PAGING_SQLITEADAPTER_H

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dwfcore/MemoryManager.h"

struct sqlite3;
struct sqlite3_blob;
struct sqlite3_stmt;

namespace DWFCore {

class DWFSqliteAdapter : public DWFPagingAdapter {
 public:
  // Opens the store; throws DWFIOException "Open database failed".
  DWFSqliteAdapter();
  ~DWFSqliteAdapter() override;
  DWFSqliteAdapter(const DWFSqliteAdapter&) = delete;
  DWFSqliteAdapter& operator=(const DWFSqliteAdapter&) = delete;

  // Returns 0, or kNotStored with bytes empty when nothing is stored under key; a failure of
  // the store throws DWFIOException "Move cursor failed".
  int32_t load(int32_t key, std::vector<uint8_t>& bytes) override;
  // A key of 0 takes the next new key (1, 2, 3, ... for each store); new keys also pass every
  // positive key saved explicitly, so a new key never replaces a stored value. Throws
  // DWFIOException "Insertion failed".
  int32_t save(const std::vector<uint8_t>& bytes, int32_t key) override;
  void beginTransaction() override;
  void commitTransaction() override;
  void rollbackTransaction() override;

  // Whether a transaction is open.
  bool inTransaction();

  // The status load returns for a key under which nothing is stored.
  static constexpr int32_t kNotStored = 12;

 private:
  // Where a key's value lies: size bytes at offset in row (0: the key has no value).
  struct tPlace {
    uint32_t row = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
  };

  void close() noexcept;
  // Runs one of the statements without results; the status is not reported.
  void run(sqlite3_stmt* statement) noexcept;
  tPlace placeOf(int32_t key) const;
  void storePlace(int32_t key, const tPlace& place);
  // Gives key its new place (whose row the caller has counted) and releases the row of the
  // old one; inside a transaction the old place is remembered for a rollback.
  void setPlace(int32_t key, const tPlace& place);
  // One key fewer has its value in row; a row without any is dropped.
  void releaseLive(uint32_t row) noexcept;
  // Writes the values gathered for the pending row as that row; false when the insert failed
  // (they stay gathered, and are served from memory).
  bool flushPending() noexcept;
  void dropRow(uint32_t row) noexcept;
  bool readSlice(const tPlace& place, std::vector<uint8_t>& bytes);

  sqlite3* _database = nullptr;
  sqlite3_stmt* _insert = nullptr;
  sqlite3_stmt* _delete = nullptr;
  sqlite3_stmt* _begin = nullptr;
  sqlite3_stmt* _commit = nullptr;
  sqlite3_stmt* _rollback = nullptr;
  // A read handle on the row last read from; moved to other rows as needed.
  sqlite3_blob* _reader = nullptr;
  // The last key handed out or saved explicitly.
  int32_t _lastKey = 0;
  // Places of the keys from 1 up (index key - 1), and of any other key.
  std::vector<tPlace> _dense;
  std::unordered_map<int32_t, tPlace> _sparse;
  // Number of keys whose value lies in each row, by row.
  std::unordered_map<uint32_t, uint32_t> _live;
  // The values gathered for the next row, which is numbered _pendingRow.
  std::vector<uint8_t> _pending;
  uint32_t _pendingRow = 1;
  // Inside a transaction: the places the transaction replaced, in order. A transaction starts
  // only with nothing gathered.
  bool _inTransaction = false;
  std::vector<std::pair<int32_t, tPlace>> _replaced;
  // The statements are shared, and holders load from any thread.
  std::mutex _mutex;
};

}  // namespace DWFCore

#endif
