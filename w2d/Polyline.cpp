// The polyline's forms, its writing through the rendition and the file's holding, and the joins
// that merge two polylines into one.
#include "w2d/Polyline.h"

#include <algorithm>
#include <memory>
#include <new>
#include <typeinfo>

#include "w2d/PointDeltas.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

namespace {

constexpr uint8_t Two_Points_32 = 'l';
constexpr char Two_Points_Text = 'L';
constexpr char List_Text = 'P';
constexpr uint8_t List_32 = 'p';

}  // namespace

WT_Result::Enum WT_Polyline::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Single_Byte) return WT_Result::Result_Opcode_Form_Mismatch;
  WT_Result::Enum result;
  switch (static_cast<uint8_t>(opcode.text()[0])) {
    case Two_Points_16:
      result = read_fixed_points16(file, 2);
      break;
    case Two_Points_32:
      result = read_fixed_points32(file, 2);
      break;
    case Two_Points_Text:
      result = read_fixed_points_text(file, 2);
      break;
    default:
      result = read_point_list(opcode, file, List_Text, List_32, List_16);
      break;
  }
  if (result != WT_Result::Result_Done) return result;
  m_materialized = true;
  invalidate_bounds();
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Polyline::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Single_Byte) return WT_Result::Result_Opcode_Form_Mismatch;
  switch (static_cast<uint8_t>(opcode.text()[0])) {
    case Two_Points_16:
      return file.skip_bytes(8);
    case Two_Points_32:
      return file.skip_bytes(16);
    case Two_Points_Text:
      // Text has no length to skip by: the two points are read and forgotten with the object.
      return read_fixed_points_text(file, 2);
    default:
      return skip_point_list(opcode, file, List_Text, List_32, List_16);
  }
}

WT_Result::Enum WT_Polyline::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Polyline_Action);
}

WT_Result::Enum WT_Polyline::emit(WT_File& file) {
  WT_Rendition& pending = file.pending_rendition();
  // With the fill already off the fill is left out of the mask: a fill the client turned on in
  // the pending rendition must not go out ahead of a polyline, which a reader would then take
  // for a polygon; it waits for the next drawable that writes it.
  uint32_t mask = Attribute_Mask_Without_Fill;
  if (file.current_rendition().modify_fill().on()) {
    pending.modify_fill().set_on(false);
    mask = Attribute_Mask;
  }
  if (WT_Result::Enum result = pending.emit_changes(file, mask)) return result;
  return file.merge_or_hold_drawable(*this);
}

void WT_Polyline::reset_as_new() noexcept {
  // The room keeps the earlier polyline's points, but none of them can show: the set is empty,
  // and a read that may stop part way through its points clears what it lends out first.
  WT_Point_Set::clear();
  m_bounds = WT_Logical_Box();
  m_bounds_valid = false;
  m_materialized = false;
}

WT_Logical_Point* WT_Polyline::renew_as_read(int32_t count) noexcept {
  reset_as_new();
  WT_Logical_Point* room = take_small_list(count);
  m_materialized = true;
  invalidate_bounds();
  return room;
}

WT_Result::Enum WT_Polyline::hold_copy(WT_File& file) {
  // A short list goes into the room of the polyline the file held last, when that is one of
  // this very class: made as new, it then holds what copy_points would give a new one.
  WT_Drawable* spare = file.spare_held_drawable();
  if (count() > 0 && count() <= Small_Count && spare != nullptr &&
      typeid(*spare) == typeid(WT_Polyline)) {
    auto* copy = static_cast<WT_Polyline*>(file.take_spare_held_drawable());
    copy->reset_as_new();
    std::copy(points(), points() + count(), copy->small_room());
    copy->m_points.borrow(count(), copy->small_room());
    file.set_held_drawable(copy);
    return WT_Result::Result_Done;
  }
  std::unique_ptr<WT_Polyline> copy;
  try {
    copy = std::make_unique<WT_Polyline>();
    copy->copy_points(count(), points());
  } catch (...) {
    return WT_Result::Result_No_Memory;
  }
  file.set_held_drawable(copy.release());
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Polyline::emit_now(WT_File& file) {
  if (WT_Result::Enum result = flush_other_held_drawable(file)) return result;
  const WT_File_Heuristics& heuristics = file.heuristics();
  // The most common polyline of all, a short absolute one in a binary stream with no transform,
  // goes out in one piece in either 16-bit form when it fits, as the two forms' writers below
  // would write it. Not for a derived class, which may have replaced emit_points.
  if (count() > 0 && heuristics.binary() && !heuristics.apply_transform() && !relative() &&
      typeid(*this) == typeid(WT_Polyline)) {
    const bool two = count() == 2;
    bool written = false;
    const WT_Result::Enum result = file.write_short_narrow_list(
        two ? Two_Points_16 : List_16, !two, count(), points(), written);
    if (written) return result;
  }
  if (count() != 2) return emit_points(file, List_Text, List_32, List_16);
  if (heuristics.apply_transform()) {
    if (WT_Result::Enum result = apply_transform(heuristics.transform())) return result;
  }
  if (!heuristics.binary()) {
    if (WT_Result::Enum result = file.write_nested_line_break()) return result;
    if (WT_Result::Enum result = file.write_text("L ")) return result;
    return file.write_point_list_text(2, points());
  }
  if (!relative()) {
    bool written = false;
    const WT_Result::Enum result =
        file.write_short_narrow_list(Two_Points_16, false, 2, points(), written);
    if (written) return result;
  }
  // No origin for two points: 'l' is never longer than an origin and the 16-bit form together.
  // The deltas go into the output only: the line keeps its absolute points.
  const WT_Point_Deltas deltas(file, 2, points(), relative());
  if (WT_Result::Enum result = file.write_byte(deltas.narrow() ? Two_Points_16 : Two_Points_32))
    return result;
  return deltas.write(file, 0, 2);
}

bool WT_Polyline::merge_with(const WT_Drawable& other_drawable) {
  const auto& other = static_cast<const WT_Polyline&>(other_drawable);
  const int32_t held = count();
  const int32_t added = other.count();
  if (held == 0 || added == 0) return false;
  const WT_Logical_Point* h = points();
  const WT_Logical_Point* n = other.points();
  enum class Join { First_First, Last_First, Last_Last, First_Last };
  Join join;
  if (n[0] == h[0]) {
    join = Join::First_First;
  } else if (n[0] == h[held - 1]) {
    join = Join::Last_First;
  } else if (n[added - 1] == h[held - 1]) {
    join = Join::Last_Last;
  } else if (n[added - 1] == h[0]) {
    join = Join::First_Last;
  } else {
    return false;
  }
  // The shared point is kept once.
  const int64_t joined = static_cast<int64_t>(held) + added - 1;
  const bool at_front = join == Join::First_First || join == Join::First_Last;
  WT_Logical_Point* room = prepare_merge(joined, at_front ? added - 1 : 0);
  for (int32_t k = 0; k < added - 1; ++k) {
    switch (join) {
      case Join::Last_First:
        room[held + k] = n[k + 1];
        break;
      case Join::Last_Last:
        room[held + k] = n[added - 2 - k];
        break;
      case Join::First_Last:
        room[k] = n[k];
        break;
      case Join::First_First:
        room[k] = n[added - 1 - k];
        break;
    }
  }
  finish_merge(static_cast<int32_t>(joined));
  invalidate_bounds();
  return true;
}

void WT_Polyline::recompute_bounds(WT_File& file) {
  add_points_to_bounds(points(), count(), &file);
}
