// The URL list's copies, comparison and item writer.
#include "w2d/URLList.h"

#include <new>

#include "w2d/stream/File.h"
#include "w2d/URLItemsReader.h"

// Owns a chain of URL items and writes each in full or by an index the stream already knows.
// emit_opcode writes the frame and calls emit, which looks each item up in the pending rendition's
// list, another object of this type, and adds new ones there through add_copy. Numbers and emitted
// marks are shared through that list, so whichever holder is written first carries the definition
// and later ones the bare index. copy_from relies on add_copy too.
WT_URL_List::~WT_URL_List() { delete_all_items(); }

WT_Result::Enum WT_URL_List::read_operands(const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_URL_List::dispatch(WT_File&) { return WT_Result::Result_Not_Supported; }

WT_Result::Enum WT_URL_List::discard_operands(const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

namespace {

WT_URL_Item* first_with_text(const WT_URL_List& list, const WT_URL_Item& wanted) {
  for (WT_Item* item = list.head(); item != nullptr; item = item->next()) {
    auto* url = static_cast<WT_URL_Item*>(item);
    // The earliest match wins, so of two entries with equal text the first one's index is used.
    if (url->same_text(wanted)) return url;
  }
  return nullptr;
}

WT_URL_Item* first_with_index(const WT_URL_List& list, int32_t index) noexcept {
  for (WT_Item* item = list.head(); item != nullptr; item = item->next()) {
    auto* url = static_cast<WT_URL_Item*>(item);
    // Indices may repeat in a list; the earliest entry answers, as in the reader's own lookup.
    if (url->index() == index) return url;
  }
  return nullptr;
}

}  // namespace

WT_Result::Enum WT_URL_List::emit(WT_File& file) {
  if (file.heuristics().target_version() < WT_URL_Items_Reader::First_Indexed_Version) {
    // The older syntax carries one address.
    if (is_empty()) return WT_Result::Result_Done;
    return static_cast<WT_URL_Item*>(head())->address().write_to_file(file, false);
  }
  // The pending rendition's list is the writer's record of what the stream has defined.
  WT_URL_List& defined = file.pending_rendition().url_list();
  for (WT_Item* item = head(); item != nullptr; item = item->next()) {
    auto& url = *static_cast<WT_URL_Item*>(item);
    if (item != head())
      if (WT_Result::Enum result = file.write_byte(' ')) return result;
    // An address and name the stream knows keep the index they were given; a new one with an
    // index of its own is numbered after the known ones.
    const WT_URL_Item* known = first_with_text(defined, url);
    const int32_t found = known != nullptr ? known->index() : WT_URL_Item::No_Index;
    // An item of index 5 whose text is known as 2 becomes 2. If its text is unknown and three
    // entries exist, it becomes 3 and a copy of it joins them. An item whose index already agrees
    // is left alone.
    if (found != url.index()) {
      if (url.index() < 0 || found >= 0) {
        url.set_index(found);
      } else {
        // The number is set before the copy is made, so that the copy carries it and the lookup
        // below finds it.
        url.set_index(defined.count_items());
        defined.add_copy(url);
      }
    }
    // Looked up afresh by index, because the entry may have been added just above; such an entry
    // is not marked yet, so the item goes out in full.
    WT_URL_Item* entry = first_with_index(defined, url.index());
    if (entry != nullptr && entry->emitted()) {
      if (WT_Result::Enum result = file.write_decimal_int32(url.index())) return result;
      continue;
    }
    if (WT_Result::Enum result = file.write_byte('(')) return result;
    if (WT_Result::Enum result = file.write_decimal_int32(url.index())) return result;
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
    if (WT_Result::Enum result = url.address().write_to_file(file, false)) return result;
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
    if (WT_Result::Enum result = url.friendly_name().write_to_file(file, false)) return result;
    if (WT_Result::Enum result = file.write_byte(')')) return result;
    // Marked only after the closing ')', so a write that fails midway does not leave the item
    // counted as defined. A null entry means the list has no item of this index and there is
    // nothing to mark.
    if (entry != nullptr) entry->set_emitted(true);
  }
  return WT_Result::Result_Done;
}

void WT_URL_List::copy_from(const WT_URL_List& other) {
  // Copying a list onto itself would otherwise delete its items before reading them.
  if (this == &other) return;
  delete_all_items();
  for (const WT_Item* item = other.head(); item != nullptr; item = item->next())
    if (add_copy(static_cast<const WT_URL_Item&>(*item)) == nullptr)
      throw WT_Result(WT_Result::Result_No_Memory);
}

bool WT_URL_List::same_items(const WT_URL_List& other) const {
  // With equal counts the two chains end together, so the loop compares every pair.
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

WT_Result::Enum WT_URL_List::emit_opcode(WT_File& file, const char* name, int32_t target_class) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  // The code page by which the addresses are to be read goes first.
  if (WT_Result::Enum result =
          file.pending_rendition().emit_changes(file, WT_Rendition::Code_Page_Bit))
    return result;
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text(name)) return result;
  // WT_URL passes -1 and gets no class part; class 0 is a real value and is written as " <0>".
  if (target_class >= 0) {
    if (WT_Result::Enum result = file.write_text(" <")) return result;
    if (WT_Result::Enum result = file.write_decimal_int32(target_class)) return result;
    if (WT_Result::Enum result = file.write_byte('>')) return result;
  }
  // The blank belongs to the items: an empty list named "(URL" comes out as "(URL)".
  if (!is_empty()) {
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
    if (WT_Result::Enum result = emit(file)) return result;
  }
  return file.write_byte(')');
}
