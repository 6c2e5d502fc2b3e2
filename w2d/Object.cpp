// The object protocol's default bodies.
#include "w2d/Object.h"

#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

// Gives the answers for protocol steps that a class does not override, and the shared start and
// end of the named text form.
WT_Object::~WT_Object() = default;

WT_Result::Enum WT_Object::read_operands(const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Object::dispatch(WT_File&) { return WT_Result::Result_Not_Supported; }

WT_Result::Enum WT_Object::emit(WT_File&) { return WT_Result::Result_Not_Supported; }

WT_Result::Enum WT_Object::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  // The call is virtual, so the class's own reader runs, with its stages and waits, and the object
  // is filled even though it will be dropped.
  return read_operands(opcode, file);
}

WT_Result::Enum WT_Object::finish_named_operands(const WT_Opcode& opcode, WT_File& file,
                                                 int32_t& stage) {
  // Must succeed before the stage is cleared; otherwise a call after a wait would start again at
  // stage 0 in the middle of the operands.
  if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
  stage = 0;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Object::begin_named_emit(WT_File& file, const char* name) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_byte('(')) return result;
  if (WT_Result::Enum result = file.write_text(name)) return result;
  return file.write_byte(' ');
}
