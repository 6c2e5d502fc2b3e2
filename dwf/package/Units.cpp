// DWFUnits: its attribute and its element.
#include "dwf/package/Units.h"

#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"

namespace DWFToolkit {

using DWFCore::DWFString;

// Holds one text, the units type, which parsing replaces and serializing writes on an element
// whose prefix is worked out from the flags.
DWFUnits::DWFUnits() = default;

// The buildable base is default-constructed rather than copied, so nothing it holds in other
// passes to the new object.
DWFUnits::DWFUnits(const DWFUnits& other)
    : DWFCore::DWFXMLBuildable(), DWFXMLSerializable(other._defaultNamespace), _type(other._type) {}

DWFUnits::~DWFUnits() = default;

void DWFUnits::parseAttributeList(const char** attributes) {
  static const char* const kKnown[] = {DWFXMLVocabulary::kAttributeType};
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kPackagePrefixes, kKnown);
  while (reader.next()) {
    // Index 0 is the sole entry of kKnown; without a match _type keeps its earlier value.
    if (reader.known() == 0) _type = DWFString(reader.value());
  }
}

void DWFUnits::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  static const DWFString kElement(DWFXMLVocabulary::kElementUnits);
  // The prefix depends on each call's flags, so unlike the element name it cannot be a static.
  serializer.startElement(kElement, namespacePrefix(flags));
  serializer.addAttribute(DWFString(DWFXMLVocabulary::kAttributeType), _type);
  serializer.endElement();
}

}  // namespace DWFToolkit
