// The push side of all byte output of the DWF core runtime.
#ifndef DWFCORE_OUTPUTSTREAM_H
#define DWFCORE_OUTPUTSTREAM_H

#include <cstdint>

#include "dwfcore/Core.h"

namespace DWFCore {

class DWFOutputStream {
 public:
  virtual ~DWFOutputStream() = default;
  // Pushes bytes held in memory on towards their destination.
  virtual void flush() = 0;
  // Returns the count of bytes accepted.
  virtual uint64_t write(const void* buffer, uint64_t bytesToWrite) = 0;
};

}  // namespace DWFCore

#endif
