// DWFSectionDescriptorReader: the base of the XML callbacks that read section descriptors, the
// documents in which a section describes itself (its name, version, object id and plot order, its
// properties, its resources with their properties, relationships and coordinate systems, and per
// section type a paper, units or a bookmark tree). The typed readers (global, ePlot, eModel, data,
// signature) each follow one descriptor grammar; they build every element through an element
// builder and hand each value and object to a provide operation, which the typed sections override
// to fill themselves.
//
// Ownership: what a reader builds is its own until it is provided. A provide operation takes
// the object and returns what the reader is to free: the reader's own operations return their
// argument, so a reader used alone keeps nothing and leaks nothing; a receiver that keeps the
// object returns null. A resource or bookmark tree still being read when an exception ends the
// parse is freed by discardPendingDocument or with the reader.
//
// The readers follow the document by depth only, so nesting of any depth costs them nothing
// beyond the global reader's one pointer per open bookmark level.
#ifndef DWF_PACKAGE_SECTIONDESCRIPTORREADER_H
#define DWF_PACKAGE_SECTIONDESCRIPTORREADER_H

#include <cstdint>
#include <memory>
#include <vector>

#include "dwf/package/Bookmark.h"
#include "dwf/package/CoordinateSystem.h"
#include "dwf/package/Resource.h"
#include "dwf/package/XMLElementBuilder.h"
#include "dwfcore/XMLCallback.h"

namespace DWFToolkit {

class DWFPackageReader;
struct DWFDescriptorWalk;

class DWFSectionDescriptorReader : public DWFCore::DWFXMLCallback {
 public:
  // Bits of the root flags.
  enum teRootFlags : uint8_t {
    eReadRootAttributes = 0x1,
    eCallOnRootElement = 0x2,
    eRootAll = 0xFF,
  };

  // packageReader is handed to every resource built and never owned.
  DWFSectionDescriptorReader(DWFPackageReader* packageReader, uint8_t rootFlags);
  ~DWFSectionDescriptorReader() override;
  DWFSectionDescriptorReader(const DWFSectionDescriptorReader&) = delete;
  DWFSectionDescriptorReader& operator=(const DWFSectionDescriptorReader&) = delete;

  // At the root only: onRootElement and readRootAttributes as the root flags say. The depth is
  // the typed reader's to count.
  void onStartElement(const char* name, const char** attributes) override;
  void onEndElement(const char* name) override;
  void onStartNamespace(const char* prefix, const char* uri) override;
  void onEndNamespace(const char* prefix) override;
  void onCharacterData(const char* data, int length) override;
  virtual bool onRootElement(const char* name);
  virtual void readRootAttributes(const char** attributes);

  // The builder of every element; it stays the caller's and must outlive the reading. Null
  // returns to the reader's own builder.
  void setElementBuilder(DWFXMLElementBuilder* builder) noexcept {
    _builder = builder != nullptr ? builder : &_ownBuilder;
  }
  DWFXMLElementBuilder* elementBuilder() const noexcept { return _builder; }
  DWFPackageReader* packageReader() const noexcept { return _packageReader; }
  // Elements open now; 0 between documents.
  uint32_t depth() const noexcept { return _depth; }

 protected:
  // What a typed reader is in the middle of: the open depth-1 collection (the mask bit of its
  // element, 0 for none), the resource being read with the kind it was built as, its current
  // coordinate system, and the global reader's bookmark tree with one entry per open level
  // (entry d - 1 is the open bookmark of depth d; the tree's root owns the others).
  enum teResourceKind : uint8_t {
    eNoResource,
    ePlainResource,
    eFontResource,
    eGraphicResource,
    eImageResource,
    eContentPresentationResource,
    eSignatureResource,
  };
  struct tDescriptorState {
    explicit tDescriptorState(uint32_t elementMask) noexcept : mask(elementMask) {}
    uint32_t mask;
    uint32_t collection = 0;
    std::unique_ptr<DWFResource> resource;
    teResourceKind resourceKind = eNoResource;
    DWFCoordinateSystem* coordinateSystem = nullptr;
    std::unique_ptr<DWFBookmark> bookmarkTree;
    std::vector<DWFBookmark*> openBookmarks;
  };

 private:
  friend struct DWFDescriptorWalk;

  uint32_t _depth;
  DWFXMLElementBuilder _ownBuilder;
  DWFXMLElementBuilder* _builder;
  DWFPackageReader* _packageReader;
  uint8_t _rootFlags;
};

}  // namespace DWFToolkit

#endif
