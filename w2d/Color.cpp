// The colour's comparison and its mapping onto a colour map; reading and writing come with its
// opcodes.
#include "w2d/Color.h"

#include "w2d/ColorMap.h"
#include "w2d/stream/File.h"

WT_Color::WT_Color(int32_t index, const WT_Color_Map& map) noexcept
    : m_rgba(map.entry(index)), m_index(index) {}

WT_Result::Enum WT_Color::emit_if_changed(WT_File& file) {
  return emit_when_different(*this, file.current_rendition().modify_color(), file);
}

bool WT_Color::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Color) return false;
  const auto& color = static_cast<const WT_Color&>(other);
  return color.m_rgba == m_rgba && color.m_index == m_index;
}

int32_t WT_Color::cube_slot() const noexcept {
  // Each component reduced to 0..5: component * 6 / 256, rounded down.
  const auto level = [](uint8_t component) { return component * 1536 / 65536; };
  return level(m_rgba.m_r) * 36 + level(m_rgba.m_g) * 6 + level(m_rgba.m_b);
}

int32_t WT_Color::map_index(int32_t mode, const WT_Color_Map& map) const noexcept {
  const int32_t slot = cube_slot();
  const bool exact_in_slot = slot < map.count() && map.entry(slot) == m_rgba;
  // The searches scan the map from entry 0, whatever index this colour carries.
  const WT_Color components(m_rgba);
  switch (mode) {
    case Map_To_Cube_Exact: return exact_in_slot ? slot : No_Index;
    case Map_To_Cube: return slot;
    case Map_To_Cube_Or_Exact:
      if (exact_in_slot) return slot;
      return map.count() > 0 ? map.find_exact(components) : No_Index;
    case Map_To_Cube_Or_Closest:
      if (exact_in_slot) return slot;
      return map.count() > 0 ? map.find_closest(components) : No_Index;
    default: return No_Index;
  }
}
