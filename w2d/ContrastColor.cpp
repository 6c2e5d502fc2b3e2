// The contrast colour's comparison and its two stream forms.
#include "w2d/ContrastColor.h"

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

WT_Result::Enum WT_Contrast_Color::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_contrast_color(), file);
}

bool WT_Contrast_Color::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Contrast_Color) return false;
  return static_cast<const WT_Contrast_Color&>(other).m_color == m_color;
}

namespace {

constexpr char Contrast_Color_Name[] = "(ContrastColor";
constexpr uint16_t Contrast_Color_Code = 386;
// The size field counts the opcode number, the four components and the '}'.
constexpr int32_t Binary_Size = 7;

enum Read_Stage : int32_t {
  Read_Color = 0,  // the components
  Read_Close = 1,  // the '}' of the binary form, or the rest up to the ')'
};

}  // namespace

WT_Result::Enum WT_Contrast_Color::emit(WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  if (file.heuristics().binary()) {
    if (WT_Result::Enum result = file.write_byte('{')) return result;
    if (WT_Result::Enum result = file.write_int32(Binary_Size)) return result;
    if (WT_Result::Enum result = file.write_uint16(Contrast_Color_Code)) return result;
    if (WT_Result::Enum result = file.write_rgba(m_color)) return result;
    return file.write_byte('}');
  }
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(ContrastColor ")) return result;
  if (WT_Result::Enum result = file.write_rgba_text(m_color)) return result;
  return file.write_byte(')');
}

WT_Result::Enum WT_Contrast_Color::read_operands(const WT_Opcode& opcode, WT_File& file) {
  bool binary;
  if (opcode.is_named(Contrast_Color_Name))
    binary = false;
  else if (opcode.form() == WT_Opcode::Sized_Binary &&
           opcode.binary_code() == Contrast_Color_Code)
    binary = true;
  else
    return WT_Result::Result_Opcode_Form_Mismatch;
  // The stage keeps a short read at the end from taking the colour again from later bytes.
  switch (m_stage) {
    case Read_Color: {
      WT_RGBA32 color;
      if (binary) {
        if (WT_Result::Enum result = file.read_rgba_bytes(color)) return result;
      } else {
        // The colour text skips the white space (line breaks included) before it.
        if (WT_Result::Enum result = file.read_rgba_text(color)) return result;
      }
      m_color = color;
      m_stage = Read_Close;
      [[fallthrough]];
    }
    case Read_Close:
      if (binary) {
        uint8_t byte = 0;
        if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
        if (byte != '}') {
          m_stage = Read_Color;
          return WT_Result::Result_Bad_Stream_Data;
        }
      } else if (WT_Result::Enum result = opcode.skip_operands(file)) {
        return result;
      }
      m_stage = Read_Color;
      m_materialized = true;
      return WT_Result::Result_Done;
    default:
      return WT_Result::Result_Not_Supported;
  }
}

WT_Result::Enum WT_Contrast_Color::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  return opcode.skip_operands_of(file, Contrast_Color_Name, Contrast_Color_Code);
}

WT_Result::Enum WT_Contrast_Color::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Contrast_Color_Action);
}
