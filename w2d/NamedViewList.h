// The named views a stream has defined, in stream order; part of the drawing info. The list
// owns its views. It is written as the views one after the other, and never read as one object.
#ifndef W2D_NAMEDVIEWLIST_H
#define W2D_NAMEDVIEWLIST_H

#include "w2d/ItemList.h"
#include "w2d/NamedView.h"
#include "w2d/Object.h"
#include "w2d/ToolkitString.h"

class WT_Named_View_List : public WT_Item_List, public WT_Object {
 public:
  WT_Named_View_List() noexcept = default;
  // A copy holds its own copies of the views (views that cannot be copied are left out).
  WT_Named_View_List(const WT_Named_View_List& other);
  WT_Named_View_List& operator=(const WT_Named_View_List& other);
  ~WT_Named_View_List() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Definition; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Named_View_List; }
  // A list is never read as one object: Result_Not_Supported.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  // What the pending rendition holds back, then each view not written yet, in list order; the
  // first failure stops it. The list writes no bracket of its own.
  WT_Result::Enum emit(WT_File& file) override;

  // Appends a copy of the view at the tail; nothing when the copy cannot be made.
  void add_copy(const WT_Named_View& view);
  // The first view from the head whose name is exactly the given one; null when none.
  WT_Named_View* find_by_name(const WT_Toolkit_String& name) const;
};

#endif
