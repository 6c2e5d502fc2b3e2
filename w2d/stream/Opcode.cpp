// The opcode reader: finds the next token in the stream and tells its form, one byte at a time
// through the file's put-back buffer, so that a token cut by a short read is finished by the next
// call.
#include "w2d/stream/Opcode.h"

#include <cstring>

#include "w2d/stream/File.h"
#include "w2d/stream/StreamFormat.h"
#include "w2d/stream/LittleEndian.h"

namespace {

// A sized block's size and code follow its '{'.
constexpr int32_t Block_Header_Bytes = WT_Stream_Format::Sized_Block_Header_Length - 1;

}  // namespace

WT_Opcode::~WT_Opcode() = default;

WT_Result::Enum WT_Opcode::fail(WT_Result::Enum code) noexcept {
  m_failure = code;
  return code;
}

void WT_Opcode::reset() noexcept {
  m_text_length = 0;
  std::memset(m_text, 0, sizeof(m_text));
  m_form = Single_Byte;
  m_stage = Stage_Ready;
  m_opening_depth = 0;
  m_failure = WT_Result::Result_Done;
}

int32_t WT_Opcode::binary_size() const noexcept {
  if (m_form != Sized_Binary) return 0;
  const auto* bytes = reinterpret_cast<const uint8_t*>(m_text + 1);
  return WT_Little_Endian::read_int32(bytes);
}

uint16_t WT_Opcode::binary_code() const noexcept {
  if (m_form != Sized_Binary) return 0;
  const auto* bytes = reinterpret_cast<const uint8_t*>(m_text + 5);
  return WT_Little_Endian::read_uint16(bytes);
}

WT_Result::Enum WT_Opcode::read_header(WT_File& file) {
  using namespace WT_Stream_Format;
  if (WT_Result::Enum result = file.read_bytes(Header_Prefix_Length, m_text)) return result;
  m_text[Header_Prefix_Length] = 0;
  m_text_length = Header_Prefix_Length;
  const bool w2d = std::memcmp(m_text, W2D_Header_Prefix, Header_Prefix_Length) == 0;
  if (!w2d && std::memcmp(m_text, DWF_Header_Prefix, Header_Prefix_Length) != 0)
    return fail(WT_Result::Result_Not_W2D_Stream);
  // Set either way, so that a second stream read through the same file is judged by its own
  // header.
  file.heuristics().set_began_with_w2d(w2d);
  m_form = Named;
  file.set_nesting_depth(file.nesting_depth() + 1);
  m_stage = Stage_Ready_Again;
  file.set_header_read(true);
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Opcode::read_next(WT_File& file, bool allow_close_and_words) {
  if (m_failure != WT_Result::Result_Done) return m_failure;
  if (!file.header_read()) return read_header(file);
  switch (m_stage) {
    case Stage_Ready:
    case Stage_Ready_Again: {
      m_opening_depth = file.nesting_depth();
      m_stage = Stage_White_Space;
      // The common case: the white space and the first byte wait in the read-ahead.
      uint8_t byte = 0;
      if (file.take_first_non_white_byte(byte)) {
        m_stage = Stage_First_Byte;
        return read_first_byte(file, byte, allow_close_and_words);
      }
      [[fallthrough]];
    }
    case Stage_White_Space:
      if (WT_Result::Enum result = file.skip_white_space()) return result;
      m_stage = Stage_First_Byte;
      [[fallthrough]];
    case Stage_First_Byte: {
      uint8_t byte = 0;
      if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
      return read_first_byte(file, byte, allow_close_and_words);
    }
    case Stage_Rest:
      return read_rest(file);
    default:
      return WT_Result::Result_Done;
  }
}

WT_Result::Enum WT_Opcode::read_first_byte(WT_File& file, uint8_t byte,
                                           bool allow_close_and_words) {
  m_text[0] = static_cast<char>(byte);
  m_text[1] = 0;
  m_text_length = 1;
  if (byte == '(') {
    m_form = Named;
    file.set_nesting_depth(file.nesting_depth() + 1);
  } else if (byte == '{') {
    m_form = Sized_Binary;
  } else if (byte == ')') {
    if (!allow_close_and_words) return fail(WT_Result::Result_Bad_Stream_Data);
    // The ')' belongs to the list that the caller is reading; it stays in the stream.
    if (WT_Result::Enum result = file.push_back_bytes(byte)) return result;
    m_form = Close;
    m_text[0] = 0;
    m_text_length = 0;
    m_stage = Stage_Ready_Again;
    return WT_Result::Result_Done;
  } else if (allow_close_and_words) {
    m_form = Bare_Word;
  } else {
    m_form = Single_Byte;
    m_stage = Stage_Ready_Again;
    return WT_Result::Result_Done;
  }
  m_stage = Stage_Rest;
  return read_rest(file);
}

WT_Result::Enum WT_Opcode::read_rest(WT_File& file) {
  using namespace WT_Stream_Format;
  if (m_form == Sized_Binary) {
    // read_bytes takes all six or none, so a short read leaves nothing half-stored here.
    if (WT_Result::Enum result = file.read_bytes(Block_Header_Bytes, m_text + 1)) return result;
    m_text[1 + Block_Header_Bytes] = 0;
    m_stage = Stage_Ready_Again;
    return WT_Result::Result_Done;
  }
  // The common case: the whole name and the byte that ends it wait in the read-ahead.
  const int32_t taken = file.take_name_run(m_text + m_text_length, Max_Opcode_Text - m_text_length);
  if (taken >= 0) {
    m_text_length += taken;
    m_text[m_text_length] = 0;
    m_stage = Stage_Ready_Again;
    return WT_Result::Result_Done;
  }
  for (;;) {
    uint8_t byte = 0;
    if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
    if (is_name_byte(byte)) {
      if (m_text_length >= Max_Opcode_Text) return fail(WT_Result::Result_Bad_Stream_Data);
      m_text[m_text_length++] = static_cast<char>(byte);
      m_text[m_text_length] = 0;
      continue;
    }
    // A name ends at white space or a parenthesis, which belongs to what follows.
    if (!is_white_space(byte) && byte != '(' && byte != ')')
      return fail(WT_Result::Result_Bad_Stream_Data);
    if (WT_Result::Enum result = file.push_back_bytes(byte)) return result;
    m_stage = Stage_Ready_Again;
    return WT_Result::Result_Done;
  }
}

WT_Result::Enum WT_Opcode::skip_operands(WT_File& file) const {
  return file.skip_to_matching_close(m_opening_depth);
}

WT_Result::Enum WT_Opcode::skip_operands_of(WT_File& file, const char* name,
                                            uint16_t block_code) const {
  if (is_named(name)) return skip_operands(file);
  if (m_form != Sized_Binary || binary_code() != block_code)
    return WT_Result::Result_Opcode_Form_Mismatch;
  // The size counts the two bytes of the code, which have been read; a smaller one would move
  // the read position backwards.
  const int32_t size = binary_size();
  if (size < 2) return WT_Result::Result_Bad_Stream_Data;
  return file.skip_bytes(size - 2);
}

bool WT_Opcode::is_named(const char* name) const noexcept {
  return m_form == Named && std::strcmp(m_text, name) == 0;
}
