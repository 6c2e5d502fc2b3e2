// The option-name lookup shared by every owner's option code.
#include "w2d/Optioncode.h"

#include <cstring>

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
