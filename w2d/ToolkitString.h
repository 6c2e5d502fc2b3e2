// The string of every W2D object that carries text. It keeps text in the narrowest form that
// holds it (bytes while every character is below 128, UTF-16 otherwise) and converts between
// the two forms on demand. A short text (up to Inline_Bytes - 1 bytes or Inline_Units - 1 units)
// is held inside the string itself, so that the names a stream carries by the thousand cost no
// allocation to set, copy or read.
#ifndef W2D_TOOLKITSTRING_H
#define W2D_TOOLKITSTRING_H

#include <cstdint>

#include "dwfcore/Core.h"
#include "w2d/stream/Result.h"

class WT_File;

class WT_Toolkit_String {
 public:
  enum Form : int32_t {
    Empty_Form = 0,  // no text
    ASCII_Form = 1,  // kept as bytes (the wide buffer may stand in until narrow_text is asked)
    Wide_Form = 2,   // kept as UTF-16 units
  };

  // The room inside the string: a text of fewer bytes (narrow) or units (wide) than these, its
  // terminating 0 included, is held there.
  static constexpr int32_t Inline_Bytes = 24;
  static constexpr int32_t Inline_Units = Inline_Bytes / 2;

  WT_Toolkit_String() noexcept = default;
  // Copies and the C-string constructor throw a WT_Result carrying the failure (in practice
  // Result_No_Memory).
  WT_Toolkit_String(const WT_Toolkit_String& other);
  explicit WT_Toolkit_String(const char* text);
  WT_Toolkit_String& operator=(const WT_Toolkit_String& other);
  // Moves take the text as it is held (a text on the heap changes hands, an inline one is
  // copied) and leave the source empty; they cannot fail. The target's read stage stays.
  WT_Toolkit_String(WT_Toolkit_String&& other) noexcept;
  WT_Toolkit_String& operator=(WT_Toolkit_String&& other) noexcept;
  ~WT_Toolkit_String();

  // Text from count bytes. Bytes of 128 or above are taken as the UTF-16 units of the same value
  // and make the string wide. Null bytes or count 0 leave the string empty; a negative count is
  // refused with Result_Bad_Stream_Data.
  WT_Result::Enum set_narrow(int32_t count, const char* bytes);
  // Text from count UTF-16 units; narrow when every unit is at most 127.
  WT_Result::Enum set_wide(int32_t count, const DWFCore::DWFWChar* units);
  WT_Result::Enum assign(const WT_Toolkit_String& other);

  // The bytes (zero-terminated), converting a wide-held ASCII text first; null for empty and
  // wide strings.
  const char* narrow_text();
  // The UTF-16 units (zero-terminated), converting a narrow-held text first; null when empty.
  const DWFCore::DWFWChar* wide_text();

  // The text as it is held now, without converting it: the bytes of an ASCII text held as
  // bytes and the units of a text held as units (an ASCII text may be held either way until a
  // conversion is asked), else null. For readers that only look at a const string.
  const char* held_narrow() const noexcept {
    return m_held == Held_Narrow_Inline ? m_text.bytes
           : m_held == Held_Narrow_Heap ? m_text.heap_bytes
                                        : nullptr;
  }
  const DWFCore::DWFWChar* held_wide() const noexcept {
    return m_held == Held_Wide_Inline ? m_text.units
           : m_held == Held_Wide_Heap ? m_text.heap_units
                                      : nullptr;
  }

  Form form() const noexcept { return static_cast<Form>(m_form); }
  int32_t length() const noexcept { return m_length; }
  bool is_empty() const noexcept { return m_form == Empty_Form; }

  // ASCII text as a string token (bare when it can stand alone, else quoted; always quoted with
  // force_quotes), wide text as a wide string, no text as "''". A text longer than the reader
  // takes is refused with Result_Bad_Stream_Data and nothing is written (see check_writable).
  WT_Result::Enum write_to_file(WT_File& file, bool force_quotes);
  // Whether write_to_file could write the text to this file: Result_Bad_Stream_Data for ASCII
  // text over 65,536 bytes, and for wide text over 16,384 units in an ASCII stream (the
  // hexadecimal form is one token) or over 65,536 units in a binary one. Objects that carry a
  // string ask before they write their first byte, so that a refused object leaves nothing.
  WT_Result::Enum check_writable(const WT_File& file) const noexcept;
  // Reads the string in any of its stream forms; resumable. Comes with the primitive readers.
  WT_Result::Enum read_from_file(WT_File& file);

