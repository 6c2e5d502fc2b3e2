// File names and their UTF-8 form for the operating system.
#include "dwfcore/File.h"

namespace DWFCore {

// Holds a file name and converts it on request: systemName walks the UTF-16 units, forms one code
// point at a time and appends its one to four UTF-8 bytes.
DWFFile::DWFFile(const DWFString& name) : _name(name) {}

DWFFile::DWFFile(const DWFFile& other) : DWFCoreMemory(), _name(other._name) {}

DWFFile& DWFFile::operator=(const DWFFile& other) {
  if (this != &other) _name = other._name;
  return *this;
}

DWFFile::~DWFFile() = default;

const DWFString& DWFFile::name() const { return _name; }

bool DWFFile::systemName(std::string& out) const {
  out.clear();
  const std::size_t units = _name.chars();
  const DWFWChar* text = _name;
  // An empty name counts as success and leaves out empty.
  if (units == 0 || text == nullptr) return true;
  // At most three bytes per unit: a pair of units gives four.
  out.reserve(units * 3);
  for (std::size_t i = 0; i < units; ++i) {
    const char32_t unit = text[i];
    char32_t point = unit;
    if (unit == 0) return false;
    // A low surrogate met here has no high one before it, because a valid pair's second unit is
    // skipped below.
    if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 >= units) return false;
      const char32_t low = text[i + 1];
      if (low < 0xDC00 || low > 0xDFFF) return false;
      // Each half carries ten bits: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      point = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      ++i;
    }
    // The shortest form is chosen by range; 0xE9, for example, takes two bytes, 0xC3 0xA9.
    if (point < 0x80) {
      out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (point >> 6)));
      out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (point >> 12)));
      out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (point >> 18)));
      out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
  }
  return true;
}

}  // namespace DWFCore
