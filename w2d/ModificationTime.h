// When the drawing was last modified.
#ifndef W2D_MODIFICATIONTIME_H
#define W2D_MODIFICATIONTIME_H

#include <cstdint>

#include "w2d/Timestamp.h"

class WT_Modification_Time : public WT_Timestamp {
 public:
  static constexpr const char* Written_Name = "Modified";
  // The object factory builds the class for this opcode name.
  static constexpr const char* Read_Name = "(Modified";
  // The member's bit in the drawing info's change mask.
  static constexpr uint32_t Drawing_Info_Bit = 0x20;

  using WT_Timestamp::WT_Timestamp;
  WT_Modification_Time() noexcept = default;
  WT_Modification_Time(const WT_Modification_Time&) = default;
  WT_Modification_Time& operator=(const WT_Modification_Time&) = default;
  ~WT_Modification_Time() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Modification_Time; }
  const char* written_name() const noexcept override { return Written_Name; }
  WT_Result::Enum dispatch(WT_File& file) override;
};

#endif
