// The traditional zip cipher: the three-key state, deciphering in place, and the
// DWF-specific derivation of keys from an entry's name together with a password. The zip
// archive reader and the deciphering input stream share these routines. The cipher is weak
// (known plaintext recovers the keys); it is kept because the DWF 6 package format uses it.
#ifndef DWFCORE_ZIP_ZIPCIPHER_H
#define DWFCORE_ZIP_ZIPCIPHER_H

#include <cstdint>

namespace DWFCore {

struct DWFZipCipherKeys {
  uint32_t key[3];
};

// Sets the standard initial keys, then feeds every byte of material up to (not including) its
// first zero byte. A null or empty material leaves the initial keys.
void initCipherKeys(const char* material, DWFZipCipherKeys& keys) noexcept;

// Deciphers count bytes in place, feeding each plain byte back into the keys.
void decipherBlock(void* buffer, uint32_t count, DWFZipCipherKeys& keys) noexcept;

// Key material for DWF-marked entries: the password, then the entry name repeated and mixed with
// the password so that short names and passwords still give at least 32 bytes of material. Both
// texts are zero-terminated UTF-8 bytes; the name is used exactly as the caller asked for it.
void initCipherKeysWithName(const char* name, const char* password, DWFZipCipherKeys& keys);

// Clears bytes that held a password or key material so that they do not linger in freed memory.
void wipeSecret(void* buffer, std::size_t bytes) noexcept;

}  // namespace DWFCore

#endif
