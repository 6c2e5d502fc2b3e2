// The paging memory manager: the record pool, the process-wide manager over the SQLite page
// store, the use counter and the not-recently-used strategy.
#include "dwfcore/MemoryManager.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <utility>

#include "dwfcore/Exception.h"
#include "dwfcore/paging/SqliteAdapter.h"

namespace DWFCore {

namespace {

// The process-wide use counter. Unsigned, so that running past 2^31 - 1 wraps instead of
// overflowing; callers see the bits as a signed stamp.
std::atomic<uint32_t> gNextTimestamp{1};

// Limits of the process-wide strategy. It is built with generous limits, which are then cut
// to one chunk of records (so that the resident set normally lives in the first chunk) and
// to a tenth of that, so that one batch evicts nine tenths and the sort and the transaction
// of a batch are paid once per some 3,700 acquisitions.
constexpr uint64_t kInitialHighWater = 10240;
constexpr uint64_t kInitialLowWater = 5120;
constexpr uint64_t kProcessHighWater = DWFMemoryManager::kRecordsPerChunk;
constexpr uint64_t kProcessLowWater = 409;

// How far ahead of the counter a stamp may be, when the strategy reads it, and still be taken
// as recent (see DWFNruStrategy::pageOut); far more stamps than other threads can take
// meanwhile, and a tiny part of the counter's range.
constexpr uint32_t kStampSlack = 1u << 20;

DWFMemoryManager* createProcessManager() {
  // The store and the strategy are built once each; a store that fails to open is tried
  // again on the next call, because a throwing initialisation is retried. All three live
  // until the process ends and are never destroyed: holders in static storage may release
  // their records while the process exits, after any destructor of ours would have run.
  static DWFSqliteAdapter* const store = new DWFSqliteAdapter();
  static DWFNruStrategy* const strategy = [] {
    auto* made = new DWFNruStrategy(kInitialHighWater, kInitialLowWater, store);
    made->setHighWater(kProcessHighWater);
    made->setLowWater(kProcessLowWater);
    return made;
  }();
  auto* manager = new DWFMemoryManager();
  manager->attachStrategy(strategy);
  return manager;
}

}  // namespace

// Holds a manager's mutex for one scope.
class DWFMemoryManager::tLock {
 public:
  explicit tLock(DWFThreadMutex& mutex) : _mutex(mutex) { _mutex.lock(); }
  ~tLock() { _mutex.unlock(); }
  tLock(const tLock&) = delete;
  tLock& operator=(const tLock&) = delete;

