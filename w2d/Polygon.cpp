// The polygon's reader and writer.
#include "w2d/Polygon.h"

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"

namespace {

constexpr char List_Text = 'P';
constexpr uint8_t List_32 = 'p';
constexpr uint8_t List_16 = 0x10;

}  // namespace

WT_Polygon::~WT_Polygon() = default;

WT_Result::Enum WT_Polygon::read_operands(const WT_Opcode& opcode, WT_File& file) {
  // A failed read returns here, so m_materialized and the bounds change only after the whole list
  // has been read.
  if (WT_Result::Enum result = read_point_list(opcode, file, List_Text, List_32, List_16))
    return result;
  m_materialized = true;
  invalidate_bounds();
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Polygon::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  return skip_point_list(opcode, file, List_Text, List_32, List_16);
}

WT_Result::Enum WT_Polygon::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Polygon_Action);
}

WT_Result::Enum WT_Polygon::emit(WT_File& file) {
  // A polygon is not held itself, so a drawable still held must go out first, or it would land
  // behind this polygon and the attributes written for it.
  if (WT_Result::Enum result = file.flush_held_drawable()) return result;
  WT_Rendition& pending = file.pending_rendition();
  uint32_t mask = Attribute_Mask;
  // With the fill already on, its bit stays out of the mask: a fill the client turned off in the
  // pending rendition then waits, and cannot make a reader take these points for a polyline.
  if (!file.current_rendition().modify_fill().on()) {
    pending.modify_fill().set_on(true);
    mask = Attribute_Mask_With_Fill;
  }
  if (WT_Result::Enum result = pending.emit_changes(file, mask)) return result;
  return emit_points(file, List_Text, List_32, List_16);
}

void WT_Polygon::recompute_bounds(WT_File& file) {
  add_points_to_bounds(points(), count(), &file);
}
