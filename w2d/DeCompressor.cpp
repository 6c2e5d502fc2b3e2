// The decompressor interface and the choice of coder.
#include "w2d/DeCompressor.h"

WT_DeCompressor::~WT_DeCompressor() = default;

WT_Result::Enum WT_DeCompressor::create(WT_File&, int32_t, WT_DeCompressor*& decompressor) {
  decompressor = nullptr;
  return WT_Result::Result_Not_Supported;
}
