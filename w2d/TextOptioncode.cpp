// The text's option names.
#include "w2d/TextOptioncode.h"

namespace {

// In option-number order.
const char* const option_names[] = {"(Overscore", "(Underscore", "(Bounds", "(CharPos"};

}  // namespace

int32_t WT_Text_Optioncode::look_up_option_number() const {
  constexpr auto count = static_cast<int32_t>(sizeof option_names / sizeof *option_names);
  return position_in(option_names, count);
}
