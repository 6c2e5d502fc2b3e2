// Number lists, truth values and whole numbers from DWF attribute text.
#include "dwf/package/AttributeValues.h"

#include <string>

#include "dwf/package/IdList.h"
#include "dwfcore/String.h"

namespace DWFToolkit {

std::size_t DWFReadNumberList(const char* text, double* values, std::size_t capacity) {
  std::size_t count = 0;
  std::string number;
  DWFForEachListedId(text, [&](const char* first, std::size_t bytes) {
    if (count >= capacity) return;
    // The reader takes a zero-terminated text, so each number is copied out of the list.
    number.assign(first, bytes);
    values[count++] = DWFCore::DWFString::ParseDouble(number.c_str());
  });
  return count;
}

bool DWFReadTruthValue(const char* text) noexcept {
  if (text == nullptr) return false;
  switch (text[0]) {
    case 't':
    case 'T':
    case 'y':
    case 'Y':
    case '1':
      return true;
    default:
      return false;
  }
}

int32_t DWFReadInteger(const char* text) noexcept {
  if (text == nullptr) return 0;
  const char* cursor = text;
  while (*cursor == ' ' || (*cursor >= '\t' && *cursor <= '\r')) ++cursor;
  bool negative = false;
  if (*cursor == '+' || *cursor == '-') negative = *cursor++ == '-';
  // Accumulated as a magnitude that stops growing past the range, so any digit run is safe.
  constexpr int64_t kLimit = int64_t(INT32_MAX) + 1;
  int64_t magnitude = 0;
  for (; *cursor >= '0' && *cursor <= '9'; ++cursor) {
    magnitude = magnitude * 10 + (*cursor - '0');
    if (magnitude > kLimit) magnitude = kLimit;
  }
  if (negative) return static_cast<int32_t>(-magnitude);
  return magnitude > INT32_MAX ? INT32_MAX : static_cast<int32_t>(magnitude);
}

}  // namespace DWFToolkit
