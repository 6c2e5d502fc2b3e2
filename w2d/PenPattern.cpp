// Writing, reading and comparing pen patterns, and the ownership of their maps.
#include "w2d/PenPattern.h"

#include <new>

#include "w2d/ColorMap.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/LittleEndian.h"
#include "w2d/stream/OperandReaders.h"

// Writes a pen pattern as a binary or text opcode, reads both back in resumable steps, and manages
// a colour map that is either owned or shared. set_color_map and start_owned_map secure a new map
// before release_color_map drops the old one, and m_owns_color_map decides whether dropping
// deletes it. read_operands picks the reader by the opcode's form, and m_stage keeps the place
// between calls. A newly constructed copy takes over pattern, value and map, but its reading
// starts at stage 0.
WT_Pen_Pattern::WT_Pen_Pattern(const WT_Pen_Pattern& other)
    : WT_Attribute(other), m_pattern(other.m_pattern), m_value(other.m_value) {
  set_color_map(other.m_color_map, other.m_owns_color_map);
}

// The map goes first because copying it can throw; number and value are then still the old ones.
// The reading stage and the nested map opcode are not assigned.
WT_Pen_Pattern& WT_Pen_Pattern::operator=(const WT_Pen_Pattern& other) {
  if (this == &other) return *this;
  set_color_map(other.m_color_map, other.m_owns_color_map);
  m_pattern = other.m_pattern;
  m_value = other.m_value;
  return *this;
}

WT_Pen_Pattern::~WT_Pen_Pattern() { release_color_map(); }

// A shared map is forgotten, not deleted. Clearing both the pointer and the flag keeps a second
// call from deleting the map again.
void WT_Pen_Pattern::release_color_map() noexcept {
  if (m_owns_color_map) delete m_color_map;
  m_color_map = nullptr;
  m_owns_color_map = false;
}

// With copy true the map may even be the one this pattern owns, since the clone is made before the
// release. With copy false only the pointer is kept, so the caller must keep the map alive while
// the pattern refers to it.
void WT_Pen_Pattern::set_color_map(const WT_Color_Map* map, bool copy) {
  const WT_Color_Map* replacement = map;
  if (map != nullptr && copy) {
    // Copied before the old map goes, so that a failed copy leaves the pattern as it was.
    replacement = new (std::nothrow) WT_Color_Map(*map);
    if (replacement == nullptr) throw WT_Result::Result_No_Memory;
  }
  release_color_map();
  m_color_map = replacement;
  m_owns_color_map = map != nullptr && copy;
}

WT_Result::Enum WT_Pen_Pattern::emit_if_changed(WT_File& file) {
  WT_Pen_Pattern& in_force = file.current_rendition().modify_pen_pattern();
  if (*this == in_force) return WT_Result::Result_Done;
  // Copied only once written: a failed write leaves the current pattern as the stream has it.
  if (WT_Result::Enum result = emit(file)) return result;
  // The assignment clones an owned map but shares one that is not owned, so a shared map must
  // outlive the rendition's use of it too.
  in_force = *this;
  return WT_Result::Result_Done;
}

// The value counts even where emit leaves it out: pattern 7 with value 0 differs from pattern 7
// with value 50.
bool WT_Pen_Pattern::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Pen_Pattern) return false;
  const auto& pattern = static_cast<const WT_Pen_Pattern&>(other);
  if (pattern.m_pattern != m_pattern || pattern.m_value != m_value) return false;
  if (m_color_map == nullptr || pattern.m_color_map == nullptr)
    return m_color_map == pattern.m_color_map;
  return *m_color_map == *pattern.m_color_map;
}

namespace {

constexpr uint16_t Binary_Code = 356;
// The size field counts the code, the pattern number, the map flag and the '}', and the value
// of patterns 1 to 5.
constexpr int32_t Size_Without_Value = 2 + 4 + 1 + 1;
constexpr int32_t Size_With_Value = Size_Without_Value + 4;

// m_stage moves on only after an item has been taken, so a call that returns early asks for the
// same item next time. Read_Pattern must stay 0, the value m_stage starts with.
enum Read_Stage : int32_t {
  Read_Pattern = 0,
  Read_Value = 1,
  Read_Map_Flag = 2,
  Read_Map_Opcode = 3,  // ASCII streams: the nested "(ColorMap"
  Read_Map = 4,
  Read_Close = 5,       // the binary '}', or anything else up to the opcode's ')'
};

}  // namespace

