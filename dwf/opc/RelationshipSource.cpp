// Forwarding the relationship operations to the source's own container.
#include "dwf/opc/RelationshipSource.h"

#include <new>

#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

// Gives a source its own relationship container, made in the constructor, and passes each
// operation straight to it. Argument checks, ownership of relationships and the null result for no
// match therefore come from the container. The container pointer is never tested after
// construction, so once releaseRelationships() has run, none of these operations may be called.
OPCRelationshipSource::OPCRelationshipSource() : _relationships(new (std::nothrow) OPCRelationshipContainer()) {
  // The nothrow form of new returns null on failure, so this test is what turns it into the
  // toolkit's exception.
  if (!_relationships) {
    _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate memory for the package relationship container.");
  }
}

OPCRelationshipSource::~OPCRelationshipSource() = default;

OPCRelationship* OPCRelationshipSource::addRelationship(OPCPart* target, const DWFString& type,
                                                        OPCRelationship::teTargetMode targetMode) {
  return _relationships->addRelationship(target, type, targetMode);
}
// Only relationships in this source's own container can be deleted; one that belongs to another
// source gives false.
bool OPCRelationshipSource::deleteRelationship(OPCRelationship* relationship) {
  return _relationships->deleteRelationship(relationship);
}
uint64_t OPCRelationshipSource::relationshipCount() const { return _relationships->relationshipCount(); }
// The iterator passes through to the caller, who must delete it.
OPCRelationshipSource::tIterator* OPCRelationshipSource::relationships() { return _relationships->relationships(); }
OPCRelationshipSource::tIterator* OPCRelationshipSource::relationshipsByTarget(OPCPart* target) {
  return _relationships->relationshipsByTarget(target);
}
OPCRelationshipSource::tIterator* OPCRelationshipSource::relationshipsByTargetUri(const DWFString& uri) {
  return _relationships->relationshipsByTargetUri(uri);
}
OPCRelationshipSource::tIterator* OPCRelationshipSource::relationshipsByType(const DWFString& type) {
  return _relationships->relationshipsByType(type);
}
void OPCRelationshipSource::deleteRelationshipsByTarget(OPCPart* target) {
  _relationships->deleteRelationshipsByTarget(target);
}

}  // namespace DWFToolkit
