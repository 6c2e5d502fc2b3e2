// The paging memory manager and its SQLite page store: the record pool, the page-out batch and
// its order, the use counter, the store's keys and contents, and failures inside a batch.
#include "dwfcore/MemoryManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "dwfcore/Exception.h"
#include "dwfcore/paging/SqliteAdapter.h"

using namespace DWFCore;

namespace {

typedef std::vector<uint8_t> Bytes;

Bytes payloadFor(std::size_t index) {
  // Different lengths and contents, zero bytes included.
  Bytes bytes(index % 37 + 1);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(index * 31 + i * 7);
  bytes[0] = 0;
  return bytes;
}

// Counts the batches a strategy runs, around a real store.
class RecordingStore : public DWFPagingAdapter {
 public:
  int32_t load(int32_t key, Bytes& bytes) override { return store.load(key, bytes); }
  int32_t save(const Bytes& bytes, int32_t key) override {
    ++saves;
    return store.save(bytes, key);
  }
  void beginTransaction() override {
    ++begins;
    store.beginTransaction();
  }
  void commitTransaction() override {
    ++commits;
    store.commitTransaction();
  }
  void rollbackTransaction() override {
    ++rollbacks;
    store.rollbackTransaction();
  }

  DWFSqliteAdapter store;
  int saves = 0, begins = 0, commits = 0, rollbacks = 0;
};

// A pageable byte array, written like the system's holders: it owns a record while resident
// and keeps only its page key otherwise.
class Holder : public DWFMemoryManager::tInfoHolderBase {
 public:
  Holder(DWFMemoryManager& manager, Bytes payload, std::vector<Holder*>* pageOutOrder = nullptr)
      : _manager(manager), _payload(std::move(payload)), _order(pageOutOrder) {
    _record = _manager.acquireRecord(this);
    _record->content = &_payload;
    _record->dirty = true;
  }
  ~Holder() override {
    if (_record != nullptr) _manager.releaseRecord(_record);
  }

  int32_t holderValue() override { return _record != nullptr ? 1 : 0; }

  void pageOut() override {
    if (_failNextPageOut) {
      _failNextPageOut = false;
      _DWFCORE_THROW(DWFIOException, u"holder refused");
    }
    if (_order != nullptr) _order->push_back(this);
    int32_t key = _record->pageKey;
    if (_record->dirty) key = _manager.strategyAdapter()->save(_payload, key);
    Bytes().swap(_payload);
    *_record = DWFMemoryManager::tPageRecord{_record->previous, _record->next, 0, 0, nullptr, nullptr, false};
    _manager.releaseRecord(_record);
    _record = nullptr;
    _key = key;
  }

  void pageIn() override {
    Bytes loaded;
    if (_key != 0) {
      const int32_t status = _manager.strategyAdapter()->load(_key, loaded);
      EXPECT_EQ(status, 0) << "key " << _key;
    }
    _payload = std::move(loaded);
    _record = _manager.acquireRecord(this);
    _record->pageKey = _key;
    _record->content = &_payload;
    _record->dirty = _key == 0;
  }

  // Read access, as clients stamp it.
  const Bytes& read() {
    if (_record == nullptr) pageIn();
    _record->lastUse = DWFMemoryManager::nextTimestamp();
    return *static_cast<Bytes*>(_record->content);
  }

  DWFMemoryManager::tPageRecord* record() const { return _record; }
  void failNextPageOut() { _failNextPageOut = true; }

 private:
  DWFMemoryManager& _manager;
  Bytes _payload;
  std::vector<Holder*>* _order;
  DWFMemoryManager::tPageRecord* _record = nullptr;
  int32_t _key = 0;
  bool _failNextPageOut = false;
};

}  // namespace

