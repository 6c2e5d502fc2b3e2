// The object nodes that a stream has named, newest first. The list owns them.
#ifndef W2D_OBJECTNODELIST_H
#define W2D_OBJECTNODELIST_H

#include "w2d/ItemList.h"
#include "w2d/Object.h"

class WT_Object_Node_List : public WT_Item_List, public WT_Object {
 public:
  WT_Object_Node_List() noexcept = default;
  ~WT_Object_Node_List() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Definition; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Object_Node_List; }

  // A list is never read or written as one object.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  // Lets out what precedes any object, then answers Result_Not_Supported.
  WT_Result::Enum emit(WT_File& file) override;
};

#endif
