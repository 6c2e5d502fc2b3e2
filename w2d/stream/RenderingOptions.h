// The attributes that describe how a whole drawing is rendered rather than how one object looks:
// view, background, plot optimization, inked area and pen-pattern options. Every rendition holds
// them with a change mask of their own, and writes the changed ones ahead of its own members on
// every change write, whatever the caller's mask.
#ifndef W2D_RENDERINGOPTIONS_H
#define W2D_RENDERINGOPTIONS_H

#include <cstdint>

#include "w2d/Background.h"
#include "w2d/InkedArea.h"
#include "w2d/PenPatOptions.h"
#include "w2d/PlotOptimized.h"
#include "w2d/stream/Result.h"
#include "w2d/View.h"

class WT_File;

class WT_Rendering_Options {
 public:
  // Bits of the change mask, in writing order (lowest first). The other bits belong to no
  // member.
  static constexpr uint32_t View_Bit = 1;
  static constexpr uint32_t Background_Bit = 2;
  static constexpr uint32_t Plot_Optimized_Bit = 4;
  static constexpr uint32_t Inked_Area_Bit = 8;
  static constexpr uint32_t PenPat_Options_Bit = 16;

  WT_Rendering_Options() noexcept = default;
  // Copies throw what the members' copies throw (a name, the inked area's points).
  WT_Rendering_Options(const WT_Rendering_Options&) = default;
  WT_Rendering_Options& operator=(const WT_Rendering_Options&) = default;
  virtual ~WT_Rendering_Options();

  // Whoever changes a member marks its bit in the same step; there is no accessor that marks.
  uint32_t changes() const noexcept { return m_changes; }
  void mark_changed(uint32_t bits) noexcept { m_changes |= bits; }

  // Clears the whole mask, then writes each member that was marked, lowest bit first, through
  // its emit_if_changed; the first failure is returned and the members after it lose their
  // marks.
  virtual WT_Result::Enum emit_changes(WT_File& file);
  // The walk over bits already cleared from the mask: each known member through its
  // emit_if_changed, lowest bit first; unknown bits are passed over.
  WT_Result::Enum emit_changed_members(WT_File& file, uint32_t bits);

  WT_Background& background() noexcept { return m_background; }
  const WT_Background& background() const noexcept { return m_background; }
  WT_Inked_Area& inked_area() noexcept { return m_inked_area; }
  const WT_Inked_Area& inked_area() const noexcept { return m_inked_area; }
  WT_PenPat_Options& penpat_options() noexcept { return m_penpat_options; }
  const WT_PenPat_Options& penpat_options() const noexcept { return m_penpat_options; }
  WT_Plot_Optimized& plot_optimized() noexcept { return m_plot_optimized; }
  const WT_Plot_Optimized& plot_optimized() const noexcept { return m_plot_optimized; }
  WT_View& view() noexcept { return m_view; }
  const WT_View& view() const noexcept { return m_view; }

 private:
  uint32_t m_changes = 0;
  WT_Background m_background;
  WT_Inked_Area m_inked_area;
  WT_PenPat_Options m_penpat_options;
  WT_Plot_Optimized m_plot_optimized;
  WT_View m_view;
};

#endif
