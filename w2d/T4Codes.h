// The one-dimensional modified Huffman code of group 3 facsimile (ITU-T Recommendation T.4),
// which the group-3X image code is built on: terminating codes for runs of 0 to 63 pixels and
// make-up codes for multiples of 64, white for 0 bits and black for 1 bits, and the extended
// make-up codes from 1792 to 2560 that both colours share.
#ifndef W2D_T4CODES_H
#define W2D_T4CODES_H

#include <cstdint>

struct WT_T4_Code {
  // The code's bits, read from the most significant of `length` bits down. No code has a 1
  // above its eighth bit from the end, so the value fits a byte even where length is above 8.
  uint8_t value;
  uint8_t length;
};

namespace WT_T4_Codes {

// The longest run a make-up code says, and the step between make-up codes.
constexpr int32_t Longest_Make_Up = 2560;
constexpr int32_t Make_Up_Step = 64;

// The terminating code of a run of 0 to 63 pixels.
WT_T4_Code terminating(bool black, int32_t run) noexcept;
// The make-up code of a run of 64 to 2560 pixels, a multiple of 64.
WT_T4_Code make_up(bool black, int32_t run) noexcept;

}  // namespace WT_T4_Codes

#endif