TEST(MemoryManager, RecordsComeFromChunks) {
  constexpr uint64_t perChunk = DWFMemoryManager::kRecordsPerChunk;
  DWFMemoryManager manager;
  std::vector<std::unique_ptr<Holder>> holders;
  holders.push_back(std::make_unique<Holder>(manager, payloadFor(0)));
  EXPECT_EQ(manager.usedCount(), 1u);
  EXPECT_EQ(manager.freeCount(), perChunk - 1);
  while (holders.size() < perChunk) holders.push_back(std::make_unique<Holder>(manager, payloadFor(1)));
  EXPECT_EQ(manager.freeCount(), 0u);
  holders.push_back(std::make_unique<Holder>(manager, payloadFor(2)));  // no strategy: a second chunk
  EXPECT_EQ(manager.usedCount(), perChunk + 1);
  EXPECT_EQ(manager.freeCount(), perChunk - 1);
  holders.clear();
  EXPECT_EQ(manager.usedCount(), 0u);
  EXPECT_EQ(manager.freeCount(), 2 * perChunk);

  // A released record comes back first, cleared but for its new holder and stamp.
  auto first = std::make_unique<Holder>(manager, payloadFor(3));
  DWFMemoryManager::tPageRecord* record = first->record();
  record->pageKey = 7;
  first.reset();
  auto second = std::make_unique<Holder>(manager, payloadFor(4));
  EXPECT_EQ(second->record(), record);
  EXPECT_EQ(record->pageKey, 0);
  EXPECT_EQ(record->holder, second.get());

  EXPECT_THROW(manager.acquireRecord(nullptr), DWFNullPointerException);
}

TEST(MemoryManager, BatchPagesOutTheOldestDownToTheLowWater) {
  constexpr std::size_t kHigh = 4094, kLow = 409;
  RecordingStore store;
  DWFMemoryManager manager;
  DWFNruStrategy strategy(kHigh, kLow, &store);
  manager.attachStrategy(&strategy);
  std::vector<std::unique_ptr<Holder>> holders;
  for (std::size_t i = 0; i <= kHigh; ++i) holders.push_back(std::make_unique<Holder>(manager, payloadFor(i)));
  EXPECT_EQ(manager.usedCount(), kHigh + 1);
  EXPECT_EQ(store.begins, 0);

  // Shuffle the use stamps, so that the victims are not simply the first acquired.
  std::vector<std::size_t> rank(holders.size());
  std::iota(rank.begin(), rank.end(), 0);
  std::shuffle(rank.begin(), rank.end(), std::mt19937(42));
  std::vector<int32_t> stamps(holders.size());
  for (int32_t& stamp : stamps) stamp = DWFMemoryManager::nextTimestamp();
  for (std::size_t i = 0; i < holders.size(); ++i) holders[i]->record()->lastUse = stamps[rank[i]];

  holders.push_back(std::make_unique<Holder>(manager, payloadFor(kHigh + 1)));
  EXPECT_EQ(manager.usedCount(), kLow + 1);
  EXPECT_EQ(store.begins, 1);
  EXPECT_EQ(store.commits, 1);
  EXPECT_EQ(store.saves, int(kHigh + 1 - kLow));
  EXPECT_FALSE(store.store.inTransaction());
  for (std::size_t i = 0; i <= kHigh; ++i) {
    EXPECT_EQ(holders[i]->holderValue(), rank[i] < kHigh + 1 - kLow ? 0 : 1) << i;
  }

  // Every content comes back as it was, also through the further batches that paging in
  // starts, and across contents stored more than once.
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < holders.size(); ++i) ASSERT_EQ(holders[i]->read(), payloadFor(i)) << i;
  }
  EXPECT_LE(manager.usedCount(), kHigh + 1);
  EXPECT_EQ(store.begins, store.commits);
}

TEST(MemoryManager, BatchOrderFollowsStampsWithTheLaterAcquiredFirst) {
  struct Row {
    int32_t counterStart;
    uint32_t offsets[4];  // stamps of A, B, C, D (acquired in this order) above counterStart
    const char* pagedOut;
    const char* shows;
  } rows[] = {
      {1000, {1, 2, 3, 4}, "ABC", "oldest first"},
      {1000, {4, 3, 2, 1}, "DCB", "stamps, not acquisition order"},
      {1000, {0, 0, 0, 0}, "DCB", "equal stamps: the later acquired first"},
      {1000, {2, 1, 2, 1}, "DBC", "ties broken within each stamp"},
      {INT32_MAX - 1, {2, 0, 3, 1}, "BDA", "stamps across the counter's wrap keep their age order"},
  };
  for (const Row& row : rows) {
    DWFSqliteAdapter store;
    DWFMemoryManager manager;
    DWFNruStrategy strategy(3, 1, &store);
    manager.attachStrategy(&strategy);
    std::vector<Holder*> order;
    DWFMemoryManager::setNextTimestamp(row.counterStart);
    std::vector<std::unique_ptr<Holder>> holders;
    for (int i = 0; i < 4; ++i) holders.push_back(std::make_unique<Holder>(manager, payloadFor(i), &order));
    for (int i = 0; i < 4; ++i) holders[i]->record()->lastUse = int32_t(uint32_t(row.counterStart) + row.offsets[i]);
    holders.push_back(std::make_unique<Holder>(manager, payloadFor(4), &order));

    std::string pagedOut;
    for (Holder* holder : order) {
      for (int i = 0; i < 4; ++i) {
        if (holder == holders[i].get()) pagedOut += char('A' + i);
      }
    }
    EXPECT_EQ(pagedOut, row.pagedOut) << row.shows;
    EXPECT_EQ(manager.usedCount(), 2u) << row.shows;
  }
}

