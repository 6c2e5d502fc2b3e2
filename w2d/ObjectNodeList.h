// The object nodes that a stream has named, newest first. The list owns them. A stream names
// every node it carries, so the list is as long as the stream has nodes; an index by number
// keeps finding a name constant in time (the writer asks at every node it writes, the reader at
// every number it reads alone).
#ifndef W2D_OBJECTNODELIST_H
#define W2D_OBJECTNODELIST_H

#include <cstdint>
#include <unordered_map>

#include "w2d/ItemList.h"
#include "w2d/Object.h"

class WT_Object_Node;

class WT_Object_Node_List : public WT_Item_List, public WT_Object {
 public:
  WT_Object_Node_List() noexcept = default;
  ~WT_Object_Node_List() override;

  // Lists a named node at the front; it is the one found for its number from now on. False,
  // with nothing listed, when the index cannot grow (the caller keeps the node).
  bool add_named(WT_Object_Node* node) noexcept;
  // The newest listed node with the number, or null.
  WT_Object_Node* find_named(int32_t number) const noexcept;
  // Frees every listed node and empties the index.
  void delete_all_items();

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Definition; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Object_Node_List; }

  // A list is never read or written as one object.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  // Lets out what precedes any object, then answers Result_Not_Supported.
  WT_Result::Enum emit(WT_File& file) override;

 private:
  // Nodes go in through add_named only, so that the index knows every one.
  using WT_Item_List::add_front;
  using WT_Item_List::add_tail;
  using WT_Item_List::remove;

  std::unordered_map<int32_t, WT_Object_Node*> m_by_number;
};

#endif
