// Building, copying and writing texts, and the conversions of their points.
#include "w2d/Text.h"

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/Font.h"
#include "w2d/stream/Opcode.h"
#include "w2d/Transform.h"

namespace {

constexpr uint8_t Plain_Text_Opcode = 'x';
constexpr uint8_t Text_With_Options_Opcode = 0x18;
// Targets from this version on carry the reserved option.
constexpr int32_t First_Reserved_Option_Version = 600;
// What a text lets out first: colour, visibility, URL, layer, font, viewport, block reference,
// pen pattern, font extension, object node, text background, both text alignments and the
// contrast colour.
constexpr uint32_t Text_Attribute_Bits =
    WT_Rendition::Color_Bit | WT_Rendition::Visibility_Bit | WT_Rendition::URL_Bit |
    WT_Rendition::Layer_Bit | WT_Rendition::Font_Bit | WT_Rendition::Viewport_Bit |
    WT_Rendition::BlockRef_Bit | WT_Rendition::Pen_Pattern_Bit |
    WT_Rendition::Font_Extension_Bit | WT_Rendition::Object_Node_Bit |
    WT_Rendition::Text_Background_Bit | WT_Rendition::Text_HAlign_Bit |
    WT_Rendition::Text_VAlign_Bit | WT_Rendition::Contrast_Color_Bit;
static_assert(Text_Attribute_Bits == 0x11FC310D);

}  // namespace

WT_Text::WT_Text() noexcept = default;

WT_Text::WT_Text(const WT_Logical_Point& position, const WT_Toolkit_String& string)
    : m_position(position), m_string(string) {}

WT_Text::WT_Text(const WT_Logical_Point& position, const WT_Toolkit_String& string,
                 const WT_Logical_Point* bounds, uint16_t overscore_count,
                 const uint16_t* overscore_positions, uint16_t underscore_count,
                 const uint16_t* underscore_positions)
    : m_position(position), m_string(string), m_bounds_option(bounds) {
  if (WT_Result::Enum result = m_overscore.set(overscore_count, overscore_positions))
    throw WT_Result(result);
  if (WT_Result::Enum result = m_underscore.set(underscore_count, underscore_positions))
    throw WT_Result(result);
}

WT_Text::WT_Text(const WT_Text& other)
    : WT_Drawable(other),
      m_position(other.m_position),
      m_string(other.m_string),
      m_bounds_option(other.m_bounds_option),
      m_overscore(other.m_overscore),
      m_underscore(other.m_underscore),
      m_reserved(other.m_reserved),
      m_transformed(other.m_transformed),
      m_relative(other.m_relative) {}

WT_Text& WT_Text::operator=(const WT_Text& other) {
  if (this == &other) return *this;
  WT_Drawable::operator=(other);
  m_position = other.m_position;
  m_string = other.m_string;
  m_bounds_option = other.m_bounds_option;
  m_overscore = other.m_overscore;
  m_underscore = other.m_underscore;
  m_reserved = other.m_reserved;
  m_transformed = other.m_transformed;
  m_relative = other.m_relative;
  return *this;
}

WT_Text::~WT_Text() = default;

WT_Result::Enum WT_Text::make_relative(WT_File& file) {
  if (m_relative) return WT_Result::Result_Done;
  m_position = file.to_relative_point(m_position);
  m_bounds_option.make_relative(file);
  m_relative = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Text::make_absolute(WT_File& file) {
  if (!m_relative) return WT_Result::Result_Done;
  m_position = file.from_relative_point(m_position);
  m_bounds_option.make_absolute(file);
  m_relative = false;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Text::apply_transform(const WT_Transform& transform) {
  if (m_transformed) return WT_Result::Result_Done;
  transform_logical_point_in_place(m_position, transform);
  m_bounds_option.apply_transform(transform);
  m_transformed = true;
  invalidate_bounds();
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Text::emit(WT_File& file) {
  const bool binary = file.heuristics().binary();
  const bool with_options =
      m_bounds_option.has_bounds() || m_overscore.count() > 0 || m_underscore.count() > 0;
  // The binary bounds have no empty form: refused before a byte of the text is written.
  if (binary && with_options && !m_bounds_option.has_bounds())
    return WT_Result::Result_Not_For_Target_Version;
  if (WT_Result::Enum result = file.flush_held_drawable()) return result;
  // The pending font is marked, so that the walk below compares it with the font in force. Its
  // mask takes the rotation too, though a font that goes out through that comparison carries
  // only the options that differ.
  WT_Rendition& pending = file.pending_rendition();
  WT_Font& font = pending.modify_font();
  font.set_option_mask(font.option_mask() | WT_Font::Rotation_Bit);
  if (WT_Result::Enum result = pending.emit_changes(file, Text_Attribute_Bits)) return result;
  if (file.heuristics().apply_transform()) apply_transform(file.heuristics().transform());
  const bool reserved = file.heuristics().target_version() >= First_Reserved_Option_Version;

  if (binary) {
    // The deltas from the base point, as make_relative would give them, kept on the side so
    // that the text itself stays as its client made it.
    WT_Logical_Point position = m_position;
    WT_Text_Option_Bounds bounds = m_bounds_option;
    if (!m_relative) {
      position = file.to_relative_point(m_position);
      bounds.make_relative(file);
    }
    if (WT_Result::Enum result =
            file.write_byte(with_options ? Text_With_Options_Opcode : Plain_Text_Opcode))
      return result;
    if (WT_Result::Enum result = file.write_points32(1, &position)) return result;
    if (WT_Result::Enum result = m_string.write_to_file(file, true)) return result;
    if (!with_options) return WT_Result::Result_Done;
    if (WT_Result::Enum result = m_overscore.emit_option(*this, file)) return result;
    if (WT_Result::Enum result = m_underscore.emit_option(*this, file)) return result;
    if (WT_Result::Enum result = bounds.emit_option(*this, file)) return result;
    if (reserved) return m_reserved.emit_option(*this, file);
    return WT_Result::Result_Done;
  }

  if (WT_Result::Enum result = file.write_nested_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(Text ")) return result;
  if (WT_Result::Enum result = file.write_point_list_text(1, &m_position)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  if (WT_Result::Enum result = m_string.write_to_file(file, false)) return result;
  if (WT_Result::Enum result = m_overscore.emit_option(*this, file)) return result;
  if (WT_Result::Enum result = m_underscore.emit_option(*this, file)) return result;
  if (WT_Result::Enum result = m_bounds_option.emit_option(*this, file)) return result;
  if (reserved)
    if (WT_Result::Enum result = m_reserved.emit_option(*this, file)) return result;
  return file.write_byte(')');
}

WT_Result::Enum WT_Text::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() == WT_Opcode::Single_Byte) return read_operands(opcode, file);
  if (opcode.form() == WT_Opcode::Named) return opcode.skip_operands(file);
  return WT_Result::Result_Opcode_Form_Mismatch;
}

WT_Result::Enum WT_Text::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Text_Action);
}
