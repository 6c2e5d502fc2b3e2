// The layers that a stream has defined, in the order met (newest first). The list owns them.
#ifndef W2D_LAYERLIST_H
#define W2D_LAYERLIST_H

#include "w2d/ItemList.h"
#include "w2d/Object.h"

class WT_Layer;

class WT_Layer_List : public WT_Item_List, public WT_Object {
 public:
  WT_Layer_List() noexcept = default;
  ~WT_Layer_List() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Definition; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Layer_List; }

  // Puts a copy of the layer in front, so that the newest definition is met first. The copy's
  // WT_Result is thrown when its name cannot be copied; nothing is added then.
  void add_layer(const WT_Layer& layer);

  // A list is never read or written as one object.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  // Lets out what precedes any object (the held drawable, a pending block reference), then
  // answers Result_Not_Supported.
  WT_Result::Enum emit(WT_File& file) override;
};

#endif
