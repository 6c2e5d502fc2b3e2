// DWFBookmark: reading a node's attributes, and writing and freeing whole trees with explicit
// stacks instead of recursion.
#include "dwf/package/Bookmark.h"

#include <cstddef>
#include <utility>

#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

DWFBookmark::DWFBookmark() = default;

DWFBookmark::~DWFBookmark() {
  // Every descendant is detached from its parent before the parent is deleted, so each delete
  // below finds no children and the destructor never nests.
  tList pending;
  pending.swap(_children);
  while (!pending.empty()) {
    DWFBookmark* bookmark = pending.back();
    pending.pop_back();
    pending.insert(pending.end(), bookmark->_children.begin(), bookmark->_children.end());
    bookmark->_children.clear();
    delete bookmark;
  }
}

void DWFBookmark::addChildBookmark(DWFBookmark* child) {
  if (child != nullptr) _children.push_back(child);
}

void DWFBookmark::parseAttributeList(const char** attributes) {
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  enum { kName, kHref };
  static const char* const kKnown[] = {DWFXMLVocabulary::kAttributeName, DWFXMLVocabulary::kAttributeHref};
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kPackagePrefixes, kKnown);
  while (reader.next()) {
    switch (reader.known()) {
      case kName:
        _name = DWFString(reader.value());
        break;
      case kHref:
        _href = DWFString(reader.value());
        break;
      default:
        break;
    }
  }
}

void DWFBookmark::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if (_children.empty()) return;
  static const DWFString kElement(DWFXMLVocabulary::kElementBookmark);
  static const DWFString kName(DWFXMLVocabulary::kAttributeName);
  static const DWFString kHref(DWFXMLVocabulary::kAttributeHref);
  const DWFString prefix = namespacePrefix(flags);
  serializer.startElement(kElement, prefix);
  // Each open node with the position of its next child to write.
  std::vector<std::pair<const DWFBookmark*, std::size_t>> open;
  open.emplace_back(this, 0);
  while (!open.empty()) {
    auto& [node, next] = open.back();
    if (next == node->_children.size()) {
      open.pop_back();
      serializer.endElement();
      continue;
    }
    const DWFBookmark* child = node->_children[next++];
    serializer.startElement(kElement, prefix);
    serializer.addAttributeAlways(kName, child->_name);
    serializer.addAttributeAlways(kHref, child->_href);
    open.emplace_back(child, 0);
  }
}

}  // namespace DWFToolkit
