// The colour attribute's data and the kit's mask rules.
#include "platform/w3dkit/Color.h"

#include "platform/w3dkit/Opcodes.h"

// Normalises the masks and maps sparse channel numbers onto a dense slot array. The colour and
// name accessors all go through slotOf() first, so an unknown number never reaches the array.
// Setting a name also marks the channel present, while setting a colour does not.
TK_Color::TK_Color() noexcept : BBaseOpcodeHandler(W3DOpcode::kColor) {}

TK_Color::~TK_Color() = default;

uint32_t TK_Color::GeometryMaskFor(uint32_t requested) noexcept {
  // The kit keeps one mark bit per byte of the mask that is in use beyond the first.
  uint32_t mask = requested & 0x17F7F7Fu;
  // The tests use the requested value, not the masked one: 0x10000 gains 0x80 and 0x8000 and
  // becomes 0x18080.
  if (requested >= 0x100u) {
    mask |= 0x80u;
    if (requested >= 0x10000u) {
      mask |= 0x8000u;
      if (requested >= 0x1000000u) mask |= 0x800000u;
    }
  }
  return mask;
}

uint16_t TK_Color::ChannelSetFor(uint16_t requested) noexcept {
  return (requested & 0xFF00u) != 0 ? uint16_t(requested | 0x80u) : requested;
}

// Numbers 5 to 7 get no slot, as their bits are gloss, index and the mark.
int TK_Color::slotOf(int channel) noexcept {
  if (channel >= kDiffuse && channel <= kEmission) return channel;
  if (channel == kEnvironment) return 5;
  if (channel == kBump) return 6;
  return -1;
}

bool TK_Color::SetChannelColor(int channel, float red, float green, float blue) noexcept {
  const int slot = slotOf(channel);
  if (slot < 0) return false;
  float* rgb = _slots[slot].rgb;
  rgb[0] = red;
  rgb[1] = green;
  rgb[2] = blue;
  return true;
}

const float* TK_Color::GetChannelColor(int channel) const noexcept {
  const int slot = slotOf(channel);
  return slot < 0 ? nullptr : _slots[slot].rgb;
}

bool TK_Color::SetChannelName(int channel, const char* name) {
  const int slot = slotOf(channel);
  if (slot < 0) return false;
  _slots[slot].name.assign(name != nullptr ? name : "");
  // Naming channel 8 on an empty set requests 0x100 and stores 0x180. An empty name sets the bit
  // too.
  SetChannels(uint16_t(_channels | (1u << channel)));
  return true;
}

const char* TK_Color::GetChannelName(int channel) const noexcept {
  const int slot = slotOf(channel);
  if (slot < 0 || _slots[slot].name.empty()) return nullptr;
  return _slots[slot].name.c_str();
}
