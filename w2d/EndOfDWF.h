// The end of every stream, "(EndOfDWF)". Its default action ends the reading loop.
#ifndef W2D_ENDOFDWF_H
#define W2D_ENDOFDWF_H

#include "w2d/Object.h"

class WT_End_Of_DWF : public WT_Object {
 public:
  WT_End_Of_DWF() noexcept = default;
  WT_End_Of_DWF(const WT_End_Of_DWF&) noexcept = default;
  WT_End_Of_DWF& operator=(const WT_End_Of_DWF&) noexcept = default;
  ~WT_End_Of_DWF() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Stream_Structure; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::End_Of_DWF; }

  // "(EndOfDWF)" and CR LF, after a line break in ASCII streams; never compressed, so that the
  // directory search finds the stream's last bytes as they are.
  WT_Result::Enum emit(WT_File& file) override;

  // Reading: skips to the ')' that closes the opcode; the CR LF after it stays unread.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;

  // The action a new file has for the class: Result_End_Marker_Reached, on which reading loops
  // stop.
  static WT_Result::Enum default_action(WT_Object& object, WT_File& file);
};

#endif
