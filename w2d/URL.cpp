// The URL's copies, comparison and stream form.
#include "w2d/URL.h"

#include <new>

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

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

namespace {

constexpr char URL_Name[] = "(URL";

}  // namespace

WT_Result::Enum WT_URL::emit(WT_File& file) {
  return m_items.emit_opcode(file, URL_Name, -1);
}

WT_Result::Enum WT_URL::read_operands(const WT_Opcode& opcode, WT_File& file) {
  m_items.set_read_serial(file.take_next_object_serial());
  if (!opcode.is_named(URL_Name)) return WT_Result::Result_Opcode_Form_Mismatch;
  if (WT_Result::Enum result = m_reader.read(opcode, file, m_items, nullptr)) return result;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_URL::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  // Read, not skipped: the units of a wide address in a binary stream may hold bytes that a
  // skip to the ')' takes for quotes, escapes or brackets. The definitions join the stream's
  // list as when read, so that later items naming them by index still resolve.
  return read_operands(opcode, file);
}

WT_Result::Enum WT_URL::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::URL_Action);
}
