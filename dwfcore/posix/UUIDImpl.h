// The platform UUID generator: random (version 4) UUIDs from the kernel's random source, held as
// a GUID. Reached through DWFUUID; the header is visible so that tests can script its source.
#ifndef DWFCORE_POSIX_UUIDIMPL_H
#define DWFCORE_POSIX_UUIDIMPL_H

#include <cstdint>

#include "dwfcore/UUID.h"

namespace DWFCore {

class DWFUUIDImpl_POSIX : public DWFUUIDImpl {
 public:
  // The GUID layout: a 32-bit field, two 16-bit fields and 8 single bytes. Stored and squashed
  // with each multi-byte field least significant byte first, written as text most significant
  // digit first.
  struct tGUID {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8] = {};
  };

  DWFUUIDImpl_POSIX() noexcept = default;
  DWFUUIDImpl_POSIX(const DWFUUIDImpl_POSIX& other) = default;
  ~DWFUUIDImpl_POSIX() override = default;

  DWFUUIDImpl* clone() const override;
  // Draws a UUID first when none has been made; throws DWFNotImplementedException "Failed to
  // acquire UUID" when the random source fails.
  const DWFString& uuid(bool squash) override;
  const DWFString& next(bool squash) override;
  // Keeps the squashed text as bytes beside the text, so that counting on rewrites only the
  // first Base64 group of either.
  void nextSquashed(char* out) override;

  const tGUID& guid() const noexcept { return _guid; }
  // The 16 bytes in storage order.
  void storedBytes(uint8_t out[16]) const noexcept;

  // Fills n bytes with random data; false when no random data can be had.
  typedef bool (*tRandomSource)(void* out, std::size_t n);
  // Replaces the kernel source (null restores it); tests script the bytes or the failure.
  static void setRandomSource(tRandomSource source) noexcept;

 private:
  void acquire();
  // Counts the 32-bit field on, or draws afresh past its limit; true when only its low three
  // bytes changed (the first Base64 group of the squashed form).
  bool advance();

  tGUID _guid;
  bool _drawn = false;
  // The text last asked for, or empty when the UUID moved on without it.
  DWFString _text;
  // The squashed form as bytes while _squashedHeld: kept by nextSquashed, dropped by the others.
  char _squashed[kSquashedChars] = {};
  bool _squashedHeld = false;
};

}  // namespace DWFCore

#endif
