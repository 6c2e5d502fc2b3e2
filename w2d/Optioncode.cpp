// The option-name lookup shared by every owner's option code.
#include "w2d/Optioncode.h"

#include <cstring>

#include "w2d/stream/Result.h"

WT_Optioncode::~WT_Optioncode() = default;

int32_t WT_Optioncode::option_number() {
  if (m_option_number == Not_Looked_Up) m_option_number = look_up_option_number();
  return m_option_number;
}

int32_t WT_Optioncode::position_in(const char* const* names, int32_t count) const noexcept {
  for (int32_t i = 0; i < count; ++i)
    if (std::strcmp(text(), names[i]) == 0) return i + 1;
  return 0;
}

WT_Result::Enum WT_Optioncode::read_next_option(WT_File& file) {
  // Until the token is whole no number is looked up, so a resumed call may reset it again.
  reset_option_number();
  if (WT_Result::Enum result = read_next(file, true)) return result;
  if (form() != Named && form() != Close) return WT_Result::Result_Bad_Stream_Data;
  return WT_Result::Result_Done;
}
