// The dash pattern's storage, copies, comparison and stream form.
#include "w2d/DashPattern.h"

#include <cstring>
#include <new>

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

WT_Dash_Pattern::WT_Dash_Pattern(int32_t number, int32_t count, const int16_t* values) {
  const WT_Result::Enum result = set_dashes(number, count, values);
  if (result != WT_Result::Result_Done) throw WT_Result(result);
}

WT_Dash_Pattern::WT_Dash_Pattern(const WT_Dash_Pattern& other)
    : WT_Attribute(other), WT_Item(other) {
  m_materialized = false;
  const WT_Result::Enum result = set_dashes(other.m_number, other.m_count, other.m_values);
  if (result != WT_Result::Result_Done) throw WT_Result(result);
}

WT_Dash_Pattern& WT_Dash_Pattern::operator=(const WT_Dash_Pattern& other) {
  const WT_Result::Enum result = set_dashes(other.m_number, other.m_count, other.m_values);
  if (result != WT_Result::Result_Done) throw WT_Result(result);
  return *this;
}

WT_Dash_Pattern& WT_Dash_Pattern::operator=(int32_t number) noexcept {
  delete[] m_values;
  m_values = nullptr;
  m_count = 0;
  m_capacity = 0;
  m_number = number;
  return *this;
}

WT_Dash_Pattern::~WT_Dash_Pattern() { delete[] m_values; }

WT_Result::Enum WT_Dash_Pattern::emit_if_changed(WT_File& file) {
  WT_Dash_Pattern& in_force = file.current_rendition().modify_dash_pattern();
  if (*this == in_force) return WT_Result::Result_Done;
  if (WT_Result::Enum result = in_force.set_dashes(number(), count(), values()))
    throw WT_Result(result);
  return emit(file);
}

bool WT_Dash_Pattern::operator==(const WT_Attribute& other) const {
  if (other.class_code() != WT_Class_Code::Dash_Pattern) return false;
  const auto& pattern = static_cast<const WT_Dash_Pattern&>(other);
  if (pattern.m_number != m_number || pattern.m_count != m_count) return false;
  return m_count == 0 || std::memcmp(pattern.m_values, m_values, sizeof(int16_t) * m_count) == 0;
}

WT_Result::Enum WT_Dash_Pattern::set_dashes(int32_t number, int32_t count, const int16_t* values) {
  if (count < 0 || count > Max_Count) return WT_Result::Result_Bad_Stream_Data;
  if (count % 2 != 0) return WT_Result::Result_Not_For_Target_Version;
  int16_t* copy = nullptr;
  if (count > 0 && values != nullptr) {
    // Copied before the old values go, so that a pattern may be set from its own values.
    copy = new (std::nothrow) int16_t[count];
    if (copy == nullptr) return WT_Result::Result_No_Memory;
    std::memcpy(copy, values, sizeof(int16_t) * count);
  }
  delete[] m_values;
  m_values = copy;
  m_number = number;
  m_count = static_cast<int16_t>(copy == nullptr ? 0 : count);
  m_capacity = m_count;
  return WT_Result::Result_Done;
}

void WT_Dash_Pattern::free_item() { delete this; }

const WT_Dash_Pattern& WT_Dash_Pattern::no_dash_pattern() noexcept {
  static const WT_Dash_Pattern pattern;
  return pattern;
}

// ---- Writing and reading ---------------------------------------------------------------------

namespace {

constexpr char Dash_Pattern_Name[] = "(DashPattern";
// The values go six to a line.
constexpr int32_t Values_Per_Line = 6;
// The reader's array grows by this many values.
constexpr int32_t Capacity_Step = 10;

enum Read_Stage : int32_t {
  Read_Space = 0,       // the white space before the number
  Read_Number = 1,      // the pattern number
  Read_Values_Start = 2,  // a ')' at once, or the first value
  Read_Value = 4,       // one value
  Read_Separator = 5,   // a ',' before another value, or the end of the list
  Read_Close = 6,       // the rest up to the ')'
  Read_Failed = 7,      // a list too long for the count: the failure repeats
};

}  // namespace

