// The opcodes of the kit handlers that the stand-in has: each is the character that introduces
// the handler's record in a W3D stream.
#ifndef PLATFORM_W3DKIT_OPCODES_H
#define PLATFORM_W3DKIT_OPCODES_H

namespace W3DOpcode {

inline constexpr unsigned char kTextureMatrix = '$';    // 36
inline constexpr unsigned char kModellingMatrix = '%';  // 37
inline constexpr unsigned char kColor = '"';            // 34
inline constexpr unsigned char kCuttingPlane = '/';     // 47
inline constexpr unsigned char kVisibility = 'V';       // 86

}  // namespace W3DOpcode

#endif
