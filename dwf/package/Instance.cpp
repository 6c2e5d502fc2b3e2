// DWFInstance: its "Instance" element, read and written.
#include "dwf/package/Instance.h"

#include <cstring>

#include "dwf/package/AttributeValues.h"
#include "dwf/package/IdList.h"
#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

// Records where and how one renderable appears in a section, and converts that record to and from
// its element. Visibility and transparency share one flag word, changed through their setters both
// by callers and by the parser. Parsing does not set the rendered element; it must be supplied
// separately before the instance can be written.
DWFInstance::DWFInstance() : _renderedElement(nullptr), _node(0), _flags(kVisible), _geometricVariation(-1) {}

DWFInstance::~DWFInstance() = default;

void DWFInstance::setVisibility(bool visible) noexcept {
  // Only the visibility bit changes. With both bits set the word is 3; hiding gives 2, so
  // transparency is kept.
  _flags = visible ? (_flags | kVisible) : (_flags & ~kVisible);
}

void DWFInstance::setTransparency(bool transparent) noexcept {
  _flags = transparent ? (_flags | kTransparent) : (_flags & ~kTransparent);
}

void DWFInstance::parseAttributeList(const char** attributes) {
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  // These values are positions in kKnown, so both lists must be kept in the same order.
  enum { kId, kNode, kVisibleName, kTransparentName, kGeometricVariation };
  static const char* const kKnown[] = {DWFXMLVocabulary::kAttributeId, DWFXMLVocabulary::kAttributeNode,
                                       DWFXMLVocabulary::kAttributeVisible, DWFXMLVocabulary::kAttributeTransparent,
                                       DWFXMLVocabulary::kAttributeGeometricVariation};
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kNoPrefixes, kKnown);
  while (reader.next()) {
    switch (reader.known()) {
      case kId:
        _id = DWFString(reader.value());
        break;
      case kNode:
        _node = DWFReadInteger(reader.value());
        break;
      case kVisibleName:
        // A present value other than "true", for instance "1" or "TRUE", hides the instance. A
        // missing attribute leaves the current state, which is visible for a new instance.
        setVisibility(std::strcmp(reader.value(), "true") == 0);
        break;
      case kTransparentName:
        setTransparency(std::strcmp(reader.value(), "true") == 0);
        break;
      case kGeometricVariation:
        _geometricVariation = DWFReadInteger(reader.value());
        break;
      default:
        break;
    }
  }
}

void DWFInstance::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if ((flags & eSectionContentDocument) == 0) return;
  static const DWFString kElement(DWFXMLVocabulary::kElementInstance);
  // Always this prefix: the section content document declares no other.
  static const DWFString kPrefix(DWFXMLVocabulary::kPrefixDWF);
  static const DWFString kId(DWFXMLVocabulary::kAttributeId);
  static const DWFString kRenderableRef(DWFXMLVocabulary::kAttributeRenderableRef);
  static const DWFString kNode(DWFXMLVocabulary::kAttributeNode);
  static const DWFString kVisibleName(DWFXMLVocabulary::kAttributeVisible);
  static const DWFString kTransparentName(DWFXMLVocabulary::kAttributeTransparent);
  static const DWFString kGeometricVariation(DWFXMLVocabulary::kAttributeGeometricVariation);
  static const DWFString kFalse(u"false");
  static const DWFString kTrue(u"true");
  serializer.startElement(kElement, kPrefix);
  serializer.addAttribute(kId, _id);
  // The reference is needed by the next attribute, which dereferences it to obtain the id.
  if (_renderedElement == nullptr) {
    _DWFCORE_THROW(DWFCore::DWFNullPointerException, u"The renderable reference in object should not be NULL");
  }
  // A rendered element without an id receives one here and keeps it, so writing an instance can
  // change the element it refers to.
  serializer.addAttribute(kRenderableRef, DWFWrittenId(*_renderedElement, serializer));
  // The node is written even when it is 0, the default.
  serializer.addAttribute(kNode, _node);
  if (!getVisibility()) serializer.addAttribute(kVisibleName, kFalse);
  if (getTransparency()) serializer.addAttribute(kTransparentName, kTrue);
  // Only -1 means no variation, so index 0 is written like any other.
  if (_geometricVariation != -1) serializer.addAttribute(kGeometricVariation, _geometricVariation);
  serializer.endElement();
}

}  // namespace DWFToolkit
