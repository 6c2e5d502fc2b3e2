// How lines are finished: the caps at line and dash ends, the join, the miter limits, whether
// patterns adapt to the line length and the scale of line patterns. Each value is an option
// object, and the option mask says which of them the style carries. The options are nested
// classes of the style; they all answer class code 47.
//
//   "(LineStyle" { " " option } ")"          text only, in binary streams too
//   option = "(AdaptPatterns" true|false ")"      "(LinePatternScale" real ")"
//          | "(LineJoin" miter|bevel|round|diamond ")"
//          | "(DashStartCap" | "(DashEndCap" | "(LineStartCap" | "(LineEndCap"
//                 butt|square|round|diamond ")"
//          | "(MiterAngle" decimal ")"   | "(MiterLength" decimal ")"
//
// Options are written in option-number order (that of the option code below), each after a
// line break in ASCII streams. The reader skips options it does not know.
#ifndef W2D_LINESTYLE_H
#define W2D_LINESTYLE_H

#include <cstdint>

#include "w2d/Attribute.h"
#include "w2d/Option.h"
#include "w2d/Optioncode.h"
#include "w2d/PatternScale.h"

class WT_Line_Style : public WT_Attribute {
 public:
  enum Cap_Style : int32_t {
    Butt_Cap = 0,
    Square_Cap = 1,
    Round_Cap = 2,
    Diamond_Cap = 3,
  };
  enum Join_Style : int32_t {
    Miter_Join = 0,
    Bevel_Join = 1,
    Round_Join = 2,
    Diamond_Join = 3,
  };
  // Bits of the option mask, in the order of the members. The bits above belong to no option.
  enum Option_Bit : uint16_t {
    Adapt_Patterns_Bit = 0x001,
    Dash_End_Cap_Bit = 0x002,
    Dash_Start_Cap_Bit = 0x004,
    Line_End_Cap_Bit = 0x008,
    Line_Join_Bit = 0x010,
    Line_Start_Cap_Bit = 0x020,
    Miter_Angle_Bit = 0x040,
    Miter_Length_Bit = 0x080,
    Pattern_Scale_Bit = 0x100,
    All_Option_Bits = 0x1FF,
  };

  // Recognises the options nested in the style's opcode. The numbers give the order in which
  // the options are written.
  class WT_Line_Style_Option_Code : public WT_Optioncode {
   public:
    enum Option_Number : int32_t {
      Unknown_Option = 0,
      Adapt_Patterns_Option = 1,
      Pattern_Scale_Option = 2,
      Line_Join_Option = 3,
      Dash_Start_Cap_Option = 4,
      Dash_End_Cap_Option = 5,
      Line_Start_Cap_Option = 6,
      Line_End_Cap_Option = 7,
      Miter_Angle_Option = 8,
      Miter_Length_Option = 9,
    };

   protected:
    // "(AdaptPatterns" 1 ... "(MiterLength" 9, whole token and case-sensitive; 0 for any other.
    int32_t look_up_option_number() const override;
  };

  // The value and read stage that every option of the style holds.
  template <typename Value>
  class Value_Option : public WT_Option {
   public:
    Value value() const noexcept { return m_value; }
    void set_value(Value value) noexcept { m_value = value; }

   protected:
    explicit Value_Option(Value value) noexcept : m_value(value) {}

    // Reads what follows the option's name: white space, the value (read_value(file, value),
    // resumable through the file's readers), then anything else up to the option's ')'.
    // Resumable through the option's stage; the option is materialized once it is whole.
    template <typename Read_Value>
    WT_Result::Enum read_value_then_close(const WT_Opcode& option_code, WT_File& file,
                                          Read_Value&& read_value);
    // The two shapes of value besides the flag: a keyword of keyword_of's table (a cap or a
    // join; another word is Result_Bad_Stream_Data), and a decimal uint16. Both want the option
    // code in the named form, else Result_Opcode_Form_Mismatch.
    WT_Result::Enum read_keyword_option(const WT_Opcode& option_code, WT_File& file,
                                        const char* (*keyword_of)(int32_t));
    WT_Result::Enum read_number_option(const WT_Opcode& option_code, WT_File& file);

