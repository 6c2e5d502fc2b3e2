// The encryption label of a block: its record in both forms. An unknown name or code read is
// refused. A code without a name writes no name.
#include "w2d/Encryption.h"

#include "w2d/FieldRecord.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"

namespace {

const int32_t codes[] = {1, 2, 4, 8};
// Padded with blanks to one width; the padding is part of the name.
const char* const names[] = {
    "None     ",
    "Reserved1",
    "Reserved2",
    "Reserved3",
};
const WT_Field_Record::Coded_Field field = {"(Encryption ", 323, 4, codes, names};

}  // namespace

WT_Encryption::~WT_Encryption() = default;

WT_Result::Enum WT_Encryption::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (WT_Result::Enum result =
          WT_Field_Record::read_coded(opcode, file, field, false, m_code, m_stage))
    return result;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Encryption::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Encryption_Action);
}

WT_Result::Enum WT_Encryption::emit(WT_File& file) {
  if (WT_Result::Enum result = file.flush_held_drawable()) return result;
  return emit_record(file);
}

WT_Result::Enum WT_Encryption::emit_record(WT_File& file) const {
  return WT_Field_Record::write_coded(file, field, m_code, false);
}

WT_Result::Enum WT_Encryption::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  return WT_Field_Record::skip(opcode, file);
}
