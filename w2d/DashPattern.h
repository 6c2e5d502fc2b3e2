// A user dash pattern: a number and an even-length list of dash and gap lengths, which overrides
// the line pattern for the lines that follow. Copies are chained in the file's dash-pattern
// list, which owns them.
#ifndef W2D_DASHPATTERN_H
#define W2D_DASHPATTERN_H

#include <cstdint>

#include "w2d/Attribute.h"
#include "w2d/Item.h"

class WT_Dash_Pattern : public WT_Attribute, public WT_Item {
 public:
  static constexpr int32_t No_Number = -1;
  // The count is held in 16 bits; dashes and gaps come in pairs, so the longest list is the
  // largest even count that fits.
  static constexpr int32_t Max_Count = 32766;

  WT_Dash_Pattern() noexcept = default;
  // These throw a WT_Result carrying the code of set_dashes when it fails.
  WT_Dash_Pattern(int32_t number, int32_t count, const int16_t* values);
  WT_Dash_Pattern(const WT_Dash_Pattern& other);
  WT_Dash_Pattern& operator=(const WT_Dash_Pattern& other);
  // The number alone; the values go.
  WT_Dash_Pattern& operator=(int32_t number) noexcept;
  ~WT_Dash_Pattern() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Dash_Pattern; }
  // "(DashPattern n v,v,...)" in both stream forms, after the pending line style. The values
  // are left out when the file's dash-pattern list holds this very pattern under its number
  // (or, when it holds none of the number, when the pattern is the no-dash pattern).
  WT_Result::Enum emit(WT_File& file) override;
  // The number and the values. A list of an odd count, which no pattern can hold, gives
  // Result_Bad_Stream_Data, as does one that would not fit the 16-bit count.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  // Number, count and every value.
  bool operator==(const WT_Attribute& other) const override;

  // Replaces number and values. An odd count gives Result_Not_For_Target_Version and a count
  // below 0 or above Max_Count Result_Bad_Stream_Data, both changing nothing;
  // Result_No_Memory when the copy cannot be allocated. Without values the list is empty.
  WT_Result::Enum set_dashes(int32_t number, int32_t count, const int16_t* values);

  int32_t number() const noexcept { return m_number; }
  int32_t count() const noexcept { return m_count; }
  const int16_t* values() const noexcept { return m_values; }

  // The list that owns a copy deletes it.
  void free_item() override;

  // The pattern of no number and no values, which the writer compares with when the file's list
  // knows no pattern of the number being written.
  static const WT_Dash_Pattern& no_dash_pattern() noexcept;

 private:
  // Room for one more value while reading (and the terminator after it).
  WT_Result::Enum make_room_for_value();

  int16_t* m_values = nullptr;
  int16_t m_count = 0;
  // The allocated length while reading (one spare slot for the terminator after the values).
  int16_t m_capacity = 0;
  int32_t m_number = No_Number;
  int32_t m_stage = 0;
};

#endif
