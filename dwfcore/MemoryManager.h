// The paging memory manager. Packages can carry very many small objects; each pageable object
// sits behind a holder that owns one bookkeeping record while the object is in memory. When too
// many records are in use, the attached paging strategy writes the least recently used objects
// to a page store and frees them, and each holder brings its object back on its next access.
// Records come from a pool of large chunks and are recycled through a free list.
#ifndef DWFCORE_MEMORYMANAGER_H
#define DWFCORE_MEMORYMANAGER_H

#include <cstdint>
#include <vector>

#include "dwfcore/Core.h"
#include "dwfcore/ThreadMutex.h"

namespace DWFCore {

class DWFMemoryManager;

// The reading side of a page store.
class DWFInputAdapter : public virtual DWFCoreMemory {
 public:
  ~DWFInputAdapter() override = default;
  // Replaces bytes by what is stored under key. Returns 0 when something was stored there;
  // otherwise a non-zero status, with bytes left empty.
  virtual int32_t load(int32_t key, std::vector<uint8_t>& bytes) = 0;
};

// The writing side of a page store.
class DWFOutputAdapter : public virtual DWFCoreMemory {
 public:
  ~DWFOutputAdapter() override = default;
  // Stores bytes under key, replacing what was stored there; key 0 asks for a new key. Returns
  // the key used.
  virtual int32_t save(const std::vector<uint8_t>& bytes, int32_t key) = 0;
  // Saves between begin and commit are made in one batch. The statuses are not reported.
  virtual void beginTransaction() {}
  virtual void commitTransaction() {}
  virtual void rollbackTransaction() {}
};

class DWFPagingAdapter : public DWFInputAdapter, public DWFOutputAdapter {};

// How and when a manager's objects are paged out. A strategy is attached to at most one manager
// and belongs to whoever made it.
class DWFPagingStrategyBase : public virtual DWFCoreMemory {
 public:
  DWFPagingStrategyBase(uint64_t highWater, uint64_t lowWater, DWFPagingAdapter* pagingAdapter) noexcept;
  // Detaches the strategy from its manager.
  ~DWFPagingStrategyBase() override;

  // Called with the manager's mutex held when more than highWater records are in use.
  virtual void pageOut(DWFMemoryManager& manager) = 0;

  uint64_t highWater() const noexcept { return _highWater; }
  uint64_t lowWater() const noexcept { return _lowWater; }
  // Lowers the low water to the new high water when it lay above it.
  void setHighWater(uint64_t highWater);
  // Raises the high water to the new low water when it lay below it.
  void setLowWater(uint64_t lowWater);

  DWFPagingAdapter* pagingAdapter() const noexcept { return _pagingAdapter; }
  DWFMemoryManager* manager() const noexcept { return _manager; }

 private:
  friend class DWFMemoryManager;

  DWFMemoryManager* _manager = nullptr;
  uint64_t _highWater;
  uint64_t _lowWater;
  DWFPagingAdapter* _pagingAdapter;
};

// Not recently used: pages out the records with the oldest use stamps, in one transaction of
// the page store, until only lowWater records remain in use.
class DWFNruStrategy : public DWFPagingStrategyBase {
 public:
  using DWFPagingStrategyBase::DWFPagingStrategyBase;
  void pageOut(DWFMemoryManager& manager) override;
};

class DWFMemoryManager : public virtual DWFCoreMemory {
 public:
  // The holder of one pageable object.
  class tInfoHolderBase {
   public:
    // 1 while the object is resident, 0 while it is paged out.
    virtual int32_t holderValue() = 0;
    // Saves the object through the page store when its record is dirty (keeping or obtaining
    // its page key), frees it, releases the record and remembers the key. Only the paging
    // strategy calls it.
    virtual void pageOut() = 0;
    // Loads the object by its page key (or creates it when it has none), acquires a record,
    // fills it and stamps it.
    virtual void pageIn() = 0;
    virtual ~tInfoHolderBase() = default;
  };

  // The bookkeeping of one resident object.
  struct tPageRecord {
    tPageRecord* previous;
    tPageRecord* next;
    // Key of the object's saved copy in the page store; 0 when never saved.
    int32_t pageKey;
    // Use stamp of the latest access, from nextTimestamp.
    int32_t lastUse;
    void* content;
    tInfoHolderBase* holder;
    // The object changed since its last save.
    bool dirty;
  };

  // One chunk of records is one allocation; 4094 records keep a chunk, with its count and
  // link, within the size of 4096 records.
  static constexpr uint64_t kRecordsPerChunk = 4094;

  // The process-wide manager, built on first use over the process-wide page store. A failure
  // to open the store reaches the caller, and the next call tries again.
  static DWFMemoryManager& instance();

  // Operations on the process-wide manager.
  static tPageRecord* acquireInfoHolder(tInfoHolderBase* holder);
  static void releaseInfoHolder(tPageRecord* record);
  // The attached strategy's page store, or null when no strategy is attached.
  static DWFPagingAdapter* pagingAdapter();

  // The next value of the process-wide use counter: 1, 2, 3, ... It is atomic, so holders may
  // stamp from any thread, and it wraps from 2^31 - 1 to -2^31 (the strategy orders stamps
  // across the wrap).
  static int32_t nextTimestamp() noexcept;
  // Sets the value that nextTimestamp returns next; lets tests run the counter up to its wrap.
  static void setNextTimestamp(int32_t value) noexcept;

  // A manager of its own (the process-wide one is an instance too), at first without a
  // strategy. Its records must all be released before it is destroyed.
  DWFMemoryManager();
  ~DWFMemoryManager() override;
  DWFMemoryManager(const DWFMemoryManager&) = delete;
  DWFMemoryManager& operator=(const DWFMemoryManager&) = delete;

  // Returns a record owned by holder, its other fields cleared and its stamp fresh. Before
  // taking it, when more than the high water of records are in use, the strategy pages out.
  tPageRecord* acquireRecord(tInfoHolderBase* holder);
  // Gives a record back to the pool; its fields are left as the holder left them.
  void releaseRecord(tPageRecord* record);
  DWFPagingAdapter* strategyAdapter();
  // Attaches strategy (null detaches), takes over its limits and pages out at once when more
  // than its high water are in use. A previously attached strategy is detached.
  void attachStrategy(DWFPagingStrategyBase* strategy);

  uint64_t usedCount();
  uint64_t freeCount();
  uint64_t highWater();
  uint64_t lowWater();

  // For strategies, with the mutex held (they are called so): the in-use list, most recently
  // acquired first, linked through next.
  tPageRecord* usedRecords() const noexcept { return _usedRecords; }

 private:
  friend class DWFPagingStrategyBase;
  struct tChunk;
  class tLock;

  void allocateChunk();
  // Copies the strategy's limits after it changed them, and pages out when they now demand it.
  void refreshLimits(const DWFPagingStrategyBase& strategy);
  void pageOutIfNeeded();

  tChunk* _chunks = nullptr;
  tPageRecord* _freeRecords = nullptr;
  tPageRecord* _usedRecords = nullptr;
  uint64_t _usedCount = 0;
  uint64_t _freeCount = 0;
  uint64_t _highWater = 0;
  uint64_t _lowWater = 0;
  DWFPagingStrategyBase* _strategy = nullptr;
  // Set while the strategy pages out, so that a holder acquiring a record from its pageOut
  // does not start a second batch inside the first.
  bool _pagingOut = false;
  DWFThreadMutex _mutex;
};

}  // namespace DWFCore

#endif
