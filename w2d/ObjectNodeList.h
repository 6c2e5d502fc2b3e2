// The object nodes that a stream has carried, newest first. The list owns them. A stream may
// carry as many nodes as it has entities, so two indexes keep every lookup constant in time:
// named nodes by number (the writer asks at every node it writes whether the number's name is
// out already, the reader at every number it reads alone) and nodes by name (a group's name
// finds its node). Only groups ask by name, and few streams have any, so the name index takes
// in the nodes listed since the last lookup by name when the next one comes, not at every node
// (a node costs its copy and its number entry). The largest number listed gives a group a number
// of its own. The listed copies live in blocks that the list owns (a node keeps its address
// until the list is emptied), so that listing a node seldom allocates.
#ifndef W2D_OBJECTNODELIST_H
#define W2D_OBJECTNODELIST_H

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "w2d/ItemList.h"
#include "w2d/Object.h"

class WT_Object_Node;
class WT_Toolkit_String;

class WT_Object_Node_List : public WT_Item_List, public WT_Object {
 public:
  WT_Object_Node_List() noexcept = default;
  ~WT_Object_Node_List() override;

  // Lists a heap copy of the node at the front, named or not; a named one is the one found for
  // its number and its name from now on. False, with nothing listed, when the copy or an index
  // entry cannot be allocated.
  bool add_copy(const WT_Object_Node& node) noexcept;
  // The newest listed node with the number that carries a name, or null.
  WT_Object_Node* find_named(int32_t number) const noexcept;
  // The newest listed node whose name is the same text (case-sensitive), or null; an empty
  // name finds nothing, also where unnamed nodes are listed.
  WT_Object_Node* find_by_name(WT_Toolkit_String name) const;
  // The number a new node takes to differ from every listed one: one above the largest listed,
  // 0 when the list is empty. False when the largest listed is the largest int32, above which
  // no number is left.
  bool number_after_largest(int32_t& number) const noexcept;
  // Frees every listed node and empties the indexes.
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
  // Nodes go in through add_copy only, so that the indexes know every one.
  using WT_Item_List::add_front;
  using WT_Item_List::add_tail;
  using WT_Item_List::remove;

  // Lists the node as the newest named one of its number; throws when the entry cannot be
  // allocated.
  void index_number(WT_Object_Node* node);
  // Enters in the name index the nodes listed after m_newest_by_name, oldest first, so that the
  // newest of a name is the one found; throws when an entry cannot be allocated, having entered
  // the nodes before it.
  void index_names() const;
  // Room for one more listed node in the newest block, a new block when it is full; null when
  // no block can be had.
  void* room_for_node() noexcept;
  // Frees every block; their nodes have been destroyed.
  void free_blocks() noexcept;

  // A block of listed nodes: a header, then room for its capacity of nodes, filled in order.
  struct Node_Block;
  Node_Block* m_newest_block = nullptr;

  // Named nodes by number: the numbers a stream uses are mostly the small ones from 0 up, which
  // index m_dense_by_number (null where none is listed; m_dense_filled counts the others); a
  // number beyond its reach goes to the map. A lookup asks the array first: an entry there is
  // never older than one in the map, since the array only grows and takes every number within
  // its size.
  std::vector<WT_Object_Node*> m_dense_by_number;
  std::size_t m_dense_filled = 0;
  std::unordered_map<int32_t, WT_Object_Node*> m_named_by_number;
  // Keyed by the name's form and units (see ObjectNodeList.cpp), the comparison of same_as.
  mutable std::unordered_map<std::u16string, WT_Object_Node*> m_by_name;
  // The newest node that index_names has taken in (named or not); null when none has been.
  mutable const WT_Item* m_newest_by_name = nullptr;
  int32_t m_largest_number = 0;
};

#endif
