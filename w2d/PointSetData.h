// The point list shared by the point-list drawables (polylines, polygons, polymarkers,
// polytriangles, macro draws and the Gouraud drawables), with the two facts that matter when it
// is written or read: whether the points are deltas and whether the output transform has been
// applied to them. It is not an object of its own: drawables carry it as their second base.
#ifndef W2D_POINTSETDATA_H
#define W2D_POINTSETDATA_H

#include <cstdint>

#include "w2d/HeldArray.h"
#include "w2d/LogicalPoint.h"
#include "w2d/stream/Result.h"

class WT_File;
class WT_Transform;

class WT_Point_Set_Data {
 public:
  // 256 + 65,535: the largest count that the packed count of the binary forms can carry.
  static constexpr int32_t Max_Count = 65791;

  WT_Point_Set_Data() noexcept = default;
  // Takes count points (see set_points); throws the bare WT_Result::Result_No_Memory when a copy
  // cannot be allocated.
  WT_Point_Set_Data(int32_t count, const WT_Logical_Point* points, bool copy) {
    if (copy) {
      WT_Point_Set_Data::set_points(count, points, true);
      return;
    }
    // Borrowed points, what a client's drawable made for one write mostly holds, are taken
    // here as set_points takes them, without a call: the set is new, its flags are clear.
    if (count > Max_Count) count = Max_Count;
    m_points.borrow(count < 0 || points == nullptr ? 0 : count, points);
  }
  // A copy owns its points and keeps both flags, so that it compares equal to its source.
  WT_Point_Set_Data(const WT_Point_Set_Data&) = default;
  WT_Point_Set_Data& operator=(const WT_Point_Set_Data&) = default;
  virtual ~WT_Point_Set_Data() = default;

  // Both false for an absolute set. The first point must exist.
  virtual bool first_point_fits_16_bits() const noexcept;
  // Every point after the first lies in the int16 range (true for one point).
  virtual bool deltas_fit_16_bits() const noexcept;
  // Equal counts, flags and points in order.
  virtual bool operator==(const WT_Point_Set_Data& other) const noexcept;
  bool operator!=(const WT_Point_Set_Data& other) const noexcept { return !(*this == other); }
  // Deltas become points (the file's base point moves along them); Result_No_Memory when
  // borrowed points cannot be copied first.
  virtual WT_Result::Enum make_absolute(WT_File& file);
  // Points become deltas from the file's base point, which moves to each point in turn.
  virtual WT_Result::Enum make_relative(WT_File& file);
  // Clears both flags and takes the first min(count, Max_Count) points: an owned copy with three
  // points of spare room (while that stays within Max_Count), or the caller's array itself,
  // which must then outlive the set. Negative counts take no points. Throws the bare
  // WT_Result::Result_No_Memory when the copy cannot be allocated.
  virtual WT_Point_Set_Data& set_points(int32_t count, const WT_Logical_Point* points, bool copy);
  // Applies the transform once: a set already transformed is left alone.
  virtual WT_Result::Enum apply_transform(const WT_Transform& transform);

  int32_t count() const noexcept { return m_points.count(); }
  // Null when the set is empty.
  const WT_Logical_Point* points() const noexcept { return m_points.items(); }
  // 0 when the points are borrowed.
  int32_t capacity() const noexcept { return m_points.capacity(); }
  bool transformed() const noexcept { return m_transformed; }
  bool relative() const noexcept { return m_relative; }
  void set_transformed(bool transformed) noexcept { m_transformed = transformed; }
  void set_relative(bool relative) noexcept { m_relative = relative; }

 protected:
  // The points for changing them in place, made the set's own first when they are borrowed;
  // null when no private copy can be had (or the set is empty).
  virtual WT_Logical_Point* private_points();

  WT_Held_Array<WT_Logical_Point> m_points;
  bool m_transformed = false;
  bool m_relative = false;
};

#endif
