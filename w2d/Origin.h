// Moves the file's base point, from which the next relative point list counts. A far-away point
// list can then still be written in the compact 16-bit form. It draws nothing and has no bounds.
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

  // The writer comes with the point-list primitives. move: the point becomes the file's base
  // point, as the origin's own emit wants; the point-list writers write one without moving.
  WT_Result::Enum emit_origin(WT_File& file, bool move);

  const WT_Logical_Point& origin() const noexcept { return m_origin; }
  void set_origin(const WT_Logical_Point& origin) noexcept { m_origin = origin; }

 protected:
  WT_Logical_Point m_origin;
};

#endif
