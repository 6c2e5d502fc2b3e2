// DWFInternedStrings: building, inserting into and purging the process-wide string pool.
#include "dwfcore/InternedStrings.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "dwfcore/Exception.h"

namespace DWFCore {

namespace {

// The built pool, for purge; it must not build a pool just to empty it.
std::atomic<DWFInternedStrings*> builtPool{nullptr};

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
  const std::size_t bytes = text != nullptr ? std::strlen(text) : 0;
  if (bytes > kLookupBytes) return insert(DWFString(text));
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