  // Same form, same length and the same bytes or units; without case_sensitive, 'A'-'Z' and
  // 'a'-'z' match each other (no other character is folded, whatever the process locale).
  bool same_as(WT_Toolkit_String& other, bool case_sensitive);
  // Compares with a C string, always without regard to case.
  bool same_as_narrow(const char* text);

 private:
  // Which buffer holds the text, and where: a form-1 text has one of the four, a form-2 text a
  // wide one, an empty string none (a sized wide read keeps its units in a wide one while the
  // form still says empty).
  enum Held : uint8_t {
    Held_Nothing = 0,
    Held_Narrow_Inline = 1,
    Held_Narrow_Heap = 2,
    Held_Wide_Inline = 3,
    Held_Wide_Heap = 4,
  };

  void release() noexcept;
  // Whether the other string's text sits inside it in the form it is copied in, so that a copy
  // takes the room that holds it as it is; then copies it so (the string must hold nothing).
  static bool copies_with_room(const WT_Toolkit_String& other) noexcept {
    return other.m_length > 0 && (other.m_held == Held_Narrow_Inline ||
                                  (other.m_held == Held_Wide_Inline && other.m_form == Wide_Form));
  }
  void copy_room(const WT_Toolkit_String& other) noexcept {
    m_text = other.m_text;
    m_held = other.m_held;
    m_form = other.m_form;
    m_length = other.m_length;
  }
  // Room for count bytes (narrow) or units (wide) and their terminating 0, inside the string
  // when they fit, else on the heap; null when the heap has none. The string must hold nothing.
  char* make_narrow(int32_t count) noexcept;
  DWFCore::DWFWChar* make_wide(int32_t count) noexcept;
  // Takes the other string's text as it is held and leaves the other empty.
  void take(WT_Toolkit_String& other) noexcept;
  // Holds an ASCII text in its other buffer (bytes for units, units for bytes) and frees the
  // one it held; throws WT_Result::Result_No_Memory, keeping the text as it was, when the new
  // buffer cannot be had.
  void hold_other_form();
  char* narrow_buffer() noexcept { return const_cast<char*>(held_narrow()); }
  DWFCore::DWFWChar* wide_buffer() noexcept {
    return const_cast<DWFCore::DWFWChar*>(held_wide());
  }

  int32_t m_length = 0;
  uint8_t m_read_stage = 0;
  uint8_t m_form = Empty_Form;
  Held m_held = Held_Nothing;
  uint8_t m_opening_byte = 0;
  union Text {
    char bytes[Inline_Bytes];
    DWFCore::DWFWChar units[Inline_Units];
    char* heap_bytes;
    DWFCore::DWFWChar* heap_units;
  } m_text{};
};

// Conversions between bytes and UTF-16 units of the same values (the low 8 bits of a unit). Each
// returns a new zero-terminated buffer of count + 1 that the caller frees with delete[], or null
// for count 0 or no text; throws WT_Result::Result_No_Memory when the buffer cannot be had.
char* toolkit_narrow_from_wide(int32_t count, const DWFCore::DWFWChar* units);
DWFCore::DWFWChar* toolkit_wide_from_narrow(int32_t count, const char* bytes);

// The copies of a short text (the names a stream carries by the thousand) are made here, the
// others by assign.
inline WT_Toolkit_String::WT_Toolkit_String(const WT_Toolkit_String& other) {
  if (copies_with_room(other)) {
    copy_room(other);
    return;
  }
  if (WT_Result::Enum result = assign(other)) throw WT_Result(result);
}

inline WT_Toolkit_String& WT_Toolkit_String::operator=(const WT_Toolkit_String& other) {
  if (this == &other) return *this;
  // Over a text on the heap, assign frees it first.
  if (copies_with_room(other) && m_held != Held_Narrow_Heap && m_held != Held_Wide_Heap) {
    copy_room(other);
  } else if (WT_Result::Enum result = assign(other)) {
    throw WT_Result(result);
  }
  return *this;
}

#endif
