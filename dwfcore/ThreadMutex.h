// DWFThreadMutex: the only lock of the DWF layers, a recursive lock that is usable between init
// and destroy. The thread that holds it may lock it again and must unlock it as many times.
#ifndef DWFCORE_THREADMUTEX_H
#define DWFCORE_THREADMUTEX_H

#include <mutex>
#include <optional>

#include "dwfcore/Core.h"
#include "dwfcore/Synchronization.h"

namespace DWFCore {

class DWFThreadMutex : public DWFSynchronization, public virtual DWFCoreMemory {
 public:
  DWFThreadMutex() noexcept = default;
  ~DWFThreadMutex() override { destroy(); }

  DWFThreadMutex(const DWFThreadMutex&) = delete;
  DWFThreadMutex& operator=(const DWFThreadMutex&) = delete;

  // Throws DWFUnexpectedException "Mutex already initialized" when called twice without destroy.
  void init() override;
  // Does nothing when not initialised, so it may be called any number of times.
  void destroy() noexcept override;
  // lock, trylock and unlock throw DWFUnexpectedException "Mutex not initialized" outside
  // init..destroy. trylock succeeds for the thread that already holds the lock.
  void lock() override;
  bool trylock() override;
  void unlock() override;

 private:
  bool _initialised = false;
  // Present only while initialised; the platform lock is built by init, not by the constructor.
  std::optional<std::recursive_mutex> _mutex;
};

}  // namespace DWFCore

#endif
