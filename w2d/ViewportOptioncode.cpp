// The viewport's option names.
#include "w2d/ViewportOptioncode.h"

namespace {

const char* const option_names[] = {"(Units"};

}  // namespace

int32_t WT_Viewport_Optioncode::look_up_option_number() const {
  return position_in(option_names, 1);
}
