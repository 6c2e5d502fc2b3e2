// The units option of a viewport: the drawing units and their transform, written and read
// inside the viewport's opcode exactly as a units object is on its own.
#ifndef W2D_VIEWPORTOPTIONVIEWPORTUNITS_H
#define W2D_VIEWPORTOPTIONVIEWPORTUNITS_H

#include "w2d/Option.h"
#include "w2d/Units.h"

class WT_Viewport_Option_Viewport_Units : public WT_Option, public WT_Units {
 public:
  WT_Viewport_Option_Viewport_Units() = default;

  // Both bases are objects; the option side answers for the class.
  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Option; }
  WT_Class_Code::Enum class_code() const override {
    return WT_Class_Code::Viewport_Option_Viewport_Units;
  }
  // Called on the option itself, the object protocol is the option's; the units' reader and
  // writer are reached through read_option and emit_option.
  using WT_Option::discard_operands;
  using WT_Option::dispatch;
  using WT_Option::emit;
  using WT_Option::materialized;
  using WT_Option::read_operands;
  using WT_Option::set_materialized;

  // The units' own reader and writer, with the option's opcode.
  WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                              WT_File& file) override;
  WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;
};

#endif
