// The fields of a central directory file header that the zip reader keeps for the current entry.
#ifndef DWFCORE_ZIP_ENTRYRECORD_H
#define DWFCORE_ZIP_ENTRYRECORD_H

#include <cstdint>

namespace DWFCore {

// Central directory file header, little-endian, 46 bytes before the variable parts:
//
//   offset size field
//        0    4 signature 50 4B 01 02
//        4    2 version made by
//        6    2 version needed
//        8    2 general-purpose flags (bit 0 enciphered, bit 3 data descriptor follows the data)
//       10    2 compression method (0 stored, 8 deflated)
//       12    4 DOS time and date
//       16    4 CRC-32
//       20    4 compressed size
//       24    4 uncompressed size
//       28    2 name length n
//       30    2 extra field length e
//       32    2 comment length c
//       34    2 start disk
//       36    2 internal attributes
//       38    4 external attributes
//       42    4 local header offset (relative to the start of the zip data)
//       46    n name, then e bytes of extra field, then c bytes of comment
struct unzEntryRecord {
  uint32_t versionMadeBy;
  uint32_t versionNeeded;
  uint32_t flags;
  uint32_t method;
  uint32_t dosDateTime;
  uint32_t crc32;
  uint32_t compressedSize;
  uint32_t uncompressedSize;
  uint32_t nameLength;
  uint32_t extraLength;
  uint32_t commentLength;
  uint32_t startDisk;
  uint32_t internalAttributes;
  uint32_t externalAttributes;
};

constexpr uint32_t unzFlagEnciphered = 0x1;
constexpr uint32_t unzFlagDataDescriptor = 0x8;
constexpr uint32_t unzMethodStored = 0;
constexpr uint32_t unzMethodDeflated = 8;

}  // namespace DWFCore

#endif
