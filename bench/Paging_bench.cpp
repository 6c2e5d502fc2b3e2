// Throughput of paging: 100,000 objects of 200 bytes written out and read back, once straight
// through the SQLite page store (saves in batches of one transaction each, as the strategy
// makes them) and once through the memory manager, whose not-recently-used strategy evicts and
// whose holders bring objects back on access. items_per_second is objects per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "dwfcore/MemoryManager.h"
#include "dwfcore/paging/SqliteAdapter.h"

using namespace DWFCore;

namespace {

constexpr int32_t Object_Count = 100000;
// A small property content, the client the manager exists for.
constexpr std::size_t Payload_Bytes = 200;
// The process manager's limits: a batch evicts everything between them in one transaction.
constexpr uint64_t High_Water = 4094;
constexpr uint64_t Low_Water = 409;
constexpr int32_t Batch_Size = static_cast<int32_t>(High_Water + 1 - Low_Water);

std::vector<uint8_t> payloadFor(int32_t index) {
  std::vector<uint8_t> bytes(Payload_Bytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(index * 31 + static_cast<int32_t>(i) * 7);
  return bytes;
}

// Saves every payload under a new key, Batch_Size saves per transaction; returns the keys.
std::vector<int32_t> saveAll(DWFSqliteAdapter& store, const std::vector<uint8_t>& payload) {
  std::vector<int32_t> keys;
  keys.reserve(Object_Count);
  for (int32_t first = 0; first < Object_Count; first += Batch_Size) {
    store.beginTransaction();
    for (int32_t i = first; i < Object_Count && i < first + Batch_Size; ++i) keys.push_back(store.save(payload, 0));
    store.commitTransaction();
  }
  return keys;
}

void BM_PageStore_Save(benchmark::State& state) {
  const std::vector<uint8_t> payload = payloadFor(1);
  for (auto _ : state) {
    state.PauseTiming();
    auto store = std::make_unique<DWFSqliteAdapter>();
    state.ResumeTiming();
    benchmark::DoNotOptimize(saveAll(*store, payload));
    state.PauseTiming();
    store.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * Object_Count);
  state.SetBytesProcessed(state.iterations() * Object_Count * static_cast<int64_t>(Payload_Bytes));
}
BENCHMARK(BM_PageStore_Save)->Unit(benchmark::kMillisecond);

void BM_PageStore_Load(benchmark::State& state) {
  DWFSqliteAdapter store;
  const std::vector<int32_t> keys = saveAll(store, payloadFor(1));
  std::vector<uint8_t> loaded;
  for (auto _ : state) {
    for (int32_t key : keys) {
      if (store.load(key, loaded) != 0 || loaded.size() != Payload_Bytes) {
        state.SkipWithError("stored object missing");
        return;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * Object_Count);
  state.SetBytesProcessed(state.iterations() * Object_Count * static_cast<int64_t>(Payload_Bytes));
}
BENCHMARK(BM_PageStore_Load)->Unit(benchmark::kMillisecond);

// A pageable byte array in the shape of the system's holders: it owns a record while resident
// and keeps only its page key otherwise.
class Holder : public DWFMemoryManager::tInfoHolderBase {
 public:
  Holder(DWFMemoryManager& manager, std::vector<uint8_t> payload, int64_t& pageIns)
      : _manager(manager), _payload(std::move(payload)), _pageIns(pageIns) {
    _record = _manager.acquireRecord(this);
    _record->content = &_payload;
    _record->dirty = true;
  }
  ~Holder() override {
    if (_record != nullptr) _manager.releaseRecord(_record);
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

  int32_t holderValue() override { return _record != nullptr ? 1 : 0; }

  void pageOut() override {
    int32_t key = _record->pageKey;
    if (_record->dirty) key = _manager.strategyAdapter()->save(_payload, key);
    std::vector<uint8_t>().swap(_payload);
    _record->content = nullptr;
    _record->holder = nullptr;
    _manager.releaseRecord(_record);
    _record = nullptr;
    _key = key;
  }

  void pageIn() override {
    ++_pageIns;
    _manager.strategyAdapter()->load(_key, _payload);
    _record = _manager.acquireRecord(this);
    _record->pageKey = _key;
    _record->content = &_payload;
  }

  std::size_t read() {
    if (_record == nullptr) pageIn();
    _record->lastUse = DWFMemoryManager::nextTimestamp();
    return static_cast<const std::vector<uint8_t>*>(_record->content)->size();
  }

 private:
  DWFMemoryManager& _manager;
  std::vector<uint8_t> _payload;
  int64_t& _pageIns;
  DWFMemoryManager::tPageRecord* _record = nullptr;
  int32_t _key = 0;
};

// A manager of its own with the process manager's limits over a fresh store.
struct PagedObjects {
  DWFSqliteAdapter store;
  DWFNruStrategy strategy{High_Water, Low_Water, &store};
  DWFMemoryManager manager;
  int64_t pageIns = 0;
  std::vector<std::unique_ptr<Holder>> holders;

  PagedObjects() {
    manager.attachStrategy(&strategy);
    holders.reserve(Object_Count);
  }
  ~PagedObjects() {
    holders.clear();
    manager.attachStrategy(nullptr);
  }
  // Every new object is dirty, so the batches its acquisitions start save each one.
  void create(const std::vector<uint8_t>& payload) {
    for (int32_t i = 0; i < Object_Count; ++i) holders.push_back(std::make_unique<Holder>(manager, payload, pageIns));
  }
};

// Out: making 100,000 dirty objects, all but the last few thousand of which are saved and
// freed by the batches.
void BM_MemoryManager_PageOut(benchmark::State& state) {
  const std::vector<uint8_t> payload = payloadFor(2);
  int64_t pagedOut = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto objects = std::make_unique<PagedObjects>();
    state.ResumeTiming();
    objects->create(payload);
    state.PauseTiming();
    pagedOut += Object_Count - static_cast<int64_t>(objects->manager.usedCount());
    objects.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(pagedOut);
  state.counters["resident_at_end"] = static_cast<double>(Object_Count) - static_cast<double>(pagedOut) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MemoryManager_PageOut)->Unit(benchmark::kMillisecond);

// In: reading every object once, in creation order; each paged-out object is loaded back, and
// the batches this starts evict clean objects without saving them again.
void BM_MemoryManager_PageIn(benchmark::State& state) {
  const std::vector<uint8_t> payload = payloadFor(3);
  int64_t pagedIn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto objects = std::make_unique<PagedObjects>();
    objects->create(payload);
    state.ResumeTiming();
    for (const std::unique_ptr<Holder>& holder : objects->holders) {
      if (holder->read() != Payload_Bytes) {
        state.SkipWithError("paged object came back wrong");
        return;
      }
    }
    state.PauseTiming();
    pagedIn += objects->pageIns;
    objects.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(pagedIn);
}
BENCHMARK(BM_MemoryManager_PageIn)->Unit(benchmark::kMillisecond);

}  // namespace
