// The character positions of a text that carry an overscore or an underscore. The two concrete
// options differ only in their ASCII names.
#ifndef W2D_TEXTOPTIONSCORING_H
#define W2D_TEXTOPTIONSCORING_H

#include <cstdint>
#include <vector>

#include "w2d/Option.h"

class WT_Text_Option_Scoring : public WT_Option {
 public:
  // The first stage of the ASCII reader; stages start above 1000 so that they are not taken
  // for the text's own stages.
  static constexpr int32_t First_Read_Stage = 1001;

  WT_Text_Option_Scoring() noexcept = default;
  WT_Text_Option_Scoring(const WT_Text_Option_Scoring&) = default;
  WT_Text_Option_Scoring& operator=(const WT_Text_Option_Scoring&) = default;
  ~WT_Text_Option_Scoring() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Text_Option_Scoring; }
  WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                              WT_File& file) override;
  WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;
  // The name the ASCII form is written with ("(Overscore", "(Underscore").
  virtual const char* option_name() const noexcept = 0;

  uint16_t count() const noexcept { return static_cast<uint16_t>(m_positions.size()); }
  // Null when there are none.
  const uint16_t* positions() const noexcept {
    return m_positions.empty() ? nullptr : m_positions.data();
  }
  // A copy of count positions; Result_No_Memory, and no positions, when it cannot be had.
  WT_Result::Enum set(uint16_t count, const uint16_t* positions);
  bool operator==(const WT_Text_Option_Scoring& other) const noexcept {
    return m_positions == other.m_positions;
  }

 protected:
  std::vector<uint16_t> m_positions;
  int32_t m_positions_read = 0;
  int32_t m_stage = First_Read_Stage;
};

#endif
