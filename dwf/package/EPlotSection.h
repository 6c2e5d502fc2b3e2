// DWFEPlotSection: a sheet of a package (a 2D plot). It is a section and, at the same time, the
// reader of its own descriptor: the descriptor's values and objects go straight into it (its
// title, object id, version, plot order, colour, paper, properties and resources).
//
//   descriptor as written:
//   <ePlot:Page xmlns:ePlot="DWF-ePlot:<version>" version=".." objectId=".." name="<title>"
//               plotOrder=".." color="R G B"> [Paper] hidden properties, Properties, Resources
//   (no color for white, 0xFFFFFF; the version with two significant digits, "1.0")
#ifndef DWF_PACKAGE_EPLOTSECTION_H
#define DWF_PACKAGE_EPLOTSECTION_H

#include <cstdint>
#include <memory>

#include "dwf/package/EPlotSectionDescriptorReader.h"
#include "dwf/package/Paper.h"
#include "dwf/package/Section.h"
#include "dwf/package/TypedSectionFactory.h"
#include "dwf/package/XML.h"

namespace DWFToolkit {

class DWFEPlotSection : public DWFSection, public DWFEPlotSectionDescriptorReader {
 public:
  typedef DWFTypedSectionFactory<DWFEPlotSection, DWFXMLVocabulary::kSectionTypeEPlot> Factory;

  DWFEPlotSection(const DWFCore::DWFString& name, const DWFCore::DWFString& title, DWFPackageReader* packageReader);
  ~DWFEPlotSection() override;

  using DWFSection::packageReader;
  using DWFSection::readDescriptor;
  // A null reader reads the descriptor with the section itself.
  DWFResource* readDescriptor(DWFCore::DWFXMLCallback* reader) override;
  // "ePlot" with its interface id.
  DWFInterface* buildInterface() override;
  // Holds a copy of paper (none for null); the caller keeps paper.
  virtual void setPaper(const DWFPaper* paper);
  const DWFPaper* paper() const noexcept { return _paper.get(); }
  // 0x00RRGGBB; black for a new section.
  uint32_t color() const noexcept { return _color; }

  // The descriptor form (eDescriptorForm) as above; every other form as a general section.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

  const char* provideName(const char* name) override;
  const char* provideObjectID(const char* objectId) override;
  double provideVersion(double version) override;
  double providePlotOrder(double plotOrder) override;
  uint32_t provideColor(uint32_t color) override;
  std::unique_ptr<DWFPaper> providePaper(std::unique_ptr<DWFPaper> paper) override;
  std::unique_ptr<DWFProperty> provideProperty(std::unique_ptr<DWFProperty> property) override;
  std::unique_ptr<DWFResource> provideResource(std::unique_ptr<DWFResource> resource) override;
  std::unique_ptr<DWFFontResource> provideFontResource(std::unique_ptr<DWFFontResource> resource) override;
  std::unique_ptr<DWFGraphicResource> provideGraphicResource(std::unique_ptr<DWFGraphicResource> resource) override;
  std::unique_ptr<DWFImageResource> provideImageResource(std::unique_ptr<DWFImageResource> resource) override;
  std::unique_ptr<DWFResource> provideContentPresentationResource(std::unique_ptr<DWFResource> resource) override;

 private:
  std::unique_ptr<DWFPaper> _paper;
  uint32_t _color;
};

}  // namespace DWFToolkit

#endif
