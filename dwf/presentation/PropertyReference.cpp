// DWFPropertyReference: reading, checking and writing one property reference.
#include "dwf/presentation/PropertyReference.h"

#include <cstring>

#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwf/presentation/utility/PropertyReferenceContainer.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;
namespace Vocabulary = DWFXMLVocabulary;

// Turns XML attributes into one property reference and back. parseAttributeList gathers the values
// and hands them to one of three setters; each setter replaces the name, category, label and both
// scoping ids together, so nothing of an earlier reference lingers. The id travels separately:
// after construction the methods here change it through _storeID, which keeps the container
// informed. serializeXML writes the same fields and may fill in the id on the way.
DWFPropertyReference::DWFPropertyReference(const DWFString& id) : _id(id) {}

// A reference deleted while a container still holds it (removePropertyReference with delete
// on another container) leaves that container's list, so nothing there points to freed memory.
DWFPropertyReference::~DWFPropertyReference() {
  // Listeners are told first, while the reference still has its fields and its container link.
  _deletionNotice.announce(*this);
  if (_container != nullptr) _container->_referenceDeleted(this);
}

void DWFPropertyReference::parseAttributeList(const char** attributes) {
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  // The enumerators index kKnown, so both must keep the same order: kSetId is 1 and kKnown[1] is
  // the setId name.
  enum { kId, kSetId, kSchemaId, kName, kCategory, kLabel };
  static const char* const kKnown[] = {Vocabulary::kAttributeId,   Vocabulary::kAttributeSetId,
                                       Vocabulary::kAttributeSchemaId, Vocabulary::kAttributeName,
                                       Vocabulary::kAttributeCategory, Vocabulary::kAttributeLabel};
  // Collected first because attributes may come in any order, and the setter can be chosen only
  // after the whole list has been seen.
  DWFString setId, schemaId, name, category, label;
  bool hasSetId = false;
  bool hasSchemaId = false;
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kNoPrefixes, kKnown);
  while (reader.next()) {
    switch (reader.known()) {
      case kId:
        // Stored before the setter runs, so a list with an id but no name changes the id and then
        // throws.
        assignID(DWFString(reader.value()));
        break;
      case kSetId:
        setId = DWFString(reader.value());
        hasSetId = true;
        break;
      case kSchemaId:
        schemaId = DWFString(reader.value());
        hasSchemaId = true;
        break;
      case kName:
        name = DWFString(reader.value());
        break;
      case kCategory:
        category = DWFString(reader.value());
        break;
      case kLabel:
        label = DWFString(reader.value());
        break;
      default:
        break;
    }
  }
  // Presence decides, not content: setId="" with schemaId="s" and name="n" goes to
  // setReferenceWithSetID and throws. With both ids non-empty the set id wins and the schema id is
  // dropped.
  if (hasSetId) {
    setReferenceWithSetID(setId, name, category, label);
  } else if (hasSchemaId) {
    setReferenceWithSchemaID(schemaId, name, category, label);
  } else {
    setReference(name, category, label);
  }
}

void DWFPropertyReference::_storeID(const DWFString& id) {
  _id = id;
  // Comes after the assignment, so a container that reads the id now sees the new one.
  if (_container != nullptr) _container->_referenceIDChanged();
}

const DWFString& DWFPropertyReference::assignID(const DWFString& id) {
  _storeID(id);
  return _id;
}

void DWFPropertyReference::setReference(const DWFString& name, const DWFString& category, const DWFString& label) {
  if (name.empty()) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"A non-null property name must be provided");
  _name = name;
  _category = category;
  _label = label;
  _setId = DWFString();
  _schemaId = DWFString();
}

void DWFPropertyReference::setReferenceWithSetID(const DWFString& setId, const DWFString& name,
                                                 const DWFString& category, const DWFString& label) {
  if (setId.empty()) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"A non-null property set id must be provided");
  }
  if (name.empty()) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"A non-null property name must be provided");
  _setId = setId;
  _name = name;
  _category = category;
  _label = label;
  _schemaId = DWFString();
}

void DWFPropertyReference::setReferenceWithSchemaID(const DWFString& schemaId, const DWFString& name,
                                                    const DWFString& category, const DWFString& label) {
  if (schemaId.empty()) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"A non-null property schema id must be provided");
  }
  if (name.empty()) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"A non-null property name must be provided");
  _schemaId = schemaId;
  _name = name;
  _category = category;
  _label = label;
  // Cleared last, so a schemaId argument that refers to this reference's own set id is read before
  // it is emptied.
  _setId = DWFString();
}

void DWFPropertyReference::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  // Leaving here also keeps an empty id empty, since one is generated only for a presentation
  // document.
  if ((flags & ePresentationsDocument) == 0) return;
  const bool ownElement = (flags & eAttributesOnly) == 0;
  if (ownElement) serializer.startElement(Vocabulary::kElementPropertyReference);
  // Goes through _storeID so that the container hears of the new id; writing again reuses it.
  if (_id.empty()) _storeID(serializer.nextUUID(true));
  serializer.addAttribute(Vocabulary::kAttributeId, _id);
  serializer.addAttribute(Vocabulary::kAttributeSetId, _setId);
  serializer.addAttribute(Vocabulary::kAttributeSchemaId, _schemaId);
  serializer.addAttribute(Vocabulary::kAttributeName, _name);
  serializer.addAttribute(Vocabulary::kAttributeCategory, _category);
  serializer.addAttribute(Vocabulary::kAttributeLabel, _label);
  if (ownElement) serializer.endElement();
}

}  // namespace DWFToolkit
