// The base of the objects that draw: polylines, polygons, ellipses, text, images and the rest.
// A drawable knows its bounds and, when its class allows it, can be held back by the file and
// merged with the next drawable of its class.
#ifndef W2D_DRAWABLE_H
#define W2D_DRAWABLE_H

#include <cstdint>

#include "w2d/LogicalBox.h"
#include "w2d/LogicalPoint.h"
#include "w2d/Object.h"

class WT_Drawable : public WT_Object {
 public:
  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Drawable; }

  // Makes a heap copy of the drawable the file's held drawable. Only merging classes override it.
  virtual WT_Result::Enum hold_copy(WT_File& file);
  // The drawable's real writer, used by the holding classes' emit and by the file's flush.
  virtual WT_Result::Enum emit_now(WT_File& file);
  // Absorbs `other` when both can be written as one; true when merged. The base throws
  // WT_Result::Result_Not_Supported: only classes that override it are ever held for merging.
  virtual bool merge_with(const WT_Drawable& other);
  virtual void recompute_bounds(WT_File& file);

  // The bounds, computed once from the geometry.
  WT_Logical_Box bounds(WT_File& file);
  bool bounds_valid() const noexcept { return m_bounds_valid; }
  // Geometry changed: the next bounds() recomputes.
  void invalidate_bounds() noexcept { m_bounds_valid = false; }

  // Widen the bounds by points. With a file whose current line weight is 1 or more, each point
  // counts as the square of half that weight around it (held to the int32 range), so that thick
  // lines are covered; reading the weight marks it changed in the current rendition, as its
  // modify accessor does. Without a file, the points themselves.
  void add_point_to_bounds(const WT_Logical_Point& point, WT_File* file);
  void add_points_to_bounds(const WT_Logical_Point* points, int32_t count, WT_File* file);

 protected:
  // What the emit_now of a holding class does first: a drawable the file holds that is not this
  // one goes out before it, so that a client's direct emit_now keeps the order of the picture
  // (and its relative points count from where the held one leaves the base point). While the
  // held drawable is itself being written this does nothing.
  WT_Result::Enum flush_other_held_drawable(WT_File& file);

  WT_Logical_Box m_bounds;
  bool m_bounds_valid = false;
};

#endif
