// DWFInterface: an interface a package offers (name, href, object id), written in the manifest
// as one empty element.
//
//   <dwf:Interface objectId=".." name=".." href=".."/>    empty values left out
#ifndef DWF_PACKAGE_INTERFACE_H
#define DWF_PACKAGE_INTERFACE_H

#include "dwf/package/XMLBuildable.h"
#include "dwf/package/XMLSerializable.h"
#include "dwfcore/String.h"

namespace DWFToolkit {

class DWFInterface : public DWFCore::DWFXMLBuildable, public DWFXMLSerializable {
 public:
  DWFInterface();
  DWFInterface(const DWFCore::DWFString& name, const DWFCore::DWFString& href, const DWFCore::DWFString& objectId);
  ~DWFInterface() override;

  const DWFCore::DWFString& name() const noexcept { return _name; }
  const DWFCore::DWFString& href() const noexcept { return _href; }
  const DWFCore::DWFString& objectID() const noexcept { return _objectId; }

  // "name", "href", "objectId" with only "dwf:" stripped; first occurrence wins. A null list
  // throws DWFInvalidArgumentException.
  using DWFCore::DWFXMLBuildable::parseAttributeList;
  void parseAttributeList(const char** attributes) override;
  // Always with the prefix "dwf:", whatever the flags.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 private:
  DWFCore::DWFString _name;
  DWFCore::DWFString _href;
  DWFCore::DWFString _objectId;
};

}  // namespace DWFToolkit

#endif
