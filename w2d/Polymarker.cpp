// The polymarker's reader and writer, and its merging, which simply appends.
#include "w2d/Polymarker.h"

#include <algorithm>
#include <memory>

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/Polyline.h"

namespace {

constexpr char List_Text = 'M';
constexpr uint8_t List_32 = 'm';
constexpr uint8_t List_16 = 0x8D;
// From this target version the polymarker's opcodes mean macro draws.
constexpr int32_t First_Macro_Draw_Version = 601;

}  // namespace

WT_Polymarker::~WT_Polymarker() = default;

WT_Result::Enum WT_Polymarker::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (WT_Result::Enum result = read_point_list(opcode, file, List_Text, List_32, List_16))
    return result;
  m_materialized = true;
  invalidate_bounds();
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Polymarker::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  return skip_point_list(opcode, file, List_Text, List_32, List_16);
}

WT_Result::Enum WT_Polymarker::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Polymarker_Action);
}

WT_Result::Enum WT_Polymarker::emit(WT_File& file) {
  WT_Rendition& pending = file.pending_rendition();
  // The pending size decides, since that is the size about to go out. At 0 or below the mask loses
  // only bit 0x80, and a changed symbol stays pending.
  const uint32_t mask = pending.modify_marker_size().size() >= 1 ? Attribute_Mask
                                                                 : Attribute_Mask_Without_Symbol;
  if (WT_Result::Enum result = pending.emit_changes(file, mask)) return result;
  return file.merge_or_hold_drawable(*this);
}

WT_Result::Enum WT_Polymarker::hold_copy(WT_File& file) {
  std::unique_ptr<WT_Polymarker> copy;
  try {
    // The held copy owns its points because it is merged and written later, apart from this
    // object. If allocating or copying throws, the unique_ptr frees the copy and the file's held
    // drawable has not been replaced.
    copy = std::make_unique<WT_Polymarker>();
    copy->copy_points(count(), points());
  } catch (...) {
    return WT_Result::Result_No_Memory;
  }
  file.set_held_drawable(copy.release());
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Polymarker::emit_now(WT_File& file) {
  if (WT_Result::Enum result = flush_other_held_drawable(file)) return result;
  // Target version 600 still gets the marker list. From 601 the loop below runs: three points give
  // three polylines, and an empty set writes nothing.
  if (file.heuristics().target_version() < First_Macro_Draw_Version)
    return emit_points(file, List_Text, List_32, List_16);
  for (int32_t i = 0; i < count(); ++i) {
    const WT_Logical_Point ends[2] = {points()[i], points()[i]};
    // The polyline borrows the array, which lives as long as it does. Calling emit_now directly
    // avoids the polyline's attributes and its holding; the fill in force does not matter, as the
    // two-point opcodes are not shared with the polygon.
    WT_Polyline dot(2, ends, false);
    if (WT_Result::Enum result = dot.emit_now(file)) return result;
  }
  return WT_Result::Result_Done;
}

bool WT_Polymarker::merge_with(const WT_Drawable& other_drawable) {
  // The cast is unchecked, so the caller must pass a polymarker.
  const auto& other = static_cast<const WT_Polymarker&>(other_drawable);
  const int32_t held = count();
  const int32_t added = other.count();
  // Widened before adding, so that the sum of two large counts cannot overflow. With 3 points held
  // and 2 added, the new ones go to indexes 3 and 4.
  WT_Logical_Point* room = prepare_merge(static_cast<int64_t>(held) + added, 0);
  std::copy(other.points(), other.points() + added, room + held);
  finish_merge(held + added);
  invalidate_bounds();
  return true;
}

void WT_Polymarker::recompute_bounds(WT_File& file) {
  add_points_to_bounds(points(), count(), &file);
}
