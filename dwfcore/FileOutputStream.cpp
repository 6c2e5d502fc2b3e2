// The file output stream.
#include "dwfcore/FileOutputStream.h"

#include "dwfcore/Exception.h"

namespace DWFCore {

// Forwards write and flush to one attached descriptor, with no buffer of its own. Until attach has
// succeeded, both throw.
DWFFileOutputStream::DWFFileOutputStream() noexcept : _ownsDescriptor(false), _descriptor(nullptr) {}

DWFFileOutputStream::~DWFFileOutputStream() {
  if (_ownsDescriptor) delete _descriptor;
}

void DWFFileOutputStream::attach(DWFFileDescriptor* descriptor, bool ownsDescriptor) {
  if (descriptor == nullptr) _DWFCORE_THROW(DWFInvalidArgumentException, u"No file provided");
  // Attaching the descriptor already held must not delete it, since it is stored again below; only
  // the ownership flag can change.
  if (_ownsDescriptor && _descriptor != descriptor) delete _descriptor;
  _descriptor = descriptor;
  _ownsDescriptor = ownsDescriptor;
}

void DWFFileOutputStream::flush() {
  if (_descriptor == nullptr) _DWFCORE_THROW(DWFInvalidArgumentException, u"No file currently attached");
  _descriptor->flush();
}

uint64_t DWFFileOutputStream::write(const void* buffer, uint64_t bytesToWrite) {
  if (_descriptor == nullptr) _DWFCORE_THROW(DWFInvalidArgumentException, u"No file currently attached");
  // The descriptor's count is passed on as it is, so callers must compare it with bytesToWrite.
  return _descriptor->write(buffer, bytesToWrite);
}

}  // namespace DWFCore
