// The relationships of one source: the list operations and the relationships document.
#include "dwf/opc/RelationshipContainer.h"

#include <memory>
#include <new>
#include <vector>

#include "dwf/opc/DocumentStream.h"
#include "dwf/opc/Vocabulary.h"
#include "dwfcore/Exception.h"
#include "dwfcore/XMLParser.h"

namespace DWFToolkit {

using DWFCore::DWFString;

// Owns a list of relationship pointers that is filled either by addRelationship or by parsing a
// document, where each relationship read arrives through _provideRelationship. Every query goes
// through matching(), which copies the pointers that pass a test into a new iterator. The iterator
// does not own the relationships, so deleting one leaves a dangling pointer in iterators made
// earlier.
OPCRelationshipContainer::OPCRelationshipContainer() noexcept = default;

OPCRelationshipContainer::~OPCRelationshipContainer() {
  for (std::size_t i = 0; i < _relationships.size(); ++i) delete _relationships[i];
}

OPCRelationship* OPCRelationshipContainer::addRelationship(OPCPart* target, const DWFString& type,
                                                           OPCRelationship::teTargetMode targetMode) {
  if (target == nullptr) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No target part specified when defining a relationship");
  }
  if (type.empty()) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No relationship type specified when defining a relationship");
  }
  std::unique_ptr<OPCRelationship> relationship(new (std::nothrow) OPCRelationship(target, type, targetMode));
  if (!relationship) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate relationship.");
  // The smart pointer still holds the relationship here, so it is freed if growing the list
  // throws; release() follows only once the list has it.
  _relationships.push_back(relationship.get());
  return relationship.release();
}

bool OPCRelationshipContainer::deleteRelationship(OPCRelationship* relationship) {
  // The search compares pointers only, so one that is not in this list is never dereferenced or
  // deleted.
  if (!_relationships.eraseValue(relationship)) return false;
  delete relationship;
  return true;
}

uint64_t OPCRelationshipContainer::relationshipCount() const { return _relationships.size(); }

// Runs the test over the list in order and gathers the hits in a local vector, which keeps the
// iterator independent of later changes to the list.
template <class Match>
OPCRelationshipContainer::tIterator* OPCRelationshipContainer::matching(Match match) {
  std::vector<OPCRelationship*> found;
  for (std::size_t i = 0; i < _relationships.size(); ++i) {
    if (match(_relationships[i])) found.push_back(_relationships[i]);
  }
  if (found.empty()) return nullptr;
  return new DWFCore::DWFVectorIterator<OPCRelationship*>(found);
}

OPCRelationshipContainer::tIterator* OPCRelationshipContainer::relationships() {
  return matching([](OPCRelationship*) { return true; });
}

OPCRelationshipContainer::tIterator* OPCRelationshipContainer::relationshipsByTarget(OPCPart* target) {
  return matching([target](OPCRelationship* relationship) { return relationship->target() == target; });
}

OPCRelationshipContainer::tIterator* OPCRelationshipContainer::relationshipsByTargetUri(const DWFString& uri) {
  // targetUri() refreshes the stored URI from the target part, so a renamed part is found under
  // its new name; this is also why the test needs a non-const relationship.
  return matching([&uri](OPCRelationship* relationship) { return relationship->targetUri() == uri; });
}

OPCRelationshipContainer::tIterator* OPCRelationshipContainer::relationshipsByType(const DWFString& type) {
  return matching([&type](OPCRelationship* relationship) { return relationship->type() == type; });
}

void OPCRelationshipContainer::deleteRelationshipsByTarget(OPCPart* target) {
  // Without this check, null would match, and delete, every relationship that has no target part.
  if (target == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"A valid part must be provided");
  std::unique_ptr<tIterator> found(relationshipsByTarget(target));
  // Deleting while looping works because the iterator runs over its own copy. If the first and
  // third of three relationships match, the copy holds those two and the list ends up with just
  // the second.
  for (; found && found->hasCurrent(); found->advance()) deleteRelationship(found->get());
}

void OPCRelationshipContainer::loadRelationships(DWFCore::DWFInputStream* stream) {
  // This check comes first, so a filled container reports this error even for a null stream.
  // Relationships kept from a failed parse also count, and block another load until they are
  // deleted.
  if (relationshipCount() != 0) {
    _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"This RelationshipsContainer already contains Relationships.");
  }
  if (stream == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"A valid stream must be provided");
  DWFCore::DWFXMLParser parser(*this);
  parser.parseDocument(*stream);
}

void OPCRelationshipContainer::serializeXML(DWFCore::DWFXMLSerializer& serializer) {
  serializer.emitXMLHeader();
  serializer.startElement(OPCXML::kElementRelationships);
  serializer.addAttribute(u"xmlns", OPCXML::kNamespaceRelationships);
  // Writing can change the relationships: one without an id gets its id here.
  for (std::size_t i = 0; i < _relationships.size(); ++i) _relationships[i]->serializeXML(serializer);
  serializer.endElement();
}

OPCRelationship* OPCRelationshipContainer::_provideRelationship(OPCRelationship* relationship) {
  // Takes ownership before the append, so the relationship is freed if push_back throws.
  std::unique_ptr<OPCRelationship> held(relationship);
  _relationships.push_back(relationship);
  return held.release();
}

DWFCore::DWFInputStream* OPCRelationshipContainer::getInputStream() {
  return OPCWriteDocument([this](DWFCore::DWFXMLSerializer& serializer) { serializeXML(serializer); });
}

}  // namespace DWFToolkit
