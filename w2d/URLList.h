// An ordered list of URL items that owns them. A URL attribute holds the items it attaches, and
// each rendition holds the items the stream has defined so far, against which indices are
// resolved.
#ifndef W2D_URLLIST_H
#define W2D_URLLIST_H

#include <cstdint>

#include "w2d/ItemList.h"
#include "w2d/Object.h"
#include "w2d/URLItem.h"

class WT_URL_List : public WT_Item_List, public WT_Object {
 public:
  WT_URL_List() noexcept = default;
  ~WT_URL_List() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Definition; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::URL_List; }

  // A list is never read as an opcode of its own: these answer Result_Not_Supported for good.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  // Writes the items, one blank between two: for target version 37 and above each in full,
  // "(index address name)", the first time the stream carries it and by its index after that
  // (the pending rendition's URL list records what has been defined; an item takes the index
  // that list holds for its address and name); below 37 the first item's address alone.
  WT_Result::Enum emit(WT_File& file) override;
  // The whole opcode of the URL or URL attribute holding the list: the pending code page,
  // then the name, " <target_class>" when the class is 0 or more, the items and ')'.
  WT_Result::Enum emit_opcode(WT_File& file, const char* name, int32_t target_class);

  // Replaces the items by copies of the other's (index, address, friendly name; not emitted).
  // Throws a WT_Result when a copy fails; the list then holds the items copied so far.
  void copy_from(const WT_URL_List& other);
  // The same number of items with, position by position, exactly equal addresses and friendly
  // names; indices and emitted marks do not count.
  bool same_items(const WT_URL_List& other) const;
  // Appends a copy of the item (not emitted) and returns it, or null when it cannot be
  // allocated. Throws a WT_Result when a string copy fails.
  WT_URL_Item* add_copy(const WT_URL_Item& item);

  // The file's object serial taken by the last read of the URL that holds the list; -1 for a
  // list built in memory.
  int32_t read_serial() const noexcept { return m_read_serial; }
  void set_read_serial(int32_t serial) noexcept { m_read_serial = serial; }

 private:
  int32_t m_read_serial = -1;
};

#endif
