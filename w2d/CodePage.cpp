// The code page's comparison; reading and writing come with its opcode.
#include "w2d/CodePage.h"

#include "w2d/stream/File.h"

WT_Result::Enum WT_Code_Page::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_code_page(), file);
}

bool WT_Code_Page::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Code_Page) return false;
  return static_cast<const WT_Code_Page&>(other).m_code_page == m_code_page;
}
