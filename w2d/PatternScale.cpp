// The pattern scale option, read and written alike for every owner.
#include "w2d/PatternScale.h"

#include "w2d/stream/OperandReaders.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

namespace {

enum Read_Stage : int32_t {
  Read_Value = 0,  // the real
  Read_Close = 1,  // anything else up to the option's ')'
};

}  // namespace

WT_Result::Enum WT_Pattern_Scale::read_option(WT_Object&, const WT_Opcode& option_code,
                                              WT_File& file) {
  if (option_code.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  if (WT_Result::Enum result = WT_Operand_Readers::read_value_then_close(
          option_code, file, m_stage,
          [this](WT_File& from) { return from.read_decimal_double(m_scale); }))
    return result;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Pattern_Scale::emit_option(const WT_Object& owner, WT_File& file) const {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  if (WT_Result::Enum result = file.write_line_break()) return result;
  const WT_Class_Code::Enum owner_class = owner.class_code();
  const bool fill = owner_class == WT_Class_Code::Fill_Pattern ||
                    owner_class == WT_Class_Code::User_Fill_Pattern;
  if (WT_Result::Enum result =
          file.write_text(fill ? "(FillPatternScale " : "(LinePatternScale "))
    return result;
  if (WT_Result::Enum result = file.write_real(m_scale)) return result;
  return file.write_byte(')');
}
