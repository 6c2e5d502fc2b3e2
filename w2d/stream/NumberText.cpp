// Locale-independent number text for the primitive writers.
#include "w2d/stream/NumberText.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>

namespace {

// The "C" locale, made once and switched to for the duration of one snprintf only in the
// calling thread, so that a process locale with a decimal comma or digit grouping cannot change
// the bytes of a stream.
locale_t c_locale() noexcept {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

}  // namespace

namespace WT_Number_Text {

std::size_t format_unsigned(char* buffer, uint64_t value, int width, bool zero_pad) noexcept {
  char digits[24];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  std::size_t length = 0;
  for (std::size_t pad = count; static_cast<int>(pad) < width; ++pad)
    buffer[length++] = zero_pad ? '0' : ' ';
  while (count > 0) buffer[length++] = digits[--count];
  return length;
}

std::size_t format_signed(char* buffer, int64_t value, int width, bool zero_pad) noexcept {
  if (value >= 0) return format_unsigned(buffer, static_cast<uint64_t>(value), width, zero_pad);
  // The magnitude is taken in unsigned arithmetic, which also holds the most negative value.
  const uint64_t magnitude = 0 - static_cast<uint64_t>(value);
  if (zero_pad) {
    // printf puts the sign first and counts it in the width: "%011d" of -5 is -0000000005.
    buffer[0] = '-';
    return 1 + format_unsigned(buffer + 1, magnitude, width - 1, true);
  }
  char digits[24];
  const std::size_t count = format_unsigned(digits, magnitude, 0, false);
  std::size_t length = 0;
  for (std::size_t pad = count + 1; static_cast<int>(pad) < width; ++pad) buffer[length++] = ' ';
  buffer[length++] = '-';
  std::memcpy(buffer + length, digits, count);
  return length + count;
}

std::size_t format_real(char* buffer, std::size_t size, const char* format, double value) noexcept {
  const locale_t locale = c_locale();
  const locale_t previous = locale == static_cast<locale_t>(0) ? locale : uselocale(locale);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const int written = std::snprintf(buffer, size, format, value);
#pragma GCC diagnostic pop
  if (locale != static_cast<locale_t>(0)) uselocale(previous);
  if (written <= 0 || static_cast<std::size_t>(written) >= size) return 0;
  char* comma = static_cast<char*>(std::memchr(buffer, ',', static_cast<std::size_t>(written)));
  if (comma != nullptr) *comma = '.';
  return static_cast<std::size_t>(written);
}

}  // namespace WT_Number_Text
