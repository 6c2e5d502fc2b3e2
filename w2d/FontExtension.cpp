// The font extension's copies and comparison; reading and writing come with its opcode.
#include "w2d/FontExtension.h"

#include "w2d/stream/File.h"

WT_Font_Extension::WT_Font_Extension(const WT_Toolkit_String& first_name,
                                     const WT_Toolkit_String& second_name)
    : m_first_name(first_name), m_second_name(second_name) {}

WT_Font_Extension& WT_Font_Extension::operator=(const WT_Font_Extension& other) {
  m_first_name = other.m_first_name;
  m_second_name = other.m_second_name;
  return *this;
}

WT_Result::Enum WT_Font_Extension::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_font_extension(), file);
}

bool WT_Font_Extension::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Font_Extension) return false;
  const auto& extension = static_cast<const WT_Font_Extension&>(other);
  return m_first_name.same_as(extension.m_first_name, true) &&
         m_second_name.same_as(extension.m_second_name, true);
}
