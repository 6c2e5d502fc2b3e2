// Writing and reading the compressed-run marker. What reading it sets going (the run's
// decompressor) is the file's, through the marker's default action.
#include "w2d/CompressedDataMoniker.h"

#include "w2d/compress/Compressor.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/Opcode.h"

WT_Compressed_Data_Moniker::~WT_Compressed_Data_Moniker() = default;

WT_Result::Enum WT_Compressed_Data_Moniker::emit(WT_File& file) {
  // One writer of the marker for the moniker and the coders alike.
  return WT_Compressor::write_run_marker(file);
}

WT_Result::Enum WT_Compressed_Data_Moniker::read_operands(const WT_Opcode& opcode, WT_File&) {
  if (opcode.form() != WT_Opcode::Sized_Binary) return WT_Result::Result_Opcode_Form_Mismatch;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Compressed_Data_Moniker::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Compressed_Data_Moniker_Action);
}

WT_Result::Enum WT_Compressed_Data_Moniker::discard_operands(const WT_Opcode&, WT_File&) {
  return WT_Result::Result_Not_Supported;
}