    int32_t m_stage = 0;
    Value m_value;
  };

  // Whether patterns are stretched to fit each line's length.
  class WT_Adapt_Patterns : public Value_Option<bool> {
   public:
    WT_Adapt_Patterns() noexcept : Value_Option(false) {}
    explicit WT_Adapt_Patterns(bool value) noexcept : Value_Option(value) {}
    WT_Class_Code::Enum class_code() const override {
      return WT_Class_Code::Line_Style_Adapt_Patterns;
    }
    // "true", "TRUE" or "1", "false", "FALSE" or "0"; any other word is Result_Bad_Stream_Data
    // once the option's ')' has been read, the value left as it was.
    WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                                WT_File& file) override;
    WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;

   private:
    bool m_word_known = false;
  };

  // The cap at the end of each dash.
  class WT_Dash_End_Cap : public Value_Option<int32_t> {
   public:
    WT_Dash_End_Cap() noexcept : Value_Option(Butt_Cap) {}
    explicit WT_Dash_End_Cap(int32_t value) noexcept : Value_Option(value) {}
    WT_Class_Code::Enum class_code() const override {
      return WT_Class_Code::Line_Style_Dash_End_Cap;
    }
    WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                                WT_File& file) override;
    WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;
  };

  // The cap at the start of each dash.
  class WT_Dash_Start_Cap : public Value_Option<int32_t> {
   public:
    WT_Dash_Start_Cap() noexcept : Value_Option(Butt_Cap) {}
    explicit WT_Dash_Start_Cap(int32_t value) noexcept : Value_Option(value) {}
    WT_Class_Code::Enum class_code() const override {
      return WT_Class_Code::Line_Style_Dash_Start_Cap;
    }
    WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                                WT_File& file) override;
    WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;
  };

  // The cap at the end of a line.
  class WT_Line_End_Cap : public Value_Option<int32_t> {
   public:
    WT_Line_End_Cap() noexcept : Value_Option(Butt_Cap) {}
    explicit WT_Line_End_Cap(int32_t value) noexcept : Value_Option(value) {}
    WT_Class_Code::Enum class_code() const override {
      return WT_Class_Code::Line_Style_Line_End_Cap;
    }
    WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                                WT_File& file) override;
    WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;
  };

  // How line segments meet.
  class WT_Line_Join : public Value_Option<int32_t> {
   public:
    WT_Line_Join() noexcept : Value_Option(Miter_Join) {}
    explicit WT_Line_Join(int32_t value) noexcept : Value_Option(value) {}
    WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Line_Style_Line_Join; }
    WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                                WT_File& file) override;
    WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;
  };

  // The cap at the start of a line.
  class WT_Line_Start_Cap : public Value_Option<int32_t> {
   public:
    WT_Line_Start_Cap() noexcept : Value_Option(Butt_Cap) {}
    explicit WT_Line_Start_Cap(int32_t value) noexcept : Value_Option(value) {}
    WT_Class_Code::Enum class_code() const override {
      return WT_Class_Code::Line_Style_Line_Start_Cap;
    }
    WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                                WT_File& file) override;
    WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;
  };

  // The miter angle limit of joins; 10 where a stream gives none.
  class WT_Miter_Angle : public Value_Option<uint16_t> {
   public:
    WT_Miter_Angle() noexcept : Value_Option(10) {}
    explicit WT_Miter_Angle(uint16_t value) noexcept : Value_Option(value) {}
    WT_Class_Code::Enum class_code() const override {
      return WT_Class_Code::Line_Style_Miter_Angle;
    }
    WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                                WT_File& file) override;
    WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;
  };

  // The miter length limit of joins; 6 where a stream gives none.
  class WT_Miter_Length : public Value_Option<uint16_t> {
   public:
    WT_Miter_Length() noexcept : Value_Option(6) {}
    explicit WT_Miter_Length(uint16_t value) noexcept : Value_Option(value) {}
    WT_Class_Code::Enum class_code() const override {
      return WT_Class_Code::Line_Style_Miter_Length;
    }
    WT_Result::Enum read_option(WT_Object& owner, const WT_Opcode& option_code,
                                WT_File& file) override;
    WT_Result::Enum emit_option(const WT_Object& owner, WT_File& file) const override;
  };

  WT_Line_Style() noexcept = default;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Line_Style; }
  // Writes the options this style carries that differ from the current rendition's, and brings
  // the current style up to date option by option; nothing at all when none differs. A cap or
  // join without a keyword is refused with Result_Not_Supported before anything is written.
  WT_Result::Enum emit(WT_File& file) override;
  // Resumable. The mask is not cleared first: options read add their bits to it. A bare word or
  // a sized block among the options is Result_Bad_Stream_Data (skipping it as an option would
  // consume the style's own ')'); any form but "(LineStyle" is Result_Opcode_Form_Mismatch.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // Up to the opcode's ')', options included.
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  // The masks and every option value; a NaN pattern scale is never equal.
  bool operator==(const WT_Attribute& other) const override;

  // Adds source's mask to target's and copies the options whose bits source's mask holds;
  // target keeps its other options.
  static void assign_set_options(WT_Line_Style& target, const WT_Line_Style& source);
  // What a reading file does with a line style read: the current style takes the options it
  // carries (assign_set_options).
  static WT_Result::Enum default_action(WT_Object& object, WT_File& file);

  uint16_t option_mask() const noexcept { return m_option_mask; }
  void set_option_mask(uint16_t mask) noexcept { m_option_mask = mask; }

  WT_Pattern_Scale& pattern_scale() noexcept { return m_pattern_scale; }
  const WT_Pattern_Scale& pattern_scale() const noexcept { return m_pattern_scale; }
  WT_Adapt_Patterns& adapt_patterns() noexcept { return m_adapt_patterns; }
  const WT_Adapt_Patterns& adapt_patterns() const noexcept { return m_adapt_patterns; }
  WT_Dash_End_Cap& dash_end_cap() noexcept { return m_dash_end_cap; }
  const WT_Dash_End_Cap& dash_end_cap() const noexcept { return m_dash_end_cap; }
  WT_Dash_Start_Cap& dash_start_cap() noexcept { return m_dash_start_cap; }
  const WT_Dash_Start_Cap& dash_start_cap() const noexcept { return m_dash_start_cap; }
  WT_Line_End_Cap& line_end_cap() noexcept { return m_line_end_cap; }
  const WT_Line_End_Cap& line_end_cap() const noexcept { return m_line_end_cap; }
  WT_Line_Join& line_join() noexcept { return m_line_join; }
  const WT_Line_Join& line_join() const noexcept { return m_line_join; }
  WT_Line_Start_Cap& line_start_cap() noexcept { return m_line_start_cap; }
  const WT_Line_Start_Cap& line_start_cap() const noexcept { return m_line_start_cap; }
  WT_Miter_Angle& miter_angle() noexcept { return m_miter_angle; }
  const WT_Miter_Angle& miter_angle() const noexcept { return m_miter_angle; }
  WT_Miter_Length& miter_length() noexcept { return m_miter_length; }
  const WT_Miter_Length& miter_length() const noexcept { return m_miter_length; }

  // The keywords of the ASCII form ("butt" ..., "miter" ...), or null for a value without one.
  static const char* cap_keyword(int32_t cap) noexcept;
  static const char* join_keyword(int32_t join) noexcept;

 private:
  // Calls visit(bit, this style's option, other's option) for every option, in option-number
  // order.
  template <class Visit>
  void for_each_option(WT_Line_Style& other, Visit&& visit);
  // The option of an option number (1 to 9) and its mask bit; null for any other number.
  WT_Option* option_of_number(int32_t option_number, uint16_t& bit) noexcept;

  WT_Line_Style_Option_Code m_option_code;
  WT_Pattern_Scale m_pattern_scale;
  WT_Adapt_Patterns m_adapt_patterns;
  WT_Dash_End_Cap m_dash_end_cap;
  WT_Dash_Start_Cap m_dash_start_cap;
  WT_Line_End_Cap m_line_end_cap;
  WT_Line_Join m_line_join;
  WT_Line_Start_Cap m_line_start_cap;
  WT_Miter_Angle m_miter_angle;
  WT_Miter_Length m_miter_length;
  int32_t m_stage = 0;
  uint16_t m_option_mask = 0;
};

#endif