// The number and, in binary, the map's entry count are checked before the opcode's first byte, so
// that refusing them leaves no half-written opcode.
WT_Result::Enum WT_Pen_Pattern::emit(WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  if (m_pattern < First_Pattern || m_pattern > Last_Pattern) return WT_Result::Result_Not_Supported;
  const char map_flag = m_color_map != nullptr ? '1' : '0';
  if (file.heuristics().binary()) {
    int32_t size = carries_value() ? Size_With_Value : Size_Without_Value;
    if (m_color_map != nullptr) {
      // The body's count byte says 1 to 256 entries.
      const int32_t entries = m_color_map->count();
      if (entries < 1 || entries > WT_Color_Map::Largest_Binary_Count)
        return WT_Result::Result_Not_Supported;
      // Pattern 3 with a 16-entry map: 12 + (1 + 4 * 16) = 77. The '{' and the size field itself
      // are not counted.
      size += m_color_map->binary_entries_length();
    }
    if (WT_Result::Enum result = file.write_byte('{')) return result;
    if (WT_Result::Enum result = file.write_int32(size)) return result;
    if (WT_Result::Enum result = file.write_uint16(Binary_Code)) return result;
    if (WT_Result::Enum result = file.write_int32(m_pattern)) return result;
    if (carries_value()) {
      if (WT_Result::Enum result = file.write_uint32(m_value)) return result;
    }
    if (WT_Result::Enum result = file.write_byte(map_flag)) return result;
    if (m_color_map != nullptr) {
      if (WT_Result::Enum result = m_color_map->write_entries_binary(file)) return result;
    }
    return file.write_byte('}');
  }
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(PenPattern ")) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(m_pattern)) return result;
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  // Only patterns 6 to 112 get a blank right after the flag, while the blank before ')' is written
  // for all. Without a map, pattern 7 therefore ends in '0' and two blanks, pattern 3 in '0' and
  // one.
  if (carries_value()) {
    if (WT_Result::Enum result = file.write_decimal_uint32(m_value)) return result;
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
    if (WT_Result::Enum result = file.write_byte(map_flag)) return result;
  } else {
    if (WT_Result::Enum result = file.write_byte(map_flag)) return result;
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
  }
  if (m_color_map != nullptr) {
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
    // Writing leaves the map as it is; the pattern holds it as constant only because it may be
    // shared.
    if (WT_Result::Enum result = const_cast<WT_Color_Map*>(m_color_map)->emit(file)) return result;
  }
  if (WT_Result::Enum result = file.write_byte(' ')) return result;
  return file.write_byte(')');
}

// A WT_Result thrown while the map is built is reported as Result_No_Memory, and the old map is
// then kept. The new map is created non-constant, which lets the readers cast away the constness
// of m_color_map and fill it.
WT_Result::Enum WT_Pen_Pattern::start_owned_map() {
  WT_Color_Map* map = nullptr;
  try {
    map = new (std::nothrow) WT_Color_Map(WT_Color_Map::Newer_Palette_Version);
  } catch (WT_Result::Enum) {
    map = nullptr;
  }
  if (map == nullptr) return WT_Result::Result_No_Memory;
  map->clear();
  release_color_map();
  m_color_map = map;
  m_owns_color_map = true;
  return WT_Result::Result_Done;
}

// The stage returns to the start only on success, so the object can read another opcode; after any
// other result the next call goes on from the stage reached.
WT_Result::Enum WT_Pen_Pattern::read_operands(const WT_Opcode& opcode, WT_File& file) {
  WT_Result::Enum result = WT_Result::Result_Opcode_Form_Mismatch;
  if (opcode.form() == WT_Opcode::Sized_Binary)
    result = read_binary(opcode, file);
  else if (opcode.form() == WT_Opcode::Named)
    result = read_ascii(opcode, file);
  if (result == WT_Result::Result_Done) {
    m_stage = Read_Pattern;
    m_materialized = true;
  }
  return result;
}

WT_Result::Enum WT_Pen_Pattern::read_binary(const WT_Opcode& opcode, WT_File& file) {
  uint8_t bytes[4] = {};
  switch (m_stage) {
    case Read_Pattern: {
      if (WT_Result::Enum result = file.read_bytes(4, bytes)) return result;
      // Read as unsigned, a negative number becomes a large one and fails the upper limit: -1
      // arrives as 4294967295. The cast below therefore keeps the value.
      const uint32_t pattern = WT_Little_Endian::read_uint32(bytes);
      if (pattern < First_Pattern || pattern > Last_Pattern) return WT_Result::Result_Not_Supported;
      m_pattern = static_cast<int32_t>(pattern);
      m_stage = Read_Value;
      [[fallthrough]];
    }
    case Read_Value:
      if (carries_value()) {
        if (WT_Result::Enum result = file.read_bytes(4, bytes)) return result;
        m_value = WT_Little_Endian::read_uint32(bytes);
      }
      m_stage = Read_Map_Flag;
      [[fallthrough]];
    case Read_Map_Flag:
      if (WT_Result::Enum result = file.read_bytes(1, bytes)) return result;
      // The flag is the character '0' or '1'; a zero byte is refused.
      if (bytes[0] == '0') {
        release_color_map();
        m_stage = Read_Close;
        // Calling itself with the new stage jumps over Read_Map, which falling through would run
        // with a null map.
        return read_binary(opcode, file);
      }
      if (bytes[0] != '1') return WT_Result::Result_Not_Supported;
      if (WT_Result::Enum result = start_owned_map()) return result;
      // Read_Map uses m_color_map unchecked, so the map has to exist before the stage is set. A
      // resumed call enters there and goes on filling the same map.
      m_stage = Read_Map;
      [[fallthrough]];
    case Read_Map:
      // The pattern owns the map it reads into.
      if (WT_Result::Enum result =
              const_cast<WT_Color_Map*>(m_color_map)->read_entries(opcode, true, false, file))
        return result;
      m_stage = Read_Close;
      [[fallthrough]];
    case Read_Close:
      return WT_Operand_Readers::expect_byte(file, '}');
    default:
      // A stage no code sets: the object's state was overwritten.
      return WT_Result::Result_Not_Supported;
  }
}

WT_Result::Enum WT_Pen_Pattern::read_ascii(const WT_Opcode& opcode, WT_File& file) {
  switch (m_stage) {
    case Read_Pattern: {
      int32_t pattern = 0;
      if (WT_Result::Enum result = file.read_decimal_int32(pattern)) return result;
      if (pattern < First_Pattern || pattern > Last_Pattern) return WT_Result::Result_Not_Supported;
      m_pattern = pattern;
      m_stage = Read_Value;
      [[fallthrough]];
    }
    case Read_Value:
      if (carries_value()) {
        uint32_t value = 0;
        if (WT_Result::Enum result = file.read_decimal_uint32(value)) return result;
        m_value = value;
      }
      m_stage = Read_Map_Flag;
      [[fallthrough]];
    case Read_Map_Flag: {
      int32_t flag = 0;
      if (WT_Result::Enum result = file.read_decimal_int32(flag)) return result;
      if (flag == 0) {
        release_color_map();
        m_stage = Read_Close;
        return read_ascii(opcode, file);
      }
      if (flag != 1) return WT_Result::Result_Not_Supported;
      m_stage = Read_Map_Opcode;
      [[fallthrough]];
    }
    case Read_Map_Opcode:
      // The opcode is kept in a member because Read_Map may need it again in a later call, when
      // this stage is not run.
      if (WT_Result::Enum result = m_map_opcode.read_next(file, false)) return result;
      if (WT_Result::Enum result = start_owned_map()) return result;
      m_stage = Read_Map;
      [[fallthrough]];
    case Read_Map:
      // The pattern owns the map it reads into.
      if (WT_Result::Enum result =
              const_cast<WT_Color_Map*>(m_color_map)->read_operands(m_map_opcode, file))
        return result;
      m_stage = Read_Close;
      [[fallthrough]];
    case Read_Close:
      return opcode.skip_operands(file);
    default:
      // A stage no code sets: the object's state was overwritten.
      return WT_Result::Result_Not_Supported;
  }
}

WT_Result::Enum WT_Pen_Pattern::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Pen_Pattern_Action);
}
