// OPCXMLElementBuilder: makes the objects that the OPC readers build from elements. It is a
// class of its own, held by every OPC reader through a pointer, so that a caller can replace
// how relationships are made.
#ifndef DWF_OPC_READER_XMLELEMENTBUILDER_H
#define DWF_OPC_READER_XMLELEMENTBUILDER_H

#include "dwf/opc/Relationship.h"
#include "dwfcore/Core.h"

namespace DWFToolkit {

class OPCXMLElementBuilder : public virtual DWFCore::DWFCoreMemory {
 public:
  OPCXMLElementBuilder() noexcept = default;
  ~OPCXMLElementBuilder() override;

  // A new relationship, owned by the caller, stored in relationship before it reads the
  // attribute list, so that the caller holds it even when the list is refused.
  virtual void build(OPCRelationship*& relationship, const char** attributes);
};

}  // namespace DWFToolkit

#endif
