// One 32-bit colour of a W2D stream. It is held in memory as blue, green, red, alpha (the order
// of the toolkit's colour tables) and written to streams as red, green, blue, alpha.
#ifndef W2D_RGBA32_H
#define W2D_RGBA32_H

#include <cstdint>

class WT_RGBA32 {
 public:
  uint8_t m_b = 0;
  uint8_t m_g = 0;
  uint8_t m_r = 0;
  uint8_t m_a = 0;

  constexpr WT_RGBA32() noexcept = default;
  constexpr WT_RGBA32(uint8_t r, uint8_t g, uint8_t b, uint8_t a) noexcept
      : m_b(b), m_g(g), m_r(r), m_a(a) {}

  friend constexpr bool operator==(const WT_RGBA32&, const WT_RGBA32&) = default;
};

#endif
