// The page store: a private temporary SQLite database holding one table of integer keys and
// byte values. It keeps no journal on disk and does not sync, since its contents die with the
// process; saves made by one page-out batch share one transaction.
#ifndef DWFCORE_PAGING_SQLITEADAPTER_H
#define DWFCORE_PAGING_SQLITEADAPTER_H

#include <cstdint>
#include <mutex>
#include <vector>

#include "dwfcore/MemoryManager.h"

struct sqlite3;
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
  void close() noexcept;
  // Runs one of the statements without results; the status is not reported.
  void run(sqlite3_stmt* statement) noexcept;

  sqlite3* _database = nullptr;
  sqlite3_stmt* _insert = nullptr;
  sqlite3_stmt* _select = nullptr;
  sqlite3_stmt* _begin = nullptr;
  sqlite3_stmt* _commit = nullptr;
  sqlite3_stmt* _rollback = nullptr;
  // The last key handed out or saved explicitly.
  int32_t _lastKey = 0;
  // The statements are shared, and holders load from any thread.
  std::mutex _mutex;
};

}  // namespace DWFCore

#endif
