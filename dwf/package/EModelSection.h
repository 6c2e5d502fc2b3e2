// DWFEModelSection: a 3D model of a package. It is a section and the reader of its own
// descriptor (title, version, plot order, units, properties, resources).
//
//   descriptor as written:
//   <eModel:Space xmlns:eModel="DWF-eModel:<version>" version=".." name="<title>" plotOrder="..">
//     [Units] hidden properties, Properties, Resources
//   (the descriptor's objectId is neither read nor written)
#ifndef DWF_PACKAGE_EMODELSECTION_H
#define DWF_PACKAGE_EMODELSECTION_H

#include <memory>

#include "dwf/package/EModelSectionDescriptorReader.h"
#include "dwf/package/Section.h"
#include "dwf/package/TypedSectionFactory.h"
#include "dwf/package/Units.h"
#include "dwf/package/XML.h"

namespace DWFToolkit {

class DWFEModelSection : public DWFSection, public DWFEModelSectionDescriptorReader {
 public:
  typedef DWFTypedSectionFactory<DWFEModelSection, DWFXMLVocabulary::kSectionTypeEModel> Factory;

  DWFEModelSection(const DWFCore::DWFString& name, const DWFCore::DWFString& title, DWFPackageReader* packageReader);
  ~DWFEModelSection() override;

  using DWFSection::packageReader;
  using DWFSection::readDescriptor;
  // A null reader reads the descriptor with the section itself.
  DWFResource* readDescriptor(DWFCore::DWFXMLCallback* reader) override;
  // "eModel" with its interface id.
  DWFInterface* buildInterface() override;
  const DWFUnits* units() const noexcept { return _units.get(); }

  // The descriptor form (eDescriptorForm) as above; every other form as a general section.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

  const char* provideName(const char* name) override;
  double provideVersion(double version) override;
  double providePlotOrder(double plotOrder) override;
  std::unique_ptr<DWFUnits> provideUnits(std::unique_ptr<DWFUnits> units) override;
  std::unique_ptr<DWFProperty> provideProperty(std::unique_ptr<DWFProperty> property) override;
  std::unique_ptr<DWFResource> provideResource(std::unique_ptr<DWFResource> resource) override;
  std::unique_ptr<DWFFontResource> provideFontResource(std::unique_ptr<DWFFontResource> resource) override;
  std::unique_ptr<DWFGraphicResource> provideGraphicResource(std::unique_ptr<DWFGraphicResource> resource) override;
  std::unique_ptr<DWFImageResource> provideImageResource(std::unique_ptr<DWFImageResource> resource) override;
  std::unique_ptr<DWFResource> provideContentPresentationResource(std::unique_ptr<DWFResource> resource) override;

 private:
  std::unique_ptr<DWFUnits> _units;
};

}  // namespace DWFToolkit

#endif
