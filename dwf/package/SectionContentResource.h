// DWFSectionContentResource: the resource that holds, for one section, the instances of a
// package content: which content objects the section's graphics show, under which node numbers.
// The content keeps these instances itself, keyed by the resource's object id; the resource
// finds its content in the manifest's content manager when its attributes are read, and writes
// the section content document from it:
//
//   <dwf:SectionContent xmlns:dwf="DWF-ContentResource:1.0"
//       xmlns:schemaLocation="DWF-ContentResource:1.0 <host>/global/dwf/sectioncontent.xsd"
//       version="1.0">  <dwf:Instances> ... </dwf:Instances>  </dwf:SectionContent>
//
// Ownership: the resource takes the content from the content manager when it finds it and
// deletes it with itself; when another owner has taken the content since, the resource only
// observes it and leaves it alive.
#ifndef DWF_PACKAGE_SECTIONCONTENTRESOURCE_H
#define DWF_PACKAGE_SECTIONCONTENTRESOURCE_H

#include <cstdint>
#include <memory>

#include "dwf/package/Resource.h"
#include "dwfcore/InputStream.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFContent;

class DWFSectionContentResource : public DWFResource {
 public:
  explicit DWFSectionContentResource(DWFPackageReader* packageReader);
  ~DWFSectionContentResource() override;

  DWFContent* content() const noexcept { return _content; }
  const DWFCore::DWFString& version() const noexcept { return _version; }

  // The resource's attributes, then its content: the first of contentIds (none: the vector's
  // index error; empty: DWFUnexpectedException), looked up in the content manager of the
  // package reader's manifest (none: DWFUnexpectedException; no such content: likewise). The
  // resource becomes the content's owner.
  using DWFResource::parseAttributeList;
  void parseAttributeList(const char** attributes) override;

  // The content's instances filed under the old object id move to the new one.
  void setObjectID(const DWFCore::DWFString& objectId) override;

  // A new stream, the caller's: the package's stored part when the content holds no instances
  // for this resource, or when the document was written once and the part is there; otherwise
  // the section content document written anew. Without a content DWFUnexpectedException
  // "Content object is null". Every stream holds a share of the bytes it reads, so it stays
  // valid after a later call and after the resource is gone.
  DWFCore::DWFInputStream* getInputStream(bool skipDecompression = false) override;

  // eSectionContentDocument: the section content document; else eDescriptorForm: the
  // "Resource" element with the resource attributes only (no properties, no relationships);
  // else eManifestForm: the resource's manifest form; else nothing.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

  // The attached content being deleted leaves the resource without one.
  void onOwnableDeleted(DWFCore::IDWFOwnable& ownable) override;

 private:
  DWFCore::DWFOwner* ownerFace() noexcept { return static_cast<DWFPropertyContainer*>(this); }
  void writeDocument();

  DWFContent* _content;
  DWFCore::DWFString _version;
  // The last document written, shared with the streams handed out over it.
  std::shared_ptr<const unsigned char[]> _documentBuffer;
  uint64_t _documentBytes;
  bool _documentWritten;
};

}  // namespace DWFToolkit

#endif
