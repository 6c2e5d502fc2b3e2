// Positioned reads from a zip archive's source stream.
#include "dwfcore/zip/ArchiveSource.h"

#include "dwfcore/zip/UnzipResult.h"

namespace DWFCore {

namespace {

// Every read here seeks to its absolute position first, so no caller depends on where the stream
// was left, and the exact read is the bounded read plus a check of its count.
constexpr uint64_t kLargestSeekStep = INT32_MAX;

}  // namespace

int32_t unzLocal_SeekTo(DWFInputStream* source, uint64_t position) noexcept {
  try {
    uint64_t step = (position < kLargestSeekStep) ? position : kLargestSeekStep;
    source->seek(0, static_cast<int32_t>(step));
    // Position 5000000000 takes an absolute seek of 2147483647, then relative ones of 2147483647
    // and 705032706.
    for (uint64_t done = step; done < position; done += step) {
      step = (position - done < kLargestSeekStep) ? position - done : kLargestSeekStep;
      source->seek(1, static_cast<int32_t>(step));
    }
    return unzOk;
  } catch (...) {
    return unzReadError;
  }
}

uint32_t unzLocal_ReadUpTo(DWFInputStream* source, uint64_t position, void* buffer, uint32_t bytes) noexcept {
  if (unzLocal_SeekTo(source, position) != unzOk) return 0;
  unsigned char* out = static_cast<unsigned char*>(buffer);
  uint32_t done = 0;
  try {
    while (done < bytes) {
      const uint64_t got = source->read(out + done, bytes - done);
      if (got == 0) break;
      // A stream never delivers more than it was asked for; trust no more than that.
      done += (got > bytes - done) ? bytes - done : static_cast<uint32_t>(got);
    }
  } catch (...) {
    // Bytes copied before the exception are not counted, though the buffer may already hold them.
    return 0;
  }
  return done;
}

int32_t unzLocal_ReadAt(DWFInputStream* source, uint64_t position, void* buffer, uint32_t bytes) noexcept {
  // A failed seek also gives a count of 0, which would equal bytes here and pass as success.
  if (bytes == 0) return unzLocal_SeekTo(source, position);
  return (unzLocal_ReadUpTo(source, position, buffer, bytes) == bytes) ? unzOk : unzReadError;
}

}  // namespace DWFCore