TEST(MemoryManager, LimitChangesApplyAtOnce) {
  DWFSqliteAdapter store;
  DWFMemoryManager manager;
  std::vector<std::unique_ptr<Holder>> holders;
  for (int i = 0; i < 10; ++i) holders.push_back(std::make_unique<Holder>(manager, payloadFor(i)));
  DWFNruStrategy strategy(100, 2, &store);
  manager.attachStrategy(&strategy);
  EXPECT_EQ(manager.usedCount(), 10u);
  strategy.setHighWater(5);
  EXPECT_EQ(manager.usedCount(), 2u);
  EXPECT_EQ(manager.highWater(), 5u);
  strategy.setLowWater(50);
  EXPECT_EQ(manager.highWater(), 50u);
  EXPECT_EQ(manager.lowWater(), 50u);
  strategy.setHighWater(20);
  EXPECT_EQ(manager.lowWater(), 20u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(holders[i]->read(), payloadFor(i));
  // Attaching over more records than the high water pages out at once.
  DWFNruStrategy tight(4, 1, &store);
  manager.attachStrategy(&tight);
  EXPECT_EQ(strategy.manager(), nullptr);
  EXPECT_EQ(manager.usedCount(), 1u);
  EXPECT_EQ(manager.strategyAdapter(), &store);
}

TEST(MemoryManager, FailedPageOutCommitsWhatWasSaved) {
  RecordingStore store;
  DWFMemoryManager manager;
  DWFNruStrategy strategy(3, 1, &store);
  manager.attachStrategy(&strategy);
  std::vector<std::unique_ptr<Holder>> holders;
  for (int i = 0; i < 4; ++i) holders.push_back(std::make_unique<Holder>(manager, payloadFor(i)));
  holders[2]->failNextPageOut();  // victims in order A, B, C: C fails after A and B saved

  EXPECT_THROW(holders.push_back(std::make_unique<Holder>(manager, payloadFor(4))), DWFIOException);
  EXPECT_EQ(store.begins, 1);
  EXPECT_EQ(store.commits, 1);
  EXPECT_EQ(store.rollbacks, 0);
  EXPECT_FALSE(store.store.inTransaction());
  EXPECT_EQ(holders[0]->holderValue(), 0);
  EXPECT_EQ(holders[1]->holderValue(), 0);
  EXPECT_EQ(holders[2]->holderValue(), 1);
  EXPECT_EQ(manager.usedCount(), 2u);

  // The manager goes on: the next acquisition succeeds, and the saved contents come back.
  holders.push_back(std::make_unique<Holder>(manager, payloadFor(4)));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(holders[i]->read(), payloadFor(i)) << i;
  EXPECT_EQ(store.begins, store.commits);
  EXPECT_FALSE(store.store.inTransaction());
}

TEST(MemoryManager, TimestampsCountUpAndWrapWithoutOverflow) {
  const int32_t first = DWFMemoryManager::nextTimestamp();
  EXPECT_EQ(DWFMemoryManager::nextTimestamp(), int32_t(uint32_t(first) + 1));

  DWFMemoryManager::setNextTimestamp(INT32_MAX - 1);
  EXPECT_EQ(DWFMemoryManager::nextTimestamp(), INT32_MAX - 1);
  EXPECT_EQ(DWFMemoryManager::nextTimestamp(), INT32_MAX);
  EXPECT_EQ(DWFMemoryManager::nextTimestamp(), INT32_MIN);
  EXPECT_EQ(DWFMemoryManager::nextTimestamp(), INT32_MIN + 1);

  // Holders stamp from any thread: no two callers get the same stamp.
  DWFMemoryManager::setNextTimestamp(1);
  constexpr int kThreads = 4, kEach = 20000;
  std::vector<std::vector<int32_t>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&seen, t] {
      for (int i = 0; i < kEach; ++i) seen[t].push_back(DWFMemoryManager::nextTimestamp());
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::set<int32_t> distinct;
  for (const auto& stamps : seen) distinct.insert(stamps.begin(), stamps.end());
  EXPECT_EQ(distinct.size(), std::size_t(kThreads * kEach));
  EXPECT_EQ(*distinct.begin(), 1);
  EXPECT_EQ(*distinct.rbegin(), kThreads * kEach);
}

TEST(SqliteAdapter, KeysAndStoredBytes) {
  DWFSqliteAdapter store;
  const Bytes big = [] {
    Bytes bytes(1 << 20);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 131 + (i >> 9));
    return bytes;
  }();
  struct Row {
    enum { kSave, kLoad } operation;
    int32_t key;
    Bytes bytes;      // saved, or expected from a load
    int32_t expect;   // key returned by a save; 0 or non-zero status of a load
    const char* shows;
  } rows[] = {
      {Row::kSave, 0, {1, 2, 3}, 1, "the first new key is 1"},
      {Row::kSave, 0, {4, 5}, 2, "then 2"},
      {Row::kLoad, 1, {1, 2, 3}, 0, "loads what was saved"},
      {Row::kSave, 1, {9, 0, 9, 0}, 1, "saving under 1 again replaces"},
      {Row::kLoad, 1, {9, 0, 9, 0}, 0, "the replacement, zero bytes kept"},
      {Row::kLoad, 2, {4, 5}, 0, "the neighbour is untouched"},
      {Row::kLoad, 3, {}, 1, "a key never saved is reported, not answered with 2's bytes"},
      {Row::kLoad, 0, {}, 1, "key 0 is never a stored key"},
      {Row::kLoad, -7, {}, 1, "nor is a negative key"},
      {Row::kSave, 0, {}, 3, "an empty value is stored"},
      {Row::kLoad, 3, {}, 0, "and loads as empty, successfully"},
      {Row::kSave, 10, {7}, 10, "an explicit key is used as given"},
      {Row::kLoad, 9, {}, 1, "keys between stay absent"},
      {Row::kSave, 0, {8}, 11, "new keys never land on a stored key"},
      {Row::kSave, 0, big, 12, "a megabyte"},
      {Row::kLoad, 12, big, 0, "comes back whole"},
      {Row::kLoad, 10, {7}, 0, "small values next to it unchanged"},
  };
  for (const Row& row : rows) {
    if (row.operation == Row::kSave) {
      EXPECT_EQ(store.save(row.bytes, row.key), row.expect) << row.shows;
      continue;
    }
    Bytes loaded = {0xEE, 0xEE};  // whatever the array held before is replaced
    const int32_t status = store.load(row.key, loaded);
    if (row.expect == 0) {
      EXPECT_EQ(status, 0) << row.shows;
    } else {
      EXPECT_NE(status, 0) << row.shows;
    }
    EXPECT_TRUE(loaded == row.bytes) << row.shows;
  }
}

