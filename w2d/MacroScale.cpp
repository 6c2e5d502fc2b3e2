// Writing, reading and comparing the macro scale, and the size opcode it shares with the marker
// size.
#include "w2d/MacroScale.h"

#include "w2d/stream/LittleEndian.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"
#include "w2d/stream/StreamFormat.h"

// Reads and writes an int32 size under a single-byte opcode whose letter tells the form: 's' for
// four raw bytes, 'S' for decimal text. The static read_size and emit_size take the value as a
// parameter, so the marker size uses them with its own member. Around them, emit adds the version
// test and read_operands sets the materialized flag once the value is complete.
WT_Result::Enum WT_Macro_Scale::read_size(const WT_Opcode& opcode, WT_File& file,
                                          int32_t& value) {
  if (opcode.form() != WT_Opcode::Single_Byte) return WT_Result::Result_Opcode_Form_Mismatch;
  switch (opcode.text()[0]) {
    case 's': {
      // read_bytes keeps a short read, so the four bytes are taken whole or not at all.
      uint8_t bytes[4];
      if (WT_Result::Enum result = file.read_bytes(4, bytes)) return result;
      // Assigned only once all four bytes are in, so a short read leaves the earlier value in
      // place. The bytes 2C 01 00 00 give 300.
      value = WT_Little_Endian::read_int32(bytes);
      return WT_Result::Result_Done;
    }
    case 'S':
      return file.read_decimal_int32(value);
    default:
      return WT_Result::Result_Opcode_Form_Mismatch;
  }
}

WT_Result::Enum WT_Macro_Scale::emit_size(WT_File& file, int32_t value) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  // The file's mode picks the form: 300 goes out as 's' and four bytes in a binary stream, and as
  // "S 300" on a new line in an ASCII one.
  if (file.heuristics().binary()) {
    if (WT_Result::Enum result = file.write_byte('s')) return result;
    return file.write_int32(value);
  }
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("S ")) return result;
  return file.write_decimal_int32(value);
}

WT_Result::Enum WT_Macro_Scale::emit(WT_File& file) {
  if (!WT_Stream_Format::writes_macro_attributes(file.heuristics().target_version()))
    return WT_Result::Result_Not_For_Target_Version;
  return emit_size(file, m_scale);
}

WT_Result::Enum WT_Macro_Scale::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (WT_Result::Enum result = read_size(opcode, file, m_scale)) return result;
  // Skipped when read_size returns early, so the flag never stands for a half-read operand.
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Macro_Scale::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Macro_Scale_Action);
}

WT_Result::Enum WT_Macro_Scale::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_macro_scale(), file);
}

bool WT_Macro_Scale::operator==(const WT_Attribute& other) const {
  // Must precede the cast, which is valid only for a WT_Macro_Scale.
  if (other.class_code() != WT_Class_Code::Macro_Scale) return false;
  return static_cast<const WT_Macro_Scale&>(other).m_scale == m_scale;
}
