// Building, copying and comparing object nodes. Reading and writing come with the node forms.
#include "w2d/ObjectNode.h"

#include "w2d/File.h"
#include "w2d/SameText.h"

WT_Object_Node::WT_Object_Node(WT_File& file, int32_t number, const DWFCore::DWFWChar* name)
    : m_number(number), m_serial(file.take_next_object_serial()) {
  int32_t length = 0;
  if (name != nullptr)
    while (name[length] != 0) ++length;
  if (WT_Result::Enum result = m_name.set_wide(length, name)) throw WT_Result(result);
}

WT_Object_Node::WT_Object_Node(const WT_Object_Node& other)
    : WT_Item(), WT_Attribute(other), m_name(other.m_name), m_number(other.m_number),
      m_serial(other.m_serial) {}

WT_Object_Node& WT_Object_Node::operator=(const WT_Object_Node& other) {
  if (this != &other) copy_from(other);
  return *this;
}

WT_Object_Node::~WT_Object_Node() = default;

void WT_Object_Node::free_item() { delete this; }

WT_Result::Enum WT_Object_Node::emit_if_changed(WT_File&) {
  return WT_Result::Result_Not_Supported;
}

bool WT_Object_Node::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Object_Node) return false;
  const auto& node = static_cast<const WT_Object_Node&>(other);
  return node.m_serial == m_serial && node.m_number == m_number &&
         same_text(m_name, node.m_name, true);
}

void WT_Object_Node::copy_from(const WT_Object_Node& other) {
  m_name = other.m_name;
  m_serial = other.m_serial;
  m_number = other.m_number;
}

void WT_Object_Node::reset(WT_File& file) {
  m_serial = file.take_next_object_serial();
  m_number = 0;
  m_name.set_narrow(0, nullptr);
}
