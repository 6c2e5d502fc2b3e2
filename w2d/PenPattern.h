// One of 112 numbered pen patterns for the areas that follow, optionally with a colour map of
// its own. Patterns 1 to 5 carry one further value.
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

  int32_t m_pattern = First_Pattern;
  uint32_t m_value = 0;
  const WT_Color_Map* m_color_map = nullptr;
  bool m_owns_color_map = false;
  int32_t m_stage = 0;
  // The nested "(ColorMap" opcode of the ASCII form is read into it.
  WT_Opcode m_map_opcode;
};

#endif
