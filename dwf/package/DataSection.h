// DWFDataSection: a data section of a package. It is a section and the reader of its own
// descriptor (title, object id, version, plot order, properties, resources).
//
//   descriptor as written:
//   <Data:Section xmlns:Data="DWF-Data:<version>" version=".." objectId=".." name="<title>"
//                 plotOrder=".."> hidden properties, Properties, Resources
#ifndef DWF_PACKAGE_DATASECTION_H
#define DWF_PACKAGE_DATASECTION_H

#include <memory>

#include "dwf/package/DataSectionDescriptorReader.h"
#include "dwf/package/Section.h"
#include "dwf/package/TypedSectionFactory.h"
#include "dwf/package/XML.h"

namespace DWFToolkit {

class DWFDataSection : public DWFSection, public DWFDataSectionDescriptorReader {
 public:
  typedef DWFTypedSectionFactory<DWFDataSection, DWFXMLVocabulary::kSectionTypeData> Factory;

  DWFDataSection(const DWFCore::DWFString& name, const DWFCore::DWFString& title, DWFPackageReader* packageReader);
  ~DWFDataSection() override;

  using DWFSection::packageReader;
  using DWFSection::readDescriptor;
  // A null reader reads the descriptor with the section itself.
  DWFResource* readDescriptor(DWFCore::DWFXMLCallback* reader) override;
  // "Data" with its interface id.
  DWFInterface* buildInterface() override;

  // The descriptor form (eDescriptorForm) as above; every other form as a general section.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

  const char* provideName(const char* name) override;
  const char* provideObjectID(const char* objectId) override;
  double provideVersion(double version) override;
  double providePlotOrder(double plotOrder) override;
  std::unique_ptr<DWFProperty> provideProperty(std::unique_ptr<DWFProperty> property) override;
  std::unique_ptr<DWFResource> provideResource(std::unique_ptr<DWFResource> resource) override;
  std::unique_ptr<DWFFontResource> provideFontResource(std::unique_ptr<DWFFontResource> resource) override;
  std::unique_ptr<DWFImageResource> provideImageResource(std::unique_ptr<DWFImageResource> resource) override;
  std::unique_ptr<DWFResource> provideContentPresentationResource(std::unique_ptr<DWFResource> resource) override;
};

}  // namespace DWFToolkit

#endif
