// The rendering options' change writer.
#include "w2d/stream/RenderingOptions.h"

WT_Rendering_Options::~WT_Rendering_Options() = default;

WT_Result::Enum WT_Rendering_Options::emit_changes(WT_File& file) {
  const uint32_t changed = m_changes;
  if (changed == 0) return WT_Result::Result_Done;
  // Cleared before the first write, so that a member's writer asking for changes again finds
  // none of these.
  m_changes = 0;
  return emit_changed_members(file, changed);
}

WT_Result::Enum WT_Rendering_Options::emit_changed_members(WT_File& file, uint32_t bits) {
  for (uint32_t remaining = bits; remaining != 0; remaining &= remaining - 1) {
    WT_Result::Enum result = WT_Result::Result_Done;
    switch (remaining & (~remaining + 1)) {
      case View_Bit: result = m_view.emit_if_changed(file); break;
      case Background_Bit: result = m_background.emit_if_changed(file); break;
      case Plot_Optimized_Bit: result = m_plot_optimized.emit_if_changed(file); break;
      case Inked_Area_Bit: result = m_inked_area.emit_if_changed(file); break;
      case PenPat_Options_Bit: result = m_penpat_options.emit_if_changed(file); break;
      default: break;
    }
    if (result != WT_Result::Result_Done) return result;
  }
  return WT_Result::Result_Done;
}
