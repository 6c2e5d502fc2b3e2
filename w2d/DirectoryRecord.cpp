// The directory's record in both forms: the count, every entry with its offset, and the
// directory's own offset last, so that a reader finds it from the end of the stream.
#include <new>

#include "w2d/Directory.h"
#include "w2d/FieldRecord.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/LittleEndian.h"
#include "w2d/stream/Opcode.h"
#include "w2d/stream/StreamFormat.h"
#include "w2d/stream/UncompressedScope.h"

namespace {

constexpr uint16_t Binary_Code = 352;
// The size field without entries: the code, the count, the offset and '}'.
constexpr int32_t Empty_Size = 11;
// The shortest entry: '{', the size field, the code and '}' of a record without rows.
constexpr int32_t Smallest_Entry = 8;

// m_stage holds one of these between calls, so a read that ran out of input resumes at the part it
// stopped in and does not take earlier parts from the stream again.
enum Stage : int32_t {
  Stage_Start = 0,
  Stage_Entries = 1,
  Stage_Offset = 2,
  Stage_Close = 3,
};

// An entry opens with a block reference's own opcode. The binary test is a range, so it relies on
// every code between Graphics_Hdr and No_Fields belonging to a block reference.
bool is_entry_opcode(const WT_Opcode& opcode) noexcept {
  if (opcode.form() == WT_Opcode::Sized_Binary)
    return opcode.binary_code() >= WT_BlockRef::Graphics_Hdr &&
           opcode.binary_code() <= WT_BlockRef::No_Fields;
  return WT_Field_Record::opcode_is(opcode, 0, "(BlockRef");
}

}  // namespace

WT_Result::Enum WT_Directory::emit(WT_File& file) {
  // The version is tested before the flush, so a refused call leaves the stream as it was.
  if (!WT_Stream_Format::writes_block_references(file.heuristics().target_version()))
    return WT_Result::Result_Not_For_Target_Version;
  // The held drawable has to be written before the position is asked for; otherwise its bytes
  // would land behind the offset recorded here.
  if (WT_Result::Enum result = file.flush_held_drawable()) return result;
  // The directory is found by raw seeks: it never lies in compressed data.
  const WT_Uncompressed_Scope uncompressed(file);
  const bool binary = file.heuristics().binary();
  WT_Stream_Tell_Callback tell = file.tell_callback();
  if (tell == nullptr) return WT_Result::Result_Not_Supported;
  int32_t position = 0;
  const int32_t count = count_items();
  // The size field goes out ahead of the entries, so the total is summed first. Each
  // directory_record_length() must therefore match what emit_record writes for that entry in the
  // loop below.
  int32_t size = Empty_Size;
  for (WT_Item* item = head(); item != nullptr; item = item->next())
    size += static_cast<WT_BlockRef*>(item)->directory_record_length();
  if (binary) {
    if (WT_Result::Enum result = file.write_byte('{')) return result;
    if (WT_Result::Enum result = tell(file, position)) return result;
    // The position is asked for after '{' is out: with '{' at 5000, tell gives 5001 and the offset
    // is 5000.
    m_directory_offset = static_cast<uint32_t>(position - 1);
    if (WT_Result::Enum result = file.write_int32(size)) return result;
    if (WT_Result::Enum result = file.write_uint16(Binary_Code)) return result;
    if (WT_Result::Enum result = file.write_int32(count)) return result;
  } else {
    if (WT_Result::Enum result = file.write_line_break()) return result;
    if (WT_Result::Enum result = tell(file, position)) return result;
    m_directory_offset = static_cast<uint32_t>(position - file.indentation() - 2);
    if (WT_Result::Enum result = file.write_text("(Directory ")) return result;
    if (WT_Result::Enum result = file.write_padded_int32(count)) return result;
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
  }
  // The last block has no successor to end it, so it ends where the directory begins: a block at
  // 4200 and a directory at 5000 give it a size of 800. This must follow the offset and precede
  // the loop that writes the entries. An empty directory has no tail and skips it.
  if (auto* last = static_cast<WT_BlockRef*>(tail()))
    last->set_block_size(m_directory_offset - last->file_offset());
  for (WT_Item* item = head(); item != nullptr; item = item->next()) {
    if (WT_Result::Enum result = static_cast<WT_BlockRef*>(item)->emit_record(file, true, false))
      return result;
    if (!binary)
      if (WT_Result::Enum result = file.write_byte(' ')) return result;
  }
  if (binary) {
    if (WT_Result::Enum result = file.write_uint32(m_directory_offset)) return result;
    return file.write_byte('}');
  }
  if (count == 0)
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = file.write_padded_uint32(m_directory_offset)) return result;
  return file.write_byte(')');
}

