// DWFFileOutputStream: the output stream contract over a file descriptor.
#ifndef DWFCORE_FILEOUTPUTSTREAM_H
#define DWFCORE_FILEOUTPUTSTREAM_H

#include <cstdint>

#include "dwfcore/Core.h"
#include "dwfcore/FileDescriptor.h"
#include "dwfcore/OutputStream.h"

namespace DWFCore {

class DWFFileOutputStream : public DWFOutputStream, public virtual DWFCoreMemory {
 public:
  DWFFileOutputStream() noexcept;
  // Deletes an owned descriptor, which closes its file.
  ~DWFFileOutputStream() override;

  DWFFileOutputStream(const DWFFileOutputStream&) = delete;
  DWFFileOutputStream& operator=(const DWFFileOutputStream&) = delete;

  // Takes an open descriptor; the stream owns it unless told otherwise.
  void attach(DWFFileDescriptor* descriptor, bool ownsDescriptor = true);
  DWFFileDescriptor* descriptor() const noexcept { return _descriptor; }

  void flush() override;
  uint64_t write(const void* buffer, uint64_t bytesToWrite) override;

 private:
  bool _ownsDescriptor;
  DWFFileDescriptor* _descriptor;
};

}  // namespace DWFCore

#endif
