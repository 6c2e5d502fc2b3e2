// Comparator and empty-key types of the ordered DWF collections. A skip list is parameterised by
// an equality test, an order and the key its header node carries; these are the stock ones.
#ifndef DWFCORE_COMPARATOR_H
#define DWFCORE_COMPARATOR_H

#include <cstddef>
#include <functional>

#include "dwfcore/Core.h"
#include "dwfcore/String.h"

namespace DWFCore {

// The key type's own equality: addresses for pointers, DWFString::operator== for strings.
template <class T>
struct tDWFCompareEqual {
  virtual ~tDWFCompareEqual() {}
  bool operator()(const T& left, const T& right) const { return left == right; }
};

// The key type's own order. std::less gives pointers a total order, which the built-in <
// does not promise for unrelated objects; for strings it is DWFString::operator<.
template <class T>
struct tDWFCompareLess {
  virtual ~tDWFCompareLess() {}
  bool operator()(const T& left, const T& right) const { return std::less<T>()(left, right); }
};

// Strings, as DWFString's own operators compare them (unit by unit as unsigned 16-bit values,
// a proper prefix first), inline: an ordered map keyed by strings compares on every step of
// every search, and only the units themselves need reading.
template <>
struct tDWFCompareEqual<DWFString> {
  virtual ~tDWFCompareEqual() {}
  bool operator()(const DWFString& left, const DWFString& right) const {
    const std::size_t units = left.chars();
    if (units != right.chars()) return false;
    const DWFWChar* leftUnits = left;
    const DWFWChar* rightUnits = right;
    for (std::size_t i = 0; i < units; ++i) {
      if (leftUnits[i] != rightUnits[i]) return false;
    }
    return true;
  }
};

template <>
struct tDWFCompareLess<DWFString> {
  virtual ~tDWFCompareLess() {}
  bool operator()(const DWFString& left, const DWFString& right) const {
    const std::size_t leftCount = left.chars();
    const std::size_t rightCount = right.chars();
    const DWFWChar* leftUnits = left;
    const DWFWChar* rightUnits = right;
    const std::size_t common = leftCount < rightCount ? leftCount : rightCount;
    for (std::size_t i = 0; i < common; ++i) {
      if (leftUnits[i] != rightUnits[i]) return leftUnits[i] < rightUnits[i];
    }
    return leftCount < rightCount;
  }
};

// Zero-terminated wide texts compared unit by unit as unsigned 16-bit values. A null pointer
// reads as the empty text, so that a stray null key compares instead of crashing.
struct tDWFWCharCompareEqual {
  virtual ~tDWFWCharCompareEqual() {}
  bool operator()(const DWFWChar* left, const DWFWChar* right) const {
    if (left == right) return true;
    if (left == nullptr) left = u"";
    if (right == nullptr) right = u"";
    for (;; ++left, ++right) {
      if (*left != *right) return false;
      if (*left == 0) return true;
    }
  }
};

// Less when, at the first differing unit, the left unit is smaller; a proper prefix is less.
struct tDWFWCharCompareLess {
  virtual ~tDWFWCharCompareLess() {}
  bool operator()(const DWFWChar* left, const DWFWChar* right) const {
    if (left == nullptr) left = u"";
    if (right == nullptr) right = u"";
    for (;; ++left, ++right) {
      // char16_t is unsigned, so the units already compare as unsigned 16-bit values.
      if (*left != *right) return *left < *right;
      if (*left == 0) return false;
    }
  }
};

// The key of a header node: a value-initialised key (null for pointer keys).
template <class T>
struct tDWFDefinedEmpty {
  virtual ~tDWFDefinedEmpty() {}
  T operator()() const { return T(); }
};

// The header key of DWFString-keyed lists: the empty string.
struct tDWFStringDefinedEmpty {
  virtual ~tDWFStringDefinedEmpty() {}
  DWFString operator()() const { return DWFString(); }
};

}  // namespace DWFCore

#endif
