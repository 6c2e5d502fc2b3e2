// The alignment of a block: its record in both forms. An unknown name or code read is refused. A
// code without a name is refused when written.
#include "w2d/Alignment.h"

#include "w2d/FieldRecord.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"

namespace {

const int32_t codes[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024};
// Padded with blanks to one width; the padding is part of the name.
const char* const names[] = {
    "Align_Center      ",
    "Align_Title_Block ",
    "Align_Top         ",
    "Align_Bottom      ",
    "Align_Left        ",
    "Align_Right       ",
    "Align_Top_Left    ",
    "Align_Top_Right   ",
    "Align_Bottom_Left ",
    "Align_Bottom_Right",
    "Align_None        ",
};
const WT_Field_Record::Coded_Field field = {"(Alignment ", 327, 11, codes, names};

}  // namespace

WT_Alignment::~WT_Alignment() = default;

WT_Result::Enum WT_Alignment::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (WT_Result::Enum result =
          WT_Field_Record::read_coded(opcode, file, field, false, m_code, m_stage))
    return result;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Alignment::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Alignment_Action);
}

WT_Result::Enum WT_Alignment::emit(WT_File& file) {
  if (WT_Result::Enum result = file.flush_held_drawable()) return result;
  return emit_record(file);
}

WT_Result::Enum WT_Alignment::emit_record(WT_File& file) const {
  return WT_Field_Record::write_coded(file, field, m_code, true);
}

WT_Result::Enum WT_Alignment::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  return WT_Field_Record::skip(opcode, file);
}
