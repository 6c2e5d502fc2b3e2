// TK_Color: a colour attribute of the 3D stream kit, kept as data. It says which kinds of
// geometry it colours (the geometry mask), which of its channels are present (the channel set)
// and, per channel, a colour or a texture name; gloss and index are present by their bits.
//
//   channel        number  channel-set bit  holds
//   diffuse        0       0x1              red, green, blue, texture name
//   specular       1       0x2              red, green, blue, texture name
//   mirror         2       0x4              red, green, blue, texture name
//   transmission   3       0x8              red, green, blue, texture name
//   emission       4       0x10             red, green, blue, texture name
//   environment    8       0x100            red, green, blue, texture name
//   bump           9       0x200            red, green, blue, texture name
//   gloss                  0x20
//   index                  0x40
//   (the kit's mark that the set uses bits above the low byte: 0x80)
//
// The kit keeps its masks in a form of its own, applied whenever they are set:
//   geometry mask from v: v AND 0x17F7F7F, plus 0x80 when v >= 0x100, plus 0x8000 as well when
//                         v >= 0x10000, plus 0x800000 as well when v >= 0x1000000;
//   channel set from c:   c, plus 0x80 when c has a bit above the low byte.
// Naming a channel goes through the channel-set rule too. An empty texture name is no name.
#ifndef PLATFORM_W3DKIT_COLOR_H
#define PLATFORM_W3DKIT_COLOR_H

#include <cstdint>
#include <string>

#include "platform/w3dkit/OpcodeHandler.h"

class TK_Color : public BBaseOpcodeHandler {
 public:
  enum Channel : int {
    kDiffuse = 0,
    kSpecular = 1,
    kMirror = 2,
    kTransmission = 3,
    kEmission = 4,
    kEnvironment = 8,
    kBump = 9,
  };
  static constexpr uint16_t kGlossBit = 0x20;
  static constexpr uint16_t kIndexBit = 0x40;

  // Opcode 34; masks, colours, gloss and index 0, no names.
  TK_Color() noexcept;
  ~TK_Color() override;

  static uint32_t GeometryMaskFor(uint32_t requested) noexcept;
  static uint16_t ChannelSetFor(uint16_t requested) noexcept;

  void SetGeometryMask(uint32_t requested) noexcept { _geometryMask = GeometryMaskFor(requested); }
  uint32_t GetGeometryMask() const noexcept { return _geometryMask; }
  void SetChannels(uint16_t requested) noexcept { _channels = ChannelSetFor(requested); }
  uint16_t GetChannels() const noexcept { return _channels; }

  // False, with nothing changed, for an unknown channel number. The channel set is left as it
  // is. (The model scene writes colours of the first five channels only.)
  bool SetChannelColor(int channel, float red, float green, float blue) noexcept;
  // Red, green and blue of a channel; null for an unknown number.
  const float* GetChannelColor(int channel) const noexcept;
  // Replaces the channel's texture name (null or empty: no name) and adds the channel's bit
  // (1 << channel) to the channel set. False, with nothing changed, for an unknown channel.
  bool SetChannelName(int channel, const char* name);
  // Null when the channel has no texture name or is unknown.
  const char* GetChannelName(int channel) const noexcept;

  // The channel set is left as it is: gloss and index count once their bits are set.
  void SetGloss(float gloss) noexcept { _gloss = gloss; }
  float GetGloss() const noexcept { return _gloss; }
  void SetIndex(float index) noexcept { _index = index; }
  float GetIndex() const noexcept { return _index; }

 private:
  struct Slot {
    float rgb[3] = {0.0f, 0.0f, 0.0f};
    std::string name;
  };
  static constexpr int kSlotCount = 7;
  // The slot of a channel number, or -1.
  static int slotOf(int channel) noexcept;

  uint32_t _geometryMask = 0;
  uint16_t _channels = 0;
  Slot _slots[kSlotCount];
  float _gloss = 0.0f;
  float _index = 0.0f;
};

#endif
