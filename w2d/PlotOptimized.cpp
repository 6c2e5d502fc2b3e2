// The plot-optimized flag's comparison; reading and writing come with its opcode.
#include "w2d/PlotOptimized.h"

#include "w2d/stream/File.h"

WT_Result::Enum WT_Plot_Optimized::emit_if_changed(WT_File& file) {
  WT_Rendering_Options& options = file.current_rendition().rendering_options();
  options.mark_changed(WT_Rendering_Options::Plot_Optimized_Bit);
  return emit_when_different(*this, options.plot_optimized(), file);
}

bool WT_Plot_Optimized::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Plot_Optimized) return false;
  return static_cast<const WT_Plot_Optimized&>(other).m_optimized == m_optimized;
}
