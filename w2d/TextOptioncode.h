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
    Reserved_Option = 4,
  };

 protected:
  // "(Overscore" 1, "(Underscore" 2, "(Bounds" 3, "(CharPos" 4, whole token and
  // case-sensitive; 0 for any other. The reserved option's name is known so that a text read
  // back from ASCII keeps the list it was written with.
  int32_t look_up_option_number() const override;
};

#endif
