// The signature block's record in both forms. Nothing is signed or verified here.
#include "w2d/SignData.h"

#include <new>

#include "w2d/FieldRecord.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/LittleEndian.h"
#include "w2d/stream/Opcode.h"
#include "w2d/stream/StreamFormat.h"

namespace {

constexpr uint16_t Binary_Code = 358;
// The size field without GUIDs and bytes: the code, the flag, the length and '}'.
constexpr int64_t Bare_Size = 8;
// What the embedded list adds beyond its GUIDs: its '{', size field, code, count and '}'.
constexpr int64_t List_Framing = 12;

// How far a read has got. The value stays in m_stage between calls, so a read that ran out of
// input resumes at the part it stopped in.
enum Stage : int32_t {
  Stage_Flag = 0,
  Stage_List_Opcode = 1,
  Stage_List = 2,
  Stage_Length = 3,  // the length, the bytes and the close
};

}  // namespace

WT_SignData::WT_SignData(const WT_Guid_List& guids, int32_t data_length, const uint8_t* data,
                         bool copy)
    : m_guids(guids) {
  if (WT_Result::Enum result = set_data(data_length, data, copy)) throw WT_Result(result);
}

// The reading place is not copied: a copy of a half-read block starts at the flag with no list
// opcode.
WT_SignData::WT_SignData(const WT_SignData& other)
    : WT_Object(other), m_guids(other.m_guids), m_data(other.m_data) {}

WT_SignData& WT_SignData::operator=(const WT_SignData& other) {
  if (this == &other) return *this;
  WT_Object::operator=(other);
  m_guids = other.m_guids;
  m_data = other.m_data;
  return *this;
}

WT_SignData::~WT_SignData() = default;

// Two GUIDs and 10 bytes give 8 + 10 + 12 + 48 = 78. The sum is kept in 64 bits so that emit can
// compare it with INT32_MAX before narrowing it.
int64_t WT_SignData::binary_size() const noexcept {
  int64_t size = Bare_Size + m_data.count();
  // The list's own framing is counted in full, in 32 bits like the rest of the size.
  if (!m_guids.is_empty()) size += List_Framing + 24 * static_cast<int64_t>(m_guids.count_items());
  return size;
}

WT_Result::Enum WT_SignData::emit(WT_File& file) {
  if (!WT_Stream_Format::writes_block_references(file.heuristics().target_version()))
    return WT_Result::Result_Not_For_Target_Version;
  // Checked for the ASCII form too, and before prepare_to_emit, so a refused block writes nothing.
  if (binary_size() > INT32_MAX) return WT_Result::Result_Bad_Stream_Data;
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  const bool has_guids = !m_guids.is_empty();
  const int32_t length = m_data.count();
  if (file.heuristics().binary()) {
    // The size goes out ahead of the content, so binary_size must count exactly what the writes
    // below produce.
    if (WT_Result::Enum result = WT_Field_Record::write_binary_start(
            file, static_cast<int32_t>(binary_size()), Binary_Code))
      return result;
    if (WT_Result::Enum result = file.write_byte(has_guids ? '1' : '0')) return result;
    if (has_guids)
      if (WT_Result::Enum result = m_guids.emit_record(file)) return result;
    if (WT_Result::Enum result = file.write_int32(length)) return result;
    if (length > 0)
      if (WT_Result::Enum result = file.write_bytes(length, m_data.items())) return result;
    return file.write_byte('}');
  }
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(SignData ")) return result;
  if (WT_Result::Enum result = file.write_byte(has_guids ? '1' : '0')) return result;
  if (has_guids)
    if (WT_Result::Enum result = m_guids.emit_record(file)) return result;
  // Without this space a flag of 0 and a length of 12 would run together as 012.
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(length)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (length > 0)
    if (WT_Result::Enum result = file.write_hex_bytes(length, m_data.items())) return result;
  return file.write_text(" )");
}

WT_Result::Enum WT_SignData::read_operands(const WT_Opcode& opcode, WT_File& file) {
  const bool binary = opcode.form() == WT_Opcode::Sized_Binary;
  if (!binary && opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  // Puts the reading place back to the start so that the next block begins at its flag. GUIDs
  // already appended to m_guids stay there.
  const auto fail = [this](WT_Result::Enum code) {
    m_stage = Stage_Flag;
    m_list_opcode.reset();
    m_bytes_read.clear();
    return code;
  };
  // Running out of input keeps the stage, the list opcode and the bytes so far for the next call;
  // other failures drop them.
  const auto waiting_or_failed = [&](WT_Result::Enum code) {
    return code == WT_Result::Result_Need_More_Input ? code : fail(code);
  };
  if (m_stage == Stage_Flag) {
    if (binary) {
      uint8_t flag = 0;
      // A plain return is enough here: the stage has not moved, so the next call reads the flag
      // again.
      if (WT_Result::Enum result = file.read_bytes(1, &flag)) return result;
      m_has_guids = flag != '0';
    } else {
      int32_t flag = 0;
      if (WT_Result::Enum result = file.read_decimal_int32(flag)) return result;
      m_has_guids = flag != 0;
    }
    m_stage = m_has_guids ? Stage_List_Opcode : Stage_Length;
  }
  if (m_stage == Stage_List_Opcode) {
    if (!m_list_opcode) {
      m_list_opcode.reset(new (std::nothrow) WT_Opcode());
      if (!m_list_opcode) return fail(WT_Result::Result_No_Memory);
    }
    if (WT_Result::Enum result = m_list_opcode->read_next(file, false))
      return waiting_or_failed(result);
    if (!WT_Field_Record::opcode_is(*m_list_opcode, 360, "(GuidList"))
      return fail(WT_Result::Result_Bad_Stream_Data);
    // Kept apart because the opcode is released once the list is read, while the room below may be
    // worked out in a later call.
    m_list_size = m_list_opcode->binary_size();
    m_stage = Stage_List;
  }
  if (m_stage == Stage_List) {
    if (WT_Result::Enum result = m_guids.read_operands(*m_list_opcode, file))
      return waiting_or_failed(result);
    m_list_opcode.reset();
    m_stage = Stage_Length;
  }
  // The block's size leaves for the bytes what the flag, the list's record ('{', its size field
  // and what that counts), the length and the close do not take.
  int64_t room = opcode.binary_size() - Bare_Size;
  // For a block size of 78 with two GUIDs the list's size field holds 55, which leaves 78 - 8 - (5
  // + 55) = 10 bytes.
  if (m_has_guids) room -= 5 + static_cast<int64_t>(m_list_size);
  if (WT_Result::Enum result = m_bytes_read.read_counted_run(opcode, file, room))
    return waiting_or_failed(result);
  // Reset before the hand-over, so that the next read starts at the flag even when the bytes
  // cannot be kept.
  m_stage = Stage_Flag;
  if (WT_Result::Enum kept = m_bytes_read.hand_over(m_data)) return kept;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_SignData::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::SignData_Action);
}

WT_Result::Enum WT_SignData::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  // The block is skipped from its opcode, leaving the stage and the held GUIDs and bytes as they
  // are.
  return WT_Field_Record::skip(opcode, file);
}
