// The text bounds' points and their conversions. Reading and writing are not built yet.
#include "w2d/TextOptionBounds.h"

#include "w2d/stream/File.h"
#include "w2d/Transform.h"

WT_Text_Option_Bounds::~WT_Text_Option_Bounds() = default;

WT_Result::Enum WT_Text_Option_Bounds::read_option(WT_Object&, const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Text_Option_Bounds::emit_option(const WT_Object&, WT_File&) const {
  return WT_Result::Result_Not_Supported;
}

void WT_Text_Option_Bounds::make_absolute(WT_File& file) {
  if (!m_corners) return;
  for (WT_Logical_Point& point : *m_corners) point = file.from_relative_point(point);
}

void WT_Text_Option_Bounds::make_relative(WT_File& file) {
  if (!m_corners) return;
  for (WT_Logical_Point& point : *m_corners) point = file.to_relative_point(point);
}

void WT_Text_Option_Bounds::apply_transform(const WT_Transform& transform) {
  if (!m_corners) return;
  for (WT_Logical_Point& point : *m_corners) transform_logical_point_in_place(point, transform);
}

WT_Result::Enum WT_Text_Option_Bounds::set_bounds(const WT_Logical_Point* four_points) noexcept {
  if (four_points == nullptr) {
    m_corners.reset();
    return WT_Result::Result_Done;
  }
  m_corners = Corners{four_points[0], four_points[1], four_points[2], four_points[3]};
  return WT_Result::Result_Done;
}
