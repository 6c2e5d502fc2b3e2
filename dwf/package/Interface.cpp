// DWFInterface: its attributes and its manifest element.
#include "dwf/package/Interface.h"

#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

// Holds three texts, a name, an href and an object id, and converts them to and from one manifest
// element. Parsing overwrites just the fields whose attributes are present, so values set earlier
// survive a partial list. Writing depends on nothing but those three fields.
DWFInterface::DWFInterface() = default;

DWFInterface::DWFInterface(const DWFString& name, const DWFString& href, const DWFString& objectId)
    : _name(name), _href(href), _objectId(objectId) {}

DWFInterface::~DWFInterface() = default;

void DWFInterface::parseAttributeList(const char** attributes) {
  // The check comes before the reader is built, so a null list throws with all fields unchanged.
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  // Each enumerator is the index of its name in kKnown; a new attribute needs an entry at the same
  // place in both.
  enum { kName, kHref, kObjectId };
  static const char* const kKnown[] = {DWFXMLVocabulary::kAttributeName, DWFXMLVocabulary::kAttributeHref,
                                       DWFXMLVocabulary::kAttributeObjectId};
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kManifestPrefixes, kKnown);
  while (reader.next()) {
    switch (reader.known()) {
      case kName:
        _name = DWFString(reader.value());
        break;
      case kHref:
        _href = DWFString(reader.value());
        break;
      case kObjectId:
        _objectId = DWFString(reader.value());
        break;
      default:
        break;
    }
  }
}

// The flags parameter is unnamed because it is not used: the same element is written in every
// form.
void DWFInterface::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t) {
  static const DWFString kElement(DWFXMLVocabulary::kElementInterface);
  static const DWFString kPrefix(DWFXMLVocabulary::kPrefixDWF);
  serializer.startElement(kElement, kPrefix);
  serializer.addAttribute(DWFString(DWFXMLVocabulary::kAttributeObjectId), _objectId);
  serializer.addAttribute(DWFString(DWFXMLVocabulary::kAttributeName), _name);
  serializer.addAttribute(DWFString(DWFXMLVocabulary::kAttributeHref), _href);
  serializer.endElement();
}

}  // namespace DWFToolkit
