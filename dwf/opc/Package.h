// OPCPackage: the root of an OPC package: the package relationships ("_rels/.rels"), the list
// of parts, and the two parts every package has, the content types and the core properties.
// A new package lists the content types part, then the core properties part, and has one
// package relationship, of the core-properties type, to the latter.
#ifndef DWF_OPC_PACKAGE_H
#define DWF_OPC_PACKAGE_H

#include <cstdint>
#include <memory>

#include "dwf/opc/ContentTypes.h"
#include "dwf/opc/CoreProperties.h"
#include "dwf/opc/PartContainer.h"
#include "dwf/opc/PhysicalLayerReader.h"
#include "dwf/opc/RelationshipSource.h"

namespace DWFToolkit {

class OPCPackage : public OPCRelationshipSource, public OPCPartContainer {
 public:
  OPCPackage();
  // Deletes (or stops observing) the content types and core properties parts, then the package
  // relationships, then the parts the container still owns.
  ~OPCPackage() override;

  // Replaces the core properties part: the package relationships to the old part go, the old
  // part's relationships are copied to the new one, the old part is deleted (when the package
  // owned it) or no longer observed, and the new one is related, listed and owned (own) or
  // observed. Everything is checked before anything changes: a null part
  // (DWFNullPointerException), the current part itself, and an old part's relationship without
  // a target part (DWFInvalidArgumentException) leave the package as it was.
  virtual void setCoreProperties(OPCCoreProperties* coreProperties, bool own);
  // The package relationships document, in a new stream owned by the caller.
  virtual DWFCore::DWFInputStream* getRelationshipsInputStream();
  // Writes "_rels/.rels" (when there is a package relationship), then each part under its uri
  // followed by its relationships part when it has relationships.
  virtual void serialize(OPCPhysicalLayerWriter* writer);

  // Parses "_rels/.rels" from the reader; its relationships follow those already here. A
  // reader without that part adds nothing.
  void readRelationships(OPCPhysicalLayerReader* reader);

  // A part deleted elsewhere leaves the list; when it is the core properties or content types
  // part, the package forgets it and its relationships to it, so that nothing points at it.
  void onOwnableDeleted(DWFCore::IDWFOwnable& ownable) override;

  OPCCoreProperties* coreProperties() const noexcept { return _coreProperties; }
  OPCContentTypes* contentTypes() const noexcept { return _contentTypes; }

 private:
  // Takes the part out of the list and deletes it when the package owns it, else stops
  // observing it.
  void dropPart(OPCPart* part);

  OPCCoreProperties* _coreProperties;
  OPCContentTypes* _contentTypes;
};

}  // namespace DWFToolkit

#endif
