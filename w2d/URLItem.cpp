// The URL item's copies and comparison.
#include "w2d/URLItem.h"

// Holds an index with its own copies of two strings; same_text ignores the index, and free_item
// deletes the object, so a listed item must come from new.
WT_URL_Item::WT_URL_Item(int32_t index, const WT_Toolkit_String& address,
                         const WT_Toolkit_String& friendly_name)
    : m_address(address), m_friendly_name(friendly_name), m_index(index) {}

WT_URL_Item::~WT_URL_Item() = default;

bool WT_URL_Item::same_text(const WT_URL_Item& other) const {
  return m_address.same_as(other.m_address, true) &&
         m_friendly_name.same_as(other.m_friendly_name, true);
}

void WT_URL_Item::free_item() { delete this; }
