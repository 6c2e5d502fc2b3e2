// DWFDecryptingInputStream: deciphers a byte stream enciphered with the traditional zip cipher.
// Package resources that are stored enciphered are read through it (and then inflated). Unlike
// a zip entry there is no 12-byte encryption header: the first source byte is already data.
#ifndef DWFCORE_DECRYPTINGINPUTSTREAM_H
#define DWFCORE_DECRYPTINGINPUTSTREAM_H

#include <cstdint>

#include "dwfcore/InputStream.h"
#include "dwfcore/String.h"
#include "dwfcore/zip/ZipCipher.h"

namespace DWFCore {

class DWFDecryptingInputStream : public DWFInputStream {
 public:
  // Takes ownership of source (which may be null); the keys come from the key's UTF-8 bytes.
  DWFDecryptingInputStream(DWFInputStream* source, const DWFString& key);
  ~DWFDecryptingInputStream() override;

  DWFDecryptingInputStream(const DWFDecryptingInputStream&) = delete;
  DWFDecryptingInputStream& operator=(const DWFDecryptingInputStream&) = delete;

  uint64_t available() override;
  uint64_t read(void* buffer, uint64_t bytesWanted) override;
  // Moves the source but not the keys: only a stream read from its start in one sequence
  // deciphers correctly.
  uint32_t seek(int origin, int32_t offset) override;

 private:
  DWFInputStream* _source;
  DWFZipCipherKeys _keys;
};

}  // namespace DWFCore

#endif
