// The Gouraud polyline's reader and writer.
#include "w2d/GouraudPolyline.h"

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"

namespace {

// Reads, skips and writes polylines whose vertices carry their own colours. The point-list base
// does the stream work, given this name and these two opcode bytes. Writing follows a fixed order:
// the held drawable, then the pending attributes with the fill off, then the vertices.
constexpr char Name[] = "GourLine";
constexpr uint8_t List_32 = 'q';
constexpr uint8_t List_16 = 0x11;

}  // namespace

WT_Gouraud_Polyline::~WT_Gouraud_Polyline() = default;

WT_Result::Enum WT_Gouraud_Polyline::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (WT_Result::Enum result = read_shaded(opcode, file, Name, List_32, List_16)) return result;
  // Reached only when the whole list is in; an interrupted read returns above and leaves the mark
  // and the bounds alone.
  m_materialized = true;
  invalidate_bounds();
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Gouraud_Polyline::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  return discard_shaded(opcode, file, List_32, List_16, WT_Result::Result_Opcode_Form_Mismatch);
}

WT_Result::Enum WT_Gouraud_Polyline::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Gouraud_Polyline_Action);
}

WT_Result::Enum WT_Gouraud_Polyline::emit(WT_File& file) {
  if (WT_Result::Enum result = file.flush_held_drawable()) return result;
  WT_Rendition& pending = file.pending_rendition();
  uint32_t mask = Attribute_Mask;
  // The fill is touched only if it is on in the file. The mask then gains the bit 0x2 (0x002FA53C
  // becomes 0x002FA53E), without which emit_changes would not be asked to write the change.
  if (file.current_rendition().modify_fill().on()) {
    pending.modify_fill().set_on(false);
    mask = Attribute_Mask_With_Fill;
  }
  if (WT_Result::Enum result = pending.emit_changes(file, mask)) return result;
  return emit_points(file, Name, List_32, List_16);
}

void WT_Gouraud_Polyline::recompute_bounds(WT_File&) {
  add_points_to_bounds(points(), count(), nullptr);
}
