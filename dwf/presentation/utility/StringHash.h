// DWFStringHash: the hash of a DWFString's units (FNV-1a), for the id records of the
// presentation containers and documents, which are looked up once per element read.
#ifndef DWF_PRESENTATION_UTILITY_STRINGHASH_H
#define DWF_PRESENTATION_UTILITY_STRINGHASH_H

#include <cstddef>
#include <cstdint>

#include "dwfcore/String.h"

namespace DWFToolkit {

struct DWFStringHash {
  // Not noexcept, so that a standard table keeps each hash instead of reading the key again
  // when it grows.
  std::size_t operator()(const DWFCore::DWFString& text) const {
    const DWFCore::DWFWChar* units = text;
    const std::size_t count = text.chars();
    uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < count; ++i) hash = (hash ^ uint64_t(units[i])) * 1099511628211ull;
    return std::size_t(hash);
  }
};

}  // namespace DWFToolkit

#endif
