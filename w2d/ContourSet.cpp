// Building, copying and comparing contour sets, and the conversions of their points. Reading
// and writing come with the point-list primitives.
#include "w2d/ContourSet.h"

#include <new>

#include "w2d/File.h"
#include "w2d/Transform.h"

WT_Contour_Set::WT_Contour_Set(WT_File& file, int32_t point_count,
                               const WT_Logical_Point* points) {
  const int32_t length = point_count < 0 ? 0 : point_count;
  if (WT_Result::Enum result =
          set(file.take_next_object_serial(), 1, &length, length, points, true))
    throw WT_Result(result);
}

WT_Contour_Set::WT_Contour_Set(const WT_Contour_Set& other, bool copy) : WT_Drawable(other) {
  if (WT_Result::Enum result = set(other.m_serial, other.contour_count(), other.contour_lengths(),
                                   other.total_point_count(), other.points(), copy))
    throw WT_Result(result);
}

WT_Contour_Set& WT_Contour_Set::operator=(const WT_Contour_Set& other) {
  if (this == &other) return *this;
  WT_Drawable::operator=(other);
  if (WT_Result::Enum result = set(other.m_serial, other.contour_count(), other.contour_lengths(),
                                   other.total_point_count(), other.points(), true))
    throw WT_Result(result);
  return *this;
}

WT_Contour_Set::~WT_Contour_Set() = default;

std::unique_ptr<WT_Contour_Set> WT_Contour_Set::copy(bool copy_points) const {
  try {
    return std::make_unique<WT_Contour_Set>(*this, copy_points);
  } catch (const WT_Result&) {
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

WT_Result::Enum WT_Contour_Set::make_absolute(WT_File& file) {
  if (!m_relative) return WT_Result::Result_Done;
  if (WT_Result::Enum result = m_points.make_owned()) return result;
  WT_Logical_Point* points = m_points.owned_items();
  for (int32_t i = 0; i < total_point_count(); ++i) points[i] = file.from_relative_point(points[i]);
  m_relative = false;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Contour_Set::make_relative(WT_File& file) {
  if (m_relative) return WT_Result::Result_Done;
  if (WT_Result::Enum result = m_points.make_owned()) return result;
  WT_Logical_Point* points = m_points.owned_items();
  for (int32_t i = 0; i < total_point_count(); ++i) points[i] = file.to_relative_point(points[i]);
  m_relative = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Contour_Set::apply_transform(const WT_Transform& transform) {
  if (m_transformed) return WT_Result::Result_Done;
  if (WT_Result::Enum result = m_points.make_owned()) return result;
  WT_Logical_Point* points = m_points.owned_items();
  for (int32_t i = 0; i < total_point_count(); ++i)
    transform_logical_point_in_place(points[i], transform);
  m_transformed = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Contour_Set::set(int32_t serial, int32_t contour_count, const int32_t* lengths,
                                    int32_t total_point_count, const WT_Logical_Point* points,
                                    bool copy) {
  if (contour_count < 0 || total_point_count < 0 || (contour_count > 0 && lengths == nullptr) ||
      (total_point_count > 0 && points == nullptr))
    return WT_Result::Result_Bad_Stream_Data;
  // Summed in 64 bits: each of up to 65,791 lengths may itself be as large.
  int64_t sum = 0;
  for (int32_t i = 0; i < contour_count; ++i) {
    if (lengths[i] < 0) return WT_Result::Result_Bad_Stream_Data;
    sum += lengths[i];
  }
  if (sum != total_point_count) return WT_Result::Result_Bad_Stream_Data;

  // How many contours, and how many points of the last of them, fit under the cap.
  int32_t kept_contours = contour_count;
  int32_t last_length = contour_count > 0 ? lengths[contour_count - 1] : 0;
  const bool cut = total_point_count > Max_Point_Count;
  if (cut) {
    int32_t room = Max_Point_Count;
    kept_contours = 0;
    while (room > 0) {
      last_length = lengths[kept_contours] < room ? lengths[kept_contours] : room;
      room -= last_length;
      ++kept_contours;
    }
    total_point_count = Max_Point_Count;
  }

  WT_Held_Array<int32_t> new_lengths;
  WT_Held_Array<WT_Logical_Point> new_points;
  // Arrays inside the set's own room are copied: replacing the room frees them.
  const bool copy_lengths = copy || cut || m_lengths.holds(lengths);
  const bool copy_points = copy || m_points.holds(points);
  if (copy_lengths) {
    if (WT_Result::Enum result = new_lengths.copy(kept_contours, lengths, kept_contours))
      return result;
    if (cut) new_lengths.owned_items()[kept_contours - 1] = last_length;
  } else {
    new_lengths.borrow(kept_contours, lengths);
  }
  if (copy_points) {
    if (WT_Result::Enum result = new_points.copy(total_point_count, points, total_point_count))
      return result;
  } else {
    new_points.borrow(total_point_count, points);
  }

  m_serial = serial;
  m_transformed = false;
  m_relative = false;
  m_read_stage = 0;
  m_read_index = 0;
  m_lengths = std::move(new_lengths);
  m_points = std::move(new_points);
  invalidate_bounds();
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Contour_Set::emit_contours(WT_File&, bool) {
  return WT_Result::Result_Not_Supported;
}

bool WT_Contour_Set::operator==(const WT_Contour_Set& other) const noexcept {
  if (m_serial != No_Serial && m_serial == other.m_serial) return true;
  if (contour_count() != other.contour_count() || total_point_count() != other.total_point_count())
    return false;
  for (int32_t i = 0; i < contour_count(); ++i)
    if (contour_lengths()[i] != other.contour_lengths()[i]) return false;
  for (int32_t i = 0; i < total_point_count(); ++i)
    if (!(points()[i] == other.points()[i])) return false;
  return true;
}