 private:
  DWFThreadMutex& _mutex;
};

struct DWFMemoryManager::tChunk {
  tChunk* next;
  uint64_t count;
  tPageRecord records[kRecordsPerChunk];
};

// Process-wide operations.

DWFMemoryManager& DWFMemoryManager::instance() {
  static DWFMemoryManager* const manager = createProcessManager();
  return *manager;
}

DWFMemoryManager::tPageRecord* DWFMemoryManager::acquireInfoHolder(tInfoHolderBase* holder) {
  return instance().acquireRecord(holder);
}

void DWFMemoryManager::releaseInfoHolder(tPageRecord* record) { instance().releaseRecord(record); }

DWFPagingAdapter* DWFMemoryManager::pagingAdapter() { return instance().strategyAdapter(); }

int32_t DWFMemoryManager::nextTimestamp() noexcept {
  return int32_t(gNextTimestamp.fetch_add(1, std::memory_order_relaxed));
}

void DWFMemoryManager::setNextTimestamp(int32_t value) noexcept {
  gNextTimestamp.store(uint32_t(value), std::memory_order_relaxed);
}

// One manager.

DWFMemoryManager::DWFMemoryManager() { _mutex.init(); }

DWFMemoryManager::~DWFMemoryManager() {
  {
    tLock lock(_mutex);
    if (_strategy != nullptr) _strategy->_manager = nullptr;
    _strategy = nullptr;
    while (_chunks != nullptr) {
      tChunk* next = _chunks->next;
      delete _chunks;
      _chunks = next;
    }
  }
  _mutex.destroy();
}

void DWFMemoryManager::allocateChunk() {
  tChunk* chunk = new (std::nothrow) tChunk;
  if (chunk == nullptr) _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate page records");
  chunk->count = kRecordsPerChunk;
  chunk->next = _chunks;
  _chunks = chunk;
  // Linked in order, so the chunk's records are handed out first to last.
  for (uint64_t i = 0; i < kRecordsPerChunk; ++i) {
    tPageRecord& record = chunk->records[i];
    record = tPageRecord{};
    record.previous = i > 0 ? &chunk->records[i - 1] : nullptr;
    record.next = i + 1 < kRecordsPerChunk ? &chunk->records[i + 1] : _freeRecords;
  }
  if (_freeRecords != nullptr) _freeRecords->previous = &chunk->records[kRecordsPerChunk - 1];
  _freeRecords = &chunk->records[0];
  _freeCount += kRecordsPerChunk;
}

void DWFMemoryManager::pageOutIfNeeded() {
  if (_strategy == nullptr || _pagingOut || _usedCount <= _highWater) return;
  _pagingOut = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{_pagingOut};
  _strategy->pageOut(*this);
}

DWFMemoryManager::tPageRecord* DWFMemoryManager::acquireRecord(tInfoHolderBase* holder) {
  // A record in the in-use list without a holder could not be paged out.
  if (holder == nullptr) _DWFCORE_THROW(DWFNullPointerException, u"A page record needs a holder");
  tLock lock(_mutex);
  pageOutIfNeeded();
  if (_freeRecords == nullptr) allocateChunk();

  tPageRecord* record = _freeRecords;
  _freeRecords = record->next;
  if (_freeRecords != nullptr) _freeRecords->previous = nullptr;
  --_freeCount;

  record->previous = nullptr;
  record->next = _usedRecords;
  if (_usedRecords != nullptr) _usedRecords->previous = record;
  _usedRecords = record;
  ++_usedCount;

  // The holder and a fresh stamp are set here, under the mutex, so that a batch started by
  // another thread never meets a record that has no holder or that looks the oldest of all.
  record->pageKey = 0;
  record->lastUse = nextTimestamp();
  record->content = nullptr;
  record->holder = holder;
  record->dirty = false;
  return record;
}

void DWFMemoryManager::releaseRecord(tPageRecord* record) {
  if (record == nullptr) return;
  tLock lock(_mutex);
  if (record->previous != nullptr) {
    record->previous->next = record->next;
  } else {
    _usedRecords = record->next;
  }
  if (record->next != nullptr) record->next->previous = record->previous;
  --_usedCount;

  record->previous = nullptr;
  record->next = _freeRecords;
  if (_freeRecords != nullptr) _freeRecords->previous = record;
  _freeRecords = record;
  ++_freeCount;
}

DWFPagingAdapter* DWFMemoryManager::strategyAdapter() {
  tLock lock(_mutex);
  return _strategy != nullptr ? _strategy->pagingAdapter() : nullptr;
}

void DWFMemoryManager::attachStrategy(DWFPagingStrategyBase* strategy) {
  if (strategy != nullptr && strategy->_manager != nullptr && strategy->_manager != this) {
    strategy->_manager->attachStrategy(nullptr);
  }
  tLock lock(_mutex);
  if (_strategy != nullptr) _strategy->_manager = nullptr;
  _strategy = strategy;
  if (strategy == nullptr) return;
  _highWater = strategy->highWater();
  _lowWater = strategy->lowWater();
  strategy->_manager = this;
  pageOutIfNeeded();
}

void DWFMemoryManager::refreshLimits(const DWFPagingStrategyBase& strategy) {
  tLock lock(_mutex);
  if (_strategy != &strategy) return;
  _highWater = strategy.highWater();
  _lowWater = strategy.lowWater();
  pageOutIfNeeded();
}

uint64_t DWFMemoryManager::usedCount() {
  tLock lock(_mutex);
  return _usedCount;
}

uint64_t DWFMemoryManager::freeCount() {
  tLock lock(_mutex);
  return _freeCount;
}

uint64_t DWFMemoryManager::highWater() {
  tLock lock(_mutex);
  return _highWater;
}

uint64_t DWFMemoryManager::lowWater() {
  tLock lock(_mutex);
  return _lowWater;
}

// Strategies.

DWFPagingStrategyBase::DWFPagingStrategyBase(uint64_t highWater, uint64_t lowWater,
                                             DWFPagingAdapter* pagingAdapter) noexcept
    : _highWater(highWater), _lowWater(lowWater), _pagingAdapter(pagingAdapter) {}

DWFPagingStrategyBase::~DWFPagingStrategyBase() {
  if (_manager != nullptr) _manager->attachStrategy(nullptr);
}

void DWFPagingStrategyBase::setHighWater(uint64_t highWater) {
  _highWater = highWater;
  if (_lowWater > highWater) _lowWater = highWater;
  if (_manager != nullptr) _manager->refreshLimits(*this);
}

void DWFPagingStrategyBase::setLowWater(uint64_t lowWater) {
  _lowWater = lowWater;
  if (_highWater < lowWater) _highWater = lowWater;
  if (_manager != nullptr) _manager->refreshLimits(*this);
}

void DWFNruStrategy::pageOut(DWFMemoryManager& manager) {
  const uint64_t used = manager.usedCount();
  if (used <= highWater()) return;

  // Stamps are ordered by their distance below a reference a little ahead of the counter:
  // that is the plain order of the stamps, and it stays right across the counter's wrap. The
  // slack covers stamps that other threads take while the list is read.
  const uint32_t reference = gNextTimestamp.load(std::memory_order_relaxed) + kStampSlack;
  std::vector<std::pair<uint32_t, DWFMemoryManager::tInfoHolderBase*>> byAge;
  byAge.reserve(used);
  for (DWFMemoryManager::tPageRecord* record = manager.usedRecords(); record != nullptr; record = record->next) {
    byAge.emplace_back(uint32_t(record->lastUse) - reference, record->holder);
  }
  // Stable, so among equal stamps the more recently acquired record (met first) goes first.
  std::stable_sort(byAge.begin(), byAge.end(),
                   [](const auto& left, const auto& right) { return left.first < right.first; });
  const std::size_t victims = std::size_t(std::min<uint64_t>(used - lowWater(), byAge.size()));

  // What the holders saved before a failing one is committed, not rolled back: those holders
  // have already dropped their objects, so the store holds their only copy.
  struct Commit {
    DWFOutputAdapter* store;
    ~Commit() {
      if (store == nullptr) return;
      try {
        store->commitTransaction();
      } catch (...) {
        // Already unwinding from a holder's failure, which is the one to report.
      }
    }
  } commit{pagingAdapter()};
  if (commit.store != nullptr) commit.store->beginTransaction();
  for (std::size_t i = 0; i < victims; ++i) byAge[i].second->pageOut();
  DWFOutputAdapter* store = std::exchange(commit.store, nullptr);
  if (store != nullptr) store->commitTransaction();
}

}  // namespace DWFCore
