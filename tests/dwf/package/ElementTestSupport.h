// Helpers for the tests of element classes: writing one element in a form, reading an element's
// attributes back out of a written fragment through the core's XML parser, and literal
// attribute lists.
#ifndef TESTS_DWF_PACKAGE_ELEMENTTESTSUPPORT_H
#define TESTS_DWF_PACKAGE_ELEMENTTESTSUPPORT_H

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "dwf/package/XMLAttributeReader.h"
#include "dwfcore/XMLSerializable.h"
#include "tests/dwf/package/PackageTestSupport.h"

namespace package_test {

inline std::string written(DWFCore::DWFXMLSerializableBase& element, uint32_t flags) {
  return render([&](DWFCore::DWFXMLSerializer& serializer) { element.serializeXML(serializer, flags); });
}

// A null-terminated attribute list over literal texts.
struct Attributes {
  std::vector<const char*> list;
  Attributes(std::initializer_list<const char*> pairs) : list(pairs) { list.push_back(nullptr); }
  const char** get() { return list.data(); }
};

// Parses fragment (wrapped in a root declaring the DWF prefixes) and hands the attribute list of
// the first element whose name, without its prefix, is localName to read.
inline bool readAttributesOf(const std::string& fragment, const char* localName,
                             const std::function<void(const char**)>& read) {
  ElementCollector collector;
  bool found = false;
  collector.onElement = [&](const char* name, const char** attributes) {
    const char* local = DWFToolkit::DWFXMLAttributeReader::LocalName(name, ~0u);
    if (found || std::strcmp(local, localName) != 0) return;
    found = true;
    read(attributes);
  };
  parseDocument(wrap(fragment), collector);
  return found;
}

}  // namespace package_test

#endif
