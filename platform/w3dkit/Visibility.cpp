// The visibility's data and the kit's mask rule.
#include "platform/w3dkit/Visibility.h"

#include "platform/w3dkit/Opcodes.h"

TK_Visibility::TK_Visibility() noexcept : BBaseOpcodeHandler(W3DOpcode::kVisibility) {}

TK_Visibility::~TK_Visibility() = default;

uint32_t TK_Visibility::MaskFor(uint32_t requested) noexcept {
  // As for colours, a mark bit per byte in use beyond the first, here for the second and fourth.
  uint32_t mask = requested & 0x37FFF7Fu;
  if (requested >= 0x100u) {
    mask |= 0x80u;
    if (requested >= 0x1000000u) mask |= 0x800000u;
  }
  return mask;
}
