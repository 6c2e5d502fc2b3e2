// The character positions of a text drawn with an underscore.
#ifndef W2D_TEXTOPTIONUNDERSCORE_H
#define W2D_TEXTOPTIONUNDERSCORE_H

#include "w2d/TextOptionScoring.h"

// Supplies only the class code and the ASCII name "(Underscore" through two overrides; the
// positions, their storage, comparison and reading state all come from the scoring base, which is
// written under the name option_name() returns.
class WT_Text_Option_Underscore : public WT_Text_Option_Scoring {
 public:
  WT_Text_Option_Underscore() noexcept = default;
  WT_Text_Option_Underscore(const WT_Text_Option_Underscore&) = default;
  WT_Text_Option_Underscore& operator=(const WT_Text_Option_Underscore&) = default;
  ~WT_Text_Option_Underscore() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Text_Option_Underscore; }
  const char* option_name() const noexcept override { return "(Underscore"; }
};

#endif
