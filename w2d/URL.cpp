// The URL's copies and comparison; reading and writing come with its opcode.
#include "w2d/URL.h"

#include <new>

#include "w2d/stream/File.h"

WT_URL::WT_URL(const WT_URL& other) : WT_Attribute(other) {
  m_items.copy_from(other.m_items);
  m_items.set_read_serial(other.m_items.read_serial());
}

WT_URL& WT_URL::operator=(const WT_URL& other) {
  if (this == &other) return *this;
  m_items.copy_from(other.m_items);
  m_items.set_read_serial(other.m_items.read_serial());
  return *this;
}

WT_URL::~WT_URL() = default;

WT_Result::Enum WT_URL::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_url(), file);
}

bool WT_URL::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::URL) return false;
  const auto& url = static_cast<const WT_URL&>(other);
  const int32_t serial = m_items.read_serial();
  if (serial != -1 && serial == url.m_items.read_serial() &&
      m_items.count_items() == url.m_items.count_items())
    return true;
  return m_items.same_items(url.m_items);
}

void WT_URL::clear() { m_items.delete_all_items(); }

WT_Result::Enum WT_URL::add_item(int32_t index, const WT_Toolkit_String& address,
                                 const WT_Toolkit_String& friendly_name) {
  auto* item = new (std::nothrow) WT_URL_Item(index, address, friendly_name);
  if (item == nullptr) return WT_Result::Result_No_Memory;
  m_items.add_tail(item);
  return WT_Result::Result_Done;
}
