// Recognises the names of the options nested in a font's ASCII opcode.
#ifndef W2D_FONTOPTIONCODE_H
#define W2D_FONTOPTIONCODE_H

#include <cstdint>

#include "w2d/Optioncode.h"

class WT_Font_Optioncode : public WT_Optioncode {
 public:
  // Option n goes with bit n - 1 of the font's option mask.
  enum Option_Number : int32_t {
    Unknown_Option = 0,
    Name_Option = 1,
    Charset_Option = 2,
    Pitch_Option = 3,
    Family_Option = 4,
    Style_Option = 5,
    Height_Option = 6,
    Rotation_Option = 7,
    Width_Scale_Option = 8,
    Spacing_Option = 9,
    Oblique_Option = 10,
    Flags_Option = 11,
  };

 protected:
  // "(Name" 1 ... "(Flags" 11, whole token and case-sensitive; 0 for any other.
  int32_t look_up_option_number() const override;
};

#endif
