// The view's comparison; reading and writing come with its opcode.
#include "w2d/View.h"

WT_View::WT_View(const WT_Toolkit_String& name) : m_name(name), m_named(true) {}

// Comes with the rendering options' change writer.
WT_Result::Enum WT_View::emit_if_changed(WT_File&) { return WT_Result::Result_Not_Supported; }

bool WT_View::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::View) return false;
  return static_cast<const WT_View&>(other).m_box == m_box;
}
