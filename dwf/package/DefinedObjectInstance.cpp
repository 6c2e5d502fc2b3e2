// DWFDefinedObjectInstance: its "Instance" element, read and written.
#include "dwf/package/DefinedObjectInstance.h"

#include <atomic>
#include <cinttypes>
#include <cstdio>

#include "dwf/package/IdList.h"
#include "dwf/package/MadeOnFirstUse.h"
#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"

namespace DWFToolkit {

using DWFCore::DWFString;

// Reads and writes an instance, which refers to a defined object by id. The instance's own id can
// sit in two places: _id, or _generatedId until someone asks for it. Code here settles the
// generated one into _id before relying on _id, or clears it when a new id is set. The object's id
// is likewise held as text, read from a document or taken from _object at a write.
DWFDefinedObjectInstance::DWFDefinedObjectInstance(DWFDefinedObject* object, const DWFString& nodes)
    : _sequence(0), _nodes(nodes), _object(object) {}

DWFDefinedObjectInstance::DWFDefinedObjectInstance(int32_t sequence) : _sequence(sequence), _object(nullptr) {}

DWFDefinedObjectInstance::~DWFDefinedObjectInstance() = default;

DWFDefinedObjectInstance::tChildren& DWFDefinedObjectInstance::childLists() { return detail::madeOnFirstUse(_children); }

// Ids read from a document and instances added by a caller are separate lists, and serializeXML
// writes the latter.
const DWFDefinedObjectInstance::tReferenceList& DWFDefinedObjectInstance::childIDs() const noexcept {
  return detail::memberOrNone(_children, &tChildren::ids);
}

const DWFDefinedObjectInstance::tInstanceList& DWFDefinedObjectInstance::childInstances() const noexcept {
  return detail::memberOrNone(_children, &tChildren::instances);
}

void DWFDefinedObjectInstance::addChildInstance(DWFDefinedObjectInstance* child) {
  if (child != nullptr) childLists().instances.push_back(child);
}

// Although const, this may store the generated id in _id, which is why the base class declares
// that member mutable.
const DWFString& DWFDefinedObjectInstance::id() const { return _generatedId.settle(_id); }

void DWFDefinedObjectInstance::setID(const DWFString& id) {
  _id = id;
  // Without this, the next id() could settle the old generated id over the new one.
  _generatedId.clear();
}

void DWFDefinedObjectInstance::parseAttributeList(const char** attributes) {
  // An id read replaces one generated before, which stays when none is read.
  _generatedId.settle(_id);
  // The base class reads the id and throws on a null list, so this must precede the second pass
  // over the same attributes.
  DWFDefinedObject::parseAttributeList(attributes);
  // Indexes into kKnown, in the same order.
  enum { kObject, kNodes, kChildren };
  static const char* const kKnown[] = {DWFXMLVocabulary::kAttributeObject, DWFXMLVocabulary::kAttributeNodes,
                                       DWFXMLVocabulary::kAttributeChildren};
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kPackagePrefixes, kKnown);
  while (reader.next()) {
    switch (reader.known()) {
      case kObject:
        _objectId = DWFString(reader.value());
        break;
      case kNodes:
        _nodes = DWFString(reader.value());
        break;
      case kChildren:
        // Each id is appended, so parsing again adds to the ids already there.
        DWFForEachListedId(reader.value(), [this](const char* id, std::size_t bytes) {
          childLists().ids.push_back(DWFString(id, bytes));
        });
        break;
      default:
        break;
    }
  }
  if (_id.empty()) {
    // Sixteen zero-padded hexadecimal digits, as readers of these documents expect of such an
    // id, from a count of the process's instances: unique within any document, and telling
    // nothing about where the process keeps its objects (an address would).
    static std::atomic<uint64_t> readWithoutId{0};
    // Sixteen digits and the terminating zero.
    char text[17];
    // fetch_add returns the count before the addition, so the first id is 0000000000000001 and the
    // tenth 000000000000000A. Relaxed order is enough, because the numbers need only differ.
    std::snprintf(text, sizeof text, "%016" PRIX64, readWithoutId.fetch_add(1, std::memory_order_relaxed) + 1);
    _id = DWFString(text);
  }
}

void DWFDefinedObjectInstance::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  using Attribute = DWFCore::DWFXMLSerializer::AttributeName;
  static const DWFString kElement(DWFXMLVocabulary::kElementInstance);
  static const DWFCore::DWFXMLSerializer::ElementName kElementName(kElement);
  static const Attribute kId{DWFString(DWFXMLVocabulary::kAttributeId)};
  static const Attribute kObject{DWFString(DWFXMLVocabulary::kAttributeObject)};
  static const Attribute kNodes{DWFString(DWFXMLVocabulary::kAttributeNodes)};
  static const DWFString kChildren(DWFXMLVocabulary::kAttributeChildren);
  startElement(serializer, kElement, kElementName, flags);
  // Kept, so that writing the same instance again repeats the id.
  _generatedId.write(_id, serializer, kId);
  // An object id already held wins over _object. If the object has no id yet, the text stays empty
  // and the next write asks again.
  if (_objectId.empty() && _object != nullptr) _objectId = _object->id();
  serializer.addAttribute(kObject, _objectId);
  serializer.addAttribute(kNodes, _nodes);
  if (_children && !_children->instances.empty())
    serializer.addAttribute(kChildren, DWFListedIds(_children->instances, serializer));
  serializeProperties(serializer, flags);
  serializer.endElement();
}

}  // namespace DWFToolkit
