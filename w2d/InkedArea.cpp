// Writing, reading and comparing the inked area.
#include "w2d/InkedArea.h"

#include <new>

#include "w2d/Transform.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

// Keeps an optional array of four corner points and carries it to and from its text form. The
// object owns the array, and null stands for an unset area. Construction from points, copying and
// assignment go through set_points, while read_operands allocates the array itself and fills it in
// stages, so that a call that fails can be repeated and goes on where it stopped.
WT_Inked_Area::WT_Inked_Area(const WT_Logical_Point* points) {
  if (set_points(points) != WT_Result::Result_Done) throw WT_Result::Result_No_Memory;
}

// The read stage and point counter are not taken over: they start at 0, so a copy can still read
// operands even when the original already has.
WT_Inked_Area::WT_Inked_Area(const WT_Inked_Area& other) : WT_Attribute(other) {
  if (set_points(other.m_points) != WT_Result::Result_Done) throw WT_Result::Result_No_Memory;
}

WT_Inked_Area& WT_Inked_Area::operator=(const WT_Inked_Area& other) {
  if (this == &other) return *this;
  if (set_points(other.m_points) != WT_Result::Result_Done) throw WT_Result::Result_No_Memory;
  return *this;
}

WT_Inked_Area::~WT_Inked_Area() { delete[] m_points; }

WT_Result::Enum WT_Inked_Area::set_points(const WT_Logical_Point* points) {
  WT_Logical_Point* copy = nullptr;
  if (points != nullptr) {
    copy = new (std::nothrow) WT_Logical_Point[Point_Count];
    if (copy == nullptr) return WT_Result::Result_No_Memory;
    for (int32_t i = 0; i < Point_Count; ++i) copy[i] = points[i];
  }
  // The old array goes only after the new one is filled, so a caller may pass this object's own
  // points().
  delete[] m_points;
  m_points = copy;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Inked_Area::emit_if_changed(WT_File& file) {
  WT_Rendering_Options& options = file.current_rendition().rendering_options();
  // The change bit is set before the comparison, whether or not the area differs from the
  // rendition's.
  options.mark_changed(WT_Rendering_Options::Inked_Area_Bit);
  return emit_when_different(*this, options.inked_area(), file);
}

bool WT_Inked_Area::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Inked_Area) return false;
  const auto& area = static_cast<const WT_Inked_Area&>(other);
  // With at least one side null, the pointers are equal only when both are, so a set area never
  // equals an unset one.
  if (m_points == nullptr || area.m_points == nullptr) return m_points == area.m_points;
  for (int32_t i = 0; i < Point_Count; ++i)
    if (!(m_points[i] == area.m_points[i])) return false;
  return true;
}

namespace {

// The first target version whose streams carry no inked area.
constexpr int32_t First_Version_Without_Inked_Area = 600;

// m_stage starts at 0, so Read_Allocate must keep that value.
enum Read_Stage : int32_t {
  Read_Allocate = 0,
  Read_Points = 1,
  Read_Close = 2,     // anything else up to the opcode's ')'
  Read_Complete = 3,  // the object holds what it read
};

}  // namespace

WT_Result::Enum WT_Inked_Area::emit(WT_File& file) {
  // Version 599 still writes the area and 600 is refused, before prepare_to_emit is called.
  if (file.heuristics().target_version() >= First_Version_Without_Inked_Area)
    return WT_Result::Result_Not_For_Target_Version;
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  if (m_points == nullptr) return WT_Result::Result_Done;
  WT_Logical_Point written[Point_Count];
  for (int32_t i = 0; i < Point_Count; ++i) written[i] = m_points[i];
  if (file.heuristics().apply_transform()) {
    for (WT_Logical_Point& point : written)
      point = transform_logical_point(point, file.heuristics().transform());
  }
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(InkedArea ")) return result;
  if (WT_Result::Enum result = file.write_point_list_text(Point_Count, written)) return result;
  return file.write_byte(')');
}

WT_Result::Enum WT_Inked_Area::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  switch (m_stage) {
    case Read_Allocate:
      // An array already set is reused and overwritten point by point, so a read that stops early
      // leaves new points followed by old ones.
      if (m_points == nullptr) {
        m_points = new (std::nothrow) WT_Logical_Point[Point_Count];
        if (m_points == nullptr) return WT_Result::Result_No_Memory;
      }
      m_points_read = 0;
      m_stage = Read_Points;
      [[fallthrough]];
    case Read_Points:
      while (m_points_read < Point_Count) {
        if (WT_Result::Enum result = file.read_point_text(m_points[m_points_read]))
          return result;
        // Counted only once the point is read whole: if the third point fails, the counter stays
        // at 2 and the next call reads into m_points[2] again.
        ++m_points_read;
      }
      m_stage = Read_Close;
      [[fallthrough]];
    case Read_Close:
      if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
      m_stage = Read_Complete;
      m_materialized = true;
      return WT_Result::Result_Done;
    default:
      // Read already, or a stage no code sets.
      return WT_Result::Result_Not_Supported;
  }
}

WT_Result::Enum WT_Inked_Area::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Inked_Area_Action);
}

// Neither the points nor the read stage change here.
WT_Result::Enum WT_Inked_Area::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  return opcode.skip_operands(file);
}
