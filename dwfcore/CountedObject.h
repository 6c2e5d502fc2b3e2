// DWFCountedObject: an intrusive reference count for data shared by several holders (the W2D
// toolkit's shared fill and hatch patterns, among others).
//
// The holder protocol: a holder that starts to share the object calls addReference (a new
// object starts at 0, so its first holder raises the count to 1). A holder that lets go calls
// dropReference and, when the count that call returned is 0, calls destroySelf and forgets the
// pointer. Testing the returned value, not a later read of referenceCount, keeps two holders on
// two threads from both seeing 0. A holder that replaces its object takes the reference on the
// new one before dropping the old one, so assigning a holder its own object never destroys it.
#ifndef DWFCORE_COUNTEDOBJECT_H
#define DWFCORE_COUNTEDOBJECT_H

#include <atomic>
#include <cstdint>

#include "dwfcore/Core.h"

namespace DWFCore {

class DWFCountedObject : public virtual DWFCoreMemory {
 public:
  DWFCountedObject() noexcept : _referenceCount(0) {}
  // A copy is a new object that nobody holds yet; assignment keeps the target's own holders.
  DWFCountedObject(const DWFCountedObject&) noexcept : _referenceCount(0) {}
  DWFCountedObject& operator=(const DWFCountedObject&) noexcept { return *this; }
  ~DWFCountedObject() override = default;

  // Both return the count that the atomic change produced.
  virtual int32_t addReference() noexcept;
  // Never deletes the object; the holder that gets 0 back calls destroySelf.
  virtual int32_t dropReference() noexcept;
  virtual void destroySelf();

  int32_t referenceCount() const noexcept { return _referenceCount.load(std::memory_order_acquire); }

 private:
  std::atomic<int32_t> _referenceCount;
};

}  // namespace DWFCore

#endif
