// DWFSynchronization: the abstract lock of the DWF layers. It is initialised and destroyed
// explicitly, apart from construction, so that a lock can live in static storage and be set up
// when it is first needed.
#ifndef DWFCORE_SYNCHRONIZATION_H
#define DWFCORE_SYNCHRONIZATION_H

namespace DWFCore {

class DWFSynchronization {
 public:
  virtual ~DWFSynchronization() = default;
  virtual void init() = 0;
  virtual void destroy() = 0;
  virtual void lock() = 0;
  // Takes the lock when it can without waiting; returns whether it did.
  virtual bool trylock() = 0;
  virtual void unlock() = 0;
};

}  // namespace DWFCore

#endif
