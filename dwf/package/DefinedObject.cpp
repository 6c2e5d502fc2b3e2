// DWFDefinedObject: its "Object" element, read and written.
#include "dwf/package/DefinedObject.h"

#include "dwf/package/IdList.h"
#include "dwf/package/MadeOnFirstUse.h"
#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

// Keeps a defined object's id, its children and the property set ids read for it, and reads and
// writes its element. The two lists share one block that the add methods make through links(), so
// an object with neither carries just a null pointer. Writing opens the element through
// startElement, adds the id and the children's ids, and then nests the properties.
DWFDefinedObject::DWFDefinedObject(const DWFString& id) : _id(id) {}

DWFDefinedObject::~DWFDefinedObject() = default;

const DWFString& DWFDefinedObject::id() const { return _id; }

void DWFDefinedObject::setID(const DWFString& id) { _id = id; }

DWFDefinedObject::tLinks& DWFDefinedObject::links() { return detail::madeOnFirstUse(_links); }

// A const method cannot call links(), so asking for a list never creates the block.
const DWFDefinedObject::tReferenceList& DWFDefinedObject::propertySetReferences() const noexcept {
  return detail::memberOrNone(_links, &tLinks::propertySetReferences);
}

const DWFDefinedObject::tChildList& DWFDefinedObject::children() const noexcept {
  return detail::memberOrNone(_links, &tLinks::children);
}

void DWFDefinedObject::addPropertySetReference(const char* utf8Id) {
  if (utf8Id == nullptr) return;
  // The string is made before links() is called, so a failed conversion leaves the lists
  // untouched.
  DWFString id(utf8Id);
  links().propertySetReferences.push_back(std::move(id));
}

// The bare pointer is used again on writing, so a child must outlive the last write of this
// object. A child added twice is listed twice.
void DWFDefinedObject::addChild(DWFDefinedObject* child) {
  if (child != nullptr) links().children.push_back(child);
}

void DWFDefinedObject::parseAttributeList(const char** attributes) {
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  static const char* const kKnown[] = {DWFXMLVocabulary::kAttributeId};
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kPackagePrefixes, kKnown);
  while (reader.next()) {
    // Index 0 is the sole entry of kKnown. Without that attribute the present id stays.
    if (reader.known() == 0) _id = DWFString(reader.value());
  }
}

void DWFDefinedObject::startElement(DWFCore::DWFXMLSerializer& serializer, const DWFString& name,
                                    uint32_t flags) const {
  // Shared, since a sheet's document starts hundreds of thousands of these elements.
  static const DWFString kNoPrefix;
  if ((flags & eDescriptorForm) != 0) {
    serializer.startElement(name, namespacePrefix(flags));
  } else {
    serializer.startElement(name, kNoPrefix);
  }
}

void DWFDefinedObject::startElement(DWFCore::DWFXMLSerializer& serializer, const DWFString& name,
                                    const DWFCore::DWFXMLSerializer::ElementName& unprefixed, uint32_t flags) const {
  // The encoded name has no room for a prefix, so the descriptor form falls back to name. If the
  // two differed, the element's name would depend on the flags.
  if ((flags & eDescriptorForm) != 0) {
    serializer.startElement(name, namespacePrefix(flags));
  } else {
    serializer.startElement(unprefixed);
  }
}

void DWFDefinedObject::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  static const DWFString kElement(DWFXMLVocabulary::kElementObject);
  // Built from kElement, which must therefore be declared first.
  static const DWFCore::DWFXMLSerializer::ElementName kElementName(kElement);
  static const DWFCore::DWFXMLSerializer::AttributeName kId{DWFString(DWFXMLVocabulary::kAttributeId)};
  static const DWFString kChildren(DWFXMLVocabulary::kAttributeChildren);
  startElement(serializer, kElement, kElementName, flags);
  serializer.addAttribute(kId, _id);
  // _links is null until something is added, so it is tested before the list.
  if (_links && !_links->children.empty()) serializer.addAttribute(kChildren, DWFListedIds(_links->children, serializer));
  serializeProperties(serializer, flags);
  serializer.endElement();
}

}  // namespace DWFToolkit
