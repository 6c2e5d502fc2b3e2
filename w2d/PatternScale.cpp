// The pattern scale option. Its reader serves every owner; the writer comes with the owners'
// opcodes.
#include "w2d/PatternScale.h"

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
  switch (m_stage) {
    case Read_Value: {
      double scale = 0;
      if (WT_Result::Enum result = file.read_decimal_double(scale)) return result;
      m_scale = scale;
      m_stage = Read_Close;
      [[fallthrough]];
    }
    case Read_Close:
      if (WT_Result::Enum result = option_code.skip_operands(file)) return result;
      m_stage = Read_Value;
      m_materialized = true;
      return WT_Result::Result_Done;
    default:
      // A stage no code sets: the option's state was overwritten.
      return WT_Result::Result_Not_Supported;
  }
}

WT_Result::Enum WT_Pattern_Scale::emit_option(const WT_Object&, WT_File&) const {
  return WT_Result::Result_Not_Supported;
}
