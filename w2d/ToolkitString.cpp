// Storage, conversion, comparison and writing of toolkit strings.
#include "w2d/ToolkitString.h"

#include <cstring>
#include <memory>
#include <new>

#include "w2d/SameText.h"
#include "w2d/stream/File.h"
#include "w2d/stream/LittleEndian.h"
#include "w2d/stream/StreamFormat.h"

using DWFCore::DWFWChar;

char* toolkit_narrow_from_wide(int32_t count, const DWFWChar* units) {
  // count + 1 below must not pass the int32 range.
  if (count <= 0 || count == INT32_MAX || units == nullptr) return nullptr;
  char* bytes = new (std::nothrow) char[static_cast<std::size_t>(count) + 1];
  if (bytes == nullptr) throw WT_Result::Result_No_Memory;
  for (int32_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(units[i] & 0xFF);
  bytes[count] = 0;
  return bytes;
}

DWFWChar* toolkit_wide_from_narrow(int32_t count, const char* bytes) {
  if (count <= 0 || count == INT32_MAX || bytes == nullptr) return nullptr;
  DWFWChar* units = new (std::nothrow) DWFWChar[static_cast<std::size_t>(count) + 1];
  if (units == nullptr) throw WT_Result::Result_No_Memory;
  for (int32_t i = 0; i < count; ++i) units[i] = static_cast<uint8_t>(bytes[i]);
  units[count] = 0;
  return units;
}

WT_Toolkit_String::WT_Toolkit_String(const char* text) {
  const std::size_t length = text == nullptr ? 0 : std::strlen(text);
  if (length >= INT32_MAX) throw WT_Result(WT_Result::Result_Bad_Stream_Data);
  if (WT_Result::Enum result = set_narrow(static_cast<int32_t>(length), text))
    throw WT_Result(result);
}

WT_Toolkit_String::WT_Toolkit_String(WT_Toolkit_String&& other) noexcept { take(other); }

WT_Toolkit_String& WT_Toolkit_String::operator=(WT_Toolkit_String&& other) noexcept {
  if (this != &other) {
    release();
    take(other);
  }
  return *this;
}

WT_Toolkit_String::~WT_Toolkit_String() { release(); }

void WT_Toolkit_String::release() noexcept {
  if (m_held == Held_Narrow_Heap) delete[] m_text.heap_bytes;
  if (m_held == Held_Wide_Heap) delete[] m_text.heap_units;
  m_held = Held_Nothing;
  m_form = Empty_Form;
  m_length = 0;
}

void WT_Toolkit_String::take(WT_Toolkit_String& other) noexcept {
  // The text is the union's bytes (inline) or its pointer (heap): copying the union moves both.
  copy_room(other);
  other.m_held = Held_Nothing;
  other.m_form = Empty_Form;
  other.m_length = 0;
  other.m_read_stage = 0;
}

char* WT_Toolkit_String::make_narrow(int32_t count) noexcept {
  if (count < Inline_Bytes) {
    m_held = Held_Narrow_Inline;
    return m_text.bytes;
  }
  char* bytes = new (std::nothrow) char[static_cast<std::size_t>(count) + 1];
  if (bytes == nullptr) return nullptr;
  m_text.heap_bytes = bytes;
  m_held = Held_Narrow_Heap;
  return bytes;
}

DWFWChar* WT_Toolkit_String::make_wide(int32_t count) noexcept {
  if (count < Inline_Units) {
    m_held = Held_Wide_Inline;
    return m_text.units;
  }
  DWFWChar* units = new (std::nothrow) DWFWChar[static_cast<std::size_t>(count) + 1];
  if (units == nullptr) return nullptr;
  m_text.heap_units = units;
  m_held = Held_Wide_Heap;
  return units;
}

WT_Result::Enum WT_Toolkit_String::set_narrow(int32_t count, const char* bytes) {
  release();
  if (bytes == nullptr || count == 0) return WT_Result::Result_Done;
  // count + 1 is allocated below.
  if (count < 0 || count == INT32_MAX) return WT_Result::Result_Bad_Stream_Data;
  bool has_high_bytes = false;
  for (int32_t i = 0; i < count && !has_high_bytes; ++i)
    has_high_bytes = (static_cast<uint8_t>(bytes[i]) & 0x80) != 0;
  if (has_high_bytes) {
    DWFWChar* units = make_wide(count);
    if (units == nullptr) return WT_Result::Result_No_Memory;
    for (int32_t i = 0; i < count; ++i) units[i] = static_cast<uint8_t>(bytes[i]);
    units[count] = 0;
    m_form = Wide_Form;
  } else {
    char* text = make_narrow(count);
    if (text == nullptr) return WT_Result::Result_No_Memory;
    std::memcpy(text, bytes, static_cast<std::size_t>(count));
    text[count] = 0;
    m_form = ASCII_Form;
  }
  m_length = count;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Toolkit_String::set_wide(int32_t count, const DWFWChar* units) {
  release();
  if (units == nullptr || count == 0) return WT_Result::Result_Done;
  if (count < 0 || count == INT32_MAX) return WT_Result::Result_Bad_Stream_Data;
  // Most texts are ASCII: the units go into bytes as they are checked, in one pass, and a unit
  // above 127 turns the copy into a wide one.
  char* bytes = make_narrow(count);
  if (bytes == nullptr) return WT_Result::Result_No_Memory;
  int32_t i = 0;
  while (i < count && units[i] <= 127) {
    bytes[i] = static_cast<char>(units[i]);
    ++i;
  }
  if (i == count) {
    bytes[count] = 0;
    m_form = ASCII_Form;
    m_length = count;
    return WT_Result::Result_Done;
  }
  release();
  DWFWChar* text = make_wide(count);
  if (text == nullptr) return WT_Result::Result_No_Memory;
  std::memcpy(text, units, static_cast<std::size_t>(count) * sizeof(DWFWChar));
  text[count] = 0;
  m_form = Wide_Form;
  m_length = count;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Toolkit_String::assign(const WT_Toolkit_String& other) {
  if (this == &other) return WT_Result::Result_Done;
  release();
  // A text inside the other string, held in the form it is copied in, is copied with the room
  // that holds it.
  if (copies_with_room(other)) {
    copy_room(other);
    return WT_Result::Result_Done;
  }
  if (other.m_length == 0) return WT_Result::Result_Done;
  // The source keeps whichever buffer it holds; copying from it as it is avoids converting it,
  // except that an ASCII text held as units is copied as its bytes.
  const int32_t length = other.m_length;
  if (const char* bytes = other.held_narrow()) {
    char* copy = make_narrow(length);
    if (copy == nullptr) return WT_Result::Result_No_Memory;
    std::memcpy(copy, bytes, static_cast<std::size_t>(length) + 1);
  } else if (const DWFWChar* units = other.held_wide()) {
    if (other.m_form == ASCII_Form) {
      char* copy = make_narrow(length);
      if (copy == nullptr) return WT_Result::Result_No_Memory;
      for (int32_t i = 0; i < length; ++i) copy[i] = static_cast<char>(units[i] & 0xFF);
      copy[length] = 0;
    } else {
      DWFWChar* copy = make_wide(length);
      if (copy == nullptr) return WT_Result::Result_No_Memory;
      std::memcpy(copy, units, (static_cast<std::size_t>(length) + 1) * sizeof(DWFWChar));
    }
  } else {
    // A length with no text: nothing to copy.
    return WT_Result::Result_Done;
  }
  m_form = other.m_form;
  m_length = length;
  return WT_Result::Result_Done;
}

void WT_Toolkit_String::hold_other_form() {
  // The held text stays where it is until its other form is made: inline, the new form may
  // land in the same room, so the old one is taken out of it first.
  const Text old = m_text;
  const Held old_held = m_held;
  const bool to_wide = old_held == Held_Narrow_Inline || old_held == Held_Narrow_Heap;
  const char* bytes = old_held == Held_Narrow_Inline ? old.bytes : old.heap_bytes;
  const DWFWChar* units = old_held == Held_Wide_Inline ? old.units : old.heap_units;
  m_held = Held_Nothing;
  if (to_wide) {
    DWFWChar* made = make_wide(m_length);
    if (made == nullptr) {
      m_text = old;
      m_held = old_held;
      throw WT_Result::Result_No_Memory;
    }
    for (int32_t i = 0; i < m_length; ++i) made[i] = static_cast<uint8_t>(bytes[i]);
    made[m_length] = 0;
  } else {
    char* made = make_narrow(m_length);
    if (made == nullptr) {
      m_text = old;
      m_held = old_held;
      throw WT_Result::Result_No_Memory;
    }
    for (int32_t i = 0; i < m_length; ++i) made[i] = static_cast<char>(units[i] & 0xFF);
    made[m_length] = 0;
  }
  if (old_held == Held_Narrow_Heap) delete[] old.heap_bytes;
  if (old_held == Held_Wide_Heap) delete[] old.heap_units;
}

const char* WT_Toolkit_String::narrow_text() {
  if (m_form != ASCII_Form) return nullptr;
  if (m_held == Held_Wide_Inline || m_held == Held_Wide_Heap) hold_other_form();
  return held_narrow();
}

const DWFWChar* WT_Toolkit_String::wide_text() {
  if (m_form == ASCII_Form && (m_held == Held_Narrow_Inline || m_held == Held_Narrow_Heap))
    hold_other_form();
  return held_wide();
}

WT_Result::Enum WT_Toolkit_String::check_writable(const WT_File& file) const noexcept {
  switch (m_form) {
    case Empty_Form:
      return WT_Result::Result_Done;
    case ASCII_Form:
      return m_length <= WT_Stream_Format::Max_Token_Length ? WT_Result::Result_Done
                                                            : WT_Result::Result_Bad_Stream_Data;
    case Wide_Form: {
      const int32_t most = file.heuristics().binary() ? WT_Stream_Format::Max_Binary_Wide_Units
                                                      : WT_Stream_Format::Max_Hex_Wide_Units;
      return m_length <= most ? WT_Result::Result_Done : WT_Result::Result_Bad_Stream_Data;
    }
  }
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Toolkit_String::write_to_file(WT_File& file, bool force_quotes) {
  if (WT_Result::Enum result = check_writable(file)) return result;
  switch (m_form) {
    case Empty_Form:
      return file.write_string_token(0, "", force_quotes);
    case ASCII_Form:
      return file.write_string_token(m_length, narrow_text(), force_quotes);
    case Wide_Form:
      return file.write_wide_string(m_length, held_wide());
  }
  return WT_Result::Result_Not_Supported;
}

// Reads the string in any of its stream forms: a bare or quoted token (the bytes are the text),
// a double-quoted run of four hexadecimal digits per UTF-16 unit, or '{', an int32 unit count,
// the units little-endian and '}'. Resumable: the stage, the opening byte and what has been read
// stay in the string. The old text is dropped when a read begins. A malformed string fails the
// read for good (the stage stays failed and the code repeats).
WT_Result::Enum WT_Toolkit_String::read_from_file(WT_File& file) {
  enum Read_Stage : int32_t {
    Read_Idle = 0,           // white space before the string
    Read_Opening_Byte = 1,   // the byte that tells the form
    Read_Token = 2,          // a bare or quoted token
    Read_Open_Brace = 3,     // the '{' of the sized form
    Read_Unit_Count = 4,     // its int32 unit count
    Read_Units = 5,          // the units
    Read_Close_Brace = 6,    // the '}'
    Read_Failed_Bad_Data = 7,
    Read_Failed_No_Memory = 8,
  };
  // Text is as long as the token reader allows a token to be, in either form, so that a wide
  // text cannot claim more than a narrow one of the same characters could hold.
  constexpr int32_t Max_Token_Length = WT_Stream_Format::Max_Token_Length;
  constexpr int32_t Max_Units = WT_Stream_Format::Max_Binary_Wide_Units;
  auto failed = [this](WT_Result::Enum code) {
    release();
    m_read_stage = code == WT_Result::Result_No_Memory ? Read_Failed_No_Memory : Read_Failed_Bad_Data;
    return code;
  };
  auto read_one = [&file](uint8_t& byte) { return file.read_bytes(1, &byte); };

  switch (m_read_stage) {
    case Read_Failed_Bad_Data:
      return WT_Result::Result_Bad_Stream_Data;
    case Read_Failed_No_Memory:
      return WT_Result::Result_No_Memory;
    case Read_Idle: {
      release();
      // The common case: the opening byte waits in the read-ahead, and is left there.
      uint8_t byte = 0;
      if (file.peek_past_white_space(byte)) {
        m_opening_byte = byte;
        m_read_stage = byte == '{' ? Read_Open_Brace : Read_Token;
        break;
      }
      if (WT_Result::Enum result = file.skip_white_space()) return result;
      m_read_stage = Read_Opening_Byte;
    }
      [[fallthrough]];
    case Read_Opening_Byte: {
      uint8_t byte = 0;
      if (WT_Result::Enum result = read_one(byte)) return result;
      if (WT_Result::Enum result = file.push_back_bytes(byte)) return result;
      m_opening_byte = byte;
      m_read_stage = byte == '{' ? Read_Open_Brace : Read_Token;
      break;
    }
    default:
      break;
  }

  if (m_read_stage == Read_Token) {
    // The string holds nothing here (the read began by releasing it), so its room is free for
    // the token.
    char* token = nullptr;
    int32_t token_length = 0;
    const WT_Result::Enum result = file.read_string_token(token, token_length, Max_Token_Length,
                                                          m_text.bytes, Inline_Bytes);
    if (result == WT_Result::Result_Bad_Stream_Data || result == WT_Result::Result_No_Memory)
      return failed(result);
    if (result != WT_Result::Result_Done) return result;
    m_read_stage = Read_Idle;
    const bool token_inline = token == m_text.bytes;
    if (token_length == 0) {
      if (!token_inline) delete[] token;
      release();
      return WT_Result::Result_Done;
    }
    if (m_opening_byte != '"') {
      // The token's bytes are the text as they came, bytes of 128 or above included.
      if (token_inline) {
        m_held = Held_Narrow_Inline;
      } else {
        m_text.heap_bytes = token;
        m_held = Held_Narrow_Heap;
      }
      m_length = token_length;
      m_form = ASCII_Form;
      return WT_Result::Result_Done;
    }
    // The units may land where an inline token is, so such a token is read from a copy.
    std::unique_ptr<char[]> heap_token(token_inline ? nullptr : token);
    char inline_token[Inline_Bytes];
    if (token_inline) {
      std::memcpy(inline_token, token, static_cast<std::size_t>(token_length));
      token = inline_token;
    }
    if (token_length % 4 != 0) return failed(WT_Result::Result_Bad_Stream_Data);
    const int32_t units = token_length / 4;
    DWFWChar* wide = make_wide(units);
    if (wide == nullptr) return failed(WT_Result::Result_No_Memory);
    for (int32_t i = 0; i < units; ++i) {
      uint32_t unit = 0;
      for (int32_t digit = 0; digit < 4; ++digit) {
        const char c = token[4 * i + digit];
        // A byte that is no hexadecimal digit counts as 0, as the format has always read it.
        uint32_t value = 0;
        if (c >= '0' && c <= '9') value = static_cast<uint32_t>(c - '0');
        if (c >= 'A' && c <= 'F') value = static_cast<uint32_t>(c - 'A' + 10);
        if (c >= 'a' && c <= 'f') value = static_cast<uint32_t>(c - 'a' + 10);
        unit = unit * 16 + value;
      }
      wide[i] = static_cast<DWFWChar>(unit);
    }
    wide[units] = 0;
    // Hexadecimal text stays wide even when every unit would fit a byte.
    m_length = units;
    m_form = Wide_Form;
    return WT_Result::Result_Done;
  }

  switch (m_read_stage) {
    case Read_Open_Brace: {
      uint8_t byte = 0;
      if (WT_Result::Enum result = read_one(byte)) return result;
      m_read_stage = Read_Unit_Count;
      [[fallthrough]];
    }
    case Read_Unit_Count: {
      uint8_t bytes[4];
      if (WT_Result::Enum result = file.read_bytes(4, bytes)) return result;
      const int32_t count = WT_Little_Endian::read_int32(bytes);
      if (count < 0 || count > Max_Units) return failed(WT_Result::Result_Bad_Stream_Data);
      release();
      if (count > 0 && make_wide(count) == nullptr) return failed(WT_Result::Result_No_Memory);
      // The count waits in the length until the text is complete; the form says empty till then.
      m_length = count;
      m_read_stage = Read_Units;
      [[fallthrough]];
    }
    case Read_Units:
      if (m_length > 0) {
        // The units' bytes land in the unit array itself and are put in host order there.
        DWFWChar* units = wide_buffer();
        auto* bytes = reinterpret_cast<uint8_t*>(units);
        if (WT_Result::Enum result = file.read_bytes(2 * m_length, bytes)) return result;
        for (int32_t i = 0; i < m_length; ++i)
          units[i] = static_cast<DWFWChar>(WT_Little_Endian::read_uint16(bytes + 2 * i));
        units[m_length] = 0;
      }
      m_read_stage = Read_Close_Brace;
      [[fallthrough]];
    case Read_Close_Brace: {
      uint8_t byte = 0;
      if (WT_Result::Enum result = read_one(byte)) return result;
      if (byte != '}') return failed(WT_Result::Result_Bad_Stream_Data);
      m_read_stage = Read_Idle;
      m_form = m_length > 0 ? Wide_Form : Empty_Form;
      return WT_Result::Result_Done;
    }
    default:
      // A stage no code sets: the string's state was overwritten.
      return failed(WT_Result::Result_Not_Supported);
  }
}

bool WT_Toolkit_String::same_as(WT_Toolkit_String& other, bool case_sensitive) {
  // Both texts kept narrow too where they are ASCII, as later readers of either want them.
  narrow_text();
  other.narrow_text();
  return same_text(*this, other, case_sensitive);
}

bool WT_Toolkit_String::same_as_narrow(const char* text) {
  WT_Toolkit_String other(text);
  return same_as(other, false);
}
