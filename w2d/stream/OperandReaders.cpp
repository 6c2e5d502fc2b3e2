// The keyword reader of the shared operand shapes; the others are inline in the header.
#include "w2d/stream/OperandReaders.h"

#include <cstring>

WT_Result::Enum WT_Operand_Readers::read_keyword(WT_File& file, int32_t maximum_length,
                                                 const char* (*keyword_of)(int32_t),
                                                 int32_t first, int32_t last, int32_t& value,
                                                 bool& found) {
  char* token = nullptr;
  if (WT_Result::Enum result = file.read_string_token(token, maximum_length)) return result;
  found = false;
  for (int32_t candidate = first; candidate <= last && !found; ++candidate) {
    const char* keyword = keyword_of(candidate);
    if (keyword != nullptr && std::strcmp(token, keyword) == 0) {
      value = candidate;
      found = true;
    }
  }
  delete[] token;
  return WT_Result::Result_Done;
}
