// DWFResourceRelationship: reading its attributes and naming the related resource.
#include "dwf/package/ResourceRelationship.h"

#include "dwf/package/Resource.h"
#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

DWFResourceRelationship::DWFResourceRelationship() : _target(nullptr) {}

// The objectId stays empty here, so resourceID asks the target each time and still finds an id the
// target was given after this relationship was made.
DWFResourceRelationship::DWFResourceRelationship(DWFResource* target, const DWFString& type)
    : _target(target), _type(type) {}

DWFResourceRelationship::DWFResourceRelationship(const DWFString& objectId, const DWFString& type)
    : _target(nullptr), _objectId(objectId), _type(type) {}

DWFResourceRelationship::~DWFResourceRelationship() = default;

void DWFResourceRelationship::parseAttributeList(const char** attributes) {
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  enum { kObjectId, kType };
  // known() is matched against the enum above, so the names must stand in the enum's order:
  // "objectId" at 0, "type" at 1.
  static const char* const kKnown[] = {DWFXMLVocabulary::kAttributeObjectId, DWFXMLVocabulary::kAttributeType};
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kPackagePrefixes, kKnown);
  while (reader.next()) {
    switch (reader.known()) {
      case kObjectId:
        _objectId = DWFString(reader.value());
        break;
      case kType:
        _type = DWFString(reader.value());
        break;
      default:
        break;
    }
  }
}

// A stored id wins even when there is a target too. The reference returned belongs to this object
// or to the target, which must still exist. A target with an empty objectId yields that empty id
// and no exception.
const DWFString& DWFResourceRelationship::resourceID() const {
  if (!_objectId.empty()) return _objectId;
  if (_target != nullptr) return _target->objectID();
  _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No ObjectID or resource provided");
}

}  // namespace DWFToolkit
