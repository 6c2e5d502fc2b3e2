// DWFInternedStrings: building, inserting into and purging the process-wide string pool.
#include "dwfcore/InternedStrings.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "dwfcore/Exception.h"

namespace DWFCore {

namespace {

// The built pool, for purge; it must not build a pool just to empty it.
std::atomic<DWFInternedStrings*> builtPool{nullptr};

// Each thread keeps the UTF-8 texts it pooled last, with their pooled strings, in a small
// two-way set-associative table, so that a text met again (a property's name, type or value,
// say) is found by one comparison of its bytes, without decoding it, taking the lock or
// searching the index. An entry stands for its pooled string only while its generation is the
// pool's: a purge moves the pool's generation on, so that every thread's entries lapse at once
// and the next insert reaches the pool (and is refused there).
std::atomic<uint32_t> poolGeneration{1};

constexpr std::size_t kCachedBytes = 48;
constexpr std::size_t kCacheSets = 256;
constexpr unsigned kCacheSetShift = 24;  // 32 bits of hash less the 8 that number the sets
static_assert(std::size_t(1) << (32 - kCacheSetShift) == kCacheSets, "the set index covers the table");

struct tCachedText {
  const DWFString* pooled;
  uint32_t generation;  // 0 for an entry never filled
  uint32_t bytes;
  char text[kCachedBytes];

