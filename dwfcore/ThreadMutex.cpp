// DWFThreadMutex over the C++ standard library's recursive mutex.
#include "dwfcore/ThreadMutex.h"

#include "dwfcore/Exception.h"

namespace DWFCore {

// Builds the recursive mutex in place on init and drops it on destroy; the flag keeps the locking
// calls from dereferencing an empty optional.
void DWFThreadMutex::init() {
  if (_initialised) _DWFCORE_THROW(DWFUnexpectedException, u"Mutex already initialized");
  _mutex.emplace();
  // Set last, so a throwing mutex constructor leaves init free to be retried.
  _initialised = true;
}

void DWFThreadMutex::destroy() noexcept {
  if (!_initialised) return;
  // No thread may still hold the mutex here.
  _mutex.reset();
  _initialised = false;
}

void DWFThreadMutex::lock() {
  if (!_initialised) _DWFCORE_THROW(DWFUnexpectedException, u"Mutex not initialized");
  _mutex->lock();
}

bool DWFThreadMutex::trylock() {
  if (!_initialised) _DWFCORE_THROW(DWFUnexpectedException, u"Mutex not initialized");
  return _mutex->try_lock();
}

void DWFThreadMutex::unlock() {
  if (!_initialised) _DWFCORE_THROW(DWFUnexpectedException, u"Mutex not initialized");
  // The calling thread must hold the lock; this is not checked.
  _mutex->unlock();
}

}  // namespace DWFCore
