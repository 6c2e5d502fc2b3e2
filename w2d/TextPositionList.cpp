// Reading and writing the text options' character-position lists.
#include "w2d/TextPositionList.h"

#include <new>

#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

namespace WT_Text_Position_List {

namespace {

// Stages of the list's readers.
enum Read_Stage : int32_t {
  Read_Binary_Count = 0,
  Read_Binary_Positions = 3,
  // Equal to First_Read_Stage, so a list not yet begun starts here in ASCII and is recognised as
  // unstarted by the binary path.
  Read_Space = 1001,
  Read_Open = 1004,      // the list's '('
  Read_Count = 1005,
  Read_Position = 1002,
  Read_Comma = 1003,     // the ',' before every position but the first
  Read_Close = 1006,     // the list's ')' and the option's
};

// The largest count a list holds.
constexpr int32_t Max_Count = 65535;

// Sizes the list and fills it with zeros, dropping what it held, so that the readers can store by
// index. The count must not be negative, because the cast to size_t would turn it into a huge one.
WT_Result::Enum allocate(std::vector<uint16_t>& positions, int32_t count) {
  try {
    positions.assign(static_cast<size_t>(count), 0);
  } catch (const std::bad_alloc&) {
    positions.clear();
    return WT_Result::Result_No_Memory;
  }
  return WT_Result::Result_Done;
}

// Takes the count once, then carries on at the element positions_read points to when a short read
// is resumed. The bytes 04 02 03 06 give a count of 3 and the positions 1, 2 and 5.
WT_Result::Enum read_binary(int32_t& stage, std::vector<uint16_t>& positions,
                            int32_t& positions_read, WT_File& file) {
  if (stage != Read_Binary_Positions) {
    int32_t packed = 0;
    if (WT_Result::Enum result = file.read_packed_count(packed)) return result;
    const int32_t count = packed - 1;
    // The wide packed form reaches 255 + 65,535 = 65,790, which is more than a list holds.
    if (count > Max_Count) return WT_Result::Result_Bad_Stream_Data;
    if (WT_Result::Enum result = allocate(positions, count)) return result;
    positions_read = 0;
    stage = Read_Binary_Positions;
  }
  while (positions_read < static_cast<int32_t>(positions.size())) {
    int32_t packed = 0;
    if (WT_Result::Enum result = file.read_packed_count(packed)) return result;
    // Positions keep 16 bits.
    positions[static_cast<size_t>(positions_read++)] = static_cast<uint16_t>(packed - 1);
  }
  // Back to the count, so that a further binary read replaces the list; the ASCII path ends at
  // Read_Complete instead.
  stage = Read_Binary_Count;
  return WT_Result::Result_Done;
}

}  // namespace

WT_Result::Enum read(int32_t& stage, std::vector<uint16_t>& positions, int32_t& positions_read,
                     const WT_Opcode& option_code, WT_File& file) {
  if (option_code.form() != WT_Opcode::Named) {
    // The text's own binary opcode: the ASCII stages do not apply.
    if (stage == First_Read_Stage) stage = Read_Binary_Count;
    return read_binary(stage, positions, positions_read, file);
  }
  for (;;) {
    switch (stage) {
      case Read_Space:
        if (WT_Result::Enum result = file.skip_white_space()) return result;
        stage = Read_Open;
        break;
      case Read_Open: {
        uint8_t byte = 0;
        if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
        if (byte != '(') return WT_Result::Result_Bad_Stream_Data;
        // Counts the '(' just taken as a raw byte, so that the skip in Read_Close runs past two
        // ')' and not one. It changes together with the stage, so a resumed read does not count it
        // twice.
        file.set_nesting_depth(file.nesting_depth() + 1);
        stage = Read_Count;
        break;
      }
      case Read_Count: {
        uint16_t count = 0;
        if (WT_Result::Enum result = file.read_decimal_uint16(count)) return result;
        if (WT_Result::Enum result = allocate(positions, count)) return result;
        positions_read = 0;
        // An empty list has no element for Read_Position to store into, so it goes straight to the
        // closing stage.
        stage = count == 0 ? Read_Close : Read_Position;
        break;
      }
      case Read_Position:
        if (WT_Result::Enum result =
                file.read_decimal_uint16(positions[static_cast<size_t>(positions_read)]))
          return result;
        // Counted only once the number is whole, so a resumed read stores into the same element.
        ++positions_read;
        stage = positions_read < static_cast<int32_t>(positions.size()) ? Read_Comma : Read_Close;
        break;
      case Read_Comma: {
        uint8_t byte = 0;
        if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
        if (byte != ',') return WT_Result::Result_Bad_Stream_Data;
        stage = Read_Position;
        break;
      }
      case Read_Close:
        // From the option's depth: the list's ')' and then the option's own.
        if (WT_Result::Enum result = option_code.skip_operands(file)) return result;
        stage = Read_Complete;
        return WT_Result::Result_Done;
      default:
        return WT_Result::Result_Not_Supported;
    }
  }
}

WT_Result::Enum write(const std::vector<uint16_t>& positions, const char* text_prefix,
                      WT_File& file) {
  if (file.heuristics().binary()) {
    // Written for an empty list too, since the binary reader starts with a count in every case.
    if (WT_Result::Enum result = file.write_packed_count(static_cast<int32_t>(positions.size()) + 1))
      return result;
    // The uint16 is promoted to int before 1 is added, so 65,535 becomes 65,536 and does not wrap
    // to 0.
    for (uint16_t position : positions)
      if (WT_Result::Enum result = file.write_packed_count(position + 1)) return result;
    return WT_Result::Result_Done;
  }
  if (positions.empty()) return WT_Result::Result_Done;
  if (WT_Result::Enum result = file.write_text(text_prefix)) return result;
  if (WT_Result::Enum result = file.write_decimal_uint32(static_cast<uint32_t>(positions.size())))
    return result;
  for (size_t i = 0; i < positions.size(); ++i) {
    // One separator goes before each position: a space after the count, then commas, which gives
    // "3 1,2,5".
    if (WT_Result::Enum result = file.write_byte(i == 0 ? ' ' : ',')) return result;
    if (WT_Result::Enum result = file.write_decimal_uint32(positions[i])) return result;
  }
  // Closes the list and the option, both of which text_prefix opened.
  return file.write_text("))");
}

}  // namespace WT_Text_Position_List
