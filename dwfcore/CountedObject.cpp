// DWFCountedObject: the atomic count behind shared data.
#include "dwfcore/CountedObject.h"

namespace DWFCore {

int32_t DWFCountedObject::addReference() noexcept {
  // Taking a share needs no ordering: the new holder already reaches the object.
  return _referenceCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

int32_t DWFCountedObject::dropReference() noexcept {
  // Release publishes this holder's writes; acquire lets the holder that reaches 0 see every
  // other holder's writes before it destroys the object.
  return _referenceCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
}

void DWFCountedObject::destroySelf() { delete this; }

}  // namespace DWFCore
