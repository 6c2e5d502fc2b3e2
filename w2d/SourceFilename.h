// The name of the source document the drawing was made from. It is stored text only: nothing
// opens it.
#ifndef W2D_SOURCEFILENAME_H
#define W2D_SOURCEFILENAME_H

#include <cstdint>

#include "w2d/Informational.h"

class WT_Source_Filename : public WT_Informational {
 public:
  static constexpr const char* Written_Name = "SourceFilename";
  // The object factory builds the class for this opcode name.
  static constexpr const char* Read_Name = "(SourceFilename";
  // The member's bit in the drawing info's change mask.
  static constexpr uint32_t Drawing_Info_Bit = 0x40;

  using WT_Informational::WT_Informational;
  WT_Source_Filename() noexcept = default;
  WT_Source_Filename(const WT_Source_Filename&) = default;
  WT_Source_Filename& operator=(const WT_Source_Filename&) = default;
  ~WT_Source_Filename() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Source_Filename; }
  WT_Result::Enum emit(WT_File& file) override { return emit_named(file, Written_Name); }
  WT_Result::Enum dispatch(WT_File& file) override;
};

#endif
