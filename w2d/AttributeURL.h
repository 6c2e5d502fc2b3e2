// A set of URL items aimed at the next object of one class. Writing it is one-shot: it waits in
// the pending rendition until the member of the class it is aimed at is written, goes out just
// ahead of it and is then cleared.
#ifndef W2D_ATTRIBUTEURL_H
#define W2D_ATTRIBUTEURL_H

#include <cstdint>

#include "w2d/Attribute.h"
#include "w2d/ToolkitString.h"
#include "w2d/URLItemsReader.h"
#include "w2d/URLList.h"

class WT_Attribute_URL : public WT_Attribute {
 public:
  // The class code of an attribute aimed at no class.
  static constexpr int32_t No_Class = -1;

  WT_Attribute_URL() noexcept = default;
  // Aimed at the class with that code, with no items yet.
  explicit WT_Attribute_URL(int32_t target_class) noexcept : m_target_class(target_class) {}
  // The copies take the other's items, serial and target class; they throw a WT_Result when a
  // string copy fails.
  WT_Attribute_URL(const WT_Attribute_URL& other);
  WT_Attribute_URL& operator=(const WT_Attribute_URL& other);
  ~WT_Attribute_URL() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Attribute_URL; }
  // "(AttributeURL <class> items)" in both stream forms, after a pending code page; the items
  // as WT_URL_List::emit writes them.
  WT_Result::Enum emit(WT_File& file) override;
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  // Reads the operands (wide addresses in binary streams defeat a skip to the ')').
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  // The same serial and target class, and items with the same addresses and friendly names. Two
  // attributes read from a stream carry different serials and are never equal.
  bool operator==(const WT_Attribute& other) const override;

  // Deletes every item and aims the attribute at no class; the serial stays.
  void clear();
  // Appends a new item; throws a WT_Result when a string copy fails, and answers
  // Result_No_Memory when the item cannot be allocated.
  WT_Result::Enum add_item(int32_t index, const WT_Toolkit_String& address,
                           const WT_Toolkit_String& friendly_name);

  const WT_URL_List& items() const noexcept { return m_items; }
  WT_URL_List& items() noexcept { return m_items; }
  // The class code of the objects the attribute is aimed at, or No_Class.
  int32_t target_class() const noexcept { return m_target_class; }
  void set_target_class(int32_t class_code) noexcept { m_target_class = class_code; }
  // The file's object serial taken when the attribute was read; -1 for one built in memory.
  int32_t serial() const noexcept { return m_serial; }

 private:
  int32_t m_serial = -1;
  WT_URL_List m_items;
  int32_t m_target_class = No_Class;
  // Where the reader is, what it has taken of the item it is in the middle of, and how many
  // older-syntax addresses this object has read.
  WT_URL_Items_Reader m_reader;
};

#endif
