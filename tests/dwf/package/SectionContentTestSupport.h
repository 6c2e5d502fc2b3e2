// Helpers shared by the section content resource tests: a resource's instances as text lines,
// and a stream read to its end.
#ifndef TESTS_DWF_PACKAGE_SECTIONCONTENTTESTSUPPORT_H
#define TESTS_DWF_PACKAGE_SECTIONCONTENTTESTSUPPORT_H

#include <algorithm>
#include <string>
#include <vector>

#include "dwf/package/Content.h"
#include "dwf/package/ContentElement.h"
#include "dwf/package/Instance.h"
#include "dwfcore/InputStream.h"
#include "tests/dwf/package/PackageTestSupport.h"

namespace section_content_test {

// The instances the content holds for the resource, "id renderable node visible" each, sorted
// (the content files them by the address of the element they render).
inline std::vector<std::string> listed(const DWFToolkit::DWFContent& content, const DWFCore::DWFString& resource) {
  std::vector<std::string> lines;
  const DWFToolkit::DWFContent::tResourceInstances* list = content.getResourceInstances(resource);
  if (list == nullptr) return lines;
  for (const auto& entry : *list) {
    const DWFToolkit::DWFInstance& instance = *entry.second;
    const auto* element = dynamic_cast<const DWFToolkit::DWFContentElement*>(instance.getRenderedElement());
    lines.push_back(package_test::utf8(instance.id()) + " " + (element ? package_test::utf8(element->id()) : "-") +
                    " " + std::to_string(instance.getNodeID()) + " " + (instance.getVisibility() ? "1" : "0"));
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

inline std::string readAll(DWFCore::DWFInputStream& stream) {
  std::string bytes;
  char buffer[256];
  for (uint64_t got; (got = stream.read(buffer, sizeof buffer)) != 0;) bytes.append(buffer, std::size_t(got));
  return bytes;
}

}  // namespace section_content_test

#endif
