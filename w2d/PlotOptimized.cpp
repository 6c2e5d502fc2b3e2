// Writing, reading and comparing the plot-optimized flag.
#include "w2d/PlotOptimized.h"

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

// Writes a single flag as a named text opcode, and reads, skips or compares it. Reading takes two
// resumable steps, the number and then the rest of the opcode, with m_stage holding the place
// between calls. emit_if_changed leaves the writing to emit_when_different, handing it the current
// rendition's option to compare with.
WT_Result::Enum WT_Plot_Optimized::emit(WT_File& file) {
  if (WT_Result::Enum result = begin_named_emit(file, "PlotOptimized")) return result;
  if (WT_Result::Enum result = file.write_byte(m_optimized ? '1' : '0')) return result;
  return file.write_byte(')');
}

namespace {

enum Read_Stage : int32_t {
  Read_Flag = 0,
  Read_Close = 1,  // anything else up to the opcode's ')'
};

}  // namespace

WT_Result::Enum WT_Plot_Optimized::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  switch (m_stage) {
    case Read_Flag: {
      int32_t flag = 0;
      if (WT_Result::Enum result = file.read_decimal_int32(flag)) return result;
      m_optimized = flag != 0;
      m_stage = Read_Close;
      [[fallthrough]];
    }
    case Read_Close:
      return finish_named_operands(opcode, file, m_stage);
    default:
      // A stage no code sets: the object's state was overwritten.
      return WT_Result::Result_Not_Supported;
  }
}

WT_Result::Enum WT_Plot_Optimized::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Plot_Optimized_Action);
}

// The number is skipped without being interpreted, so m_optimized and m_stage keep their values.
WT_Result::Enum WT_Plot_Optimized::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  return opcode.skip_operands(file);
}

WT_Result::Enum WT_Plot_Optimized::emit_if_changed(WT_File& file) {
  WT_Rendering_Options& options = file.current_rendition().rendering_options();
  // The bit is marked before the comparison, whatever that then finds.
  options.mark_changed(WT_Rendering_Options::Plot_Optimized_Bit);
  return emit_when_different(*this, options.plot_optimized(), file);
}

bool WT_Plot_Optimized::operator==(const WT_Attribute& other) const {
  // The class code has to be checked before the cast, which makes no check of its own.
  if (other.class_code() != WT_Class_Code::Plot_Optimized) return false;
  return static_cast<const WT_Plot_Optimized&>(other).m_optimized == m_optimized;
}
