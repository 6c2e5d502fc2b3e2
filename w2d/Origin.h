// Moves the file's base point, from which the next relative point list counts. A far-away point
// list can then still be written in the compact 16-bit form. It draws nothing and has no bounds.
//
//   'O'  int32 x  int32 y     9 bytes, little-endian, in binary and ASCII streams alike
#ifndef W2D_ORIGIN_H
#define W2D_ORIGIN_H

#include "w2d/LogicalPoint.h"
#include "w2d/Object.h"

class WT_Origin : public WT_Object {
 public:
  WT_Origin() noexcept = default;
  explicit WT_Origin(const WT_Logical_Point& origin) noexcept : m_origin(origin) {}
  WT_Origin(const WT_Origin&) noexcept = default;
  WT_Origin& operator=(const WT_Origin&) noexcept = default;
  ~WT_Origin() override;

  // Counted among the drawables, although it is none.
  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Drawable; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Origin; }

  // The single byte 'O' only (else Result_Opcode_Form_Mismatch), then the point.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  // A pending skip of the 8 bytes.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // emit_origin with move set.
  WT_Result::Enum emit(WT_File& file) override;
  // Lets the held drawable and a pending block reference out first, then writes the origin.
  // move: the point becomes the file's base point, as the origin's own emit wants; the
  // point-list writers write one without moving, since their deltas already count from there.
  WT_Result::Enum emit_origin(WT_File& file, bool move);

  const WT_Logical_Point& origin() const noexcept { return m_origin; }
  void set_origin(const WT_Logical_Point& origin) noexcept { m_origin = origin; }

 protected:
  WT_Logical_Point m_origin;
};

#endif
