// Comparator and empty-key types of the ordered DWF collections. A skip list is parameterised by
// an equality test, an order and the key its header node carries; these are the stock ones.
#ifndef DWFCORE_COMPARATOR_H
#define DWFCORE_COMPARATOR_H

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
