// The traditional zip cipher and the DWF name-and-password key derivation.
#include "dwfcore/zip/ZipCipher.h"

#include <zlib.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace DWFCore {

namespace {

// The initial keys and the multiplier are fixed by the cipher's definition.
constexpr uint32_t kInitialKey0 = 0x12345678u;
constexpr uint32_t kInitialKey1 = 0x23456789u;
constexpr uint32_t kInitialKey2 = 0x34567890u;
constexpr uint32_t kKey1Multiplier = 134775813u;

// The key material of a marked entry is stretched to at least this many bytes.
constexpr std::size_t kMaterialTarget = 32;

// The cipher's key updates use the standard CRC-32 table, which zlib provides.
inline uint32_t crcStep(uint32_t crc, uint8_t byte, const z_crc_t* table) noexcept {
  return static_cast<uint32_t>(table[(crc ^ byte) & 0xFFu]) ^ (crc >> 8);
}

inline void updateKeys(DWFZipCipherKeys& keys, uint8_t plain, const z_crc_t* table) noexcept {
  keys.key[0] = crcStep(keys.key[0], plain, table);
  keys.key[1] = (keys.key[1] + (keys.key[0] & 0xFFu)) * kKey1Multiplier + 1u;
  keys.key[2] = crcStep(keys.key[2], static_cast<uint8_t>(keys.key[1] >> 24), table);
}

inline uint8_t keystreamByte(const DWFZipCipherKeys& keys) noexcept {
  const uint32_t temp = (keys.key[2] & 0xFFFFu) | 2u;
  return static_cast<uint8_t>(((temp * (temp ^ 1u)) >> 8) & 0xFFu);
}

}  // namespace

void wipeSecret(void* buffer, std::size_t bytes) noexcept {
  if (buffer == nullptr) return;
  // A volatile pointer keeps the compiler from dropping stores to memory about to be freed.
  volatile unsigned char* p = static_cast<volatile unsigned char*>(buffer);
  for (std::size_t i = 0; i < bytes; ++i) p[i] = 0;
}

void initCipherKeys(const char* material, DWFZipCipherKeys& keys) noexcept {
  keys.key[0] = kInitialKey0;
  keys.key[1] = kInitialKey1;
  keys.key[2] = kInitialKey2;
  if (material == nullptr) return;
  const z_crc_t* table = get_crc_table();
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(material); *p != 0; ++p) {
    updateKeys(keys, *p, table);
  }
}

void decipherBlock(void* buffer, uint32_t count, DWFZipCipherKeys& keys) noexcept {
  const z_crc_t* table = get_crc_table();
  unsigned char* p = static_cast<unsigned char*>(buffer);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t plain = static_cast<uint8_t>(p[i] ^ keystreamByte(keys));
    p[i] = plain;
    updateKeys(keys, plain, table);
  }
}

void initCipherKeysWithName(const char* name, const char* password, DWFZipCipherKeys& keys) {
  const std::size_t n = (name != nullptr) ? std::strlen(name) : 0;
  const std::size_t p = (password != nullptr) ? std::strlen(password) : 0;
  if (n == 0 || p == 0) {
    // The derivation needs both texts; without a name the password alone keys the entry.
    initCipherKeys(password, keys);
    return;
  }
  // The name is repeated c more times so that password and names reach kMaterialTarget bytes.
  const std::size_t repeats = (n + p <= kMaterialTarget) ? (kMaterialTarget - n - p) / n + 1 : 0;
  // p + n * (repeats + 1) + 1 stays small: repeats is 0 unless n + p <= 32.
  std::vector<char> material(p + n * (repeats + 1) + 1, 0);
  std::memcpy(material.data(), password, p);
  for (std::size_t copy = 0; copy <= repeats; ++copy) std::memcpy(material.data() + p + copy * n, name, n);
  if (repeats > 0) {
    char* mixed = material.data() + p + n;
    const std::size_t mixedBytes = (p < n * repeats) ? p : n * repeats;
    for (std::size_t i = 0; i < mixedBytes; ++i) mixed[i] = static_cast<char>(mixed[i] ^ password[i]);
  }
  // A zero produced by the mixing ends the material there, as the format's writers do.
  initCipherKeys(material.data(), keys);
  wipeSecret(material.data(), material.size());
}

}  // namespace DWFCore
