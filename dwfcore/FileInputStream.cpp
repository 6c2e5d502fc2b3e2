// The file input stream and its bookkeeping of the bytes left to read.
#include "dwfcore/FileInputStream.h"

#include <cstdio>

#include "dwfcore/Exception.h"

namespace DWFCore {

DWFFileInputStream::DWFFileInputStream() noexcept : _ownsDescriptor(false), _available(0), _descriptor(nullptr) {}

DWFFileInputStream::~DWFFileInputStream() {
  if (_ownsDescriptor) delete _descriptor;
}

uint64_t DWFFileInputStream::attach(DWFFileDescriptor* descriptor, bool ownsDescriptor) {
  if (descriptor == nullptr) _DWFCORE_THROW(DWFInvalidArgumentException, u"No file provided");
  const uint64_t size = descriptor->size();
  // A stream attached again lets go of what it had; only an owned, different descriptor is deleted.
  if (_ownsDescriptor && _descriptor != descriptor) delete _descriptor;
  _descriptor = descriptor;
  _ownsDescriptor = ownsDescriptor;
  _available = size;
  return size;
}

uint64_t DWFFileInputStream::available() {
  if (_descriptor == nullptr) _DWFCORE_THROW(DWFInvalidArgumentException, u"No file currently attached");
  return _available;
}

uint64_t DWFFileInputStream::read(void* buffer, uint64_t bytesToRead) {
  if (_descriptor == nullptr) _DWFCORE_THROW(DWFInvalidArgumentException, u"No file currently attached");
  const uint64_t got = _descriptor->read(buffer, bytesToRead);
  // A file that grew since it was opened can give more than was counted.
  _available -= got < _available ? got : _available;
  return got;
}

uint32_t DWFFileInputStream::seek(int origin, int32_t offset) {
  if (_descriptor == nullptr) _DWFCORE_THROW(DWFInvalidArgumentException, u"No file currently attached");
  const uint32_t result = _descriptor->seek(origin, offset);
  // Bytes from the new position to the end, kept within 0..size: a seek past the end leaves
  // nothing to read rather than a wrapped count that a caller might allocate.
  const int64_t size = static_cast<int64_t>(_descriptor->size());
  int64_t remaining;
  switch (origin) {
    case SEEK_SET: remaining = size - offset; break;
    case SEEK_CUR: remaining = static_cast<int64_t>(_available) - offset; break;
    case SEEK_END: remaining = -static_cast<int64_t>(offset); break;
    default: return result;
  }
  if (remaining < 0) remaining = 0;
  if (remaining > size) remaining = size;
  _available = static_cast<uint64_t>(remaining);
  return result;
}

}  // namespace DWFCore
