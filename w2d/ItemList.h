// A doubly linked list of WT_Items (head and tail). The concrete lists decide where items go in
// and whether the list owns them.
#ifndef W2D_ITEMLIST_H
#define W2D_ITEMLIST_H

#include <cstdint>

#include "w2d/Item.h"

class WT_Item_List {
 public:
  WT_Item_List() noexcept = default;
  // A list's links point into its items; copying them would put one item in two lists.
  WT_Item_List(const WT_Item_List&) = delete;
  WT_Item_List& operator=(const WT_Item_List&) = delete;
  virtual ~WT_Item_List();

  bool is_empty() const noexcept { return m_head == nullptr && m_tail == nullptr; }
  WT_Item* head() const noexcept { return m_head; }
  WT_Item* tail() const noexcept { return m_tail; }

  void add_front(WT_Item* item) noexcept;
  void add_tail(WT_Item* item) noexcept;
  // Unlinks an item that is in this list, without freeing it.
  void remove(WT_Item* item) noexcept;
  // Unlinks every item from the head on and calls its free_item.
  void delete_all_items();
  int32_t count_items() const noexcept;

 private:
  WT_Item* m_head = nullptr;
  WT_Item* m_tail = nullptr;
};

#endif
