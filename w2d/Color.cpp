// The colour's comparison, its mapping onto a colour map, and its four stream forms.
#include "w2d/Color.h"

#include "w2d/ColorMap.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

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

// ---- Writing and reading ---------------------------------------------------------------------

namespace {

constexpr uint8_t Components_Opcode = 0x03;
constexpr uint8_t Index_Byte_Opcode = 'c';
constexpr uint8_t Index_Text_Opcode = 'C';
constexpr char Color_Name[] = "(Color";
// The binary index form carries one byte.
constexpr int32_t Largest_Byte_Index = 255;

enum Read_Stage : int32_t {
  Read_Color = 0,  // the colour text of "(Color"
  Read_Close = 1,  // the rest up to its ')'
};

}  // namespace

int32_t WT_Color::index_to_write(WT_File& file) const {
  if (m_index != No_Index) return m_index;
  if (m_mapping_mode == No_Mapping || !file.heuristics().allow_indexed_colors()) return No_Index;
  WT_Color_Map& pending_map = file.pending_rendition().modify_color_map();
  const int32_t derived = map_index(m_mapping_mode, pending_map);
  if (derived == No_Index) return No_Index;
  // The pending map is written only when it differs from the map in force, and two default
  // palettes count as equal whatever their entries: the reader of an old target version holds
  // the older palette while the pending map is the newer one. A derived index is written only
  // when the map the reader will hold names the same colour there.
  const WT_Color_Map& reader_map = file.current_rendition().get_color_map();
  if (pending_map == reader_map && reader_map.entry(derived) != pending_map.entry(derived))
    return No_Index;
  return derived;
}

WT_Result::Enum WT_Color::emit_components(WT_File& file) const {
  if (file.heuristics().binary()) {
    if (WT_Result::Enum result = file.write_byte(Components_Opcode)) return result;
    return file.write_rgba(m_rgba);
  }
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(Color ")) return result;
  if (WT_Result::Enum result = file.write_rgba_text(m_rgba)) return result;
  return file.write_byte(')');
}

WT_Result::Enum WT_Color::emit(WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  const int32_t index = index_to_write(file);
  const bool binary = file.heuristics().binary();
  // The binary index is one byte: an index beyond it would name another colour, so such a
  // colour goes out with its components.
  if (index == No_Index || index < 0 || (binary && index > Largest_Byte_Index))
    return emit_components(file);
  // The map the index refers to goes first.
  if (WT_Result::Enum result =
          file.pending_rendition().emit_changes(file, WT_Rendition::Color_Map_Bit))
    return result;
  if (binary) {
    if (WT_Result::Enum result = file.write_byte(Index_Byte_Opcode)) return result;
    return file.write_byte(static_cast<uint8_t>(index));
  }
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("C ")) return result;
  return file.write_decimal_int32(index);
}

WT_Result::Enum WT_Color::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() == WT_Opcode::Named) {
    if (!opcode.is_named(Color_Name)) return WT_Result::Result_Opcode_Form_Mismatch;
    switch (m_stage) {
      case Read_Color: {
        const WT_Color_Map& map = file.current_rendition().get_color_map();
        int32_t index = No_Index;
        if (WT_Result::Enum result =
                file.read_color_text(m_rgba, index, true, map.count(), map.entries()))
          return result;
        // A lone number names a map entry, whose colour the text stands for.
        m_index = No_Index;
        m_stage = Read_Close;
        [[fallthrough]];
      }
      case Read_Close:
        if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
        m_stage = Read_Color;
        break;
      default:
        break;
    }
    m_materialized = true;
    return WT_Result::Result_Done;
  }
  if (opcode.form() != WT_Opcode::Single_Byte) return WT_Result::Result_Opcode_Form_Mismatch;
  const auto code = static_cast<uint8_t>(opcode.text()[0]);
  int32_t index = No_Index;
  switch (code) {
    case Components_Opcode:
      if (WT_Result::Enum result = file.read_rgba_bytes(m_rgba)) return result;
      m_index = No_Index;
      m_materialized = true;
      return WT_Result::Result_Done;
    case Index_Text_Opcode:
      if (WT_Result::Enum result = file.read_decimal_int32(index)) return result;
      if (index < 0) return WT_Result::Result_Bad_Stream_Data;
      break;
    case Index_Byte_Opcode: {
      uint8_t byte = 0;
      if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
      index = byte;
      break;
    }
    default:
      return WT_Result::Result_Opcode_Form_Mismatch;
  }
  // The index names an entry of the map in force; past its end the colour is all zeros.
  const WT_Color_Map& map = file.current_rendition().get_color_map();
  m_rgba = index < map.count() ? map.entries()[index] : WT_RGBA32(0, 0, 0, 0);
  m_index = index;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Color::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() == WT_Opcode::Named) {
    if (!opcode.is_named(Color_Name)) return WT_Result::Result_Opcode_Form_Mismatch;
    return opcode.skip_operands(file);
  }
  if (opcode.form() != WT_Opcode::Single_Byte) return WT_Result::Result_Opcode_Form_Mismatch;
  uint8_t bytes[4];
  int32_t index = 0;
  switch (static_cast<uint8_t>(opcode.text()[0])) {
    case Components_Opcode: return file.read_bytes(4, bytes);
    case Index_Text_Opcode: return file.read_decimal_int32(index);
    case Index_Byte_Opcode: return file.read_bytes(1, bytes);
    default: return WT_Result::Result_Opcode_Form_Mismatch;
  }
}

WT_Result::Enum WT_Color::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Color_Action);
}
