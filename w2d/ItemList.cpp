// The item list's linking.
#include "w2d/ItemList.h"

// Links items through their own next and previous pointers and allocates nothing. Head and tail
// are both null in an empty list, and a lone item is both.
WT_Item_List::~WT_Item_List() = default;

void WT_Item_List::add_front(WT_Item* item) noexcept {
  item->set_previous(nullptr);
  item->set_next(m_head);
  if (m_head != nullptr) m_head->set_previous(item);
  m_head = item;
  if (m_tail == nullptr) m_tail = item;
}

void WT_Item_List::add_tail(WT_Item* item) noexcept {
  item->set_next(nullptr);
  item->set_previous(m_tail);
  if (m_tail != nullptr) m_tail->set_next(item);
  m_tail = item;
  if (m_head == nullptr) m_head = item;
}

void WT_Item_List::remove(WT_Item* item) noexcept {
  // A null neighbour marks an end of the list, so the head or tail moves instead; removing the
  // only item sets both to null.
  if (item->previous() != nullptr) item->previous()->set_next(item->next());
  else m_head = item->next();
  if (item->next() != nullptr) item->next()->set_previous(item->previous());
  else m_tail = item->previous();
  item->set_next(nullptr);
  item->set_previous(nullptr);
}

void WT_Item_List::delete_all_items() {
  while (m_head != nullptr) {
    WT_Item* item = m_head;
    // The successor is taken and the links are cleared before free_item, which may delete the
    // item.
    m_head = item->next();
    if (m_head != nullptr) m_head->set_previous(nullptr);
    item->set_next(nullptr);
    item->set_previous(nullptr);
    item->free_item();
  }
  m_tail = nullptr;
}

int32_t WT_Item_List::count_items() const noexcept {
  int32_t count = 0;
  for (const WT_Item* item = m_head; item != nullptr; item = item->next()) ++count;
  return count;
}
