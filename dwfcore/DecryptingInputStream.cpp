// Deciphering filter over another input stream.
#include "dwfcore/DecryptingInputStream.h"

#include <cstddef>

#include "dwfcore/Exception.h"

namespace DWFCore {

DWFDecryptingInputStream::DWFDecryptingInputStream(DWFInputStream* source, const DWFString& key) : _source(source) {
  char* material = nullptr;
  std::size_t bytes = 0;
  try {
    bytes = key.getUTF8(&material);
  } catch (...) {
    delete _source;
    throw;
  }
  initCipherKeys(material, _keys);
  wipeSecret(material, bytes);
  delete[] material;
}

DWFDecryptingInputStream::~DWFDecryptingInputStream() {
  delete _source;
  wipeSecret(&_keys, sizeof _keys);
}

uint64_t DWFDecryptingInputStream::available() { return (_source != nullptr) ? _source->available() : 0; }

uint64_t DWFDecryptingInputStream::read(void* buffer, uint64_t bytesWanted) {
  if (_source == nullptr) {
    _DWFCORE_THROW(DWFIllegalStateException, u"An input stream has not been linked to the Decrypting stream.");
  }
  unsigned char* out = static_cast<unsigned char*>(buffer);
  const uint64_t got = _source->read(buffer, bytesWanted);
  // A source that claims more than it was asked for must not make us touch foreign memory.
  const uint64_t usable = (got < bytesWanted) ? got : bytesWanted;
  // decipherBlock takes 32-bit counts; larger reads are deciphered in pieces.
  uint64_t done = 0;
  while (done < usable) {
    const uint64_t left = usable - done;
    const uint32_t piece = (left > UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(left);
    decipherBlock(out + done, piece, _keys);
    done += piece;
  }
  return usable;
}

uint32_t DWFDecryptingInputStream::seek(int origin, int32_t offset) {
  if (_source == nullptr) {
    _DWFCORE_THROW(DWFIllegalStateException, u"An input stream has not been linked to the Decrypting stream.");
  }
  return _source->seek(origin, offset);
}

}  // namespace DWFCore
