// DWFContentPresentationResource: a package resource whose bytes are a presentations
// document. Read from a package, it gives out the stored part until presentations are added
// to it; then its first stream is the document serialized from memory, and later ones the
// stored part again when the package has one. In a section descriptor it is written as
//
//   <ePlot:ContentPresentationResource role=".." mime=".." href=".." .../>
//
// after its presentations have been walked, so that their reference nodes register the
// contents they refer to with this resource.
#ifndef DWF_PRESENTATION_CONTENTPRESENTATIONRESOURCE_H
#define DWF_PRESENTATION_CONTENTPRESENTATIONRESOURCE_H

#include <cstdint>
#include <vector>

#include "dwf/package/Resource.h"
#include "dwf/presentation/ContentPresentationDocument.h"
#include "dwf/presentation/utility/NamespaceMap.h"
#include "dwfcore/InputStream.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFPackageReader;

class DWFContentPresentationResource : public DWFResource, public DWFContentPresentationDocument {
 public:
  explicit DWFContentPresentationResource(DWFPackageReader* packageReader);
  ~DWFContentPresentationResource() override;

  // Without presentations, the resource's own stream (null included). With them: on the first
  // call the document serialized in the document form, after that the stored stream when
  // there is one (else the document serialized again). Every stream owns its bytes, so it
  // stays readable whatever the resource does next. DWFMemoryException "Failed to allocate
  // stream" / "Failed to allocate serializer" when memory runs out.
  DWFCore::DWFInputStream* getInputStream(bool skipDecompression = false) override;

  // Presentation document: the document. Descriptor form: the ContentPresentationResource
  // element (with eAttributesOnly into the element the caller has open) with the resource's
  // attributes, after the walk through the presentations. Otherwise as a resource.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

  // DWFUnexpectedException "This namespace has already been defined." for a prefix stored
  // already. The namespaces are kept, not written.
  DWFXMLNamespace& addNamespace(const DWFCore::DWFString& prefix, const DWFCore::DWFString& uri) override;

 private:
  bool _hasPresentations() const;

  DWFNamespaceMap _namespaces;
  // The bytes of the last serialization; each stream given out holds a copy of its own.
  std::vector<unsigned char> _serializedBytes;
  bool _serialized = false;
};

}  // namespace DWFToolkit

#endif