TEST(SqliteAdapter, TransactionsBatchAndRollBack) {
  DWFSqliteAdapter store;
  EXPECT_FALSE(store.inTransaction());
  store.beginTransaction();
  EXPECT_TRUE(store.inTransaction());
  EXPECT_EQ(store.save({1}, 0), 1);
  store.commitTransaction();
  EXPECT_FALSE(store.inTransaction());

  store.beginTransaction();
  EXPECT_EQ(store.save({2}, 0), 2);
  EXPECT_EQ(store.save({3}, 1), 1);
  Bytes seen;
  EXPECT_EQ(store.load(2, seen), 0);  // visible inside the transaction
  store.rollbackTransaction();
  EXPECT_FALSE(store.inTransaction());
  EXPECT_NE(store.load(2, seen), 0);
  EXPECT_EQ(store.load(1, seen), 0);
  EXPECT_EQ(seen, Bytes{1});
  // Ending a transaction that is not open changes nothing.
  store.commitTransaction();
  store.rollbackTransaction();
  EXPECT_FALSE(store.inTransaction());
}

// The store packs the values of a transaction into shared rows, writes a row when it is full
// and drops rows whose values were all replaced. A random run of saves (new keys, replacements,
// keys far from the handed-out ones), loads, commits and rollbacks, with values from empty to
// well past a row, against a map.
TEST(SqliteAdapter, PackedRowsFollowAModelThroughCommitsAndRollbacks) {
  DWFSqliteAdapter store;
  std::mt19937 random(37);
  std::map<int32_t, Bytes> model;
  std::map<int32_t, Bytes> atBegin;
  std::vector<int32_t> keys;
  bool open = false;
  const auto valueOf = [&](std::size_t size) {
    Bytes bytes(size);
    for (uint8_t& byte : bytes) byte = uint8_t(random());
    return bytes;
  };
  for (int step = 0; step < 6000; ++step) {
    const unsigned choice = random() % 100;
    if (choice < 40 || keys.empty()) {
      // Mostly small values, now and then one larger than a row.
      const std::size_t size = random() % 50 == 0 ? 70000 + random() % 5000 : random() % 2000;
      const Bytes value = valueOf(size);
      const int32_t key = store.save(value, 0);
      ASSERT_EQ(model.count(key), 0u) << step;
      model[key] = value;
      keys.push_back(key);
    } else if (choice < 60) {
      const int32_t key = keys[random() % keys.size()];
      const Bytes value = valueOf(random() % 300);
      ASSERT_EQ(store.save(value, key), key) << step;
      model[key] = value;
    } else if (choice < 63) {
      // Far keys and negative ones are stored as given.
      const int32_t key = random() % 2 == 0 ? int32_t(0x40000000 + random() % 100) : -int32_t(random() % 100 + 1);
      const Bytes value = valueOf(random() % 100);
      ASSERT_EQ(store.save(value, key), key) << step;
      if (model.count(key) == 0) keys.push_back(key);
      model[key] = value;
    } else if (choice < 90) {
      const int32_t key = keys[random() % keys.size()];
      Bytes loaded;
      const int32_t status = store.load(key, loaded);
      if (model.count(key) != 0) {
        ASSERT_EQ(status, 0) << step;
        ASSERT_TRUE(loaded == model[key]) << step << " key " << key;
      } else {
        ASSERT_NE(status, 0) << step;
      }
    } else if (choice < 94 && !open) {
      store.beginTransaction();
      ASSERT_TRUE(store.inTransaction());
      atBegin = model;
      open = true;
    } else if (choice < 97 && open) {
      store.commitTransaction();
      open = false;
    } else if (open) {
      store.rollbackTransaction();
      model = atBegin;
      open = false;
    }
  }
  if (open) store.commitTransaction();
  EXPECT_FALSE(store.inTransaction());
  for (const auto& [key, value] : model) {
    Bytes loaded;
    ASSERT_EQ(store.load(key, loaded), 0) << key;
    EXPECT_TRUE(loaded == value) << key;
  }
}

TEST(MemoryManager, ProcessWideManager) {
  DWFPagingAdapter* store = DWFMemoryManager::pagingAdapter();
  ASSERT_NE(store, nullptr);
  EXPECT_NE(dynamic_cast<DWFSqliteAdapter*>(store), nullptr);
  EXPECT_EQ(DWFMemoryManager::pagingAdapter(), store);
  DWFMemoryManager& manager = DWFMemoryManager::instance();
  EXPECT_EQ(manager.highWater(), 4094u);
  EXPECT_EQ(manager.lowWater(), 409u);

  struct Nothing : DWFMemoryManager::tInfoHolderBase {
    int32_t holderValue() override { return 1; }
    void pageOut() override {}
    void pageIn() override {}
  } holder;
  const uint64_t used = manager.usedCount();
  DWFMemoryManager::tPageRecord* record = DWFMemoryManager::acquireInfoHolder(&holder);
  EXPECT_EQ(record->holder, &holder);
  EXPECT_EQ(manager.usedCount(), used + 1);
  DWFMemoryManager::releaseInfoHolder(record);
  EXPECT_EQ(manager.usedCount(), used);
}
