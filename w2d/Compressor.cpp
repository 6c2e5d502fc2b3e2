// The compressor interface and the choice of coder.
#include "w2d/Compressor.h"

WT_Compressor::~WT_Compressor() = default;

WT_Result::Enum WT_Compressor::create(WT_File&, WT_Compressor*& compressor) {
  compressor = nullptr;
  return WT_Result::Result_Not_Supported;
}
