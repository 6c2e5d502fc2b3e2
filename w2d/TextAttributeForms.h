// The forms the three text attributes share (horizontal and vertical alignment, background):
// a keyword, and for the background an offset, as text or as an extended binary record.
//
//   ASCII:   "(TextHAlign Right)"   "(TextBackground Ghosted 10)"
//   binary:  7B  int32 size  uint16 code  value u8  [offset i32]  7D
//
// The size counts the bytes after it: 4, or 8 with the offset. The value byte is the low byte
// of the value.
#ifndef W2D_TEXTATTRIBUTEFORMS_H
#define W2D_TEXTATTRIBUTEFORMS_H

#include <cstdint>

#include "w2d/stream/Result.h"

class WT_File;
class WT_Opcode;

namespace WT_Text_Attribute_Forms {

// One attribute's record: its name with the blank after it ("(TextHAlign "), its binary code,
// its keywords in value order, the value that a token beginning with none of them, or a binary
// value beyond them, reads as, and whether an offset follows.
struct Form {
  const char* name;
  uint16_t binary_code;
  const char* const* keywords;
  int32_t keyword_count;
  int32_t default_value;
  bool has_offset;
};

// Resumable through stage (0 when idle, and again once the attribute is read). A token begins
// with a keyword when its first bytes, as many as the keyword has, are the keyword: "Solidly"
// reads as "Solid", "Ghost" as the default. Result_Opcode_Form_Mismatch for an opcode that is
// neither the text nor the extended binary one, Result_Bad_Stream_Data for a binary record
// not closed by '}'; materialized tells whether the attribute was read.
WT_Result::Enum read(const Form& form, int32_t& stage, int32_t& value, int32_t& offset,
                     bool& materialized, const WT_Opcode& opcode, WT_File& file);
// The record in the file's form, after what every object lets out first. A value without a
// keyword is written as the default's keyword in ASCII, as its low byte in binary.
WT_Result::Enum write(const Form& form, int32_t value, int32_t offset, WT_File& file);

}  // namespace WT_Text_Attribute_Forms

#endif
