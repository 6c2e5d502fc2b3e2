// The view's comparison; reading and writing come with its opcode.
#include "w2d/View.h"

#include "w2d/stream/File.h"

WT_View::WT_View(const WT_Toolkit_String& name) : m_name(name), m_named(true) {}

WT_Result::Enum WT_View::emit_if_changed(WT_File& file) {
  WT_Rendering_Options& options = file.current_rendition().rendering_options();
  options.mark_changed(WT_Rendering_Options::View_Bit);
  WT_View& in_force = options.view();
  if (*this == in_force) return WT_Result::Result_Done;
  // A named view must be preceded by its definition, which comes with the named views' writer.
  if (m_named) return WT_Result::Result_Not_Supported;
  in_force.m_box = m_box;
  in_force.m_name = m_name;
  return emit(file);
}

bool WT_View::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::View) return false;
  return static_cast<const WT_View&>(other).m_box == m_box;
}
