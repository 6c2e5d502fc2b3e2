// The URL attribute's copies and comparison; reading and writing come with its opcode.
#include "w2d/AttributeURL.h"

#include <new>

#include "w2d/stream/File.h"

WT_Attribute_URL::WT_Attribute_URL(const WT_Attribute_URL& other)
    : WT_Attribute(other), m_serial(other.m_serial), m_target_class(other.m_target_class) {
  m_items.copy_from(other.m_items);
}

WT_Attribute_URL& WT_Attribute_URL::operator=(const WT_Attribute_URL& other) {
  if (this == &other) return *this;
  m_items.copy_from(other.m_items);
  m_serial = other.m_serial;
  m_target_class = other.m_target_class;
  return *this;
}

WT_Attribute_URL::~WT_Attribute_URL() = default;

WT_Result::Enum WT_Attribute_URL::emit_if_changed(WT_File& file) {
  // Always written, equal or not: every object the attribute is aimed at carries its own copy.
  file.current_rendition().modify_attribute_url() = *this;
  return emit(file);
}

bool WT_Attribute_URL::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Attribute_URL) return false;
  const auto& url = static_cast<const WT_Attribute_URL&>(other);
  return url.m_serial == m_serial && url.m_target_class == m_target_class &&
         m_items.same_items(url.m_items);
}

void WT_Attribute_URL::clear() {
  m_items.delete_all_items();
  m_target_class = No_Class;
  m_older_syntax_count = 0;
}

WT_Result::Enum WT_Attribute_URL::add_item(int32_t index, const WT_Toolkit_String& address,
                                           const WT_Toolkit_String& friendly_name) {
  auto* item = new (std::nothrow) WT_URL_Item(index, address, friendly_name);
  if (item == nullptr) return WT_Result::Result_No_Memory;
  m_items.add_tail(item);
  return WT_Result::Result_Done;
}
