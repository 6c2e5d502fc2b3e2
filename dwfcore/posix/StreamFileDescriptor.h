// DWFStreamFileDescriptor: a file descriptor over the C library's buffered stdio files, used to
// read package files and zip archives. Its seek returns the position before the move.
#ifndef DWFCORE_POSIX_STREAMFILEDESCRIPTOR_H
#define DWFCORE_POSIX_STREAMFILEDESCRIPTOR_H

#include <cstdint>
#include <cstdio>

#include "dwfcore/FileDescriptor.h"
#include "dwfcore/String.h"

namespace DWFCore {

class DWFStreamFileDescriptor : public DWFFileDescriptor {
 public:
  // mode is a C library open mode such as "rb". Nothing is opened yet.
  DWFStreamFileDescriptor(const DWFFile& file, const DWFString& mode);
  // Closes an open file.
  ~DWFStreamFileDescriptor() override;

  void open() override;
  void close() override;
  // The size the file had when it was opened; later writes do not change it.
  uint64_t size() override;
  // A short count is an error only when the stream's error indicator is set.
  uint64_t read(void* buffer, uint64_t bytesToRead) override;
  // Returns the position before the move (low 32 bits).
  uint32_t seek(int origin, int32_t offset) override;
  uint64_t write(const void* buffer, uint64_t bytesToWrite) override;
  void flush() override;

 private:
  std::FILE* _stream;
  int64_t _size;
  DWFString _mode;
};

}  // namespace DWFCore

#endif
