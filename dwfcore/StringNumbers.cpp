// DWFString's number helpers: the locale-independent reader of decimal numbers found in
// documents, and the repair that turns a locale's decimal separator in formatted numbers into
// ".". Neither consults the process locale.
#include <cfloat>

#include "dwfcore/String.h"

namespace DWFCore {

namespace {

// Exponents are accumulated up to this value and no further. Every factor of ten beyond it
// takes any double to infinity or zero long before, so the result is the same as with the full
// exponent, without signed overflow and without billions of multiplications.
constexpr int kExponentCap = 10000;

template <class Unit>
inline bool isDigit(Unit c) {
  return c >= '0' && c <= '9';
}

// The reader as documents expect it: the first non-digit after the integer part is the decimal
// point whatever it is, and the character after "E"/"e" is the exponent's sign whatever it is,
// unless it is a digit: an unsigned exponent ("1.5E3", as other writers give it) counts as
// positive instead of losing its first digit. Writers of this system always give a sign.
template <class Unit>
double parseDouble(const Unit* text) {
  if (text == nullptr) return 0.0;
  const Unit* p = text;
  const bool negative = *p == '-';
  if (negative) ++p;

  double integer = 0.0;
  for (; isDigit(*p); ++p) integer = integer * 10.0 + (*p - '0');

  double numerator = 0.0;
  double denominator = 1.0;
  bool exponentFollows = false;
  if (*p == 'E' || *p == 'e') {
    exponentFollows = true;
    ++p;
  } else if (*p != 0) {
    ++p;  // the decimal point, whatever character it is
    for (; isDigit(*p); ++p) {
      // Digits that would take the denominator to infinity are dropped: infinity over infinity
      // would make the number NaN, while such digits cannot change it.
      if (denominator > DBL_MAX / 10.0) continue;
      numerator = numerator * 10.0 + (*p - '0');
      denominator *= 10.0;
    }
    if (*p == 'E' || *p == 'e') {
      exponentFollows = true;
      ++p;
    }
  }

  int exponent = 0;
  bool negativeExponent = false;
  if (exponentFollows && *p != 0) {
    negativeExponent = *p == '-';
    if (!isDigit(*p)) ++p;  // the sign, whatever character it is
    for (; isDigit(*p); ++p) {
      exponent = exponent * 10 + (*p - '0');
      if (exponent > kExponentCap) exponent = kExponentCap;
    }
  }

  // One factor of ten at a time, as the stored numbers were always read.
  double result = integer + numerator / denominator;
  for (int i = 0; i < exponent; ++i) result = negativeExponent ? result / 10.0 : result * 10.0;
  return negative ? -result : result;
}

}  // namespace

double DWFString::ParseDouble(const char* text) { return parseDouble(text); }

double DWFString::ParseDouble(const DWFWChar* text) { return parseDouble(text); }

DWFWChar* DWFString::NormalizeDecimalSeparators(DWFWChar* text) {
  if (text == nullptr) return text;
  for (std::size_t i = 0; text[i] != 0;) {
    const DWFWChar separator = text[i + 1];
    // A printable non-digit between two digits is a decimal separator; blanks, controls and
    // DEL are not, so lists of numbers keep their spacing.
    if (isDigit(text[i]) && separator > 0x20 && separator != 0x7F && !isDigit(separator) &&
        isDigit(text[i + 2])) {
      text[i + 1] = '.';
      i += 3;
    } else {
      ++i;
    }
  }
  return text;
}

}  // namespace DWFCore
