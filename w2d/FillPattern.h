// One of ten named fill patterns for the areas that follow, optionally with a pattern scale.
#ifndef W2D_FILLPATTERN_H
#define W2D_FILLPATTERN_H

#include <cstdint>

#include "w2d/Attribute.h"
#include "w2d/Optioncode.h"
#include "w2d/PatternScale.h"

class WT_Fill_Pattern : public WT_Attribute {
 public:
  enum Pattern_ID : int32_t {
    Empty = 0,
    Solid = 1,
    Checkerboard = 2,
    Crosshatch = 3,
    Diamonds = 4,
    Horizontal_Bars = 5,
    Slant_Left = 6,
    Slant_Right = 7,
    Square_Dots = 8,
    Vertical_Bars = 9,
    User_Defined = 10,
    Count = 11,
  };
  // Bits of the option flags.
  static constexpr uint16_t Scale_Option = 0x1;

  // Recognises the options nested in the fill pattern's opcode.
  class WT_Fill_Pattern_Option_Code : public WT_Optioncode {
   public:
    static constexpr int32_t Scale_Option_Number = 1;

   protected:
    // 1 for "(FillPatternScale", 0 for any other token.
    int32_t look_up_option_number() const override;
  };

  WT_Fill_Pattern() noexcept = default;
  explicit WT_Fill_Pattern(int32_t pattern_id) noexcept : m_pattern_id(pattern_id) {}
  // A pattern that carries a scale.
  WT_Fill_Pattern(int32_t pattern_id, double scale) noexcept;
  // The pattern id alone; the scale stays as it is.
  WT_Fill_Pattern& operator=(int32_t pattern_id) noexcept {
    m_pattern_id = pattern_id;
    return *this;
  }

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Fill_Pattern; }
  // "(FillPattern name)", with "(FillPatternScale s)" inside when this pattern carries a scale
  // other than the current rendition's; the text form serves both stream forms. The current
  // rendition then holds this pattern. An id outside the name table is refused with
  // Result_Bad_Stream_Data before anything is written.
  WT_Result::Enum emit(WT_File& file) override;
  // Resumable. The form read (white space allowed between the parts):
  //
  //   "(FillPattern"  name token  { "(FillPatternScale" real ")" }  ")"
  //
  // A name outside the table reads as Solid. Result_Opcode_Form_Mismatch for another opcode
  // form; Result_Not_Supported for an option other than the scale.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Up to the opcode's ')', options included.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  // Option flags, scale (a NaN is never equal) and pattern id.
  bool operator==(const WT_Attribute& other) const override;

  int32_t pattern_id() const noexcept { return m_pattern_id; }
  void set_pattern_id(int32_t pattern_id) noexcept { m_pattern_id = pattern_id; }
  uint16_t option_flags() const noexcept { return m_option_flags; }
  bool has_scale() const noexcept { return (m_option_flags & Scale_Option) != 0; }
  const WT_Pattern_Scale& scale() const noexcept { return m_scale; }
  // Gives the pattern a scale (sets the scale flag).
  void set_scale(double scale) noexcept;
  // Drops the scale flag; the value stays.
  void remove_scale() noexcept { m_option_flags &= static_cast<uint16_t>(~Scale_Option); }

  // "Solid", "Checkerboard" ... "User Defined" ("" for 0), or null past the table.
  static const char* name(int32_t pattern_id) noexcept;

 private:
  // The pattern id of a name read, Solid for a name outside the table.
  static int32_t pattern_id_of(const char* name) noexcept;

  WT_Pattern_Scale m_scale;
  WT_Fill_Pattern_Option_Code m_option_code;
  int32_t m_stage = 0;
  int32_t m_pattern_id = Solid;
  uint16_t m_option_flags = 0;
};

#endif
