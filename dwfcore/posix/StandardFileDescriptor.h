// DWFStandardFileDescriptor: a file descriptor over the operating system's file handles
// (open, read, write, lseek), used by temporary files. Its seek returns the position after the
// move, unlike the stdio descriptor's.
#ifndef DWFCORE_POSIX_STANDARDFILEDESCRIPTOR_H
#define DWFCORE_POSIX_STANDARDFILEDESCRIPTOR_H

#include <cstdint>

#include "dwfcore/FileDescriptor.h"

namespace DWFCore {

class DWFStandardFileDescriptor : public DWFFileDescriptor {
 public:
  // Desired access bits; both together ask for reading and writing.
  static constexpr uint32_t kAccessRead = 0x80000000u;
  static constexpr uint32_t kAccessWrite = 0x40000000u;
  static constexpr uint32_t kAccessReadWrite = kAccessRead | kAccessWrite;
  // Creation dispositions. A new file is created exclusively (never an existing file or a
  // symbolic link planted under its name) and readable by its owner only, since temporary
  // files hold package data.
  static constexpr uint32_t kCreateNew = 1;
  static constexpr uint32_t kOpenExisting = 3;

  DWFStandardFileDescriptor(const DWFFile& file, uint32_t desiredAccess, uint32_t creationDisposition);
  // Closes an open file.
  ~DWFStandardFileDescriptor() override;

  void open() override;
  void close() override;
  uint64_t size() override;
  // One system read of at most INT32_MAX bytes; callers loop on short counts.
  uint64_t read(void* buffer, uint64_t bytesToRead) override;
  // Returns the position after the move (low 32 bits).
  uint32_t seek(int origin, int32_t offset) override;
  // Writes everything, in system writes of at most INT32_MAX bytes each.
  uint64_t write(const void* buffer, uint64_t bytesToWrite) override;
  // Nothing is buffered above the system, so there is nothing to flush.
  void flush() override {}

  // The system error (errno) of the last failed open, 0 after a successful one. Temporary
  // files use it to retry with another name when the name was taken.
  int openError() const noexcept { return _openError; }

 private:
  int _handle;
  uint32_t _desiredAccess;
  uint32_t _creationDisposition;
  int _openError;
};

}  // namespace DWFCore

#endif
