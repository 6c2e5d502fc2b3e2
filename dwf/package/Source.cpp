// DWFSource: its attributes and its element.
#include "dwf/package/Source.h"

#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

// Carries three texts between an attribute list and a single element. Parsing replaces the texts
// whose attributes are present, and serializing writes them from the same members.
DWFSource::DWFSource() = default;

DWFSource::DWFSource(const DWFString& href, const DWFString& provider, const DWFString& objectId)
    : _href(href), _provider(provider), _objectId(objectId) {}

DWFSource::~DWFSource() = default;

// The bases are not assigned, so the target keeps whatever state it holds there and takes over the
// three texts alone.
DWFSource& DWFSource::operator=(const DWFSource& other) {
  if (this != &other) {
    _href = other._href;
    _provider = other._provider;
    _objectId = other._objectId;
  }
  return *this;
}

void DWFSource::parseAttributeList(const char** attributes) {
  // The check comes before the attribute reader is built, so a null list fails loudly here,
  // whereas DWFUnits accepts one as empty.
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  // These values are positions in kKnown, so both lists must keep the same order. A "provider"
  // attribute matches entry 1, which is kProvider; swapping entries in one list alone would store
  // texts in the wrong members.
  enum { kHref, kProvider, kObjectId };
  static const char* const kKnown[] = {DWFXMLVocabulary::kAttributeHref, DWFXMLVocabulary::kAttributeProvider,
                                       DWFXMLVocabulary::kAttributeObjectId};
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kPackagePrefixes, kKnown);
  // An attribute missing from the list leaves its member as it was, so parsing into a filled
  // object merges rather than resets.
  while (reader.next()) {
    switch (reader.known()) {
      case kHref:
        _href = DWFString(reader.value());
        break;
      case kProvider:
        _provider = DWFString(reader.value());
        break;
      case kObjectId:
        _objectId = DWFString(reader.value());
        break;
      // Unknown attributes are passed over and do not fail the read.
      default:
        break;
    }
  }
}

void DWFSource::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t) {
  static const DWFString kElement(DWFXMLVocabulary::kElementSource);
  static const DWFString kPrefix(DWFXMLVocabulary::kPrefixDWF);
  serializer.startElement(kElement, kPrefix);
  serializer.addAttribute(DWFString(DWFXMLVocabulary::kAttributeProvider), _provider);
  serializer.addAttribute(DWFString(DWFXMLVocabulary::kAttributeHref), _href);
  serializer.addAttribute(DWFString(DWFXMLVocabulary::kAttributeObjectId), _objectId);
  serializer.endElement();
}

}  // namespace DWFToolkit
