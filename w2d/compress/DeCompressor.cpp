// The decompressor interface and the choice of coder.
#include "w2d/compress/DeCompressor.h"

#include <new>

#include "w2d/stream/File.h"
#include "w2d/compress/LZDeCompressor.h"
#include "w2d/stream/StreamFormat.h"
#include "w2d/compress/ZLibDeCompressor.h"

// Chooses a decoder by the kind of run the caller passes, not by the file's version; the drawing
// version goes only to the LZ decoder.
WT_DeCompressor::~WT_DeCompressor() = default;

WT_Result::Enum WT_DeCompressor::create(WT_File& file, int32_t kind,
                                        WT_DeCompressor*& decompressor) {
  if (kind == WT_Stream_Format::ZLib_Run_Code)
    decompressor = new (std::nothrow) WT_ZLib_DeCompressor(file);
  else
    decompressor = new (std::nothrow) WT_LZ_DeCompressor(file, file.drawing_version());
  // The new decoder is not primed yet; begin_run comes before the first decompress_bytes.
  return decompressor == nullptr ? WT_Result::Result_No_Memory : WT_Result::Result_Done;
}
