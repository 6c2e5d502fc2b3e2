// The character positions of a text drawn with an overscore.
#ifndef W2D_TEXTOPTIONOVERSCORE_H
#define W2D_TEXTOPTIONOVERSCORE_H

#include "w2d/TextOptionScoring.h"

// Gives the shared scoring option its overscore identity, a class code and a name, while the base
// class does the storing, reading and writing.
class WT_Text_Option_Overscore : public WT_Text_Option_Scoring {
 public:
  WT_Text_Option_Overscore() noexcept = default;
  WT_Text_Option_Overscore(const WT_Text_Option_Overscore&) = default;
  WT_Text_Option_Overscore& operator=(const WT_Text_Option_Overscore&) = default;
  ~WT_Text_Option_Overscore() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Text_Option_Overscore; }
  // The opening parenthesis is part of the name.
  const char* option_name() const noexcept override { return "(Overscore"; }
};

#endif
