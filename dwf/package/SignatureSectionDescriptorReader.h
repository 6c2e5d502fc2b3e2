// DWFSignatureSectionDescriptorReader: the XML callback that reads the descriptor of a signature
// section: its name, version and object id, its properties and its resources.
//
// Root element "Section"; "dwf:", "eCommon:" and "Signatures:" are stripped from element and attribute
// names. Each provide operation takes what it is handed and returns what the reader frees;
// here they keep nothing.
#ifndef DWF_PACKAGE_SIGNATURESECTIONDESCRIPTORREADER_H
#define DWF_PACKAGE_SIGNATURESECTIONDESCRIPTORREADER_H

#include <cstdint>
#include <memory>

#include "dwf/package/Property.h"
#include "dwf/package/Resource.h"
#include "dwf/package/SectionDescriptorReader.h"
#include "dwf/package/SignatureResource.h"

namespace DWFToolkit {

class DWFSignatureSectionDescriptorReader : public DWFSectionDescriptorReader {
 public:
  // One bit per attribute or element the reader takes; a clear bit skips the item.
  enum teElementMask : uint32_t {
    eProvideName = 0x1,
    eProvideVersion = 0x2,
    eProvideObjectID = 0x4,
    eProvideProperties = 0x10,
    eProvideResources = 0x20,
    eProvideResource = 0x40,
    eProvideSignatureResource = 0x80,
    eProvideAll = 0xFF,
  };

  // packageReader is handed to every resource built and never owned.
  explicit DWFSignatureSectionDescriptorReader(DWFPackageReader* packageReader, uint32_t elementMask = eProvideAll);
  // Frees what a failed parse left pending.
  ~DWFSignatureSectionDescriptorReader() override;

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
  // Each Property of the section's Properties.
  virtual std::unique_ptr<DWFProperty> provideProperty(std::unique_ptr<DWFProperty> property);
  // Each Resource and ContentResource, with its properties and relationships.
  virtual std::unique_ptr<DWFResource> provideResource(std::unique_ptr<DWFResource> resource);
  // Each SignatureResource.
  virtual std::unique_ptr<DWFSignatureResource> provideSignatureResource(
      std::unique_ptr<DWFSignatureResource> resource);

 private:
  friend struct DWFDescriptorWalk;
  tDescriptorState _state;
};

}  // namespace DWFToolkit

#endif
