// Writing and reading the end of the stream.
#include "w2d/EndOfDWF.h"

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"
#include "w2d/stream/StreamFormat.h"
#include "w2d/stream/UncompressedScope.h"

WT_End_Of_DWF::~WT_End_Of_DWF() = default;

WT_Result::Enum WT_End_Of_DWF::emit(WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  const WT_Uncompressed_Scope uncompressed(file);
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text(WT_Stream_Format::End_Of_Stream)) return result;
  // CR LF in both stream forms: the directory search matches the ending byte for byte.
  return file.write_text("\r\n");
}

// ---- Reading --------------------------------------------------------------------------------

WT_Result::Enum WT_End_Of_DWF::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_End_Of_DWF::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::End_Of_DWF_Action);
}

WT_Result::Enum WT_End_Of_DWF::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  return opcode.skip_operands(file);
}

WT_Result::Enum WT_End_Of_DWF::default_action(WT_Object&, WT_File&) {
  return WT_Result::Result_End_Marker_Reached;
}
