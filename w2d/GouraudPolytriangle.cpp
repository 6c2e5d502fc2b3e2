// The Gouraud polytriangle's reader and writer.
#include "w2d/GouraudPolytriangle.h"

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"

namespace {

// Reads, skips and writes shaded triangle strips through the same point-list base as the Gouraud
// polyline, under its own name and opcode bytes. Writing differs in that the fill is turned on,
// not off, and that old target versions and strips too short for a triangle are left out with a
// result of success.
constexpr char Name[] = "Gouraud";
constexpr uint8_t List_32 = 'g';
constexpr uint8_t List_16 = 0x07;

}  // namespace

WT_Gouraud_Polytriangle::~WT_Gouraud_Polytriangle() = default;

WT_Result::Enum WT_Gouraud_Polytriangle::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (WT_Result::Enum result = read_shaded(opcode, file, Name, List_32, List_16)) return result;
  m_materialized = true;
  invalidate_bounds();
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Gouraud_Polytriangle::discard_operands(const WT_Opcode& opcode,
                                                          WT_File& file) {
  return discard_shaded(opcode, file, List_32, List_16, WT_Result::Result_Bad_Stream_Data);
}

WT_Result::Enum WT_Gouraud_Polytriangle::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Gouraud_Polytriangle_Action);
}

WT_Result::Enum WT_Gouraud_Polytriangle::emit(WT_File& file) {
  if (file.heuristics().target_version() < First_Version) return WT_Result::Result_Done;
  if (WT_Result::Enum result = file.flush_held_drawable()) return result;
  // Three vertices make the first triangle. The held drawable has already been written at this
  // point, whereas the version test above returns before anything is flushed.
  if (count() < 3) return WT_Result::Result_Done;
  WT_Rendition& pending = file.pending_rendition();
  uint32_t mask = Attribute_Mask;
  // The fill is added to the mask only when it has to change: 0x1E27210C gains the bit 0x2 and
  // becomes 0x1E27210E.
  if (!file.current_rendition().modify_fill().on()) {
    pending.modify_fill().set_on(true);
    mask = Attribute_Mask_With_Fill;
  }
  if (WT_Result::Enum result = pending.emit_changes(file, mask)) return result;
  return emit_points(file, Name, List_32, List_16);
}

void WT_Gouraud_Polytriangle::recompute_bounds(WT_File&) {
  add_points_to_bounds(points(), count(), nullptr);
}
