// Compile-time extraction of an operation's qualified name ("DWFCore::DWFString::substring")
// from the compiler's pretty function signature, for the function field of exceptions.
#ifndef DWFCORE_FUNCTIONNAME_H
#define DWFCORE_FUNCTIONNAME_H

#include <cstddef>

namespace DWFCore {

template <std::size_t N>
struct DWFFunctionName {
  char text[N]{};
};

namespace detail {

constexpr bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// True when "operator" starts at index i as a token of its own.
template <std::size_t N>
constexpr bool operatorAt(const char (&s)[N], std::size_t i) {
  constexpr char word[] = "operator";
  for (std::size_t k = 0; k < 8; ++k) {
    if (i + k + 1 >= N || s[i + k] != word[k]) return false;
  }
  if (i > 0 && isNameChar(s[i - 1])) return false;
  return !isNameChar(s[i + 8]);
}

}  // namespace detail

// The signature has the form "<return type> <qualified name>(<parameters>) <qualifiers>
// [with ...]". The name ends at the first "(" outside template brackets (for operators, at the
// "(" after the operator token) and starts after the last blank before it outside brackets.
template <std::size_t N>
constexpr DWFFunctionName<N> QualifiedFunctionName(const char (&signature)[N]) {
  DWFFunctionName<N> out{};
  std::size_t end = 0;
  std::size_t scanFrom = 0;
  std::size_t depth = 0;
  bool found = false;
  for (std::size_t i = 0; i + 1 < N && !found; ++i) {
    const char c = signature[i];
    if (depth == 0 && detail::operatorAt(signature, i)) {
      std::size_t j = i + 8;
      if (j + 1 < N && signature[j] == '(' && signature[j + 1] == ')') j += 2;
      while (j + 1 < N && signature[j] != '(') ++j;
      end = j;
      scanFrom = i;
      found = true;
    } else if (c == '<') {
      ++depth;
    } else if (c == '>' && depth > 0) {
      --depth;
    } else if (c == '(' && depth == 0) {
      end = i;
      scanFrom = i;
      found = true;
    }
  }
  if (!found) {
    for (std::size_t i = 0; i + 1 < N; ++i) out.text[i] = signature[i];
    return out;
  }
  std::size_t begin = scanFrom;
  depth = 0;
  while (begin > 0) {
    const char c = signature[begin - 1];
    if (c == '>') {
      ++depth;
    } else if (c == '<') {
      if (depth == 0) break;
      --depth;
    } else if (c == ' ' && depth == 0) {
      break;
    }
    --begin;
  }
  for (std::size_t i = begin, k = 0; i < end; ++i, ++k) out.text[k] = signature[i];
  return out;
}

}  // namespace DWFCore

#endif
