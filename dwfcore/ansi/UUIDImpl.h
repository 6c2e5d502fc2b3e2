// The portable UUID generator, for systems whose platform generator cannot make UUIDs: a
// time-based value from the tick counter and the project random source. Reached through
// DWFUUID; the header is visible so that tests can start it from chosen bytes.
#ifndef DWFCORE_ANSI_UUIDIMPL_H
#define DWFCORE_ANSI_UUIDIMPL_H

#include <cstdint>

#include "dwfcore/UUID.h"

namespace DWFCore {

// Layout of the 16 bytes b0 to b15 (each 16-bit value least significant byte first), written
// as text and squashed in this order:
//
//   b0  b1   ((T >> 48) & 0x0FFF) | 0x1000      T: the 64-bit tick counter when generated
//   b2  b3   (T >> 32) & 0xFFFF
//   b4..b7   low 32 bits of T
//   b8  b9   (r0 & 0x3FFF) | 0x8000              r0..r3: successive 15-bit random draws
//   b10 b11  r3
//   b12 b13  r2
//   b14 b15  r1
class DWFUUIDImpl_ANSI : public DWFUUIDImpl {
 public:
  // Seeds the random source from the tick counter and generates a UUID.
  DWFUUIDImpl_ANSI() noexcept;
  // Starts from the given bytes b0 to b15.
  explicit DWFUUIDImpl_ANSI(const uint8_t bytes[16]) noexcept;
  DWFUUIDImpl_ANSI(const DWFUUIDImpl_ANSI& other) = default;
  ~DWFUUIDImpl_ANSI() override = default;

  DWFUUIDImpl* clone() const override;
  const DWFString& uuid(bool squash) override;
  const DWFString& next(bool squash) override;

  const uint8_t* bytes() const noexcept { return _bytes; }

 private:
  void generate() noexcept;

  DWFString _text;
  uint8_t _bytes[16] = {};
};

}  // namespace DWFCore

#endif
