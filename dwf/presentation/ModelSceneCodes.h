// The value texts of the model scene's elements, shared by the writer and the reader: channel
// type names, attribute-lock types, display modes, projections and option states.
//
//   channel (Channel "type")   diffuse specular mirror transmission emission environment bump
//   channel number             0       1        2      3            4        8           9
//   lock kind (AttributeLock "type")  2 Color, 4 CuttingPlane, 8 ModellingMatrix,
//                                     16 TextureMatrix, 32 Visibility; other kinds: no "type"
//   display mode ("mode")      1 Shaded, 2 Edges, any other ShadedWithEdges (3 when read)
//   projection ("projectionType")  0 Orthographic, any other Perspective (1 when read)
//   option state ("state")     1 on, any other that is not negative off
#ifndef DWF_PRESENTATION_MODELSCENECODES_H
#define DWF_PRESENTATION_MODELSCENECODES_H

#include <cstdint>

namespace DWFToolkit {
namespace DWFModelSceneCodes {

struct Channel {
  int number;
  const char* type;
};
// In the order the channels are written.
inline constexpr Channel kChannels[] = {
    {0, "diffuse"},  {1, "specular"},    {2, "mirror"}, {3, "transmission"},
    {4, "emission"}, {8, "environment"}, {9, "bump"},
};
// The channels that hold a colour as well as a texture name.
inline constexpr int kColorChannelCount = 5;

struct LockType {
  uint32_t kind;
  const char* type;
};
inline constexpr LockType kLockTypes[] = {
    {2, "Color"}, {4, "CuttingPlane"}, {8, "ModellingMatrix"}, {16, "TextureMatrix"}, {32, "Visibility"},
};

inline constexpr char kModeShaded[] = "Shaded";
inline constexpr char kModeEdges[] = "Edges";
inline constexpr char kModeShadedWithEdges[] = "ShadedWithEdges";
inline constexpr char kProjectionOrthographic[] = "Orthographic";
inline constexpr char kProjectionPerspective[] = "Perspective";
inline constexpr char kStateOn[] = "on";
inline constexpr char kStateOff[] = "off";
inline constexpr char kTrue[] = "true";
inline constexpr char kFalse[] = "false";

// The "type" of a lock kind, or null when the kind has none.
inline const char* lockTypeOf(uint32_t kind) noexcept {
  for (const LockType& row : kLockTypes) {
    if (row.kind == kind) return row.type;
  }
  return nullptr;
}

inline const char* displayModeOf(uint32_t mode) noexcept {
  if (mode == 1) return kModeShaded;
  if (mode == 2) return kModeEdges;
  return kModeShadedWithEdges;
}

}  // namespace DWFModelSceneCodes
}  // namespace DWFToolkit

#endif
