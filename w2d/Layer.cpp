// The layer's copies and comparison; reading and writing come with its opcode.
#include "w2d/Layer.h"

#include "w2d/stream/File.h"

WT_Layer::WT_Layer(int32_t number, const WT_Toolkit_String& name)
    : m_name(name), m_number(number) {}

WT_Layer::WT_Layer(const WT_Layer& other)
    : WT_Item(other),
      WT_Attribute(other),
      m_name(other.m_name),
      m_number(other.m_number),
      m_flags(other.m_flags),
      m_serial(other.m_serial) {
  m_materialized = false;
}

WT_Layer& WT_Layer::operator=(const WT_Layer& other) {
  m_name = other.m_name;
  m_number = other.m_number;
  m_flags = other.m_flags;
  m_serial = other.m_serial;
  return *this;
}

WT_Layer::~WT_Layer() = default;

WT_Result::Enum WT_Layer::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_layer(), file);
}

bool WT_Layer::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Layer) return false;
  const auto& layer = static_cast<const WT_Layer&>(other);
  return layer.m_number == m_number && m_name.same_as(layer.m_name, true);
}

void WT_Layer::free_item() { delete this; }
