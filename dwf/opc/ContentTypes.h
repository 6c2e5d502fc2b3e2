// OPCContentTypes: the "[Content_Types].xml" part, which gives the content type of every part
// by extension (defaults) or by part name (overrides):
//   <?xml version="1.0" encoding="utf-8" ?>
//   <Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
//     <Default Extension="ext" ContentType="type"/>...     in extension order
//     <Override PartName="/name" ContentType="type"/>...   in part-name order
//   </Types>
// Both orders are DWFString order.
#ifndef DWF_OPC_CONTENTTYPES_H
#define DWF_OPC_CONTENTTYPES_H

#include <map>

#include "dwf/opc/XMLPart.h"
#include "dwfcore/String.h"

namespace DWFToolkit {

class OPCContentTypes : public OPCXMLPart {
 public:
  typedef std::map<DWFCore::DWFString, DWFCore::DWFString> tMap;

  // Path "/", name "[Content_Types].xml".
  OPCContentTypes();
  ~OPCContentTypes() override;

  // Adds the default when the extension has none and returns true; otherwise changes nothing
  // and returns whether the stored type is the one given.
  bool addDefault(const DWFCore::DWFString& extension, const DWFCore::DWFString& contentType);
  // Adds the override when the part name has none and returns true; otherwise changes nothing
  // and returns false, whatever the stored type.
  bool addOverride(const DWFCore::DWFString& partName, const DWFCore::DWFString& contentType);

  const tMap& defaults() const noexcept { return _defaults; }
  const tMap& overrides() const noexcept { return _overrides; }

  void serializeXML(DWFCore::DWFXMLSerializer& serializer) override;

 private:
  tMap _defaults;
  tMap _overrides;
};

}  // namespace DWFToolkit

#endif
