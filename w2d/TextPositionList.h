// The character-position lists of a text's options (overscore, underscore and the reserved
// list): a count and that many uint16 positions.
//
//   binary:  count + 1, then each position + 1, as packed counts: one byte below 255, else a
//            0 byte and the uint16 value - 255 (254 is FF, 255 is 00 00 00, 300 is 00 2D 00;
//            an empty list is the byte 01)
//   ASCII:   nothing for an empty list, else the prefix (" (Underscore (") and "3 1,2,5))"
#ifndef W2D_TEXTPOSITIONLIST_H
#define W2D_TEXTPOSITIONLIST_H

#include <cstdint>
#include <vector>

#include "w2d/stream/Result.h"

class WT_File;
class WT_Opcode;

namespace WT_Text_Position_List {

// The ASCII reader's first stage. Stages start above 1000 so that they cannot be taken for the
// text's own.
constexpr int32_t First_Read_Stage = 1001;
// The stage of a list read whole; a second read of it is refused.
constexpr int32_t Read_Complete = 2;

// Resumable in either form (the opcode that started the option tells which): positions_read
// counts the positions stored. A binary count beyond 65,535, or a missing '(' or ',' in the
// text, is malformed; Result_No_Memory when the list cannot be had.
WT_Result::Enum read(int32_t& stage, std::vector<uint16_t>& positions, int32_t& positions_read,
                     const WT_Opcode& option_code, WT_File& file);
WT_Result::Enum write(const std::vector<uint16_t>& positions, const char* text_prefix,
                      WT_File& file);

}  // namespace WT_Text_Position_List

#endif