WT_Result::Enum WT_Dash_Pattern::emit(WT_File& file) {
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  // The line style (its dash caps among others) goes out first.
  if (WT_Result::Enum result =
          file.pending_rendition().emit_changes(file, WT_Rendition::Line_Style_Bit))
    return result;
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(DashPattern ")) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(m_number)) return result;
  // A pattern the file's list knows under its number is named by the number alone.
  const WT_Dash_Pattern* known = file.dash_patterns().find(m_number);
  const WT_Attribute& compared = known != nullptr ? *known : no_dash_pattern();
  if (*this != compared && m_count > 0 && m_values != nullptr) {
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
    for (int32_t i = 0; i < m_count; ++i) {
      if (i % Values_Per_Line == 0) {
        if (WT_Result::Enum result = file.write_line_break()) return result;
        if (WT_Result::Enum result = file.write_byte('\t')) return result;
      }
      if (WT_Result::Enum result = file.write_decimal_int32(m_values[i])) return result;
      if (i + 1 < m_count)
        if (WT_Result::Enum result = file.write_byte(',')) return result;
    }
  }
  return file.write_byte(')');
}

WT_Result::Enum WT_Dash_Pattern::make_room_for_value() {
  // One slot stays free for the -1 that follows the last value.
  if (m_count < m_capacity - 1) return WT_Result::Result_Done;
  // The count is 16-bit: a list that would not fit is no pattern a writer made.
  if (m_count >= Max_Count) return WT_Result::Result_Bad_Stream_Data;
  const int32_t capacity = m_capacity + Capacity_Step > Max_Count + 1 ? Max_Count + 1
                                                                      : m_capacity + Capacity_Step;
  auto* values = new (std::nothrow) int16_t[capacity];
  if (values == nullptr) return WT_Result::Result_No_Memory;
  if (m_count > 0) std::memcpy(values, m_values, sizeof(int16_t) * m_count);
  delete[] m_values;
  m_values = values;
  m_capacity = static_cast<int16_t>(capacity);
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Dash_Pattern::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (!opcode.is_named(Dash_Pattern_Name)) return WT_Result::Result_Opcode_Form_Mismatch;
  for (;;) {
    uint8_t byte = 0;
    switch (m_stage) {
      case Read_Space:
        if (WT_Result::Enum result = file.skip_white_space()) return result;
        m_stage = Read_Number;
        break;
      case Read_Number: {
        int32_t number = 0;
        if (WT_Result::Enum result = file.read_decimal_int32(number)) return result;
        m_number = number;
        m_stage = Read_Values_Start;
        break;
      }
      case Read_Values_Start:
        if (WT_Result::Enum result = file.skip_white_space()) return result;
        if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
        if (WT_Result::Enum result = file.push_back_bytes(byte)) return result;
        if (byte == ')') {
          // A number alone: the values stay as they are.
          m_stage = Read_Close;
          break;
        }
        // The array of an earlier read is reused when it has room to start with.
        if (m_capacity < Capacity_Step) {
          auto* values = new (std::nothrow) int16_t[Capacity_Step];
          if (values == nullptr) return WT_Result::Result_No_Memory;
          delete[] m_values;
          m_values = values;
          m_capacity = Capacity_Step;
        }
        m_count = 0;
        m_stage = Read_Value;
        break;
      case Read_Value: {
        int32_t value = 0;
        if (WT_Result::Enum result = file.read_decimal_int32(value)) return result;
        if (WT_Result::Enum result = make_room_for_value()) {
          m_stage = Read_Failed;
          return result;
        }
        // Kept in 16 bits, as the format has it.
        m_values[m_count++] = static_cast<int16_t>(value);
        m_stage = Read_Separator;
        break;
      }
      case Read_Separator:
        if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
        if (byte == ',') {
          m_stage = Read_Value;
          break;
        }
        if (WT_Result::Enum result = file.push_back_bytes(byte)) return result;
        m_values[m_count] = -1;
        m_stage = Read_Close;
        break;
      case Read_Close:
        if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
        m_stage = Read_Space;
        // Dashes and gaps come in pairs: an odd list is no pattern.
        if (m_count % 2 != 0) return WT_Result::Result_Bad_Stream_Data;
        m_materialized = true;
        return WT_Result::Result_Done;
      case Read_Failed:
        return WT_Result::Result_Bad_Stream_Data;
      default:
        return WT_Result::Result_Not_Supported;
    }
  }
}

WT_Result::Enum WT_Dash_Pattern::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  if (!opcode.is_named(Dash_Pattern_Name)) return WT_Result::Result_Opcode_Form_Mismatch;
  return opcode.skip_operands(file);
}

WT_Result::Enum WT_Dash_Pattern::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Dash_Pattern_Action);
}
