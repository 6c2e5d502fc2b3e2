// The URL list's copies and comparison; its item writer comes with the URL opcodes.
#include "w2d/URLList.h"

#include <new>

WT_URL_List::~WT_URL_List() { delete_all_items(); }

WT_Result::Enum WT_URL_List::read_operands(const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_URL_List::dispatch(WT_File&) { return WT_Result::Result_Not_Supported; }

WT_Result::Enum WT_URL_List::discard_operands(const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_URL_List::emit(WT_File&) { return WT_Result::Result_Not_Supported; }

void WT_URL_List::copy_from(const WT_URL_List& other) {
  if (this == &other) return;
  delete_all_items();
  for (const WT_Item* item = other.head(); item != nullptr; item = item->next())
    if (add_copy(static_cast<const WT_URL_Item&>(*item)) == nullptr)
      throw WT_Result(WT_Result::Result_No_Memory);
}

bool WT_URL_List::same_items(const WT_URL_List& other) const {
  if (count_items() != other.count_items()) return false;
  const WT_Item* mine = head();
  const WT_Item* theirs = other.head();
  for (; mine != nullptr && theirs != nullptr; mine = mine->next(), theirs = theirs->next())
    if (!static_cast<const WT_URL_Item*>(mine)->same_text(*static_cast<const WT_URL_Item*>(theirs)))
      return false;
  return true;
}

WT_URL_Item* WT_URL_List::add_copy(const WT_URL_Item& item) {
  auto* copy = new (std::nothrow) WT_URL_Item(item.index(), item.address(), item.friendly_name());
  if (copy == nullptr) return nullptr;
  add_tail(copy);
  return copy;
}
