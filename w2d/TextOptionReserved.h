// A reserved list of character positions of a text, "(CharPos" in ASCII. It shares the scoring
// options' forms (w2d/TextPositionList.h).
#ifndef W2D_TEXTOPTIONRESERVED_H
#define W2D_TEXTOPTIONRESERVED_H

#include <cstdint>
#include <vector>

#include "w2d/Option.h"
#include "w2d/TextOptionScoring.h"

class WT_Text_Option_Reserved : public WT_Option {
 public:
  WT_Text_Option_Reserved() noexcept = default;
  WT_Text_Option_Reserved(const WT_Text_Option_Reserved&) = default;
  WT_Text_Option_Reserved& operator=(const WT_Text_Option_Reserved&) = default;
  ~WT_Text_Option_Reserved() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Text_Option_Reserved; }
  WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                              WT_File& file) override;
  WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;

  uint16_t count() const noexcept { return static_cast<uint16_t>(m_values.size()); }
  // Null when there are none.
  const uint16_t* values() const noexcept { return m_values.empty() ? nullptr : m_values.data(); }
  // A copy of count values; Result_No_Memory, and no values, when it cannot be had.
  WT_Result::Enum set(uint16_t count, const uint16_t* values);
  bool operator==(const WT_Text_Option_Reserved& other) const noexcept {
    return m_values == other.m_values;
  }

 protected:
  std::vector<uint16_t> m_values;
  int32_t m_values_read = 0;
  int32_t m_stage = WT_Text_Option_Scoring::First_Read_Stage;
};

#endif
