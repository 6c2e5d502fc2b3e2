// The rendition's change mask.
#include "w2d/Rendition.h"

WT_Rendition::~WT_Rendition() = default;

WT_Result::Enum WT_Rendition::emit_changes(WT_File&, uint32_t mask) {
  // Only the bits in mask are cleared: with changes 0x40200, a mask of 0x200 leaves 0x40000
  // pending.
  m_changes &= ~mask;
  return WT_Result::Result_Done;
}

void WT_Rendition::adopt_default_color_map(int32_t version) noexcept {
  m_default_color_map_version = version;
  mark_changed(Color_Map_Bit);
}
