// Basic types shared by every part of the DWF core runtime: the 16-bit text unit and the
// common empty base of the runtime's classes.
#ifndef DWFCORE_CORE_H
#define DWFCORE_CORE_H

#include <cstddef>
#include <cstdint>

namespace DWFCore {

// All wide text of the DWF layers is UTF-16: one DWFWChar is one 16-bit code unit, so the byte
// count of wide text is always twice its unit count. (The platform's wchar_t is 32 bits here and
// appears in no interface.)
typedef char16_t DWFWChar;

// Length in units of a zero-terminated wide text; 0 for a null pointer.
inline std::size_t DWFWCharLength(const DWFWChar* text) noexcept {
  if (text == nullptr) return 0;
  std::size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

// The common, empty virtual base of most runtime classes. It carries no data and no operations.
class DWFCoreMemory {
 public:
  virtual ~DWFCoreMemory() = default;
};

}  // namespace DWFCore

#endif
