// TK_Visibility: which kinds of geometry are visible, in the 3D stream kit, kept as data: the
// mask names the kinds the change is about, the value which of them are shown. The kit keeps
// the mask in a form of its own, applied whenever it is set:
//   mask from v: v AND 0x37FFF7F, plus 0x80 when v >= 0x100, plus 0x800000 as well when
//                v >= 0x1000000.
#ifndef PLATFORM_W3DKIT_VISIBILITY_H
#define PLATFORM_W3DKIT_VISIBILITY_H

#include <cstdint>

#include "platform/w3dkit/OpcodeHandler.h"

class TK_Visibility : public BBaseOpcodeHandler {
 public:
  // Opcode 86; mask and value 0.
  TK_Visibility() noexcept;
  ~TK_Visibility() override;

  static uint32_t MaskFor(uint32_t requested) noexcept;

  void SetMask(uint32_t requested) noexcept { _mask = MaskFor(requested); }
  uint32_t GetMask() const noexcept { return _mask; }
  void SetValue(int32_t value) noexcept { _value = value; }
  int32_t GetValue() const noexcept { return _value; }

 private:
  uint32_t _mask = 0;
  int32_t _value = 0;
};

#endif
