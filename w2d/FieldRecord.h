// Private to the W2D layer: what the small field objects of block references share. Each writes
// one complete record of its own, so that a block reference embeds it by calling its writer and
// reader: in binary '{', int32 size, uint16 code, the value, '}'; in ASCII a nested line break
// and the parenthesised opcode with the value.
#ifndef W2D_FIELDRECORD_H
#define W2D_FIELDRECORD_H

#include <cstdint>

#include "w2d/stream/Result.h"

class WT_File;
class WT_Opcode;

namespace WT_Field_Record {

// One of the coded fields (block meaning, encryption, orientation, alignment): a code that is
// one bit, stored as an int16 in binary and as a name padded with blanks in ASCII.
struct Coded_Field {
  const char* opcode_text;  // "(BlockMeaning " with its trailing blank
  uint16_t binary_code;
  int32_t count;
  const int32_t* codes;
  const char* const* names;  // padded, written in single quotes
};

// The name of the code, or null for a code that is not in the table.
const char* name_of(const Coded_Field& field, int32_t code) noexcept;
bool is_code(const Coded_Field& field, int32_t code) noexcept;

// The record of the code. A code without a name writes just ')' in ASCII, unless
// unknown_refused, which stops with Result_Not_Supported after the opcode text.
WT_Result::Enum write_coded(WT_File& file, const Coded_Field& field, int32_t code,
                            bool unknown_refused);
// Reads the operands of a coded field, resumably through stage (0 when idle). The name must be
// one of the table's, padding blanks included, and a binary code one of its codes
// (Result_Not_Supported), except that with keep_unknown_name an unknown name leaves the
// code as it was. The binary record must end in '}' (Result_Bad_Stream_Data).
WT_Result::Enum read_coded(const WT_Opcode& opcode, WT_File& file, const Coded_Field& field,
                           bool keep_unknown_name, int32_t& code, int32_t& stage);

// '{', the int32 size (what follows it: the code, the operands and '}') and the uint16 code: the
// start of every sized binary record.
WT_Result::Enum write_binary_start(WT_File& file, int32_t size, uint16_t code);
// The end of a record: in the sized binary form one byte that must be '}'
// (Result_Bad_Stream_Data), in the named form everything up to the opcode's ')'.
WT_Result::Enum read_close(const WT_Opcode& opcode, WT_File& file);
// A count or length: 4 bytes little-endian in the sized binary form, a decimal int32 in the
// named form.
WT_Result::Enum read_int32(const WT_Opcode& opcode, WT_File& file, int32_t& value);

// Consumes what follows the opcode of any field object: a named one up to its ')', a sized
// binary one by its size. Other forms: Result_Opcode_Form_Mismatch.
WT_Result::Enum skip(const WT_Opcode& opcode, WT_File& file);

// Whether the opcode is the record of the field: its binary code in the sized binary form, its
// name ("(Guid") in the named form.
bool opcode_is(const WT_Opcode& opcode, uint16_t binary_code, const char* name) noexcept;

}  // namespace WT_Field_Record

#endif
