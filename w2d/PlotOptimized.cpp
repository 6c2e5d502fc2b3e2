// The plot-optimized flag's comparison; reading and writing come with its opcode.
#include "w2d/PlotOptimized.h"

// Comes with the rendition's modify accessors.
WT_Result::Enum WT_Plot_Optimized::emit_if_changed(WT_File&) {
  return WT_Result::Result_Not_Supported;
}

bool WT_Plot_Optimized::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Plot_Optimized) return false;
  return static_cast<const WT_Plot_Optimized&>(other).m_optimized == m_optimized;
}