// Resumable: Result_Need_More_Input leaves the stage, the count, the index and any half-read entry
// in the members, and the caller comes back with the same opcode. Other failures inside the
// entries go through `fail`, which rewinds the stage; entries already added stay in the list.
WT_Result::Enum WT_Directory::read_operands(const WT_Opcode& opcode, WT_File& file) {
  const bool binary = opcode.form() == WT_Opcode::Sized_Binary;
  if (!binary && opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  const auto fail = [this](WT_Result::Enum code) {
    m_stage = Stage_Start;
    m_entry.reset();
    m_entry_opcode.reset();
    return code;
  };
  if (m_stage == Stage_Start) {
    int32_t count = 0;
    if (WT_Result::Enum result = WT_Field_Record::read_int32(opcode, file, count)) return result;
    // With a size field of 27, (27 - 11) / 8 allows 2 entries, so a count of 3 is refused before
    // any entry is allocated.
    if (binary) {
      // Every entry takes some bytes of the block: a count beyond them is no directory's.
      if (count > (opcode.binary_size() - Empty_Size) / Smallest_Entry)
        return fail(WT_Result::Result_Bad_Stream_Data);
    }
    // Also the only check on the count of the named form, which has no size to hold it against.
    if (count < 0) return fail(WT_Result::Result_Bad_Stream_Data);
    m_count = count;
    m_index = 0;
    m_stage = Stage_Entries;
  }
  for (; m_stage == Stage_Entries && m_index < m_count;) {
    // A non-null m_entry means the previous call stopped inside this entry; its opcode and record
    // are then continued, not replaced.
    if (!m_entry) {
      m_entry_opcode.reset(new (std::nothrow) WT_Opcode());
      m_entry.reset(new (std::nothrow) WT_BlockRef());
      if (!m_entry_opcode || !m_entry) return fail(WT_Result::Result_No_Memory);
      m_entry_opcode_read = false;
    }
    // The opcode may itself arrive in pieces. The flag records that it is complete, so that a
    // resume within the record does not read a second opcode.
    if (!m_entry_opcode_read) {
      if (WT_Result::Enum result = m_entry_opcode->read_next(file, false)) {
        if (result == WT_Result::Result_Need_More_Input) return result;
        return fail(result);
      }
      if (!is_entry_opcode(*m_entry_opcode)) return fail(WT_Result::Result_Bad_Stream_Data);
      m_entry_opcode_read = true;
    }
    if (WT_Result::Enum result = m_entry->read_record(*m_entry_opcode, file, true)) {
      if (result == WT_Result::Result_Need_More_Input) return result;
      return fail(result);
    }
    // add() stores a copy, so the two reading objects are dropped afterwards and the next entry
    // starts with fresh ones.
    if (WT_Result::Enum result = add(*m_entry)) return fail(result);
    m_entry.reset();
    m_entry_opcode.reset();
    ++m_index;
  }
  // A count of 0 skips the loop and comes straight here.
  if (m_stage == Stage_Entries) m_stage = Stage_Offset;
  if (m_stage == Stage_Offset) {
    if (binary) {
      uint8_t bytes[4];
      if (WT_Result::Enum result = file.read_bytes(4, bytes)) return result;
      m_directory_offset = WT_Little_Endian::read_uint32(bytes);
    } else if (WT_Result::Enum result = file.read_decimal_uint32(m_directory_offset)) {
      return result == WT_Result::Result_Need_More_Input ? result : fail(result);
    }
    // Advancing now keeps a resume that waits for the closing character from reading the offset
    // twice.
    m_stage = Stage_Close;
  }
  const WT_Result::Enum result = WT_Field_Record::read_close(opcode, file);
  if (result == WT_Result::Result_Need_More_Input) return result;
  if (result != WT_Result::Result_Done) return fail(result);
  // Back to the start, so that the object can read another directory.
  m_stage = Stage_Start;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Directory::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  return WT_Field_Record::skip(opcode, file);
}

WT_Result::Enum WT_Directory::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Directory_Action);
}

WT_Result::Enum WT_Directory::default_action(WT_Object& object, WT_File& file) {
  // The class code is what makes the downcast below valid.
  if (object.class_code() != WT_Class_Code::Directory) return WT_Result::Result_Not_Supported;
  // The assignment copies every entry and throws a WT_Result when a copy cannot be made; here that
  // becomes a returned code. The file's directory has dropped its old entries by then.
  try {
    file.directory() = static_cast<WT_Directory&>(object);
  } catch (const WT_Result& failure) {
    return failure.code();
  }
  return WT_Result::Result_Done;
}
