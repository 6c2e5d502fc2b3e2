// The object protocol's default bodies.
#include "w2d/Object.h"

WT_Object::~WT_Object() = default;

WT_Result::Enum WT_Object::read_operands(const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}

WT_Result::Enum WT_Object::dispatch(WT_File&) { return WT_Result::Result_Not_Supported; }

WT_Result::Enum WT_Object::emit(WT_File&) { return WT_Result::Result_Not_Supported; }

WT_Result::Enum WT_Object::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  return read_operands(opcode, file);
}
