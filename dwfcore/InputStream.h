// The pull side of all byte input of the DWF core runtime.
#ifndef DWFCORE_INPUTSTREAM_H
#define DWFCORE_INPUTSTREAM_H

#include <cstdint>

#include "dwfcore/Core.h"

namespace DWFCore {

class DWFInputStream {
 public:
  virtual ~DWFInputStream() = default;
  // Bytes that can still be read; 0 at the end of the data.
  virtual uint64_t available() = 0;
  // Places at most bytesWanted bytes into buffer; returns the count placed, 0 at the end.
  virtual uint64_t read(void* buffer, uint64_t bytesWanted) = 0;
  // Origin 0 counts from the start, 1 from the current position, 2 from the end (SEEK_SET,
  // SEEK_CUR, SEEK_END); returns the position before the seek.
  virtual uint32_t seek(int origin, int32_t offset) = 0;
};

}  // namespace DWFCore

#endif
