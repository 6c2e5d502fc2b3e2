// The font's option names.
#include "w2d/FontOptioncode.h"

namespace {

// In option-number order.
const char* const option_names[] = {"(Name",    "(Charset", "(Pitch",    "(Family",
                                    "(Style",   "(Height",  "(Rotation", "(Widthscale",
                                    "(Spacing", "(Oblique", "(Flags"};

}  // namespace

// The '(' is part of each table entry, and the place in the table gives the number: "(Style"
// stands fifth and yields 5, Style_Option. Table and enum must keep the same order.
int32_t WT_Font_Optioncode::look_up_option_number() const {
  return position_in(option_names,
                     static_cast<int32_t>(sizeof(option_names) / sizeof(option_names[0])));
}
