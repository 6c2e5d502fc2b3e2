// One of 112 numbered pen patterns for the areas that follow, optionally with a colour map of
// its own. Patterns 1 to 5 carry one further value.
//
//   binary  '{'  int32 size  uint16 356  int32 pattern  [uint32 value]  '1' | '0'
//           [map: count byte (0 for 256), then R G B A per entry]  '}'
//           size: 8, or 12 with the value, plus 1 + 4 * entries with a map
//   ASCII   "(PenPattern " pattern [' ' value] ' ' ('1' | '0') ... ' ' ')'
//           patterns 1 to 5:   "(PenPattern 3 50 0 )"  (a map: " 1 (ColorMap ...) )")
//           patterns 6 to 112: "(PenPattern 7 0  )"    (a map: " 1  (ColorMap ...) )")
#ifndef W2D_PENPATTERN_H
#define W2D_PENPATTERN_H

#include <cstdint>

#include "w2d/Attribute.h"
#include "w2d/stream/Opcode.h"

class WT_Color_Map;

class WT_Pen_Pattern : public WT_Attribute {
 public:
  static constexpr int32_t First_Pattern = 1;
  static constexpr int32_t Last_Pattern = 112;
  // Patterns up to this number carry the pattern value.
  static constexpr int32_t Last_Pattern_With_Value = 5;

  WT_Pen_Pattern() noexcept = default;
  explicit WT_Pen_Pattern(int32_t pattern, uint32_t value = 0) noexcept
      : m_pattern(pattern), m_value(value) {}
  // The copy owns a copy of an owned map and shares a map that is not owned. These throw
  // WT_Result::Result_No_Memory (the bare code) when the map cannot be copied.
  WT_Pen_Pattern(const WT_Pen_Pattern& other);
  WT_Pen_Pattern& operator=(const WT_Pen_Pattern& other);
  // The number alone.
  WT_Pen_Pattern& operator=(int32_t pattern) noexcept {
    m_pattern = pattern;
    return *this;
  }
  ~WT_Pen_Pattern() override;

  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Pen_Pattern; }
  // Result_Not_Supported, after the pending block reference, for a pattern outside 1 to 112,
  // and in binary streams for a map whose count the count byte cannot carry (none, or more
  // than 256 entries).
  WT_Result::Enum emit(WT_File& file) override;
  // The sized binary and the named forms (else Result_Opcode_Form_Mismatch); resumable. A read
  // map is owned. Result_Not_Supported for a pattern outside 1 to 112 or a map flag that is
  // neither 1 nor 0; Result_Bad_Stream_Data for a binary pattern that does not end in '}'.
  // Discarding reads the operands too.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  WT_Result::Enum emit_if_changed(WT_File& file) override;
  // Number, value, and both without a map or both with equal maps.
  bool operator==(const WT_Attribute& other) const override;

  int32_t pattern() const noexcept { return m_pattern; }
  void set_pattern(int32_t pattern) noexcept { m_pattern = pattern; }
  uint32_t value() const noexcept { return m_value; }
  void set_value(uint32_t value) noexcept { m_value = value; }
  const WT_Color_Map* color_map() const noexcept { return m_color_map; }
  bool owns_color_map() const noexcept { return m_owns_color_map; }
  // Takes an owned copy of the map (throws WT_Result::Result_No_Memory), or shares it without
  // owning it; null removes the map. A map owned before is released.
  void set_color_map(const WT_Color_Map* map, bool copy);

 private:
  void release_color_map() noexcept;
  WT_Result::Enum read_binary(const WT_Opcode& opcode, WT_File& file);
  WT_Result::Enum read_ascii(const WT_Opcode& opcode, WT_File& file);
  // A new empty map of the newer palette's version, owned; Result_No_Memory when none can be had.
  WT_Result::Enum start_owned_map();
  bool carries_value() const noexcept {
    return m_pattern >= First_Pattern && m_pattern <= Last_Pattern_With_Value;
  }

  int32_t m_pattern = First_Pattern;
  uint32_t m_value = 0;
  const WT_Color_Map* m_color_map = nullptr;
  bool m_owns_color_map = false;
  int32_t m_stage = 0;
  // The nested "(ColorMap" opcode of the ASCII form is read into it.
  WT_Opcode m_map_opcode;
};

#endif
