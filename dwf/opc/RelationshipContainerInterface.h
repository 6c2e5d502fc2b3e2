// OPCRelationshipContainerInterface: the relationship operations shared by everything that is
// the source of relationships: a relationship container, a part (through its own container) and
// the package. Every iterator is new, owned by the caller, and runs over a copy of the matching
// relationships in list order taken when it is made; null stands for no match at all.
#ifndef DWF_OPC_RELATIONSHIPCONTAINERINTERFACE_H
#define DWF_OPC_RELATIONSHIPCONTAINERINTERFACE_H

#include <cstdint>

#include "dwf/opc/Relationship.h"
#include "dwfcore/Iterator.h"
#include "dwfcore/String.h"

namespace DWFToolkit {

class OPCPart;

class OPCRelationshipContainerInterface {
 public:
  typedef DWFCore::DWFIterator<OPCRelationship*> tIterator;

  // A new relationship at the end of the list, owned by the container. A null target or an
  // empty type throws DWFInvalidArgumentException.
  virtual OPCRelationship* addRelationship(OPCPart* target, const DWFCore::DWFString& type,
                                           OPCRelationship::teTargetMode targetMode = OPCRelationship::eInternal) = 0;
  // Removes and deletes the relationship; false, with nothing deleted, when it is not here.
  virtual bool deleteRelationship(OPCRelationship* relationship) = 0;
  virtual uint64_t relationshipCount() const = 0;
  virtual tIterator* relationships() = 0;
  // Relationships whose target is that very part object.
  virtual tIterator* relationshipsByTarget(OPCPart* target) = 0;
  virtual tIterator* relationshipsByTargetUri(const DWFCore::DWFString& uri) = 0;
  virtual tIterator* relationshipsByType(const DWFCore::DWFString& type) = 0;
  // A null part throws DWFInvalidArgumentException.
  virtual void deleteRelationshipsByTarget(OPCPart* target) = 0;
  virtual ~OPCRelationshipContainerInterface() = default;
};

}  // namespace DWFToolkit

#endif
