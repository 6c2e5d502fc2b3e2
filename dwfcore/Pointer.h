// DWFPointer: a scope owner of one heap object or array, deleted when the owner goes out of
// scope. Used for temporary buffers, for half-built objects until they are handed over, and for
// static tables.
#ifndef DWFCORE_POINTER_H
#define DWFCORE_POINTER_H

#include "dwfcore/Core.h"

namespace DWFCore {

template <typename T>
class DWFPointer : public virtual DWFCoreMemory {
 public:
  // isArray says that pointer came from array new, so that array delete releases it.
  DWFPointer(T* pointer, bool isArray) noexcept : _pointer(pointer), _isArray(isArray) {}
  ~DWFPointer() override { reset(); }

  // One owner only: a copy would delete the object twice.
  DWFPointer(const DWFPointer&) = delete;
  DWFPointer& operator=(const DWFPointer&) = delete;

  T* get() const noexcept { return _pointer; }
  operator T*() const noexcept { return _pointer; }
  T* operator->() const noexcept { return _pointer; }
  T& operator*() const noexcept { return *_pointer; }
  bool isArray() const noexcept { return _isArray; }

  // Hands the object over: the caller owns it from now on and nothing is deleted here.
  T* release() noexcept {
    T* pointer = _pointer;
    _pointer = nullptr;
    return pointer;
  }

  // Deletes the held object now and holds nothing.
  void reset() noexcept {
    if (_isArray) {
      delete[] _pointer;
    } else {
      delete _pointer;
    }
    _pointer = nullptr;
  }

 private:
  T* _pointer;
  bool _isArray;
};

}  // namespace DWFCore

#endif
