// The binary form of a point list: deltas from the file's base point, 16-bit when they fit and
// 32-bit otherwise, with an origin ahead of a far first point. Point sets, contour sets and the
// Gouraud point sets all write their points through it.
//
// The deltas are worked out while the points are written, in a small buffer, so that writing
// leaves the object's points as they were: an object written twice, or copied after a write,
// still holds absolute points and gives the same graphics every time.
//
//   16-bit, first delta fits     byte16 ... (int16 dx, int16 dy) * count
//   16-bit, far first point      'O' int32 x, int32 y, byte16 ..., first delta (0, 0)
//   32-bit                       byte32 ... (int32 dx, int32 dy) * count
//
// What stands between the opcode byte and the points (counts, lengths) is the caller's.
#ifndef W2D_POINTDELTAS_H
#define W2D_POINTDELTAS_H

#include <cstdint>

#include "w2d/LogicalPoint.h"
#include "w2d/stream/Result.h"

class WT_File;

class WT_Point_Deltas {
 public:
  // Chooses the form for count points (count > 0) written from the file's present base point.
  // Points that are deltas already (a caller made the set relative) are written as they are.
  WT_Point_Deltas(const WT_File& file, int32_t count, const WT_Logical_Point* points,
                  bool already_relative) noexcept;

  // The 16-bit form: every delta after the first fits 16 bits, and the first one does too or
  // the list has three points or more, when an origin of 9 bytes pays for itself.
  bool narrow() const noexcept { return m_narrow; }
  bool needs_origin() const noexcept { return m_needs_origin; }

  // The origin at the absolute first point when the form needs one; it leaves the file's base
  // point where it is.
  WT_Result::Enum emit_origin(WT_File& file) const;
  // Points [first, first + count) as deltas in the chosen width, moving the file's base point
  // along them as a reader will move its own.
  WT_Result::Enum write(WT_File& file, int32_t first, int32_t count) const;

 private:
  const WT_Logical_Point* m_points;
  int32_t m_count;
  bool m_already_relative;
  bool m_narrow = false;
  bool m_needs_origin = false;
};

#endif
