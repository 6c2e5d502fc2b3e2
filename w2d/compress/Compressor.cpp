// The compressor interface, the run marker both coders write, and the choice of coder.
#include "w2d/compress/Compressor.h"

#include <new>

#include "w2d/stream/File.h"
#include "w2d/compress/LZCompressor.h"
#include "w2d/stream/StreamFormat.h"
#include "w2d/compress/ZLibCompressor.h"

// Picks a coder from the file's target version and gives the coders their common output path,
// straight to the write callback. The choice in create and the code in the run marker both come
// from run_code_for, so they agree as long as the target version stays the same between the two
// calls.
WT_Compressor::~WT_Compressor() = default;

WT_Result::Enum WT_Compressor::create(WT_File& file, WT_Compressor*& compressor) {
  compressor = nullptr;
  if (WT_Stream_Format::run_code_for(file.heuristics().target_version()) ==
      WT_Stream_Format::ZLib_Run_Code)
    compressor = new (std::nothrow) WT_ZLib_Compressor(file);
  else
    compressor = new (std::nothrow) WT_LZ_Compressor(file);
  return compressor == nullptr ? WT_Result::Result_No_Memory : WT_Result::Result_Done;
}

WT_Result::Enum WT_Compressor::write_through(WT_File& file, int32_t count, const void* bytes) {
  // An empty write succeeds even when no callback is set.
  if (count == 0) return WT_Result::Result_Done;
  const WT_Stream_Write_Callback write = file.write_callback();
  if (write == nullptr) return WT_Result::Result_Stream_Write_Failed;
  return write(file, count, bytes);
}

WT_Result::Enum WT_Compressor::write_run_marker(WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  const uint16_t code = WT_Stream_Format::run_code_for(file.heuristics().target_version());
  // The code goes low byte first: 0x0011 becomes 0x11, 0x00 after the four zero size bytes.
  const uint8_t marker[WT_Stream_Format::Run_Marker_Length] = {
      '{', 0, 0, 0, 0, static_cast<uint8_t>(code & 0xFF), static_cast<uint8_t>(code >> 8)};
  return write_through(file, WT_Stream_Format::Run_Marker_Length, marker);
}
