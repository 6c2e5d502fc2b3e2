// DWFCoordinateSystem: reading its attributes and writing its element.
#include "dwf/package/CoordinateSystem.h"

#include <cstring>

#include "dwf/package/AttributeValues.h"
#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

// Reads a coordinate system from an attribute list and writes it as one element with its
// properties nested inside. Parsing overwrites just the members whose attributes are present, so
// what was set before, or the defaults, stays for the rest. Writing goes from the start tag
// through the attributes to the properties. It can also change the object, because an empty id is
// filled at that point.
DWFCoordinateSystem::DWFCoordinateSystem() = default;

DWFCoordinateSystem::~DWFCoordinateSystem() = default;

void DWFCoordinateSystem::setOrigin(double x, double y, double z) noexcept {
  _origin[0] = x;
  _origin[1] = y;
  _origin[2] = z;
}

// The parameter is a reference to an array of exactly nine numbers, so a plain pointer or an array
// of another length does not compile and the loop cannot overrun.
void DWFCoordinateSystem::setRotation(const double (&rotation)[kRotationSize]) noexcept {
  for (int i = 0; i < kRotationSize; ++i) _rotation[i] = rotation[i];
}

void DWFCoordinateSystem::parseAttributeList(const char** attributes) {
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  // These values are indexes into kKnown and must keep its order. The three origin entries must
  // also stay adjacent, as the origin case subtracts kOriginX.
  enum { kType, kOriginX, kOriginY, kOriginZ, kRotation, kName, kId };
  static const char* const kKnown[] = {
      DWFXMLVocabulary::kAttributeType,    DWFXMLVocabulary::kAttributeOriginX,
      DWFXMLVocabulary::kAttributeOriginY, DWFXMLVocabulary::kAttributeOriginZ,
      DWFXMLVocabulary::kAttributeRotation, DWFXMLVocabulary::kAttributeName,
      DWFXMLVocabulary::kAttributeId};
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kPackagePrefixes, kKnown);
  while (reader.next()) {
    switch (reader.known()) {
      case kType:
        // The comparison is case-sensitive, so "Published" gives eMarkedup. Without the attribute
        // the type is left alone.
        _type = std::strcmp(reader.value(), "published") == 0 ? ePublished : eMarkedup;
        break;
      case kOriginX:
      case kOriginY:
      case kOriginZ:
        // For originZ, known() is 3 and kOriginX is 1, so the value goes to _origin[2].
        _origin[reader.known() - kOriginX] = DWFString::ParseDouble(reader.value());
        break;
      case kRotation:
        // Over the default rotation, the list "0 -1" changes the first two numbers and leaves the
        // other seven.
        DWFReadNumberList(reader.value(), _rotation, kRotationSize);
        break;
      case kName:
        _name = DWFString(reader.value());
        break;
      case kId:
        _id = DWFString(reader.value());
        break;
      default:
        break;
    }
  }
}

void DWFCoordinateSystem::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  static const DWFString kElement(DWFXMLVocabulary::kElementCoordinateSystem);
  static const DWFString kType(DWFXMLVocabulary::kAttributeType);
  static const DWFString kOriginX(DWFXMLVocabulary::kAttributeOriginX);
  static const DWFString kOriginY(DWFXMLVocabulary::kAttributeOriginY);
  static const DWFString kOriginZ(DWFXMLVocabulary::kAttributeOriginZ);
  static const DWFString kRotation(DWFXMLVocabulary::kAttributeRotation);
  static const DWFString kName(DWFXMLVocabulary::kAttributeName);
  static const DWFString kId(DWFXMLVocabulary::kAttributeId);
  static const DWFString kPublished(u"published");
  static const DWFString kMarkedup(u"markedup");
  serializer.startElement(kElement, (flags & eDescriptorForm) != 0 ? namespacePrefix(flags) : DWFString());
  // Testing against ePublished alone gives a word for any other value too, in line with how the
  // type is read.
  serializer.addAttribute(kType, _type != ePublished ? kMarkedup : kPublished);
  serializer.addAttribute(kOriginX, _origin[0]);
  serializer.addAttribute(kOriginY, _origin[1]);
  serializer.addAttribute(kOriginZ, _origin[2]);
  serializer.addAttribute(kRotation, _rotation, kRotationSize);
  serializer.addAttributeAlways(kName, _name);
  // Kept, so that writing the same coordinate system again repeats the id.
  if (_id.empty()) _id = serializer.nextUUID(true);
  serializer.addAttribute(kId, _id);
  // Attributes belong to the start tag, so they are all added before the nested properties.
  serializeProperties(serializer, flags);
  serializer.endElement();
}

}  // namespace DWFToolkit