  bool holds(const char* key, std::size_t keyBytes, uint32_t current) const noexcept {
    return generation == current && bytes == keyBytes && std::memcmp(text, key, keyBytes) == 0;
  }
};
static_assert(sizeof(tCachedText) == 64, "a cached text fills one cache line");

// The text filled last comes first in its set; a new one pushes the older out.
struct tCacheSet {
  tCachedText ways[2];
};

// Zero-initialised and trivially destroyed, so that a thread's table (32 KiB) costs no set-up.
thread_local tCacheSet recentTexts[kCacheSets];

}  // namespace

namespace {

std::u16string_view unitsOf(const DWFString& text) {
  const std::size_t units = text.chars();
  // Reading the units joins pending chunks; the pool's own strings have none left.
  return units == 0 ? std::u16string_view() : std::u16string_view(static_cast<const DWFWChar*>(text), units);
}

// UTF-8 texts up to this many bytes are decoded on the stack for a lookup.
constexpr std::size_t kLookupBytes = 256;

}  // namespace

std::size_t DWFInternedStrings::ValueHash::operator()(const DWFString* text) const { return (*this)(unitsOf(*text)); }

std::size_t DWFInternedStrings::ValueHash::operator()(std::u16string_view units) const {
  return units.empty() ? 0 : std::hash<std::u16string_view>()(units);
}

bool DWFInternedStrings::ValueEqual::operator()(const DWFString* left, std::u16string_view right) const {
  return unitsOf(*left) == right;
}

DWFInternedStrings::DWFInternedStrings() : _lock(nullptr) {
  std::unique_ptr<DWFThreadMutex> lock(new DWFThreadMutex);
  lock->init();
  _storage.emplace_back();
  _index.insert(&_storage.back());
  _lock = lock.release();
}

DWFInternedStrings::~DWFInternedStrings() { purgeContents(); }

DWFInternedStrings& DWFInternedStrings::instance() {
  // The pool lives on the heap and is never torn down, not by the static destructors and not at
  // exit: any object in static storage may hold pooled strings (a property, a container
  // observing another's property) and read them while it is destroyed, in whatever order the
  // statics go. The memory manager is kept the same way. The process's end frees the memory.
  // A throwing initialiser leaves the static unbuilt and the next call tries again.
  static DWFInternedStrings* const pool = [] {
    DWFInternedStrings* built = new DWFInternedStrings;
    builtPool.store(built);
    return built;
  }();
  return *pool;
}

const DWFString* DWFInternedStrings::insert(const DWFString& value) {
  if (_lock == nullptr) _DWFCORE_THROW(DWFIllegalStateException, u"String pool already purged");
  _lock->lock();
  try {
    const DWFString* result;
    const auto found = _index.find(&value);
    if (found != _index.end()) {
      result = *found;
    } else {
      _storage.push_back(value);
      DWFString& stored = _storage.back();
      // Join any pending chunks now, under the lock: a read of a string with pending chunks
      // changes it, and pooled strings are read from many threads without a lock.
      static_cast<void>(static_cast<const DWFWChar*>(stored));
      try {
        _index.insert(&stored);
      } catch (...) {
        _storage.pop_back();
        throw;
      }
      result = &stored;
    }
    _lock->unlock();
    return result;
  } catch (...) {
    _lock->unlock();
    throw;
  }
}

const DWFString* DWFInternedStrings::insertUTF8(const char* text) {
  if (text == nullptr) text = "";
  // A text short enough for the table is measured and hashed (FNV-1a) in one pass.
  std::size_t bytes = 0;
  uint32_t hash = 2166136261u;
  while (bytes <= kCachedBytes && text[bytes] != 0) {
    hash = (hash ^ static_cast<unsigned char>(text[bytes])) * 16777619u;
    ++bytes;
  }
  if (bytes > kCachedBytes) {
    bytes += std::strlen(text + bytes);
    return bytes > kLookupBytes ? insert(DWFString(text)) : lookupUTF8(text, bytes);
  }
  // The set is taken from the hash's high bits, which every byte reaches.
  tCacheSet& set = recentTexts[(hash * 2654435761u) >> kCacheSetShift];
  const uint32_t generation = poolGeneration.load(std::memory_order_acquire);
  if (set.ways[0].holds(text, bytes, generation)) return set.ways[0].pooled;
  if (set.ways[1].holds(text, bytes, generation)) return set.ways[1].pooled;
  const DWFString* pooled = lookupUTF8(text, bytes);
  set.ways[1] = set.ways[0];
  tCachedText& slot = set.ways[0];
  slot.pooled = pooled;
  slot.generation = generation;
  slot.bytes = static_cast<uint32_t>(bytes);
  std::memcpy(slot.text, text, bytes);
  return pooled;
}

const DWFString* DWFInternedStrings::lookupUTF8(const char* text, std::size_t bytes) {
  DWFWChar units[kLookupBytes + 1];
  const std::size_t count = bytes == 0 ? 0 : DWFString::DecodeUTF8(text, bytes, units, sizeof units) / sizeof(DWFWChar);
  const std::u16string_view view(units, count);
  if (_lock == nullptr) _DWFCORE_THROW(DWFIllegalStateException, u"String pool already purged");
  _lock->lock();
  const auto found = _index.find(view);
  const DWFString* pooled = found != _index.end() ? *found : nullptr;
  _lock->unlock();
  return pooled != nullptr ? pooled : insert(DWFString(units, count * sizeof(DWFWChar)));
}

void DWFInternedStrings::purge() {
  DWFInternedStrings* pool = builtPool.load();
  if (pool != nullptr) pool->purgeContents();
}

void DWFInternedStrings::purgeContents() noexcept {
  poolGeneration.fetch_add(1, std::memory_order_acq_rel);
  if (_lock != nullptr) {
    _lock->destroy();
    delete _lock;
    _lock = nullptr;
  }
  _index.clear();
  _storage.clear();
  _storage.shrink_to_fit();
}

const DWFString* DWFPooledString::emptyText() noexcept {
  // Never destroyed, like the pool: objects in static storage may hold it while they go. Made
  // in static storage, so that making it cannot fail (an empty string allocates nothing).
  alignas(DWFString) static unsigned char storage[sizeof(DWFString)];
  static const DWFString* const empty = new (storage) DWFString();
  return empty;
}

const DWFString* DWFPooledString::pooled(const DWFString& text) {
  return text.empty() ? emptyText() : DWFInternedStrings::instance().insert(text);
}

}  // namespace DWFCore
