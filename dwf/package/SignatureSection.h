// DWFSignatureSection: the signature section of a package. It is a section and the reader of
// its own descriptor (title, object id, version, properties, resources and signature
// resources). A new signature section has version 1.0.
//
//   descriptor as written:
//   <Signatures:Section xmlns:Signatures="DWF-Signatures:<version>" version=".." objectId=".."
//                       name="<title>"> hidden properties, Properties, Resources
#ifndef DWF_PACKAGE_SIGNATURESECTION_H
#define DWF_PACKAGE_SIGNATURESECTION_H

#include <memory>

#include "dwf/package/Section.h"
#include "dwf/package/SignatureSectionDescriptorReader.h"
#include "dwf/package/TypedSectionFactory.h"
#include "dwf/package/XML.h"

namespace DWFToolkit {

class DWFSignatureSection : public DWFSection, public DWFSignatureSectionDescriptorReader {
 public:
  typedef DWFTypedSectionFactory<DWFSignatureSection, DWFXMLVocabulary::kSectionTypeSignatures> Factory;

  // Version 1.0; the serialization flags false, true, true.
  DWFSignatureSection(const DWFCore::DWFString& name, const DWFCore::DWFString& title, DWFPackageReader* packageReader);
  ~DWFSignatureSection() override;

  using DWFSection::packageReader;
  using DWFSection::readDescriptor;
  // A null reader reads the descriptor with the section itself.
  DWFResource* readDescriptor(DWFCore::DWFXMLCallback* reader) override;
  // "Signatures" with its interface id.
  DWFInterface* buildInterface() override;

  // The descriptor form (eDescriptorForm) as above; every other form as a general section.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

  const char* provideName(const char* name) override;
  const char* provideObjectID(const char* objectId) override;
  double provideVersion(double version) override;
  std::unique_ptr<DWFProperty> provideProperty(std::unique_ptr<DWFProperty> property) override;
  std::unique_ptr<DWFResource> provideResource(std::unique_ptr<DWFResource> resource) override;
  std::unique_ptr<DWFSignatureResource> provideSignatureResource(
      std::unique_ptr<DWFSignatureResource> resource) override;
};

}  // namespace DWFToolkit

#endif
