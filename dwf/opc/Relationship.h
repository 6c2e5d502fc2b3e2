// OPCRelationship: one relationship of an OPC package, from a source (the package or a part) to
// a target part, with its type URI, target mode and id; read from and written as one
// "Relationship" element of a relationships document:
//   <Relationship Target="uri" [TargetMode="External"] Id="_XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" Type="uri"/>
// The id is made on the first write when the relationship has none, and kept.
#ifndef DWF_OPC_RELATIONSHIP_H
#define DWF_OPC_RELATIONSHIP_H

#include <cstdint>

#include "dwf/package/XMLBuildable.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class OPCPart;

class OPCRelationship : public DWFCore::DWFXMLBuildable {
 public:
  enum teTargetMode : int32_t { eInternal = 0, eExternal = 1 };

  // No target part, empty strings, internal: what a reader fills from attributes.
  OPCRelationship() noexcept;
  // target is not owned; the target URI and the id stay empty until written.
  OPCRelationship(OPCPart* target, const DWFCore::DWFString& type, teTargetMode targetMode);
  ~OPCRelationship() override;

  using DWFCore::DWFXMLBuildable::parseAttributeList;
  // "Target", "Type", "Id" and "TargetMode", each at its first occurrence; TargetMode is
  // external only for exactly "External". A null list throws DWFInvalidArgumentException.
  void parseAttributeList(const char** attributes) override;
  virtual void serializeXML(DWFCore::DWFXMLSerializer& serializer);

  // The target URI, refreshed first from the target part when there is one.
  const DWFCore::DWFString& targetUri();

  OPCPart* target() const noexcept { return _target; }
  const DWFCore::DWFString& type() const noexcept { return _type; }
  teTargetMode targetMode() const noexcept { return _targetMode; }
  const DWFCore::DWFString& id() const noexcept { return _id; }

 private:
  OPCPart* _target;
  DWFCore::DWFString _type;
  teTargetMode _targetMode;
  DWFCore::DWFString _targetUri;
  DWFCore::DWFString _id;
};

}  // namespace DWFToolkit

#endif
