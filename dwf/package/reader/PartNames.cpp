// Entry names of packages: normalisation and the resolution of relationship targets.
#include "dwf/package/reader/PartNames.h"

#include "dwfcore/Exception.h"

#include <string>
#include <vector>

namespace DWFToolkit {
namespace PartNames {

namespace {

// A null buffer becomes an empty string, since a std::u16string must not be built from a null
// pointer.
std::u16string unitsOf(const DWFCore::DWFString& text) {
  const DWFCore::DWFWChar* units = text;
  return (units == nullptr) ? std::u16string() : std::u16string(units, text.chars());
}

bool isSeparator(char16_t unit) { return unit == u'/' || unit == u'\\'; }

}  // namespace

// Keeps a stack of segments: "a\.\b/../c.xml" pushes "a" and "b", drops "b" at the ".." and ends
// as "a/c.xml".
bool normalise(const DWFCore::DWFString& name, DWFCore::DWFString& out) {
  out.clear();
  const std::u16string text = unitsOf(name);
  std::vector<std::u16string> segments;
  std::size_t start = 0;
  // With "<=" a name ending in a separator gets one last, empty segment, which is skipped; start
  // then passes size() and the loop ends before substr could throw.
  while (start <= text.size()) {
    std::size_t end = start;
    while (end < text.size() && !isSeparator(text[end])) ++end;
    const std::u16string segment = text.substr(start, end - start);
    if (segment == u"..") {
      if (segments.empty()) return false;
      segments.pop_back();
    } else if (!segment.empty() && segment != u".") {
      segments.push_back(segment);
    }
    start = end + 1;
  }
  if (segments.empty()) return false;
  std::u16string joined;
  for (const std::u16string& segment : segments) {
    if (!joined.empty()) joined += u'/';
    joined += segment;
  }
  out = DWFCore::DWFString(joined.c_str());
  return true;
}

// Dot segments are only joined on, not resolved: "/dwf/m.xml" with "../p.xml" gives
// "/dwf/../p.xml", which normalise later reduces to "p.xml".
DWFCore::DWFString resolveTarget(const DWFCore::DWFString& sourcePartName, const DWFCore::DWFString& target) {
  const std::u16string text = unitsOf(target);
  if (!text.empty() && text[0] == u'/') return target;
  const std::u16string source = unitsOf(sourcePartName);
  const std::size_t slash = source.rfind(u'/');
  std::u16string folder = (slash == std::u16string::npos) ? std::u16string(u"/") : source.substr(0, slash + 1);
  // folder holds at least its "/", so index 0 exists; "dwf/" becomes "/dwf/".
  if (folder[0] != u'/') folder.insert(folder.begin(), u'/');
  return DWFCore::DWFString((folder + text).c_str());
}

void throwMissingPart(const DWFCore::DWFWChar* what, const DWFCore::DWFString& name, const char* function) {
  DWFCore::DWFString message(what);
  message.append(u": ");
  message.append(name);
  throw DWFCore::DWFDoesNotExistException(message, function, u"" __FILE__, __LINE__);
}

}  // namespace PartNames
}  // namespace DWFToolkit
