// Point-list bookkeeping: taking points, the 16-bit tests, equality and the conversions between
// absolute points, deltas and transformed points.
#include "w2d/PointSetData.h"

#include "w2d/stream/File.h"
#include "w2d/Transform.h"

namespace {

bool fits_16_bits(const WT_Logical_Point& point) noexcept {
  return point.m_x >= INT16_MIN && point.m_x <= INT16_MAX && point.m_y >= INT16_MIN &&
         point.m_y <= INT16_MAX;
}

}  // namespace

// An empty set gives false, so the first point is read only when there is one.
bool WT_Point_Set_Data::first_point_fits_16_bits() const noexcept {
  return m_relative && count() > 0 && fits_16_bits(points()[0]);
}

// The first point is left out because its delta is taken from the file's base point, not from a
// neighbour in the list. A relative set of no points or one point gives true.
bool WT_Point_Set_Data::deltas_fit_16_bits() const noexcept {
  if (!m_relative) return false;
  for (int32_t i = 1; i < count(); ++i)
    if (!fits_16_bits(points()[i])) return false;
  return true;
}

bool WT_Point_Set_Data::operator==(const WT_Point_Set_Data& other) const noexcept {
  // The flags count as much as the points: equal numbers mean different places when one set holds
  // deltas and the other absolute points.
  if (count() != other.count() || m_transformed != other.m_transformed ||
      m_relative != other.m_relative)
    return false;
  for (int32_t i = 0; i < count(); ++i)
    if (!(points()[i] == other.points()[i])) return false;
  return true;
}

WT_Logical_Point* WT_Point_Set_Data::private_points() {
  if (m_points.make_owned() != WT_Result::Result_Done) return nullptr;
  return m_points.owned_items();
}

WT_Result::Enum WT_Point_Set_Data::make_absolute(WT_File& file) {
  if (!m_relative) return WT_Result::Result_Done;
  WT_Logical_Point* points = private_points();
  // Null also comes back for an empty set, so only null with a positive count is a failure; an
  // empty set goes on and just has its flag changed.
  if (points == nullptr && count() > 0) return WT_Result::Result_No_Memory;
  // With the base point at (10, 10), deltas (1, 2) and (3, 0) become (11, 12) and (14, 12).
  // Clearing the flag afterwards keeps a second call from summing them again.
  file.from_relative_points(count(), points);
  m_relative = false;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Point_Set_Data::make_relative(WT_File& file) {
  if (m_relative) return WT_Result::Result_Done;
  WT_Logical_Point* points = private_points();
  if (points == nullptr && count() > 0) return WT_Result::Result_No_Memory;
  file.to_relative_points(count(), points);
  m_relative = true;
  return WT_Result::Result_Done;
}

WT_Point_Set_Data& WT_Point_Set_Data::set_points(int32_t count, const WT_Logical_Point* points,
                                                 bool copy) {
  m_transformed = false;
  m_relative = false;
  if (count > Max_Count) count = Max_Count;
  if (count < 0 || points == nullptr) count = 0;
  if (!copy) {
    m_points.borrow(count, points);
    return *this;
  }
  // The spare room lets a merge append a few points without reallocating.
  const int32_t room = count + 3 < Max_Count ? count + 3 : count;
  // 10 points get room for 13, but 65,788 get no spare, since 65,791 is not below Max_Count. The
  // flags are already cleared if this throws.
  if (m_points.copy(count, points, room) != WT_Result::Result_Done)
    throw WT_Result::Result_No_Memory;
  return *this;
}

WT_Result::Enum WT_Point_Set_Data::apply_transform(const WT_Transform& transform) {
  if (m_transformed) return WT_Result::Result_Done;
  WT_Logical_Point* points = private_points();
  if (points == nullptr && count() > 0) return WT_Result::Result_No_Memory;
  for (int32_t i = 0; i < count(); ++i) transform_logical_point_in_place(points[i], transform);
  // Set only once every point is done, so a call that ran out of memory can be repeated.
  m_transformed = true;
  return WT_Result::Result_Done;
}
