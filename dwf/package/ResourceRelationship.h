// DWFResourceRelationship: one relationship of a resource to another resource of the package
// (a thumbnail of a sheet, the signature of a part), written as a "Relationship" element inside
// the resource's descriptor element. The resource that holds it owns it.
#ifndef DWF_PACKAGE_RESOURCERELATIONSHIP_H
#define DWF_PACKAGE_RESOURCERELATIONSHIP_H

#include "dwf/package/XMLBuildable.h"
#include "dwfcore/String.h"

namespace DWFToolkit {

class DWFResource;

class DWFResourceRelationship : public DWFCore::DWFXMLBuildable {
 public:
  // An empty relationship for a reader to fill.
  DWFResourceRelationship();
  // A relationship to a resource held in memory; its objectId is taken when it is written.
  DWFResourceRelationship(DWFResource* target, const DWFCore::DWFString& type);
  DWFResourceRelationship(const DWFCore::DWFString& objectId, const DWFCore::DWFString& type);
  ~DWFResourceRelationship() override;

  // "objectId" and "type", after one of the package prefixes, each at its first occurrence. A
  // null list throws DWFInvalidArgumentException.
  using DWFCore::DWFXMLBuildable::parseAttributeList;
  void parseAttributeList(const char** attributes) override;

  // The related resource's objectId: the one stored here when there is one, else the target's.
  // Throws DWFInvalidArgumentException when there is neither.
  const DWFCore::DWFString& resourceID() const;
  const DWFCore::DWFString& type() const noexcept { return _type; }
  DWFResource* target() const noexcept { return _target; }

 private:
  // Not owned; null for a relationship read from a document.
  DWFResource* _target;
  DWFCore::DWFString _objectId;
  DWFCore::DWFString _type;
};

}  // namespace DWFToolkit

#endif
