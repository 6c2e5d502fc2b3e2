// Writing and reading the user hatch pattern in both stream forms.
#include <cmath>
#include <cstddef>
#include <new>

#include "w2d/stream/File.h"
#include "w2d/stream/LittleEndian.h"
#include "w2d/stream/Opcode.h"
#include "w2d/stream/OperandReaders.h"
#include "w2d/stream/OperandWriters.h"
#include "w2d/UserHatchPattern.h"

namespace {

using WT_Operand_Readers::expect_byte;
using WT_Operand_Readers::skip_white_space_and_peek;

constexpr uint16_t Binary_Code = 384;
// A block without entries: code, number and '}'; with entries, also the two sizes and the
// entry count. Each entry adds its five line values and its array count, and 4 bytes a value.
constexpr int64_t Size_Without_Entries = 5;
// 2 bytes of code, 2 of number, 2 for each of the two sizes and the entry count, and 1 for '}'
// make 11. The opening '{' and the size field itself are not counted.
constexpr int64_t Size_Without_Values = 11;
// Five int32 line values and the uint32 array count: 5 * 4 + 4 = 24. These constants are int64 so
// that 4 bytes times a full uint32 count, about 17 billion, does not overflow while a block is
// measured.
constexpr int64_t Entry_Fixed_Size = 24;
constexpr int64_t Value_Size = 4;
constexpr double Fixed_Point_One = 65536.0;
// The values of an array are read this many at a time (the bytes of one read).
constexpr uint32_t Values_Per_Read = 1024;

// The value as signed 16.16 fixed point: converted to single precision, multiplied by 65536 in
// single precision and truncated toward zero, held to the int32 range (NaN becomes 0).
int32_t fixed_point(double value) noexcept {
  // For example, 1.5 becomes 98304, and 0.1 becomes 6553 because 6553.6 loses its fraction.
  // 40000.0 would be 2621440000 and is held to INT32_MAX.
  const float fixed = static_cast<float>(value) * 65536.0f;
  // A NaN fails both range comparisons below, so without this test it would reach the cast, which
  // is undefined for it.
  if (std::isnan(fixed)) return 0;
  // 2^31 is the first float above the int32 range.
  if (fixed >= 2147483648.0f) return INT32_MAX;
  if (fixed <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(fixed);
}

// Where an interrupted read resumes, kept in m_stage between calls. Both forms begin at 0; after
// that the binary stages lie below 10 and the ASCII ones from 10 up, so a read begun in one form
// and continued in the other lands in a default case instead of misreading the stream.
enum Read_Stage : int32_t {
  Read_Start = 0,
  // The binary form. The number and the byte after it ('}' or the sizes) are the stages of
  // read_int16_and_peek.
  Read_Binary_Number = 1,
  Read_Binary_After_Number = Read_Binary_Number + WT_Operand_Readers::Int16_And_Peek_Next,
  Read_Binary_Sizes = 3,  // both sizes and the entry count
  Read_Binary_Entry = 4,  // five line values and the array count
  Read_Binary_Array = 5,
  Read_Binary_Close = 6,
  // The ASCII form.
  Read_Number = 10,
  Read_After_Number = 11,  // ')' or the sizes
  // The two sizes: read_comma_pair's stages.
  Read_First = 12,
  // These two are derived from the offsets that read_comma_pair uses when it is handed m_stage and
  // Read_First. They must not reach the value of Read_Entry_Count, or two cases of read_ascii
  // would coincide.
  Read_Comma = Read_First + WT_Operand_Readers::Comma_Pair_Comma,
  Read_Second = Read_First + WT_Operand_Readers::Comma_Pair_Second,
  Read_Entry_Count = 15,
  // From here to Read_Entry_Close the stages must stay contiguous and in order, because read_ascii
  // tests that range to decide whether it is still among the entries.
  Read_Entry_Open = 16,  // the next entry's '(', or the end of the entries
  Read_Line_Values = 17,
  Read_After_Line_Values = 18,  // ')' or the fifth value
  Read_Fifth_Value = 19,
  Read_Array_Count = 20,
  Read_Array = 21,
  Read_Entry_Close = 22,
  Read_Before_Close = 23,
  Read_Close = 24,  // the opcode's ')'
  Read_Failed = 30,
};

}  // namespace

// ---- Writing ----------------------------------------------------------------------------------

WT_Result::Enum WT_User_Hatch_Pattern::emit(WT_File& file) {
  // The entry count is a uint16 in the binary block, and read_ascii reads it as one too, so the
  // limit applies to both forms. It also keeps the narrowing cast in emit_binary exact.
  if (m_entries.size() > UINT16_MAX) return WT_Result::Result_Not_Supported;
  if (WT_Result::Enum result = file.flush_held_drawable()) return result;
  return file.heuristics().binary() ? emit_binary(file) : emit_ascii(file);
}

WT_Result::Enum WT_User_Hatch_Pattern::emit_binary(WT_File& file) const {
  // The size goes out ahead of the contents, so it is added up in advance. Two entries with 0 and
  // 3 array values give 11 + 24 + (24 + 12) = 71.
  int64_t size = m_entries.empty() ? Size_Without_Entries : Size_Without_Values;
  for (const Hatch_Pattern* entry : m_entries) {
    size += Entry_Fixed_Size + Value_Size * entry->array_count();
    // Tested after each entry, so the sum never comes near the int64 limit and the cast to int32
    // below loses nothing.
    if (size > INT32_MAX) return WT_Result::Result_Not_Supported;
  }
  if (WT_Result::Enum result =
          WT_Operand_Writers::write_block_opening(file, static_cast<int32_t>(size), Binary_Code))
    return result;
  if (WT_Result::Enum result = file.write_int16(m_pattern_number)) return result;
  if (!m_entries.empty()) {
    if (WT_Result::Enum result = file.write_uint16(m_first_size)) return result;
    if (WT_Result::Enum result = file.write_uint16(m_second_size)) return result;
    if (WT_Result::Enum result = file.write_uint16(static_cast<uint16_t>(m_entries.size())))
      return result;
    for (const Hatch_Pattern* entry : m_entries) {
      // All five line values are written even when the array is empty, unlike in the ASCII form.
      for (int32_t number = 1; number <= Hatch_Pattern::Line_Value_Count; ++number) {
        if (WT_Result::Enum result = file.write_int32(fixed_point(entry->line_value(number))))
          return result;
      }
      if (WT_Result::Enum result = file.write_uint32(entry->array_count())) return result;
      for (uint32_t i = 0; i < entry->array_count(); ++i) {
        if (WT_Result::Enum result = file.write_int32(fixed_point(entry->array()[i])))
          return result;
      }
    }
  }
  return file.write_byte('}');
}

WT_Result::Enum WT_User_Hatch_Pattern::emit_ascii(WT_File& file) const {
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(UserHatchPattern ")) return result;
  if (WT_Result::Enum result = file.write_decimal_int32(m_pattern_number)) return result;
  if (!m_entries.empty()) {
    if (WT_Result::Enum result =
            WT_Operand_Writers::write_comma_pair(file, m_first_size, m_second_size))
      return result;
    if (WT_Result::Enum result = file.write_byte(' ')) return result;
    if (WT_Result::Enum result = file.write_decimal_int32(static_cast<int32_t>(m_entries.size())))
      return result;
    for (const Hatch_Pattern* entry : m_entries) {
      if (WT_Result::Enum result = file.write_text(" (")) return result;
      for (int32_t number = 1; number <= 4; ++number) {
        if (number > 1) {
          if (WT_Result::Enum result = file.write_byte(' ')) return result;
        }
        if (WT_Result::Enum result = file.write_real(entry->line_value(number))) return result;
      }
      // The fifth value travels only with the array.
      if (entry->array_count() > 0) {
        if (WT_Result::Enum result = file.write_byte(' ')) return result;
        if (WT_Result::Enum result = file.write_real(entry->line_value(5))) return result;
        if (WT_Result::Enum result = file.write_byte(' ')) return result;
        if (WT_Result::Enum result = file.write_decimal_uint32(entry->array_count()))
          return result;
        for (uint32_t i = 0; i < entry->array_count(); ++i) {
          if (WT_Result::Enum result = file.write_byte(' ')) return result;
          if (WT_Result::Enum result = file.write_real(entry->array()[i])) return result;
        }
      }
      if (WT_Result::Enum result = file.write_byte(')')) return result;
    }
  }
  return file.write_byte(')');
}

// ---- Reading ----------------------------------------------------------------------------------

WT_Result::Enum WT_User_Hatch_Pattern::read_operands(const WT_Opcode& opcode, WT_File& file) {
  // A failed read is final for this object: later calls repeat the same result without touching
  // the stream.
  if (m_stage == Read_Failed) return m_failure;
  WT_Result::Enum result = WT_Result::Result_Opcode_Form_Mismatch;
  if (opcode.form() == WT_Opcode::Sized_Binary)
    result = read_binary(opcode, file);
  else if (opcode.form() == WT_Opcode::Named)
    result = read_ascii(opcode, file);
  else
    return result;
  // These two results are the ones remembered. Other early returns leave m_stage at the step
  // reached, so that a later call goes on from there.
  if (result == WT_Result::Result_Bad_Stream_Data || result == WT_Result::Result_No_Memory) {
    m_stage = Read_Failed;
    m_failure = result;
  }
  return result;
}

// Turns the values gathered by either reader into an entry of this pattern and moves on to the
// next index. The entry copies the array, so m_array_read can be cleared and reused. Setting the
// next stage is left to the caller.
WT_Result::Enum WT_User_Hatch_Pattern::add_entry_read() {
  Hatch_Pattern* entry = nullptr;
  try {
    entry = new (std::nothrow) Hatch_Pattern(m_line_values_read, m_array_count_read,
                                             m_array_read.empty() ? nullptr : m_array_read.data());
  } catch (const WT_Result&) {
    // The nothrow new gives null when the entry itself cannot be allocated, but the constructor
    // throws when its array cannot. Both cases end as null here.
    entry = nullptr;
  }
  if (entry == nullptr) return WT_Result::Result_No_Memory;
  // add_entry fails before it takes a share, so no list holds the entry and it is deleted directly
  // instead of through dropReference.
  if (WT_Result::Enum result = add_entry(entry)) {
    delete entry;
    return result;
  }
  m_array_read.clear();
  ++m_entry_index;
  return WT_Result::Result_Done;
}

// The switch reads up to the first entry, or lets a resumed call pass to where it stopped; the
// loop then takes one entry per turn. m_block_bytes adds up what the fixed parts and the counts
// account for, and is held against the block's size as the counts arrive and once more before the
// closing brace.
WT_Result::Enum WT_User_Hatch_Pattern::read_binary(const WT_Opcode& opcode, WT_File& file) {
  const int64_t block_size = opcode.binary_size();
  switch (m_stage) {
    case Read_Start:
      // Entries of an earlier read are dropped at this stage alone, because a resumed read must
      // keep the ones it has already added.
      clear_entries();
      m_stage = Read_Binary_Number;
      [[fallthrough]];
    case Read_Binary_Number:
    case Read_Binary_After_Number: {
      uint8_t byte = 0;
      if (WT_Result::Enum result = WT_Operand_Readers::read_int16_and_peek(
              file, m_stage, Read_Binary_Number, m_pattern_number, byte))
        return result;
      if (byte == '}') {
        if (block_size != Size_Without_Entries) return WT_Result::Result_Bad_Stream_Data;
        // Set here so that the comparison ahead of the closing brace also holds for the form
        // without entries.
        m_block_bytes = Size_Without_Entries;
        m_stage = Read_Binary_Close;
        break;
      }
      m_stage = Read_Binary_Sizes;
      [[fallthrough]];
    }
    case Read_Binary_Sizes: {
      uint8_t bytes[6];
      if (WT_Result::Enum result = file.read_bytes(6, bytes)) return result;
      m_first_size = WT_Little_Endian::read_uint16(bytes);
      m_second_size = WT_Little_Endian::read_uint16(bytes + 2);
      m_entry_count_read = WT_Little_Endian::read_uint16(bytes + 4);
      m_block_bytes = Size_Without_Values;
      if (m_block_bytes > block_size) return WT_Result::Result_Bad_Stream_Data;
      m_entry_index = 0;
      m_stage = Read_Binary_Entry;
      break;
    }
    case Read_Binary_Entry:
    case Read_Binary_Array:
    case Read_Binary_Close:
      break;
    default:
      // A stage of the other form, or none that code sets.
      return WT_Result::Result_Not_Supported;
  }
  while (m_stage == Read_Binary_Entry || m_stage == Read_Binary_Array) {
    if (m_stage == Read_Binary_Entry) {
      // A count of 0 is accepted: the loop ends at once, and the block's size must then be exactly
      // 11.
      if (m_entry_index == m_entry_count_read) {
        m_stage = Read_Binary_Close;
        break;
      }
      // Every count must fit the block's size before anything is read or made of it.
      if (m_block_bytes + Entry_Fixed_Size > block_size) return WT_Result::Result_Bad_Stream_Data;
      uint8_t bytes[Entry_Fixed_Size];
      if (WT_Result::Enum result = file.read_bytes(Entry_Fixed_Size, bytes)) return result;
      // The reverse of fixed_point: 98304 / 65536.0 gives 1.5. Every int32 divided by this power
      // of two is exact in a double.
      for (int32_t i = 0; i < Hatch_Pattern::Line_Value_Count; ++i)
        m_line_values_read[i] = WT_Little_Endian::read_int32(bytes + 4 * i) / Fixed_Point_One;
      m_array_count_read = WT_Little_Endian::read_uint32(bytes + 20);
      // In a block of 71 bytes with entries of 0 and 3 values, the sum goes from 11 to 35 and then
      // to 71. A count too large for the block is refused just below, before the array takes any
      // memory.
      m_block_bytes += Entry_Fixed_Size + Value_Size * m_array_count_read;
      if (m_block_bytes > block_size) return WT_Result::Result_Bad_Stream_Data;
      m_array_read.clear();
      m_stage = Read_Binary_Array;
    }
    // The size of m_array_read is itself the progress mark, so a resumed call continues after the
    // values it already holds. An array of 2500 values is read in pieces of 1024, 1024 and 452.
    while (m_array_read.size() < m_array_count_read) {
      const uint32_t remaining = m_array_count_read - static_cast<uint32_t>(m_array_read.size());
      const uint32_t count = remaining < Values_Per_Read ? remaining : Values_Per_Read;
      uint8_t bytes[Values_Per_Read * Value_Size];
      if (WT_Result::Enum result = file.read_bytes(static_cast<int32_t>(count * Value_Size), bytes))
        return result;
      try {
        for (uint32_t i = 0; i < count; ++i)
          m_array_read.push_back(WT_Little_Endian::read_int32(bytes + Value_Size * i) /
                                 Fixed_Point_One);
      } catch (const std::bad_alloc&) {
        return WT_Result::Result_No_Memory;
      }
    }
    if (WT_Result::Enum result = add_entry_read()) return result;
    m_stage = Read_Binary_Entry;
  }
  // The earlier tests catch counts that exceed the block; this one also refuses a block whose size
  // is larger than its counts add up to.
  if (m_block_bytes != block_size) return WT_Result::Result_Bad_Stream_Data;
  if (WT_Result::Enum result = expect_byte(file, '}')) return result;
  // Back to the start, so that the object can be read into again. m_materialized is set only now
  // that the whole block has been consumed.
  m_stage = Read_Start;
  m_materialized = true;
  return WT_Result::Result_Done;
}

// Works like read_binary, with finer stages because every number is a token of its own: the stage
// moves on only after a step has succeeded, so a call that returned early repeats just that step.
// There is no size to check against, so the entry count and the parentheses alone delimit the
// entries.
WT_Result::Enum WT_User_Hatch_Pattern::read_ascii(const WT_Opcode& opcode, WT_File& file) {
  switch (m_stage) {
    case Read_Start:
      clear_entries();
      m_stage = Read_Number;
      [[fallthrough]];
    case Read_Number:
      if (WT_Result::Enum result = file.read_decimal_int16(m_pattern_number)) return result;
      m_stage = Read_After_Number;
      [[fallthrough]];
    case Read_After_Number: {
      uint8_t byte = 0;
      if (WT_Result::Enum result = skip_white_space_and_peek(file, byte)) return result;
      // The ')' is only peeked at here. It stays in the stream for opcode.skip_operands at the
      // end, which is why the stage jumps straight to Read_Close.
      if (byte == ')') {
        m_stage = Read_Close;
        break;
      }
      m_stage = Read_First;
      [[fallthrough]];
    }
    case Read_First:
    case Read_Comma:
    case Read_Second:
      if (WT_Result::Enum result = WT_Operand_Readers::read_comma_pair(
              file, m_stage, Read_First, m_first_size, m_second_size))
        return result;
      m_stage = Read_Entry_Count;
      [[fallthrough]];
    case Read_Entry_Count:
      if (WT_Result::Enum result = file.read_decimal_uint16(m_entry_count_read)) return result;
      m_entry_index = 0;
      m_stage = Read_Entry_Open;
      break;
    case Read_Entry_Open:
    case Read_Line_Values:
    case Read_After_Line_Values:
    case Read_Fifth_Value:
    case Read_Array_Count:
    case Read_Array:
    case Read_Entry_Close:
    case Read_Before_Close:
    case Read_Close:
      break;
    default:
      // A stage of the other form, or none that code sets.
      return WT_Result::Result_Not_Supported;
  }
  // One entry per turn, from its '(' to its ')'.
  while (m_stage >= Read_Entry_Open && m_stage <= Read_Entry_Close) {
    switch (m_stage) {
      case Read_Entry_Open:
        if (m_entry_index == m_entry_count_read) {
          m_stage = Read_Before_Close;
          continue;
        }
        if (WT_Result::Enum result = file.skip_white_space()) return result;
        if (WT_Result::Enum result = expect_byte(file, '(')) return result;
        m_line_value_index = 0;
        // An entry may stop after four values, so the fifth value and the array count are reset
        // here; otherwise it would inherit those of the entry before it.
        m_line_values_read[4] = 0.0;
        m_array_count_read = 0;
        m_array_read.clear();
        m_stage = Read_Line_Values;
        [[fallthrough]];
      case Read_Line_Values:
        // The index is a member, so a read interrupted after two values resumes with the third.
        while (m_line_value_index < 4) {
          if (WT_Result::Enum result =
                  file.read_decimal_double(m_line_values_read[m_line_value_index]))
            return result;
          ++m_line_value_index;
        }
        m_stage = Read_After_Line_Values;
        [[fallthrough]];
      case Read_After_Line_Values: {
        uint8_t byte = 0;
        if (WT_Result::Enum result = skip_white_space_and_peek(file, byte)) return result;
        if (byte == ')') {
          m_stage = Read_Entry_Close;
          // This continues the while loop, not the switch, so the next turn enters at
          // Read_Entry_Close with an empty array.
          continue;
        }
        m_stage = Read_Fifth_Value;
        [[fallthrough]];
      }
      case Read_Fifth_Value:
        if (WT_Result::Enum result = file.read_decimal_double(m_line_values_read[4]))
          return result;
        m_stage = Read_Array_Count;
        [[fallthrough]];
      case Read_Array_Count:
        if (WT_Result::Enum result = file.read_decimal_uint32(m_array_count_read)) return result;
        // A fifth value comes only with an array.
        if (m_array_count_read == 0) return WT_Result::Result_Bad_Stream_Data;
        m_stage = Read_Array;
        [[fallthrough]];
      case Read_Array:
        // The array grows as its values arrive: each takes at least one byte of the stream.
        while (m_array_read.size() < m_array_count_read) {
          double value = 0;
          if (WT_Result::Enum result = file.read_decimal_double(value)) return result;
          try {
            m_array_read.push_back(value);
          } catch (const std::bad_alloc&) {
            return WT_Result::Result_No_Memory;
          }
        }
        m_stage = Read_Entry_Close;
        [[fallthrough]];
      case Read_Entry_Close:
        if (WT_Result::Enum result = file.skip_white_space()) return result;
        if (WT_Result::Enum result = expect_byte(file, ')')) return result;
        // The entry's ')' is already consumed, so this stage could not be repeated after a
        // failure. add_entry_read fails only with Result_No_Memory, which read_operands makes
        // final.
        if (WT_Result::Enum result = add_entry_read()) return result;
        m_stage = Read_Entry_Open;
        break;
      default:
        return WT_Result::Result_Not_Supported;
    }
  }
  // Once the announced number of entries is read, only ')' may follow. The test comes before
  // skip_operands because that call skips ahead to the ')' and would not report a surplus entry.
  if (m_stage == Read_Before_Close) {
    uint8_t byte = 0;
    if (WT_Result::Enum result = skip_white_space_and_peek(file, byte)) return result;
    if (byte != ')') return WT_Result::Result_Bad_Stream_Data;
    m_stage = Read_Close;
  }
  // The opcode's own ')', through the skip that keeps the nesting depth.
  if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
  m_stage = Read_Start;
  m_materialized = true;
  return WT_Result::Result_Done;
}
