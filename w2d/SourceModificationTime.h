// When the source document the drawing was made from was last modified.
#ifndef W2D_SOURCEMODIFICATIONTIME_H
#define W2D_SOURCEMODIFICATIONTIME_H

#include <cstdint>

#include "w2d/Timestamp.h"

class WT_Source_Modification_Time : public WT_Timestamp {
 public:
  static constexpr const char* Written_Name = "SourceModified";
  // The object factory builds the class for this opcode name.
  static constexpr const char* Read_Name = "(SourceModified";
  // The member's bit in the drawing info's change mask.
  static constexpr uint32_t Drawing_Info_Bit = 0x100;

  using WT_Timestamp::WT_Timestamp;
  WT_Source_Modification_Time() noexcept = default;
  WT_Source_Modification_Time(const WT_Source_Modification_Time&) = default;
  WT_Source_Modification_Time& operator=(const WT_Source_Modification_Time&) = default;
  ~WT_Source_Modification_Time() override;

  WT_Class_Code::Enum class_code() const override {
    return WT_Class_Code::Source_Modification_Time;
  }
  const char* written_name() const noexcept override { return Written_Name; }
  WT_Result::Enum dispatch(WT_File& file) override;
};

#endif
