// DWFInternedStrings: building, inserting into and purging the process-wide string pool.
#include "dwfcore/InternedStrings.h"

#include <atomic>
#include <memory>
#include <new>
#include <string_view>

#include "dwfcore/Exception.h"

namespace DWFCore {

namespace {

// The built pool, for purge; it must not build a pool just to empty it.
std::atomic<DWFInternedStrings*> builtPool{nullptr};

}  // namespace

std::size_t DWFInternedStrings::ValueHash::operator()(const DWFString* text) const {
  const std::size_t units = text->chars();
  if (units == 0) return 0;
  // Reading the units joins pending chunks; the pool's own strings have none left.
  return std::hash<std::u16string_view>()(std::u16string_view(static_cast<const DWFWChar*>(*text), units));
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
