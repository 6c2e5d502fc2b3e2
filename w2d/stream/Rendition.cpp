// The rendition's construction, its change write and the reset between two streams of a file.
#include "w2d/stream/Rendition.h"

#include "w2d/URLItem.h"

WT_Rendition::WT_Rendition() = default;

WT_Rendition::~WT_Rendition() = default;

WT_Result::Enum WT_Rendition::emit_changes(WT_File& file, uint32_t mask) {
  // Taken before anything is written: members that the rendering options' writers let out on
  // their way (a pending block reference) are not walked twice.
  const uint32_t changed = mask & m_changes;
  // The rendering options go out on every call, so that a changed view or background reaches
  // the stream ahead of the next object of any kind.
  if (WT_Result::Enum result = m_rendering_options.emit_changes(file)) return result;
  if (changed == 0) return WT_Result::Result_Done;
  // Cleared all at once before the walk: a member's own writer that asks for changes again
  // (a colour for the colour map it indexes) must not see the bits this walk holds.
  m_changes &= ~changed;
  return emit_changed_attributes(file, changed);
}

void WT_Rendition::adopt_default_color_map(int32_t version) {
  m_color_map = WT_Color_Map(version);
  m_default_color_map_version = version;
  mark_changed(Color_Map_Bit);
}

void WT_Rendition::forget_stream_written() {
  m_changes |= All_Member_Bits;
  m_rendering_options.mark_changed(
      WT_Rendering_Options::View_Bit | WT_Rendering_Options::Background_Bit |
      WT_Rendering_Options::Plot_Optimized_Bit | WT_Rendering_Options::Inked_Area_Bit |
      WT_Rendering_Options::PenPat_Options_Bit);
  for (WT_Item* item = m_url_list.head(); item != nullptr; item = item->next())
    static_cast<WT_URL_Item*>(item)->set_emitted(false);
}
