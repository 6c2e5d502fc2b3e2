// Storage, conversion, comparison and writing of toolkit strings.
#include "w2d/ToolkitString.h"

#include <cstring>
#include <new>

#include "w2d/File.h"

using DWFCore::DWFWChar;

namespace {

uint8_t fold_ascii(uint8_t byte) noexcept {
  return (byte >= 'A' && byte <= 'Z') ? static_cast<uint8_t>(byte + ('a' - 'A')) : byte;
}

DWFWChar fold_ascii_unit(DWFWChar unit) noexcept {
  return (unit >= u'A' && unit <= u'Z') ? static_cast<DWFWChar>(unit + (u'a' - u'A')) : unit;
}

}  // namespace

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

WT_Toolkit_String::WT_Toolkit_String(const WT_Toolkit_String& other) {
  if (WT_Result::Enum result = assign(other)) throw WT_Result(result);
}

WT_Toolkit_String::WT_Toolkit_String(const char* text) {
  const std::size_t length = text == nullptr ? 0 : std::strlen(text);
  if (length >= INT32_MAX) throw WT_Result(WT_Result::Result_Bad_Stream_Data);
  if (WT_Result::Enum result = set_narrow(static_cast<int32_t>(length), text))
    throw WT_Result(result);
}

WT_Toolkit_String& WT_Toolkit_String::operator=(const WT_Toolkit_String& other) {
  if (this != &other) {
    if (WT_Result::Enum result = assign(other)) throw WT_Result(result);
  }
  return *this;
}

WT_Toolkit_String::~WT_Toolkit_String() { release(); }

void WT_Toolkit_String::release() noexcept {
  delete[] m_wide;
  delete[] m_narrow;
  m_wide = nullptr;
  m_narrow = nullptr;
  m_form = Empty_Form;
  m_length = 0;
}

WT_Result::Enum WT_Toolkit_String::set_narrow(int32_t count, const char* bytes) {
  release();
  if (bytes == nullptr || count == 0) return WT_Result::Result_Done;
  // count + 1 is allocated below.
  if (count < 0 || count == INT32_MAX) return WT_Result::Result_Bad_Stream_Data;
  bool has_high_bytes = false;
  for (int32_t i = 0; i < count && !has_high_bytes; ++i)
    has_high_bytes = (static_cast<uint8_t>(bytes[i]) & 0x80) != 0;
  try {
    if (has_high_bytes) {
      m_wide = toolkit_wide_from_narrow(count, bytes);
      m_form = Wide_Form;
    } else {
      m_narrow = new (std::nothrow) char[static_cast<std::size_t>(count) + 1];
      if (m_narrow == nullptr) return WT_Result::Result_No_Memory;
      std::memcpy(m_narrow, bytes, static_cast<std::size_t>(count));
      m_narrow[count] = 0;
      m_form = ASCII_Form;
    }
  } catch (WT_Result::Enum failure) {
    return failure;
  }
  m_length = count;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Toolkit_String::set_wide(int32_t count, const DWFWChar* units) {
  release();
  if (units == nullptr || count == 0) return WT_Result::Result_Done;
  if (count < 0 || count == INT32_MAX) return WT_Result::Result_Bad_Stream_Data;
  bool has_wide_units = false;
  for (int32_t i = 0; i < count && !has_wide_units; ++i) has_wide_units = units[i] > 127;
  try {
    if (has_wide_units) {
      m_wide = new (std::nothrow) DWFWChar[static_cast<std::size_t>(count) + 1];
      if (m_wide == nullptr) return WT_Result::Result_No_Memory;
      std::memcpy(m_wide, units, static_cast<std::size_t>(count) * sizeof(DWFWChar));
      m_wide[count] = 0;
      m_form = Wide_Form;
    } else {
      m_narrow = toolkit_narrow_from_wide(count, units);
      m_form = ASCII_Form;
    }
  } catch (WT_Result::Enum failure) {
    return failure;
  }
  m_length = count;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Toolkit_String::assign(const WT_Toolkit_String& other) {
  if (this == &other) return WT_Result::Result_Done;
  release();
  if (other.m_length == 0) return WT_Result::Result_Done;
  // The source keeps whichever buffer it holds; copying from it as it is avoids converting it.
  try {
    if (other.m_form == ASCII_Form && other.m_narrow != nullptr) {
      m_narrow = new (std::nothrow) char[static_cast<std::size_t>(other.m_length) + 1];
      if (m_narrow == nullptr) return WT_Result::Result_No_Memory;
      std::memcpy(m_narrow, other.m_narrow, static_cast<std::size_t>(other.m_length) + 1);
    } else if (other.m_form == ASCII_Form) {
      m_narrow = toolkit_narrow_from_wide(other.m_length, other.m_wide);
    } else {
      m_wide = new (std::nothrow) DWFWChar[static_cast<std::size_t>(other.m_length) + 1];
      if (m_wide == nullptr) return WT_Result::Result_No_Memory;
      std::memcpy(m_wide, other.m_wide,
                  (static_cast<std::size_t>(other.m_length) + 1) * sizeof(DWFWChar));
    }
  } catch (WT_Result::Enum failure) {
    return failure;
  }
  m_form = other.m_form;
  m_length = other.m_length;
  return WT_Result::Result_Done;
}

const char* WT_Toolkit_String::narrow_text() {
  if (m_form == ASCII_Form && m_narrow == nullptr) {
    m_narrow = toolkit_narrow_from_wide(m_length, m_wide);
    delete[] m_wide;
    m_wide = nullptr;
  }
  return m_form == ASCII_Form ? m_narrow : nullptr;
}

const DWFWChar* WT_Toolkit_String::wide_text() {
  if (m_form == ASCII_Form && m_wide == nullptr) {
    m_wide = toolkit_wide_from_narrow(m_length, m_narrow);
    delete[] m_narrow;
    m_narrow = nullptr;
  }
  return m_wide;
}

WT_Result::Enum WT_Toolkit_String::write_to_file(WT_File& file, bool force_quotes) {
  switch (m_form) {
    case Empty_Form:
      return file.write_string_token(0, "", force_quotes);
    case ASCII_Form:
      return file.write_string_token(m_length, narrow_text(), force_quotes);
    case Wide_Form:
      return file.write_wide_string(m_length, m_wide);
  }
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Toolkit_String::read_from_file(WT_File&) {
  return WT_Result::Result_Not_Supported;
}

bool WT_Toolkit_String::same_as(WT_Toolkit_String& other, bool case_sensitive) {
  narrow_text();
  other.narrow_text();
  if (m_form != other.m_form || m_length != other.m_length) return false;
  if (m_length == 0) return true;
  if (m_form == ASCII_Form) {
    for (int32_t i = 0; i < m_length; ++i) {
      uint8_t mine = static_cast<uint8_t>(m_narrow[i]);
      uint8_t theirs = static_cast<uint8_t>(other.m_narrow[i]);
      if (!case_sensitive) {
        mine = fold_ascii(mine);
        theirs = fold_ascii(theirs);
      }
      if (mine != theirs) return false;
    }
    return true;
  }
  for (int32_t i = 0; i < m_length; ++i) {
    DWFWChar mine = m_wide[i];
    DWFWChar theirs = other.m_wide[i];
    if (!case_sensitive) {
      mine = fold_ascii_unit(mine);
      theirs = fold_ascii_unit(theirs);
    }
    if (mine != theirs) return false;
  }
  return true;
}

bool WT_Toolkit_String::same_as_narrow(const char* text) {
  WT_Toolkit_String other(text);
  return same_as(other, false);
}
