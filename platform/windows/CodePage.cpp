// The ANSI conversion of the Windows services stand-in.
#include "platform/windows/CodePage.h"

namespace Win32 {

// Converts all or nothing: a destination that is too small gets no bytes. For "a" followed by
// U+00E9 and a count of -1, units is 3 and the bytes are 'a', '?' and 0.
int WideCharToMultiByte(UINT code_page, DWORD, const WCHAR* text, int count, char* destination,
                        int size, const char* default_char, BOOL* used_default_char) {
  if (used_default_char != nullptr) *used_default_char = 0;
  if (code_page != CP_ACP || text == nullptr || size < 0 || count < -1) return 0;
  if (size > 0 && destination == nullptr) return 0;
  int64_t units = count;
  if (count == -1) {
    units = 0;
    while (text[units] != 0) ++units;
    ++units;  // the terminator is converted too
  }
  if (units > INT32_MAX) return 0;
  if (size == 0) return static_cast<int>(units);
  if (units > size) return 0;
  const char fallback = default_char != nullptr ? default_char[0] : '?';
  // Works unit by unit, so a surrogate pair becomes two default characters and the bytes needed
  // equal the units, as the counting call above reports.
  for (int64_t i = 0; i < units; ++i) {
    if (text[i] < 0x80) {
      destination[i] = static_cast<char>(text[i]);
    } else {
      destination[i] = fallback;
      if (used_default_char != nullptr) *used_default_char = 1;
    }
  }
  return static_cast<int>(units);
}

}  // namespace Win32
