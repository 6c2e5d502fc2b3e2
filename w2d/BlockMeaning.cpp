// What a block of a stream is for: its record in both forms. An unknown name read leaves the code
// as it was. A code without a name writes no name.
#include "w2d/BlockMeaning.h"

#include "w2d/FieldRecord.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"

namespace {

const int32_t codes[] = {1, 2, 4, 8, 16, 32, 64};
// Padded with blanks to one width; the padding is part of the name.
const char* const names[] = {
    "None     ",
    "Seal     ",
    "Stamp    ",
    "Label    ",
    "Redline  ",
    "Reserved1",
    "Reserved2",
};
const WT_Field_Record::Coded_Field field = {"(BlockMeaning ", 322, 7, codes, names};

}  // namespace

WT_Block_Meaning::~WT_Block_Meaning() = default;

WT_Result::Enum WT_Block_Meaning::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (WT_Result::Enum result =
          WT_Field_Record::read_coded(opcode, file, field, true, m_code, m_stage))
    return result;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Block_Meaning::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Block_Meaning_Action);
}

WT_Result::Enum WT_Block_Meaning::emit(WT_File& file) {
  if (WT_Result::Enum result = file.flush_held_drawable()) return result;
  return emit_record(file);
}

WT_Result::Enum WT_Block_Meaning::emit_record(WT_File& file) const {
  return WT_Field_Record::write_coded(file, field, m_code, false);
}

WT_Result::Enum WT_Block_Meaning::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  return WT_Field_Record::skip(opcode, file);
}
