// The font's constructors, option copies and comparison; reading and writing come with its
// opcode.
#include "w2d/Font.h"

#include "w2d/stream/File.h"

WT_Font::WT_Font() : m_font_name(WT_Toolkit_String("Arial")) {}

WT_Font::WT_Font(WT_Toolkit_String name)
    : m_font_name(name),
      m_charset(WT_Font_Option_Charset::ANSI),
      m_pitch(WT_Font_Option_Pitch::Default_Pitch),
      m_family(WT_Font_Option_Family::Unknown),
      m_height(1024),
      m_option_mask(0xFFFF) {}

WT_Result::Enum WT_Font::emit_if_changed(WT_File& file) {
  WT_Font& in_force = file.current_rendition().modify_font();
  if (*this == in_force) return WT_Result::Result_Done;
  // Only the options that differ from the font in force are written.
  uint16_t differing = 0;
  if (!(m_font_name == in_force.m_font_name)) differing |= Name_Bit;
  if (m_charset.charset() != in_force.m_charset.charset()) differing |= Charset_Bit;
  if (m_pitch.pitch() != in_force.m_pitch.pitch()) differing |= Pitch_Bit;
  if (m_family.family() != in_force.m_family.family()) differing |= Family_Bit;
  if (!m_style.same_style(in_force.m_style)) differing |= Style_Bit;
  if (m_height.height() != in_force.m_height.height()) differing |= Height_Bit;
  if (m_width_scale.width_scale() != in_force.m_width_scale.width_scale())
    differing |= Width_Scale_Bit;
  if (m_spacing.spacing() != in_force.m_spacing.spacing()) differing |= Spacing_Bit;
  if (m_oblique.oblique() != in_force.m_oblique.oblique()) differing |= Oblique_Bit;
  if (m_flags.flags() != in_force.m_flags.flags()) differing |= Flags_Bit;
  if (m_rotation.rotation() != in_force.m_rotation.rotation()) differing |= Rotation_Bit;
  m_option_mask = differing;
  // A failed write leaves the current font as the stream has it.
  if (WT_Result::Enum result = emit(file)) return result;
  assign_set_options(in_force, *this);
  return WT_Result::Result_Done;
}

bool WT_Font::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Font) return false;
  const auto& font = static_cast<const WT_Font&>(other);
  return m_style.same_style(font.m_style) && m_charset.charset() == font.m_charset.charset() &&
         m_pitch.pitch() == font.m_pitch.pitch() && m_family.family() == font.m_family.family() &&
         m_font_name == font.m_font_name && m_height.height() == font.m_height.height() &&
         m_rotation.rotation() == font.m_rotation.rotation() &&
         m_width_scale.width_scale() == font.m_width_scale.width_scale() &&
         m_spacing.spacing() == font.m_spacing.spacing() &&
         m_oblique.oblique() == font.m_oblique.oblique() && m_flags.flags() == font.m_flags.flags();
}

void WT_Font::assign_set_options(WT_Font& target, const WT_Font& source) {
  const uint16_t mask = source.m_option_mask;
  if (mask & Name_Bit) target.m_font_name = source.m_font_name;
  if (mask & Charset_Bit) target.m_charset = source.m_charset;
  if (mask & Pitch_Bit) target.m_pitch = source.m_pitch;
  if (mask & Family_Bit) target.m_family = source.m_family;
  if (mask & Style_Bit) target.m_style = source.m_style;
  if (mask & Height_Bit) target.m_height = source.m_height;
  if (mask & Rotation_Bit) target.m_rotation = source.m_rotation;
  if (mask & Width_Scale_Bit) target.m_width_scale = source.m_width_scale;
  if (mask & Spacing_Bit) target.m_spacing = source.m_spacing;
  if (mask & Oblique_Bit) target.m_oblique = source.m_oblique;
  if (mask & Flags_Bit) target.m_flags = source.m_flags;
  target.m_option_mask = mask;
}
