// Recognises the names of the options nested in a text's ASCII opcode.
#ifndef W2D_TEXTOPTIONCODE_H
#define W2D_TEXTOPTIONCODE_H

#include <cstdint>

#include "w2d/Optioncode.h"

class WT_Text_Optioncode : public WT_Optioncode {
 public:
  enum Option_Number : int32_t {
    Unknown_Option = 0,
    Overscore_Option = 1,
    Underscore_Option = 2,
    Bounds_Option = 3,
  };

 protected:
  // "(Overscore" 1, "(Underscore" 2, "(Bounds" 3, whole token and case-sensitive; 0 for any
  // other, "(CharPos" included: the reserved option is written but never read back into one.
  int32_t look_up_option_number() const override;
};

#endif
