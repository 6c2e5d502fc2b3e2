// Comparison of two toolkit strings that the caller may only read. WT_Toolkit_String::same_as
// may convert the held form of both strings (a cache), so it needs strings it may change; the
// comparisons of constant objects read the texts as they are held instead.
#ifndef W2D_SAMETEXT_H
#define W2D_SAMETEXT_H

#include <cstdint>
#include <cstring>

#include "w2d/ToolkitString.h"

namespace same_text_detail {

inline uint32_t fold_ascii(uint32_t character) noexcept {
  return character >= 'A' && character <= 'Z' ? character + ('a' - 'A') : character;
}

// The characters of a text as it is held: an ASCII text held as units gives the units' low 8
// bits, which are the bytes narrow_text would make, so both holdings compare alike.
struct Held_Text {
  const char* bytes;
  const DWFCore::DWFWChar* units;
  bool ascii;

  explicit Held_Text(const WT_Toolkit_String& text) noexcept
      : bytes(text.held_narrow()), units(text.held_wide()),
        ascii(text.form() == WT_Toolkit_String::ASCII_Form) {}

  uint32_t at(int32_t index) const noexcept {
    if (bytes != nullptr) return static_cast<uint8_t>(bytes[index]);
    return ascii ? units[index] & 0xFFu : units[index];
  }
};

}  // namespace same_text_detail

// Same form, length and characters (without case_sensitive, ASCII letters match either case):
// what same_as answers, without converting or copying either string. Inline: it is short, and
// out of line its object code alone moved the writers' speed by a tenth with where it put them.
inline bool same_text(const WT_Toolkit_String& first, const WT_Toolkit_String& second,
                      bool case_sensitive) noexcept {
  if (first.form() != second.form() || first.length() != second.length()) return false;
  const int32_t length = first.length();
  if (length == 0) return true;
  using same_text_detail::Held_Text;
  using same_text_detail::fold_ascii;
  const Held_Text mine(first);
  const Held_Text theirs(second);
  if (mine.bytes == nullptr && mine.units == nullptr) return false;
  if (theirs.bytes == nullptr && theirs.units == nullptr) return false;
  if (case_sensitive && mine.bytes != nullptr && theirs.bytes != nullptr)
    return std::memcmp(mine.bytes, theirs.bytes, static_cast<std::size_t>(length)) == 0;
  for (int32_t i = 0; i < length; ++i) {
    uint32_t my_character = mine.at(i);
    uint32_t their_character = theirs.at(i);
    if (!case_sensitive) {
      my_character = fold_ascii(my_character);
      their_character = fold_ascii(their_character);
    }
    if (my_character != their_character) return false;
  }
  return true;
}

#endif
