// Private to the W2D layer: decimal and real-number text for the primitive writers, formatted
// into caller buffers without allocating and independently of the process locale.
#ifndef W2D_NUMBERTEXT_H
#define W2D_NUMBERTEXT_H

#include <cstddef>
#include <cstdint>

namespace WT_Number_Text {

// Large enough for any int64 with sign and padding, and for the widest real that a safe number
// format can give ("%99.99f" of the largest double is about 410 characters).
constexpr std::size_t Integer_Buffer = 40;
constexpr std::size_t Real_Buffer = 512;

// printf "%u" / "%d" of the value, with "%0<width>" or "%<width>" padding when width is above 0
// (zero_pad picks which); no terminating 0. Returns the length.
std::size_t format_unsigned(char* buffer, uint64_t value, int width, bool zero_pad) noexcept;
std::size_t format_signed(char* buffer, int64_t value, int width, bool zero_pad) noexcept;

// printf of one double with a format already checked to hold one floating-point conversion,
// formatted in the C locale; then a ',' (from a decimal-comma locale) becomes '.'. Returns the
// length, or 0 when the text did not fit.
std::size_t format_real(char* buffer, std::size_t size, const char* format, double value) noexcept;

}  // namespace WT_Number_Text

#endif
