// The background's comparison and its stream form.
#include "w2d/Background.h"

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

// Puts a background into the stream and takes it back out. This entry marks the option as changed
// and leaves it to emit_when_different to weigh the object against the current rendition's
// background; emit then writes either the components or a map index, and read_operands accepts
// both, keeping its place in m_stage between calls.
WT_Result::Enum WT_Background::emit_if_changed(WT_File& file) {
  WT_Rendering_Options& options = file.current_rendition().rendering_options();
  options.mark_changed(WT_Rendering_Options::Background_Bit);
  return emit_when_different(*this, options.background(), file);
}

// The class code is checked first because the static_cast is valid only for another WT_Background.
bool WT_Background::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Background) return false;
  return static_cast<const WT_Background&>(other).m_color == m_color;
}

namespace {

constexpr char Background_Name[] = "(Background";
// From this target version on, streams carry no background.
constexpr int32_t First_Version_Without_Background = 600;

// Values of m_stage. The object starts at 0, so Read_Color has to stay the zero value.
enum Read_Stage : int32_t {
  Read_Color = 0,  // the colour text, or a map index
  Read_Close = 1,  // the rest up to the ')'
};

}  // namespace

WT_Result::Enum WT_Background::emit(WT_File& file) {
  // Tested before prepare_to_emit, so for target version 600 and up the call succeeds without
  // touching the stream.
  if (file.heuristics().target_version() >= First_Version_Without_Background)
    return WT_Result::Result_Done;
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  const int32_t index = m_color.index();
  // The components are written when indexing is disallowed, even if the colour has an index. With
  // index 7 and indexing allowed, the code below writes "(Background 7)" instead.
  if (!file.heuristics().allow_indexed_colors() || index == WT_Color::No_Index) {
    if (WT_Result::Enum result = file.write_line_break()) return result;
    if (WT_Result::Enum result = file.write_text("(Background ")) return result;
    if (WT_Result::Enum result = file.write_rgba_text(m_color.rgba())) return result;
    return file.write_byte(')');
  }
  // The map the index refers to goes first.
  if (WT_Result::Enum result =
          file.pending_rendition().emit_changes(file, WT_Rendition::Color_Map_Bit))
    return result;
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(Background ")) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(index)) return result;
  return file.write_byte(')');
}

WT_Result::Enum WT_Background::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (!opcode.is_named(Background_Name)) return WT_Result::Result_Opcode_Form_Mismatch;
  switch (m_stage) {
    case Read_Color: {
      const WT_Color_Map& map = file.current_rendition().get_color_map();
      WT_RGBA32 rgba;
      int32_t index = WT_Color::No_Index;
      // The results go to locals, so a read that fails leaves m_color and the stage alone and the
      // next call starts again with the colour.
      if (WT_Result::Enum result =
              file.read_color_text(rgba, index, true, map.count(), map.entries()))
        return result;
      m_color.set_rgba(rgba);
      m_color.set_index(index);
      m_stage = Read_Close;
      [[fallthrough]];
    }
    case Read_Close:
      if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
      // Back to the first stage, so that the same object can read another record. If the skip
      // fails, the stage stays at Read_Close and a repeated call does not read the colour twice.
      m_stage = Read_Color;
      m_materialized = true;
      return WT_Result::Result_Done;
    default:
      return WT_Result::Result_Not_Supported;
  }
}

// Does not touch the colour, the stage or the materialized mark.
WT_Result::Enum WT_Background::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  if (!opcode.is_named(Background_Name)) return WT_Result::Result_Opcode_Form_Mismatch;
  return opcode.skip_operands(file);
}

WT_Result::Enum WT_Background::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Background_Action);
}
