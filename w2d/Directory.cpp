// The directory's entries. Reading and writing come with the block-reference forms.
#include "w2d/Directory.h"

#include <new>

WT_Directory::WT_Directory(const WT_Directory& other) : WT_Object(other), WT_Item_List() {
  // The destructor does not run for a constructor that throws: free what was added.
  try {
    *this = other;
  } catch (...) {
    delete_all_items();
    throw;
  }
}

WT_Directory& WT_Directory::operator=(const WT_Directory& other) {
  if (this == &other) return *this;
  delete_all_items();
  m_directory_offset = other.m_directory_offset;
  for (WT_Item* item = other.head(); item != nullptr; item = item->next())
    if (WT_Result::Enum result = add(*static_cast<WT_BlockRef*>(item))) throw WT_Result(result);
  return *this;
}

WT_Directory::~WT_Directory() { delete_all_items(); }

WT_Result::Enum WT_Directory::add(const WT_BlockRef& block_reference) {
  std::unique_ptr<WT_BlockRef> copy;
  try {
    copy = std::make_unique<WT_BlockRef>(block_reference);
  } catch (const std::bad_alloc&) {
    return WT_Result::Result_No_Memory;
  }
  add_tail(copy.release());
  return WT_Result::Result_Done;
}
