// Building and copying trusted font lists. Reading and writing come with the text forms.
#include "w2d/TrustedFontList.h"

#include <memory>
#include <new>

WT_Trusted_Font_List::WT_Trusted_Font_List(const WT_Trusted_Font_List& other)
    : WT_Object(other), WT_Item_List() {
  // The destructor does not run for a constructor that throws: free what was added.
  try {
    *this = other;
  } catch (...) {
    delete_all_items();
    throw;
  }
}

WT_Trusted_Font_List& WT_Trusted_Font_List::operator=(const WT_Trusted_Font_List& other) {
  if (this == &other) return *this;
  delete_all_items();
  for (WT_Item* item = other.head(); item != nullptr; item = item->next()) {
    const auto* font = static_cast<const WT_Trusted_Font_Item*>(item);
    add(font->index(), font->name());
  }
  return *this;
}

WT_Trusted_Font_List::~WT_Trusted_Font_List() { delete_all_items(); }

void WT_Trusted_Font_List::add(int32_t index, const WT_Toolkit_String& name) {
  std::unique_ptr<WT_Trusted_Font_Item> item;
  try {
    item = std::make_unique<WT_Trusted_Font_Item>(index, name);
  } catch (const std::bad_alloc&) {
    throw WT_Result(WT_Result::Result_No_Memory);
  }
  add_tail(item.release());
}
