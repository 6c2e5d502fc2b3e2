// A point list with its readers, skippers and writer in the three W2D forms (32-bit and 16-bit
// binary deltas, ASCII points). The drawables' read_operands, discard_operands and emit_now call
// the one that matches the opcode.
#ifndef W2D_POINTSET_H
#define W2D_POINTSET_H

#include <cstdint>

#include "w2d/PointSetData.h"

class WT_Point_Set : public WT_Point_Set_Data {
 public:
  WT_Point_Set() noexcept = default;
  WT_Point_Set(int32_t count, const WT_Logical_Point* points, bool copy)
      : WT_Point_Set_Data(count, points, copy) {}
  WT_Point_Set(const WT_Point_Set&) = default;
  WT_Point_Set& operator=(const WT_Point_Set&) = default;
  ~WT_Point_Set() override;

  // No points, no flags, nothing read.
  virtual void clear() noexcept;
  // The resumable readers and skippers and the writer come with the point-list primitives;
  // until then they answer Result_Not_Supported.
  virtual WT_Result::Enum read_points32(WT_File& file);
  virtual WT_Result::Enum read_points_text(WT_File& file);
  virtual WT_Result::Enum read_points16(WT_File& file);
  // letter: the ASCII form's opcode; byte32 and byte16: the binary forms' opcodes.
  virtual WT_Result::Enum emit_points(WT_File& file, char letter, uint8_t byte32, uint8_t byte16);
  virtual WT_Result::Enum skip_points32(WT_File& file);
  virtual WT_Result::Enum skip_points_text(WT_File& file);
  virtual WT_Result::Enum skip_points16(WT_File& file);

  // The progress of the ASCII reader.
  int32_t points_read() const noexcept { return m_points_read; }

 protected:
  int32_t m_points_read = 0;
};

#endif
