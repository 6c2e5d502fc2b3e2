// Recognises the names of the options nested in a viewport's opcode.
#ifndef W2D_VIEWPORTOPTIONCODE_H
#define W2D_VIEWPORTOPTIONCODE_H

#include <cstdint>

#include "w2d/Optioncode.h"

class WT_Viewport_Optioncode : public WT_Optioncode {
 public:
  enum Option_Number : int32_t {
    Unknown_Option = 0,
    Units_Option = 1,
  };

 protected:
  // 1 for "(Units", whole token and case-sensitive; 0 for any other.
  int32_t look_up_option_number() const override;
};

#endif
