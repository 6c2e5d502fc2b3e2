// DWFGlobalSectionDescriptorReader: the XML callback that reads the descriptor of a global section:
// its name and version, its properties, its resources (a "content definition" resource stays a
// plain resource) and its bookmark tree.
//
// Root element "Global"; "dwf:", "eCommon:" and "ePlot:" and "eModel:" are stripped from element and attribute
// names. Each provide operation takes what it is handed and returns what the reader frees;
// here they keep nothing.
#ifndef DWF_PACKAGE_GLOBALSECTIONDESCRIPTORREADER_H
#define DWF_PACKAGE_GLOBALSECTIONDESCRIPTORREADER_H

#include <cstdint>
#include <memory>

#include "dwf/package/Bookmark.h"
#include "dwf/package/FontResource.h"
#include "dwf/package/GraphicResource.h"
#include "dwf/package/ImageResource.h"
#include "dwf/package/Property.h"
#include "dwf/package/Resource.h"
#include "dwf/package/SectionDescriptorReader.h"

namespace DWFToolkit {

class DWFGlobalSectionDescriptorReader : public DWFSectionDescriptorReader {
 public:
  // One bit per attribute or element the reader takes; a clear bit skips the item.
  enum teElementMask : uint32_t {
    eProvideName = 0x1,
    eProvideVersion = 0x2,
    eProvideProperties = 0x10,
    eProvideResources = 0x20,
    eProvideBookmarks = 0x40,
    eProvideResource = 0x80,
    eProvideFontResource = 0x100,
    eProvideGraphicResource = 0x200,
    eProvideImageResource = 0x400,
    eProvideAll = 0xFFF,
  };

  // packageReader is handed to every resource built and never owned.
  explicit DWFGlobalSectionDescriptorReader(DWFPackageReader* packageReader, uint32_t elementMask = eProvideAll);
  // Frees what a failed parse left pending.
  ~DWFGlobalSectionDescriptorReader() override;

  uint32_t elementMask() const noexcept { return _state.mask; }
  // After a failed parse: frees the resource or bookmark tree being read and returns to the
  // state before a root. The element mask stays as it is.
  void discardPendingDocument() noexcept;

  void onStartElement(const char* name, const char** attributes) override;
  void onEndElement(const char* name) override;
  void readRootAttributes(const char** attributes) override;

  // The root's "name".
  virtual const char* provideName(const char* name);
  // The root's "version".
  virtual double provideVersion(double version);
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
  // Each top-level Bookmark with the tree below it, once its element ends.
  virtual std::unique_ptr<DWFBookmark> provideBookmark(std::unique_ptr<DWFBookmark> bookmark);

 private:
  friend struct DWFDescriptorWalk;
  tDescriptorState _state;
};

}  // namespace DWFToolkit

#endif
