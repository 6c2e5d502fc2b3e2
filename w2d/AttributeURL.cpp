// The URL attribute's copies, comparison and stream form.
#include "w2d/AttributeURL.h"

#include <new>

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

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
  m_reader.reset_older_count();
}

WT_Result::Enum WT_Attribute_URL::add_item(int32_t index, const WT_Toolkit_String& address,
                                           const WT_Toolkit_String& friendly_name) {
  auto* item = new (std::nothrow) WT_URL_Item(index, address, friendly_name);
  if (item == nullptr) return WT_Result::Result_No_Memory;
  m_items.add_tail(item);
  return WT_Result::Result_Done;
}

namespace {

constexpr char Attribute_URL_Name[] = "(AttributeURL";

}  // namespace

WT_Result::Enum WT_Attribute_URL::emit(WT_File& file) {
  return m_items.emit_opcode(file, Attribute_URL_Name, m_target_class);
}

WT_Result::Enum WT_Attribute_URL::read_operands(const WT_Opcode& opcode, WT_File& file) {
  m_serial = file.take_next_object_serial();
  if (!opcode.is_named(Attribute_URL_Name)) return WT_Result::Result_Opcode_Form_Mismatch;
  if (WT_Result::Enum result = m_reader.read(opcode, file, m_items, &m_target_class))
    return result;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Attribute_URL::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  // Read, not skipped: the units of a wide address in a binary stream may hold bytes that a
  // skip to the ')' takes for quotes, escapes or brackets. The definitions join the stream's
  // list as when read, so that later items naming them by index still resolve.
  return read_operands(opcode, file);
}

WT_Result::Enum WT_Attribute_URL::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Attribute_URL_Action);
}
