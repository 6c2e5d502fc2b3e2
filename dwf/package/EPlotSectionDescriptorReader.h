// DWFEPlotSectionDescriptorReader: the XML callback that reads the descriptor of a sheet: its name,
// object id, version, plot order and colour, its paper, its properties and its resources with their
// coordinate systems and relationships.
//
// Root element "Page"; "dwf:", "eCommon:" and "ePlot:" are stripped from element and attribute
// names. Each provide operation takes what it is handed and returns what the reader frees;
// here they keep nothing.
#ifndef DWF_PACKAGE_EPLOTSECTIONDESCRIPTORREADER_H
#define DWF_PACKAGE_EPLOTSECTIONDESCRIPTORREADER_H

#include <cstdint>
#include <memory>

#include "dwf/package/FontResource.h"
#include "dwf/package/GraphicResource.h"
#include "dwf/package/ImageResource.h"
#include "dwf/package/Paper.h"
#include "dwf/package/Property.h"
#include "dwf/package/Resource.h"
#include "dwf/package/SectionDescriptorReader.h"

namespace DWFToolkit {

class DWFEPlotSectionDescriptorReader : public DWFSectionDescriptorReader {
 public:
  // One bit per attribute or element the reader takes; a clear bit skips the item.
  enum teElementMask : uint32_t {
    eProvideName = 0x1,
    eProvideVersion = 0x2,
    eProvidePlotOrder = 0x4,
    eProvideColor = 0x8,
    eProvideObjectID = 0x10,
    eProvidePaper = 0x20,
    eProvideProperties = 0x40,
    eProvideResources = 0x80,
    eProvideResource = 0x100,
    eProvideFontResource = 0x200,
    eProvideGraphicResource = 0x400,
    eProvideImageResource = 0x800,
    eProvideContentPresentationResource = 0x1000,
    eProvideAll = 0xFFFF,
  };

  // packageReader is handed to every resource built and never owned.
  explicit DWFEPlotSectionDescriptorReader(DWFPackageReader* packageReader, uint32_t elementMask = eProvideAll);
  // Frees what a failed parse left pending.
  ~DWFEPlotSectionDescriptorReader() override;

  uint32_t elementMask() const noexcept { return _state.mask; }
  // After a failed parse: frees the resource or bookmark tree being read and returns to the
  // state before a root. The element mask stays as it is.
  void discardPendingDocument() noexcept;

  void onStartElement(const char* name, const char** attributes) override;
  void onEndElement(const char* name) override;
  void readRootAttributes(const char** attributes) override;

  // The root's "name".
  virtual const char* provideName(const char* name);
  // The root's "objectId".
  virtual const char* provideObjectID(const char* objectId);
  // The root's "version".
  virtual double provideVersion(double version);
  // The root's "plotOrder".
  virtual double providePlotOrder(double plotOrder);
  // The root's "color" as 0x00RRGGBB (a missing number counts as 0).
  virtual uint32_t provideColor(uint32_t color);
  // Each Paper element.
  virtual std::unique_ptr<DWFPaper> providePaper(std::unique_ptr<DWFPaper> paper);
  // Each Property of the section's Properties.
  virtual std::unique_ptr<DWFProperty> provideProperty(std::unique_ptr<DWFProperty> property);
  // Each Resource and ContentResource, with its properties and relationships.
  virtual std::unique_ptr<DWFResource> provideResource(std::unique_ptr<DWFResource> resource);
  // Each FontResource.
  virtual std::unique_ptr<DWFFontResource> provideFontResource(std::unique_ptr<DWFFontResource> resource);
  // Each GraphicResource, with its coordinate systems.
  virtual std::unique_ptr<DWFGraphicResource> provideGraphicResource(std::unique_ptr<DWFGraphicResource> resource);
  // Each ImageResource.
  virtual std::unique_ptr<DWFImageResource> provideImageResource(std::unique_ptr<DWFImageResource> resource);
  // Each ContentPresentationResource (handed over as the resource it is).
  virtual std::unique_ptr<DWFResource> provideContentPresentationResource(std::unique_ptr<DWFResource> resource);

 private:
  friend struct DWFDescriptorWalk;
  tDescriptorState _state;
};

}  // namespace DWFToolkit

#endif
