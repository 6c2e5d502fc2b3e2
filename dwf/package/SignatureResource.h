// DWFSignatureResource: the resource of a signature part of a package. It differs from a plain
// resource only in its descriptor element and in having no manifest entry.
//
//   <P:SignatureResource  resource attributes>  properties, relationships  </P:SignatureResource>
#ifndef DWF_PACKAGE_SIGNATURERESOURCE_H
#define DWF_PACKAGE_SIGNATURERESOURCE_H

#include "dwf/package/Resource.h"

namespace DWFToolkit {

class DWFSignatureResource : public DWFResource {
 public:
  explicit DWFSignatureResource(DWFPackageReader* packageReader);
  ~DWFSignatureResource() override;

  using DWFResource::parseAttributeList;
  void parseAttributeList(const char** attributes) override;

  // The descriptor element; nothing in any other form.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;
};

}  // namespace DWFToolkit

#endif
