// Building and comparing GUID lists. Reading and writing come with the group forms.
#include "w2d/GuidList.h"

#include <new>

WT_Guid_List::WT_Guid_List(const WT_Guid_List& other) : WT_Object(other), WT_Item_List() {
  for (WT_Item* item = other.head(); item != nullptr; item = item->next())
    add(*static_cast<WT_Guid*>(item));
}

WT_Guid_List& WT_Guid_List::operator=(const WT_Guid_List& other) {
  if (this == &other) return *this;
  delete_all_items();
  for (WT_Item* item = other.head(); item != nullptr; item = item->next())
    add(*static_cast<WT_Guid*>(item));
  return *this;
}

WT_Guid_List::~WT_Guid_List() { delete_all_items(); }

void WT_Guid_List::add(const WT_Guid& guid) {
  auto* copy = new (std::nothrow) WT_Guid(guid.value());
  if (copy != nullptr) add_tail(copy);
}

bool WT_Guid_List::operator==(const WT_Guid_List& other) const noexcept {
  const WT_Item* mine = head();
  const WT_Item* theirs = other.head();
  for (; mine != nullptr && theirs != nullptr; mine = mine->next(), theirs = theirs->next())
    if (!(*static_cast<const WT_Guid*>(mine) == *static_cast<const WT_Guid*>(theirs)))
      return false;
  return mine == nullptr && theirs == nullptr;
}
