// OPCRelationshipSource: the relationship operations of a source that keeps its relationships
// in a container of its own (a part, the package): each operation goes unchanged to that
// container, which the source makes and deletes.
#ifndef DWF_OPC_RELATIONSHIPSOURCE_H
#define DWF_OPC_RELATIONSHIPSOURCE_H

#include <cstdint>
#include <memory>

#include "dwf/opc/RelationshipContainer.h"
#include "dwf/opc/RelationshipContainerInterface.h"

namespace DWFToolkit {

class OPCRelationshipSource : public OPCRelationshipContainerInterface {
 public:
  OPCRelationshipSource();
  ~OPCRelationshipSource() override;

  OPCRelationshipSource(const OPCRelationshipSource&) = delete;
  OPCRelationshipSource& operator=(const OPCRelationshipSource&) = delete;

  OPCRelationship* addRelationship(OPCPart* target, const DWFCore::DWFString& type,
                                   OPCRelationship::teTargetMode targetMode = OPCRelationship::eInternal) override;
  bool deleteRelationship(OPCRelationship* relationship) override;
  uint64_t relationshipCount() const override;
  tIterator* relationships() override;
  tIterator* relationshipsByTarget(OPCPart* target) override;
  tIterator* relationshipsByTargetUri(const DWFCore::DWFString& uri) override;
  tIterator* relationshipsByType(const DWFCore::DWFString& type) override;
  void deleteRelationshipsByTarget(OPCPart* target) override;

 protected:
  OPCRelationshipContainer& ownRelationships() noexcept { return *_relationships; }
  // Deletes the relationships before the source's own destructor ends.
  void releaseRelationships() noexcept { _relationships.reset(); }

 private:
  std::unique_ptr<OPCRelationshipContainer> _relationships;
};

}  // namespace DWFToolkit

#endif
