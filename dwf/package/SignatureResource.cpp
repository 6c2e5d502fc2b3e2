// DWFSignatureResource: its descriptor element.
#include "dwf/package/SignatureResource.h"

#include "dwf/package/XML.h"

namespace DWFToolkit {

using DWFCore::DWFString;

// Writes a signature resource by putting the base class's attributes on an element opened here and
// then adding properties and relationships as its children, while reading goes entirely to
// DWFResource.
DWFSignatureResource::DWFSignatureResource(DWFPackageReader* packageReader) : DWFResource(packageReader) {}

DWFSignatureResource::~DWFSignatureResource() = default;

void DWFSignatureResource::parseAttributeList(const char** attributes) { DWFResource::parseAttributeList(attributes); }

void DWFSignatureResource::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if ((flags & eDescriptorForm) == 0) return;
  static const DWFString kElement(DWFXMLVocabulary::kElementSignatureResource);
  const DWFString prefix = namespacePrefix(flags);
  serializer.startElement(kElement, prefix);
  // Only the attributes: the resource writes no manifest entry from here.
  DWFResource::serializeXML(serializer, (flags | eAttributesOnly) & ~uint32_t(eManifestForm));
  // The attributes-only bit is cleared even when the caller passed it in, since it was meant for
  // the base call alone and these calls write the children.
  serializeProperties(serializer, flags & ~uint32_t(eAttributesOnly));
  serializeRelationships(serializer, prefix);
  serializer.endElement();
}

}  // namespace DWFToolkit
