// Private to the zip reader: positioned reads from the archive's source stream and little-endian
// field decoding. Stream failures (exceptions of the stream classes) become unzReadError here, so
// that the reader's functions report by code.
#ifndef DWFCORE_ZIP_ARCHIVESOURCE_H
#define DWFCORE_ZIP_ARCHIVESOURCE_H

#include <cstdint>

#include "dwfcore/InputStream.h"

namespace DWFCore {

// Moves the stream to an absolute position. Stream seeks take signed 32-bit offsets, so
// positions beyond 2 GiB are reached in several relative steps.
int32_t unzLocal_SeekTo(DWFInputStream* source, uint64_t position) noexcept;

// Reads exactly bytes bytes at position (several stream reads if the stream gives short
// counts); unzReadError when fewer arrive.
int32_t unzLocal_ReadAt(DWFInputStream* source, uint64_t position, void* buffer, uint32_t bytes) noexcept;

// Reads at most bytes bytes at position; returns the count read, 0 on a failure.
uint32_t unzLocal_ReadUpTo(DWFInputStream* source, uint64_t position, void* buffer, uint32_t bytes) noexcept;

inline uint32_t unzLocal_LE16(const unsigned char* p) noexcept {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8);
}

inline uint32_t unzLocal_LE32(const unsigned char* p) noexcept {
  return unzLocal_LE16(p) | (unzLocal_LE16(p + 2) << 16);
}

}  // namespace DWFCore

#endif
