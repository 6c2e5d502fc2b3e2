// DWFFileInputStream: the input stream contract over a file descriptor, so that zip reading,
// XML parsing and temporary files can treat a file as a stream.
#ifndef DWFCORE_FILEINPUTSTREAM_H
#define DWFCORE_FILEINPUTSTREAM_H

#include <cstdint>

#include "dwfcore/Core.h"
#include "dwfcore/FileDescriptor.h"
#include "dwfcore/InputStream.h"

namespace DWFCore {

class DWFFileInputStream : public DWFInputStream, public virtual DWFCoreMemory {
 public:
  DWFFileInputStream() noexcept;
  // Deletes an owned descriptor, which closes its file.
  ~DWFFileInputStream() override;

  DWFFileInputStream(const DWFFileInputStream&) = delete;
  DWFFileInputStream& operator=(const DWFFileInputStream&) = delete;

  // The descriptor must be open: its size is asked first, so a closed one fails with its own
  // error and stays the caller's. Returns the size, which becomes available(). The stream owns
  // the descriptor unless told otherwise.
  uint64_t attach(DWFFileDescriptor* descriptor, bool ownsDescriptor = true);
  DWFFileDescriptor* descriptor() const noexcept { return _descriptor; }

  uint64_t available() override;
  uint64_t read(void* buffer, uint64_t bytesToRead) override;
  // Returns the descriptor's result (which position that is depends on the descriptor).
  uint32_t seek(int origin, int32_t offset) override;

 private:
  bool _ownsDescriptor;
  // Bytes between the current position and the end of the file, never beyond the file's size.
  uint64_t _available;
  DWFFileDescriptor* _descriptor;
};

}  // namespace DWFCore

#endif
