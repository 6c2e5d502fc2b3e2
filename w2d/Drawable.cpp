// Default bodies of the drawable protocol, and the bounds helpers every drawable's
// recompute_bounds uses.
#include "w2d/Drawable.h"

#include "w2d/stream/File.h"

WT_Result::Enum WT_Drawable::hold_copy(WT_File&) { return WT_Result::Result_Not_Supported; }

WT_Result::Enum WT_Drawable::emit_now(WT_File&) { return WT_Result::Result_Not_Supported; }

bool WT_Drawable::merge_with(const WT_Drawable&) { throw WT_Result::Result_Not_Supported; }

WT_Result::Enum WT_Drawable::flush_other_held_drawable(WT_File& file) {
  // The held drawable writing itself must not flush (and so delete) itself.
  if (file.held_drawable() == this) return WT_Result::Result_Done;
  return file.flush_held_drawable();
}

void WT_Drawable::recompute_bounds(WT_File&) {}

WT_Logical_Box WT_Drawable::bounds(WT_File& file) {
  if (!m_bounds_valid) {
    m_bounds = WT_Logical_Box::empty();
    recompute_bounds(file);
    m_bounds_valid = true;
  }
  return m_bounds;
}

namespace {

// x + offset in double, held to the int32 range.
int32_t held_sum(int32_t x, int32_t offset) noexcept {
  const double sum = static_cast<double>(x) + static_cast<double>(offset);
  if (sum > static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (sum < static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(sum);
}

void widen(WT_Logical_Box& box, const WT_Logical_Point& point) noexcept {
  if (point.m_x < box.m_min.m_x) box.m_min.m_x = point.m_x;
  if (point.m_y < box.m_min.m_y) box.m_min.m_y = point.m_y;
  if (point.m_x > box.m_max.m_x) box.m_max.m_x = point.m_x;
  if (point.m_y > box.m_max.m_y) box.m_max.m_y = point.m_y;
}

// Half the current line weight, or 0 without a file or for the thinnest line.
int32_t half_line_weight(WT_File* file) {
  if (file == nullptr) return 0;
  const int32_t weight = file->current_rendition().modify_line_weight().weight();
  return weight >= 1 ? weight / 2 : 0;
}

}  // namespace

void WT_Drawable::add_point_to_bounds(const WT_Logical_Point& point, WT_File* file) {
  add_points_to_bounds(&point, 1, file);
}

void WT_Drawable::add_points_to_bounds(const WT_Logical_Point* points, int32_t count,
                                       WT_File* file) {
  if (points == nullptr || count <= 0) return;
  const int32_t half = half_line_weight(file);
  for (int32_t i = 0; i < count; ++i) {
    const WT_Logical_Point& point = points[i];
    if (half == 0) {
      widen(m_bounds, point);
      continue;
    }
    widen(m_bounds, WT_Logical_Point(held_sum(point.m_x, half), held_sum(point.m_y, half)));
    widen(m_bounds, WT_Logical_Point(held_sum(point.m_x, -half), held_sum(point.m_y, -half)));
  }
}
