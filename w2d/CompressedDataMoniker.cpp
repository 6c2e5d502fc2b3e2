// Writing the compressed-run marker; reading it comes with the compressed runs' reader.
#include "w2d/CompressedDataMoniker.h"

#include "w2d/Compressor.h"

WT_Compressed_Data_Moniker::~WT_Compressed_Data_Moniker() = default;

WT_Result::Enum WT_Compressed_Data_Moniker::emit(WT_File& file) {
  // One writer of the marker for the moniker and the coders alike.
  return WT_Compressor::write_run_marker(file);
}
