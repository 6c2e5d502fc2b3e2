// The value forms that several DWF element classes read from their attributes, read one way:
// number lists (a transform, extents, a clip rectangle, a rotation), truth values and whole
// numbers. Each takes any text a file may hold and never fails: what cannot be read keeps the
// value the caller had.
#ifndef DWF_PACKAGE_ATTRIBUTEVALUES_H
#define DWF_PACKAGE_ATTRIBUTEVALUES_H

#include <cstddef>
#include <cstdint>

namespace DWFToolkit {

// Reads up to capacity blank-separated numbers from text into values, in order, with the
// locale-free decimal reader; returns how many were read. A shorter list leaves the rest of
// values as they were; numbers beyond capacity are ignored.
std::size_t DWFReadNumberList(const char* text, double* values, std::size_t capacity);

// True exactly when the first character is "t", "T", "y", "Y" or "1".
bool DWFReadTruthValue(const char* text) noexcept;

// As the C library's atoi reads a whole number (leading white space, a sign, the digits up to
// the first other character, 0 without digits), except that a value out of the 32-bit range is
// clamped to it instead of being undefined.
int32_t DWFReadInteger(const char* text) noexcept;

// True when any of the count values is not 0 (a NaN counts as not 0): whether an optional
// rectangle or list is written at all.
inline bool DWFAnyNonZero(const double* values, std::size_t count) noexcept {
  for (std::size_t i = 0; i < count; ++i) {
    if (values[i] != 0.0) return true;
  }
  return false;
}

}  // namespace DWFToolkit

#endif
