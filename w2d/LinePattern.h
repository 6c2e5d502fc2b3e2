// The predefined line pattern (solid, dashed, the ISO patterns and the decorated ones) for the
// lines that follow, chosen by number. A line pattern read from a stream sets aside a user dash
// pattern.
//
//   0xCC             packed count: the number (1..255), or 0 and a uint16 of number - 256
//   "(LinePattern"   name token ")"     ASCII streams, and pattern 0 ('') in binary streams
//
// A reader also takes each pattern's pictorial spelling ("-.-." for Dash_Dot); an unknown name
// reads as Solid. A changed line style goes out ahead of any pattern above Solid.
#ifndef W2D_LINEPATTERN_H
#define W2D_LINEPATTERN_H

#include <cstdint>

#include "w2d/Attribute.h"

class WT_Line_Pattern : public WT_Attribute {
 public:
  enum Pattern : int32_t {
    Empty = 0,
    Solid = 1,
    Dashed = 2,
    Dotted = 3,
    Dash_Dot = 4,
    Short_Dash = 5,
    Medium_Dash = 6,
    Long_Dash = 7,
    Short_Dash_X2 = 8,
    Medium_Dash_X2 = 9,
    Long_Dash_X2 = 10,
    Medium_Long_Dash = 11,
    Medium_Dash_Short_Dash_Short_Dash = 12,
    Long_Dash_Short_Dash = 13,
    Long_Dash_Dot_Dot = 14,
    Long_Dash_Dot = 15,
    Medium_Dash_Dot_Short_Dash_Dot = 16,
    Sparse_Dot = 17,
    ISO_Dash = 18,
    ISO_Dash_Space = 19,
    ISO_Long_Dash_Dot = 20,
    ISO_Long_Dash_Double_Dot = 21,
    ISO_Long_Dash_Triple_Dot = 22,
    ISO_Dot = 23,
    ISO_Long_Dash_Short_Dash = 24,
    ISO_Long_Dash_Double_Short_Dash = 25,
    ISO_Dash_Dot = 26,
    ISO_Double_Dash_Dot = 27,
    ISO_Dash_Double_Dot = 28,
    ISO_Double_Dash_Double_Dot = 29,
    ISO_Dash_Triple_Dot = 30,
    ISO_Double_Dash_Triple_Dot = 31,
    Decorated_Tracks = 32,
    Decorated_Wide_Tracks = 33,
    Decorated_Circle_Fence = 34,
    Decorated_Square_Fence = 35,
    Count = 36,
  };

  WT_Line_Pattern() noexcept = default;
  explicit WT_Line_Pattern(int32_t pattern) noexcept : m_pattern(pattern) {}
  WT_Line_Pattern& operator=(int32_t pattern) noexcept {
    m_pattern = pattern;
    return *this;
  }

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Line_Pattern; }
  // A number that neither form can carry (outside the name table in ASCII streams; negative or
  // above 65,791 in binary ones) is refused with Result_Not_Supported before anything is written.
  WT_Result::Enum emit(WT_File& file) override;
  // Resumable. Result_Bad_Stream_Data for a single-byte opcode other than 0xCC,
  // Result_Opcode_Form_Mismatch for any other form but "(LinePattern".
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum discard_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  bool operator==(const WT_Attribute& other) const override;

  // Any number is kept; numbers from 36 on have no name.
  int32_t pattern() const noexcept { return m_pattern; }
  void set_pattern(int32_t pattern) noexcept { m_pattern = pattern; }

  // The name written for a pattern, and the pictorial spelling a reader also accepts; null for
  // a number without a name (pattern 0 has the empty name).
  static const char* name(int32_t pattern) noexcept;
  static const char* alternate_name(int32_t pattern) noexcept;

  // What a reading file does with a line pattern read: it becomes the current one, and the
  // current dash pattern is set aside (number -1, no dashes), since the two exclude each other.
  static WT_Result::Enum default_action(WT_Object& object, WT_File& file);

 private:
  int32_t m_stage = 0;
  int32_t m_pattern = Solid;
};

#endif
