// DWFFileDescriptor: positioned raw access to one named file (open, close, size, read, seek,
// write, flush). The concrete descriptors say how the file is opened; the operations that a
// descriptor does not offer throw here.
#ifndef DWFCORE_FILEDESCRIPTOR_H
#define DWFCORE_FILEDESCRIPTOR_H

#include <cstdint>

#include "dwfcore/Core.h"
#include "dwfcore/Exception.h"
#include "dwfcore/File.h"

namespace DWFCore {

class DWFFileDescriptor : public virtual DWFCoreMemory {
 public:
  explicit DWFFileDescriptor(const DWFFile& file) : _file(file) {}
  ~DWFFileDescriptor() override = default;

  DWFFileDescriptor(const DWFFileDescriptor&) = delete;
  DWFFileDescriptor& operator=(const DWFFileDescriptor&) = delete;

  virtual void open() = 0;
  // Closing a closed descriptor does nothing.
  virtual void close() = 0;
  virtual uint64_t size() = 0;

  // Returns the bytes read, 0 at the end of the file.
  virtual uint64_t read(void* /*buffer*/, uint64_t /*bytesToRead*/) {
    _DWFCORE_THROW(DWFNotImplementedException, u"Read operation not implemented for this descriptor");
  }
  // Origins as the C library's: 0 start, 1 current, 2 end. Which position is returned (before
  // or after the move) is the concrete descriptor's to say.
  virtual uint32_t seek(int /*origin*/, int32_t /*offset*/) {
    _DWFCORE_THROW(DWFNotImplementedException, u"Seek operation not implemented for this descriptor");
  }
  // Returns the bytes written.
  virtual uint64_t write(const void* /*buffer*/, uint64_t /*bytesToWrite*/) {
    _DWFCORE_THROW(DWFNotImplementedException, u"Write operation not implemented for this descriptor");
  }
  virtual void flush() {
    _DWFCORE_THROW(DWFNotImplementedException, u"Flush operation not implemented for this descriptor");
  }

  const DWFFile& file() const noexcept { return _file; }

 protected:
  DWFFile _file;
};

}  // namespace DWFCore

#endif
