// The handle-backed file descriptor over the POSIX file calls.
#include "dwfcore/posix/StandardFileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <new>
#include <string>

namespace DWFCore {

namespace {

constexpr int kInvalidHandle = -1;

// One system read or write moves at most this many bytes, so that its count and its signed
// result both stay representable; callers loop on the rest.
constexpr uint64_t kMaxTransfer = INT32_MAX;

}  // namespace

DWFStandardFileDescriptor::DWFStandardFileDescriptor(const DWFFile& file, uint32_t desiredAccess,
                                                     uint32_t creationDisposition)
    : DWFFileDescriptor(file),
      _handle(kInvalidHandle),
      _desiredAccess(desiredAccess),
      _creationDisposition(creationDisposition),
      _openError(0) {}

DWFStandardFileDescriptor::~DWFStandardFileDescriptor() { close(); }

void DWFStandardFileDescriptor::open() {
  if (_handle != kInvalidHandle) _DWFCORE_THROW(DWFIOException, u"File already open");

  std::string path;
  bool converted = false;
  try {
    converted = _file.systemName(path);
  } catch (const std::bad_alloc&) {
    _DWFCORE_THROW(DWFMemoryException, u"Failed to allocate temporary string buffer");
  }
  if (!converted) _DWFCORE_THROW(DWFStringException, u"Failed to convert filename using local ANSI code page");

  int flags = O_CLOEXEC;
  switch (_desiredAccess & kAccessReadWrite) {
    case kAccessReadWrite: flags |= O_RDWR; break;
    case kAccessRead: flags |= O_RDONLY; break;
    case kAccessWrite: flags |= O_WRONLY; break;
    default: _openError = EINVAL; _DWFCORE_THROW(DWFIOException, u"Failed to open file");
  }
  switch (_creationDisposition) {
    case kCreateNew: flags |= O_CREAT | O_EXCL | O_NOFOLLOW; break;
    case kOpenExisting: break;
    default: _openError = EINVAL; _DWFCORE_THROW(DWFIOException, u"Failed to open file");
  }

  int handle;
  do {
    handle = ::open(path.c_str(), flags, S_IRUSR | S_IWUSR);
  } while (handle < 0 && errno == EINTR);
  if (handle < 0) {
    _openError = errno;
    _DWFCORE_THROW(DWFIOException, u"Failed to open file");
  }
  _handle = handle;
  _openError = 0;
}

void DWFStandardFileDescriptor::close() {
  if (_handle == kInvalidHandle) return;
  // The handle is released even when close reports an error; retrying could close a handle
  // that another thread has been given in the meantime.
  ::close(_handle);
  _handle = kInvalidHandle;
}

uint64_t DWFStandardFileDescriptor::size() {
  if (_handle == kInvalidHandle) _DWFCORE_THROW(DWFIOException, u"No file currently open");
  struct stat status;
  if (::fstat(_handle, &status) != 0) _DWFCORE_THROW(DWFIOException, u"Failed to stat file");
  return static_cast<uint64_t>(status.st_size);
}

uint64_t DWFStandardFileDescriptor::read(void* buffer, uint64_t bytesToRead) {
  if (_handle == kInvalidHandle) _DWFCORE_THROW(DWFIOException, u"No file currently open");
  const std::size_t count = static_cast<std::size_t>(bytesToRead < kMaxTransfer ? bytesToRead : kMaxTransfer);
  ssize_t got;
  do {
    got = ::read(_handle, buffer, count);
  } while (got < 0 && errno == EINTR);
  if (got < 0) _DWFCORE_THROW(DWFIOException, u"File read error");
  return static_cast<uint64_t>(got);
}

uint32_t DWFStandardFileDescriptor::seek(int origin, int32_t offset) {
  if (_handle == kInvalidHandle) _DWFCORE_THROW(DWFIOException, u"No file currently open");
  const off_t after = ::lseek(_handle, offset, origin);
  if (after < 0) _DWFCORE_THROW(DWFIOException, u"Failed to seek");
  return static_cast<uint32_t>(after);
}

uint64_t DWFStandardFileDescriptor::write(const void* buffer, uint64_t bytesToWrite) {
  if (_handle == kInvalidHandle) _DWFCORE_THROW(DWFIOException, u"No file currently open");
  // The output streams above do not look at short counts, so everything is written here.
  const char* next = static_cast<const char*>(buffer);
  uint64_t left = bytesToWrite;
  while (left > 0) {
    const std::size_t count = static_cast<std::size_t>(left < kMaxTransfer ? left : kMaxTransfer);
    const ssize_t put = ::write(_handle, next, count);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) _DWFCORE_THROW(DWFIOException, u"File write error");
    next += put;
    left -= static_cast<uint64_t>(put);
  }
  return bytesToWrite;
}

}  // namespace DWFCore
