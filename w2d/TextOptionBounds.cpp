// The text bounds' points, their conversions and their two forms.
#include "w2d/TextOptionBounds.h"

#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"
#include "w2d/Transform.h"

// Reads, writes and converts the four corners of a text's bounds, held in an optional that is
// empty when the text has none. The binary form is read as one array, while the text form is read
// point by point, with the stage and the point count kept in the object between calls. The
// conversions and the transform rewrite the corners in place.
WT_Text_Option_Bounds::~WT_Text_Option_Bounds() = default;

namespace {

// The steps run in the order of the switch cases, not of their numbers. Read_Complete has no case,
// so another text read of the same object returns Result_Not_Supported.
enum Read_Stage : int32_t {
  Read_Start = 0,
  Read_Points = 1001,
  Read_Close = 1,
  Read_Complete = 2,
};

}  // namespace

WT_Result::Enum WT_Text_Option_Bounds::read_option(WT_Object&, const WT_Opcode& option_code,
                                                   WT_File& file) {
  if (option_code.form() != WT_Opcode::Named) {
    // Corners are created only when absent, so a resumed call goes on with the same storage.
    // has_bounds() is therefore already true while a read is unfinished.
    if (!m_corners) m_corners.emplace();
    // The file keeps the points of a short read: the next call passes the same array.
    if (WT_Result::Enum result = file.read_points32(4, m_corners->data())) return result;
    m_materialized = true;
    return WT_Result::Result_Done;
  }
  switch (m_stage) {
    case Read_Start:
      if (!m_corners) m_corners.emplace();
      m_points_read = 0;
      m_stage = Read_Points;
      [[fallthrough]];
    case Read_Points:
      // The count moves on only after a point is read: a failure on the third leaves it at 2, and
      // the next call starts with that point.
      for (; m_points_read < 4; ++m_points_read) {
        WT_Logical_Point& point = (*m_corners)[static_cast<size_t>(m_points_read)];
        if (WT_Result::Enum result = file.read_point_text(point)) return result;
      }
      m_stage = Read_Close;
      [[fallthrough]];
    case Read_Close:
      if (WT_Result::Enum result = option_code.skip_operands(file)) return result;
      m_stage = Read_Complete;
      m_materialized = true;
      return WT_Result::Result_Done;
    default:
      return WT_Result::Result_Not_Supported;
  }
}

WT_Result::Enum WT_Text_Option_Bounds::emit_option(const WT_Object&, WT_File& file) const {
  if (file.heuristics().binary()) {
    if (!m_corners) return WT_Result::Result_Not_For_Target_Version;
    return file.write_points32(4, m_corners->data());
  }
  if (!m_corners) return WT_Result::Result_Done;
  if (WT_Result::Enum result = file.write_text(" (Bounds ")) return result;
  if (WT_Result::Enum result = file.write_point_list_text(4, m_corners->data())) return result;
  return file.write_byte(')');
}

void WT_Text_Option_Bounds::make_absolute(WT_File& file) {
  if (!m_corners) return;
  for (WT_Logical_Point& point : *m_corners) point = file.from_relative_point(point);
}

// Each corner becomes a delta from the one before it: from a base of 100,100 the corners 110,100
// and 110,120 become 10,0 and 0,20. The order must therefore match that of make_absolute.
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
  // The new array is complete before it replaces the old one, so four_points may point at this
  // option's own corners.
  m_corners = Corners{four_points[0], four_points[1], four_points[2], four_points[3]};
  return WT_Result::Result_Done;
}
