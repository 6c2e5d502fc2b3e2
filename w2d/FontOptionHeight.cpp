// The font's height option: an int32, "(Height n)" in ASCII, scaled by the output transform's y
// scale both ways when the file applies the transform.
#include "w2d/FontOptionHeight.h"

#include <cstdlib>

#include "w2d/OptionValues.h"
#include "w2d/stream/File.h"

namespace {

int32_t scaled(int32_t height, const WT_File& file) noexcept {
  if (!file.heuristics().apply_transform()) return height;
  return WT_Option_Values::truncated_int32(static_cast<double>(height) *
                                           file.heuristics().transform().m_y_scale);
}

}  // namespace

WT_Result::Enum WT_Font_Option_Height::read_option(WT_Object&, const WT_Opcode& option_code,
                                                   WT_File& file) {
  if (WT_Result::Enum result =
          WT_Option_Values::read_int32_option(m_stage, m_height, option_code, file))
    return result;
  m_height = scaled(m_height, file);
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Font_Option_Height::emit_option(const WT_Object&, WT_File& file) const {
  // A height is a size: written without its sign. The most negative int32 has no positive
  // counterpart and is written as the largest.
  const int32_t height = scaled(m_height, file);
  const int32_t magnitude = height == INT32_MIN ? INT32_MAX : std::abs(height);
  return WT_Option_Values::write_int32_option(file, " (Height ", magnitude);
}
