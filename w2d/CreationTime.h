// When the drawing was created.
#ifndef W2D_CREATIONTIME_H
#define W2D_CREATIONTIME_H

#include <cstdint>

#include "w2d/Timestamp.h"

class WT_Creation_Time : public WT_Timestamp {
 public:
  static constexpr const char* Written_Name = "Created";
  // The object factory builds the class for this opcode name.
  static constexpr const char* Read_Name = "(Created";
  // The member's bit in the drawing info's change mask.
  static constexpr uint32_t Drawing_Info_Bit = 0x10;

  using WT_Timestamp::WT_Timestamp;
  WT_Creation_Time() noexcept = default;
  WT_Creation_Time(const WT_Creation_Time&) = default;
  WT_Creation_Time& operator=(const WT_Creation_Time&) = default;
  ~WT_Creation_Time() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Creation_Time; }
  const char* written_name() const noexcept override { return Written_Name; }
  WT_Result::Enum dispatch(WT_File& file) override;
};

#endif
