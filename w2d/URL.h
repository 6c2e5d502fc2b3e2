// The hyperlinks attached to the graphics that follow. Newer streams define each address once,
// with an index, and later name it by the index alone; the dictionary of defined items is the
// rendition's URL list.
#ifndef W2D_URL_H
#define W2D_URL_H

#include <cstdint>

#include "w2d/Attribute.h"
#include "w2d/ToolkitString.h"
#include "w2d/URLItemsReader.h"
#include "w2d/URLList.h"

class WT_URL : public WT_Attribute {
 public:
  WT_URL() noexcept = default;
  // The copies take the other's items and read serial; they throw a WT_Result when a string
  // copy fails.
  WT_URL(const WT_URL& other);
  WT_URL& operator=(const WT_URL& other);
  ~WT_URL() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::URL; }
  // "(URL items)" in both stream forms, after a pending code page; each item in full the first
  // time the stream carries it, by its index after that (WT_URL_List::emit).
  WT_Result::Enum emit(WT_File& file) override;
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  // Reads the operands (wide addresses in binary streams defeat a skip to the ')').
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  // Equal when both were read as the same object (the same read serial, not -1) and hold as
  // many items, else when their items have the same addresses and friendly names.
  bool operator==(const WT_Attribute& other) const override;

  // Deletes every item.
  void clear();
  // Appends a new item; throws a WT_Result when a string copy fails, and answers
  // Result_No_Memory when the item cannot be allocated.
  WT_Result::Enum add_item(int32_t index, const WT_Toolkit_String& address,
                           const WT_Toolkit_String& friendly_name);

  const WT_URL_List& items() const noexcept { return m_items; }
  WT_URL_List& items() noexcept { return m_items; }

 private:
  WT_URL_List m_items;
  // Where the reader is, what it has taken of the item it is in the middle of, and how many
  // older-syntax addresses this object has read.
  WT_URL_Items_Reader m_reader;
};

#endif
