// Building and comparing GUID lists, and their record in both forms.
#include "w2d/GuidList.h"

#include <new>

#include "w2d/FieldRecord.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/LittleEndian.h"
#include "w2d/stream/Opcode.h"

namespace {

// Keeps a linked list of GUIDs that it owns, and reads and writes them as one record with the
// count in front. Each nested GUID is handled by WT_Guid's own emit_record and read_operands.
// Reading runs through the count, the GUIDs and the close, and can stop at any of these for lack
// of input: m_index, m_guid and m_guid_opcode carry the unfinished work to the next call.
constexpr uint16_t Binary_Code = 360;
// The size field of an empty list (the code, the count and '}') and the record of one GUID.
constexpr int32_t Empty_Size = 7;
// '{', a four-byte size and the 19 bytes which that size counts.
constexpr int32_t Guid_Record = 24;

enum Stage : int32_t {
  Stage_Start = 0,
  Stage_Guids = 1,
  Stage_Close = 2,
};

}  // namespace

// The item list base starts empty and is filled with new GUIDs, so that two lists never own the
// same item. The reading state is not copied either: the copy begins at Stage_Start.
WT_Guid_List::WT_Guid_List(const WT_Guid_List& other) : WT_Object(other), WT_Item_List() {
  for (WT_Item* item = other.head(); item != nullptr; item = item->next())
    add(*static_cast<WT_Guid*>(item));
}

WT_Guid_List& WT_Guid_List::operator=(const WT_Guid_List& other) {
  // Without this test, self-assignment would delete the items it is about to copy.
  if (this == &other) return *this;
  delete_all_items();
  for (WT_Item* item = other.head(); item != nullptr; item = item->next())
    add(*static_cast<WT_Guid*>(item));
  return *this;
}

WT_Guid_List::~WT_Guid_List() { delete_all_items(); }

void WT_Guid_List::add(const WT_Guid& guid) {
  auto* copy = new (std::nothrow) WT_Guid(guid.value());
  if (copy != nullptr) add_tail(copy);
}

bool WT_Guid_List::operator==(const WT_Guid_List& other) const noexcept {
  const WT_Item* mine = head();
  const WT_Item* theirs = other.head();
  for (; mine != nullptr && theirs != nullptr; mine = mine->next(), theirs = theirs->next())
    if (!(*static_cast<const WT_Guid*>(mine) == *static_cast<const WT_Guid*>(theirs)))
      return false;
  // The loop ends with the shorter list, so both must have run out: two GUIDs against three equal
  // ones leave theirs non-null and compare unequal.
  return mine == nullptr && theirs == nullptr;
}

WT_Result::Enum WT_Guid_List::emit(WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  return emit_record(file);
}

WT_Result::Enum WT_Guid_List::emit_record(WT_File& file) const {
  const int32_t count = count_items();
  // Tested for both forms before any output. 89478485 GUIDs give exactly INT32_MAX; one more is
  // refused.
  if (binary_size() > INT32_MAX) return WT_Result::Result_Bad_Stream_Data;
  const bool binary = file.heuristics().binary();
  if (binary) {
    if (WT_Result::Enum result = WT_Field_Record::write_binary_start(
            file, static_cast<int32_t>(binary_size()), Binary_Code))
      return result;
    if (WT_Result::Enum result = file.write_int32(count)) return result;
  } else {
    if (WT_Result::Enum result = file.write_nested_line_break()) return result;
    if (WT_Result::Enum result = file.write_text("(GuidList ")) return result;
    if (WT_Result::Enum result = file.write_decimal_int32(count)) return result;
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
  }
  for (const WT_Item* item = head(); item != nullptr; item = item->next()) {
    if (WT_Result::Enum result = static_cast<const WT_Guid*>(item)->emit_record(file))
      return result;
    // Binary records follow each other directly, while text has a blank after each. An empty list
    // is written as "(GuidList 0 )".
    if (!binary)
      if (WT_Result::Enum result = file.write_byte(' ')) return result;
  }
  return file.write_byte(binary ? '}' : ')');
}

WT_Result::Enum WT_Guid_List::read_operands(const WT_Opcode& opcode, WT_File& file) {
  const bool binary = opcode.form() == WT_Opcode::Sized_Binary;
  if (!binary && opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  // Drops the half-read GUID and returns to the start for a new record. GUIDs already appended
  // stay in the list.
  const auto fail = [this](WT_Result::Enum code) {
    m_stage = Stage_Start;
    m_guid.reset();
    m_guid_opcode.reset();
    return code;
  };
  if (m_stage == Stage_Start) {
    int32_t count = 0;
    if (WT_Result::Enum result = WT_Field_Record::read_int32(opcode, file, count)) return result;
    if (binary) {
      if (count < 0) return fail(WT_Result::Result_Not_Supported);
      // The size field says how many GUIDs the block holds.
      if (static_cast<int64_t>(count) * Guid_Record + Empty_Size != opcode.binary_size())
        return fail(WT_Result::Result_Bad_Stream_Data);
    }
    // A count below 1 in ASCII means no GUIDs.
    m_count = count < 0 ? 0 : count;
    m_index = 0;
    m_stage = Stage_Guids;
  }
  for (; m_stage == Stage_Guids && m_index < m_count;) {
    // A GUID left over from an earlier call is continued; a null one means that the next record
    // begins.
    if (!m_guid) {
      m_guid_opcode.reset(new (std::nothrow) WT_Opcode());
      m_guid.reset(new (std::nothrow) WT_Guid());
      if (!m_guid_opcode || !m_guid) return fail(WT_Result::Result_No_Memory);
      m_guid_opcode_read = false;
    }
    // Once read, the opcode must not be read again: after an interruption inside the operands, the
    // input stands in the middle of the GUID.
    if (!m_guid_opcode_read) {
      if (WT_Result::Enum result = m_guid_opcode->read_next(file, false))
        return result == WT_Result::Result_Need_More_Input ? result : fail(result);
      if (!WT_Field_Record::opcode_is(*m_guid_opcode, 330, "(Guid"))
        return fail(WT_Result::Result_Bad_Stream_Data);
      m_guid_opcode_read = true;
    }
    if (WT_Result::Enum result = m_guid->read_operands(*m_guid_opcode, file))
      return result == WT_Result::Result_Need_More_Input ? result : fail(result);
    // Appended as the value; a GUID that cannot be had is dropped, as add drops it.
    add_tail(m_guid.release());
    // With m_guid released to the list as well, the next round allocates a fresh pair.
    m_guid_opcode.reset();
    ++m_index;
  }
  m_stage = Stage_Close;
  const WT_Result::Enum result = WT_Field_Record::read_close(opcode, file);
  // The stage stays at Stage_Close, so the next call skips the count and the loop and retries only
  // the close.
  if (result == WT_Result::Result_Need_More_Input) return result;
  if (result != WT_Result::Result_Done) return fail(result);
  m_stage = Stage_Start;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Guid_List::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Guid_List_Action);
}

WT_Result::Enum WT_Guid_List::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  return WT_Field_Record::skip(opcode, file);
}
