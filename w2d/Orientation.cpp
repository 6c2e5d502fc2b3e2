// The orientation of a block: its record in both forms. An unknown name or code read is refused. A
// code without a name writes no name.
#include "w2d/Orientation.h"

#include "w2d/FieldRecord.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"

namespace {

const int32_t codes[] = {1, 2, 4};
// Padded with blanks to one width; the padding is part of the name.
const char* const names[] = {
    "Always_In_Sync  ",
    "Always_Different",
    "Decoupled       ",
};
const WT_Field_Record::Coded_Field field = {"(Orientation ", 325, 3, codes, names};

}  // namespace

WT_Orientation::~WT_Orientation() = default;

WT_Result::Enum WT_Orientation::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (WT_Result::Enum result =
          WT_Field_Record::read_coded(opcode, file, field, false, m_code, m_stage))
    return result;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Orientation::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Orientation_Action);
}

WT_Result::Enum WT_Orientation::emit(WT_File& file) {
  if (WT_Result::Enum result = file.flush_held_drawable()) return result;
  return emit_record(file);
}

WT_Result::Enum WT_Orientation::emit_record(WT_File& file) const {
  return WT_Field_Record::write_coded(file, field, m_code, false);
}

WT_Result::Enum WT_Orientation::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  return WT_Field_Record::skip(opcode, file);
}
