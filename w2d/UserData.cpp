// The user data's record in both forms.
#include "w2d/UserData.h"

#include <cstring>
#include <memory>

#include "w2d/FieldRecord.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/LittleEndian.h"
#include "w2d/stream/Opcode.h"
#include "w2d/stream/Rendition.h"

namespace {

// Writes and reads an application's bytes together with the text describing them, as one record
// with an ASCII and a binary form. Both forms carry the same operands in the same order:
// description, byte count, bytes. Emission works out the whole block size before it writes, since
// the binary form states it ahead of the operands; reading uses that size the other way round, to
// find how many bytes the block has room for. When input runs out, m_stage, the description's
// start and the partly filled m_bytes_read hold the place until the next call.
constexpr uint16_t Binary_Code = 354;
// The longest description the reader takes.
constexpr int32_t Max_Description = 65535;
// The size field without the description and the bytes: the code, the int32 size and '}'.
constexpr int64_t Bare_Size = 7;
// What goes out before the data: visibility, URL, layer, viewport, block reference, pen
// pattern and object node.
constexpr uint32_t Pending_Mask = 0x2C210C;

enum Stage : int32_t {
  Stage_Description = 0,
  Stage_Size = 1,  // the size, the bytes and the close
};

// The bytes of the description as a token with quoting forced: its quotes, and a backslash
// before every quote and backslash in it.
int64_t quoted_length(const char* text) noexcept {
  // Starts at 2 for the enclosing quotes, so an empty description still counts 2. The text don't
  // has five characters, one of them a quote: 2 + 4 + 2 = 8.
  int64_t length = 2;
  for (const char* p = text; *p != 0; ++p) length += (*p == '\'' || *p == '\\') ? 2 : 1;
  return length;
}

}  // namespace

WT_UserData::WT_UserData(const WT_Toolkit_String& description, int32_t data_size,
                         const uint8_t* data, bool copy)
    : m_description(description) {
  if (WT_Result::Enum result = set_data(data_size, data, copy)) throw WT_Result(result);
}

// The reading place is left at its defaults, so a copy made in the middle of a read starts with
// none under way.
WT_UserData::WT_UserData(const WT_UserData& other)
    : WT_Object(other), m_description(other.m_description), m_data(other.m_data) {}

WT_UserData& WT_UserData::operator=(const WT_UserData& other) {
  if (this == &other) return *this;
  WT_Object::operator=(other);
  m_description = other.m_description;
  m_data = other.m_data;
  return *this;
}

WT_UserData::~WT_UserData() = default;

WT_Result::Enum WT_UserData::emit(WT_File& file) {
  // An empty description is written as an empty quoted token; a null from narrow_text means the
  // text has no narrow form.
  const char* description = m_description.is_empty() ? "" : m_description.narrow_text();
  if (description == nullptr) return WT_Result::Result_Not_Supported;
  if (WT_Result::Enum result = m_description.check_writable(file)) return result;
  const int32_t size = m_data.count();
  // Summed in 64 bits so that the range test sees the true total. For a 4-character description
  // without quotes or backslashes and 3 data bytes it is 7 + 6 + 3 = 16. This test and the ones
  // before it come ahead of the flush, so a refused record puts nothing into the stream.
  const int64_t block_size = Bare_Size + quoted_length(description) + size;
  if (block_size > INT32_MAX) return WT_Result::Result_Bad_Stream_Data;
  if (WT_Result::Enum result = file.flush_held_drawable()) return result;
  if (WT_Result::Enum result = file.pending_rendition().emit_changes(file, Pending_Mask))
    return result;
  const auto length = static_cast<int32_t>(std::strlen(description));
  if (file.heuristics().binary()) {
    if (WT_Result::Enum result = WT_Field_Record::write_binary_start(
            file, static_cast<int32_t>(block_size), Binary_Code))
      return result;
    // Quoting is forced because quoted_length counted the quotes; a bare token would make the size
    // already written wrong.
    if (WT_Result::Enum result = file.write_string_token(length, description, true)) return result;
    if (WT_Result::Enum result = file.write_int32(size)) return result;
    if (size > 0)
      if (WT_Result::Enum result = file.write_bytes(size, m_data.items())) return result;
    return file.write_byte('}');
  }
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(UserData ")) return result;
  if (WT_Result::Enum result = file.write_string_token(length, description, true)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(size)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (size > 0)
    if (WT_Result::Enum result = file.write_hex_bytes(size, m_data.items())) return result;
  return file.write_text(" )");
}

WT_Result::Enum WT_UserData::read_operands(const WT_Opcode& opcode, WT_File& file) {
  const bool binary = opcode.form() == WT_Opcode::Sized_Binary;
  if (!binary && opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  const auto fail = [this](WT_Result::Enum code) {
    m_stage = Stage_Description;
    m_description_started = false;
    m_bytes_read.clear();
    return code;
  };
  // Running out of input keeps the reading place for the next call. Other failures clear it, so
  // that a later read begins with a description again.
  const auto waiting_or_failed = [&](WT_Result::Enum code) {
    return code == WT_Result::Result_Need_More_Input ? code : fail(code);
  };
  if (m_stage == Stage_Description) {
    // The start is noted once per description: a resumed call must not move it, or the bytes
    // consumed earlier would be missing from m_description_bytes.
    if (!m_description_started) m_description_start = file.logical_position();
    m_description_started = true;
    char* text = nullptr;
    int32_t length = 0;
    if (WT_Result::Enum result = file.read_string_token(text, length, Max_Description))
      return waiting_or_failed(result);
    // Takes ownership of the token's array at once, so that it is freed also when set_narrow
    // fails.
    const std::unique_ptr<char[]> description(text);
    m_description_started = false;
    // Measured as bytes consumed from the stream, not as the text's length, since quotes and
    // escapes take room in the block too.
    m_description_bytes = file.logical_position() - m_description_start;
    if (WT_Result::Enum result = m_description.set_narrow(length, description.get()))
      return fail(result);
    m_stage = Stage_Size;
  }
  // The block's size leaves for the bytes what the description, the size and the close do not
  // take.
  const int64_t room = opcode.binary_size() - Bare_Size - m_description_bytes;
  if (WT_Result::Enum result = m_bytes_read.read_counted_run(opcode, file, room))
    return waiting_or_failed(result);
  // Set back before the hand-over, so that the next read starts with a description whichever way
  // the hand-over ends.
  m_stage = Stage_Description;
  if (WT_Result::Enum kept = m_bytes_read.hand_over(m_data)) return kept;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_UserData::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::UserData_Action);
}

WT_Result::Enum WT_UserData::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  return WT_Field_Record::skip(opcode, file);
}
