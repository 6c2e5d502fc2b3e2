// A set of closed contours (the outlines of a filled area with holes, or a viewport's clip):
// the length of each contour and all their points one after the other. A set built by a client
// carries a serial, its identity: sets with the same serial are the same set, whatever their
// points.
//
//   16-bit   ['O' int32 x, int32 y]  0x0B  contours  length * contours  (int16 dx, int16 dy) * points
//   32-bit                           'k'   contours  length * contours  (int32 dx, int32 dy) * points
//   ASCII    "(Contour " contours (' ' length) * contours (' ' x,y) * points ")"
//
// The counts and lengths are packed counts (one byte below 256, else 0 and the uint16 count -
// 256). Binary points are deltas across the whole set, each from the point before it and the
// first from the file's base point; the origin comes first when that first delta does not fit
// 16 bits, and the first delta is then written as (0, 0). ASCII points are absolute. All values
// are little-endian.
#ifndef W2D_CONTOURSET_H
#define W2D_CONTOURSET_H

#include <cstdint>
#include <memory>

#include "w2d/Drawable.h"
#include "w2d/HeldArray.h"
#include "w2d/LogicalPoint.h"

class WT_Transform;

class WT_Contour_Set : public WT_Drawable {
 public:
  // The serial of a set built for reading, which has no identity of its own.
  static constexpr int32_t No_Serial = -1;
  // The largest total point count kept: the packed count of the binary form carries no more.
  static constexpr int32_t Max_Point_Count = 65791;

  WT_Contour_Set() noexcept = default;
  // One contour through all the points (copied), with the file's next object serial. Throws a
  // WT_Result carrying the code of a failed set.
  WT_Contour_Set(WT_File& file, int32_t point_count, const WT_Logical_Point* points);
  // The other's serial, counts, lengths, points and their transformed and relative flags,
  // copied or borrowed; throws a WT_Result carrying the code of a failed set.
  WT_Contour_Set(const WT_Contour_Set& other, bool copy = true);
  WT_Contour_Set& operator=(const WT_Contour_Set& other);
  ~WT_Contour_Set() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Contour_Set; }

  // Resumable. A contour count or a total of points above Max_Point_Count, or a negative ASCII
  // length, is malformed: no set holds more, and counts are checked before anything is
  // allocated. Discarding reads the set in full the same way (the base's discard).
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // emit_contours, standalone.
  WT_Result::Enum emit(WT_File& file) override;
  void recompute_bounds(WT_File& file) override;

  // A heap copy through the copy constructor; null when it cannot be made.
  virtual std::unique_ptr<WT_Contour_Set> copy(bool copy_points) const;
  // As the point-list operations of the same names, over all points.
  virtual WT_Result::Enum make_absolute(WT_File& file);
  virtual WT_Result::Enum make_relative(WT_File& file);
  WT_Result::Enum apply_transform(const WT_Transform& transform);

  // Replaces the contours, with both flags and the reader's place cleared. The lengths must be
  // non-negative and add up to the total point count, else Result_Bad_Stream_Data and the set
  // is left as it was. A total above Max_Point_Count is cut to it, and the contours with it (the
  // last contour kept is shortened and those after it dropped), so that the lengths always
  // describe the points held; the cut lengths are then owned. copy: owned copies of both
  // arrays, else the caller's arrays themselves. Result_No_Memory when a copy cannot be had.
  WT_Result::Enum set(int32_t serial, int32_t contour_count, const int32_t* lengths,
                      int32_t total_point_count, const WT_Logical_Point* points, bool copy);

  // Binary streams take the binary forms while every count and length fits a packed count;
  // otherwise, and in ASCII streams, the ASCII form. The binary forms leave the set's points as
  // they were (the deltas are worked out in the output). A set of no contours and no points
  // writes nothing. nested: written inside a viewport, with
  // no held drawable or attribute let out first.
  WT_Result::Enum emit_contours(WT_File& file, bool nested);

  // The attributes a standalone contour set depends on: colour, fill, visibility, URL, line
  // weight, layer, line pattern, viewport, dash pattern, block reference, pen pattern, object
  // node, delineate, user fill and hatch patterns and contrast colour.
  static constexpr uint32_t Attribute_Mask = 0x1E2CA51F;

  // The same serial (other than No_Serial), else the same contour counts, total point counts,
  // lengths and points. The flags are not compared.
  bool operator==(const WT_Contour_Set& other) const noexcept;
  bool operator!=(const WT_Contour_Set& other) const noexcept { return !(*this == other); }

  int32_t serial() const noexcept { return m_serial; }
  int32_t contour_count() const noexcept { return m_lengths.count(); }
  const int32_t* contour_lengths() const noexcept { return m_lengths.items(); }
  int32_t total_point_count() const noexcept { return m_points.count(); }
  const WT_Logical_Point* points() const noexcept { return m_points.items(); }
  bool points_owned() const noexcept { return m_points.is_owned(); }
  bool lengths_owned() const noexcept { return m_lengths.is_owned(); }
  bool transformed() const noexcept { return m_transformed; }
  bool relative() const noexcept { return m_relative; }

 protected:
  int32_t m_serial = No_Serial;
  WT_Held_Array<int32_t> m_lengths;
  WT_Held_Array<WT_Logical_Point> m_points;
  bool m_transformed = false;
  bool m_relative = false;
  int32_t m_read_stage = 0;
  int32_t m_read_index = 0;
  // The sum of the lengths read so far.
  int32_t m_read_total = 0;

 private:
  WT_Result::Enum read_contours(const WT_Opcode& opcode, WT_File& file, bool text, bool wide);
  WT_Result::Enum write_binary(WT_File& file);
  WT_Result::Enum write_text(WT_File& file);
};

#endif
