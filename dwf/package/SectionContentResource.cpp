// DWFSectionContentResource: finding the content, the section content document and the streams
// over it.
#include "dwf/package/SectionContentResource.h"

#include <new>
#include <utility>

#include "dwf/package/Content.h"
#include "dwf/package/ContentManager.h"
#include "dwf/package/Manifest.h"
#include "dwf/package/XML.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwfcore/BufferInputStream.h"
#include "dwfcore/BufferOutputStream.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

// A small sheet's document fits the first block; the block grows as it fills.
constexpr uint64_t kInitialDocumentCapacity = 16384;

// Reads the document's bytes in place and holds a share of them, so that the bytes live as
// long as the stream, whatever the resource does meanwhile.
class tSharedDocumentStream : public DWFCore::DWFBufferInputStream {
 public:
  // The base is initialised before the member, so bytes.get() is read while the parameter still
  // holds the pointer; the move into _bytes only happens afterwards.
  tSharedDocumentStream(std::shared_ptr<const unsigned char[]> bytes, uint64_t count) noexcept
      : DWFBufferInputStream(bytes.get(), count, false), _bytes(std::move(bytes)) {}

 private:
  std::shared_ptr<const unsigned char[]> _bytes;
};

// Created on first use and never deleted, so the text stays usable while static objects are
// destroyed at program end.
const DWFString& contentResourceNamespace() {
  static const DWFString* const text = new DWFString(u"DWF-ContentResource:");
  return *text;
}

}  // namespace

DWFSectionContentResource::DWFSectionContentResource(DWFPackageReader* packageReader)
    : DWFResource(packageReader),
      _content(nullptr),
      _version(u"1.0"),
      _documentBytes(0),
      _documentWritten(false) {}

DWFSectionContentResource::~DWFSectionContentResource() {
  _documentBuffer.reset();
  if (_content != nullptr) {
    DWFContent* content = _content;
    // Cleared before the release and the delete, so that onOwnableDeleted, if either calls back,
    // finds no content to act on.
    _content = nullptr;
    // The content is deleted only while this resource is its current owner; once another owner has
    // it, the resource just stops observing it.
    if (content->currentOwner() == ownerFace()) {
      content->releaseOwner(ownerFace(), true);
      delete content;
    } else {
      content->removeObserver(ownerFace());
    }
  }
}

void DWFSectionContentResource::parseAttributeList(const char** attributes) {
  // The base parse comes first because the content ids are read from its result; when a check
  // below throws, the base attributes are already applied.
  DWFResource::parseAttributeList(attributes);
  // The index check of the vector refuses a list without any id.
  const DWFString contentId = contentIDs()[0];
  if (contentId.empty()) {
    _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"Cannot create a section content resource without a valid content.");
  }
  // A missing reader, manifest or manager ends in the same exception.
  DWFPackageReader* reader = packageReader();
  DWFManifest* manifest = reader != nullptr ? reader->getManifest() : nullptr;
  DWFContentManager* manager = manifest != nullptr ? manifest->contentManager() : nullptr;
  if (manager == nullptr) {
    _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"The manifest did not return a valid content manager.");
  }
  DWFContent* content = manager->getContent(contentId);
  if (content == nullptr) {
    _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"A content with the given ID was not found in the content manager");
  }
  // Read twice, the resource keeps the content it found first.
  if (_content != nullptr && _content != content) return;
  // Reached on the first parse and on a repeat that names the same content.
  _content = content;
  // The manager, its owner so far, hears that it released it.
  content->setOwner(ownerFace());
}

void DWFSectionContentResource::setObjectID(const DWFString& objectId) {
  // Must run before the base call: objectID() still returns the old id here, and afterwards both
  // arguments would be the new one, leaving the instances filed under the old id.
  if (_content != nullptr) _content->rekeyResourceInstances(objectID(), objectId);
  DWFResource::setObjectID(objectId);
}

// Serializes the section content document into memory and keeps the bytes for getInputStream.
// _content must not be null. If serializing throws, the previous buffer and its count stay as they
// were.
void DWFSectionContentResource::writeDocument() {
  std::unique_ptr<DWFCore::DWFBufferOutputStream> output(
      new (std::nothrow) DWFCore::DWFBufferOutputStream(kInitialDocumentCapacity, 0));
  if (!output) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate stream");
  std::unique_ptr<DWFCore::DWFXMLSerializer> serializer(
      new (std::nothrow) DWFCore::DWFXMLSerializer(*_content->getIDProvider()));
  if (!serializer) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate serializer");
  serializer->attach(*output);
  serializeXML(*serializer, eSectionContentDocument);
  serializer->detachOutput();
  _documentWritten = true;
  _documentBuffer.reset();
  unsigned char* copy = nullptr;
  const uint64_t count = output->buffer(&copy);
  // The copied bytes are an array, so the deleter uses delete[]; it runs when the last share goes,
  // which may be that of a stream outliving this resource.
  _documentBuffer.reset(copy, std::default_delete<const unsigned char[]>());
  _documentBytes = count;
}

// The caller owns the returned stream. The argument has no effect, since the base is asked with
// false in every case.
DWFCore::DWFInputStream* DWFSectionContentResource::getInputStream(bool skipDecompression) {
  (void)skipDecompression;
  if (_content == nullptr) _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"Content object is null");
  std::unique_ptr<DWFCore::DWFInputStream> stored(DWFResource::getInputStream(false));
  // With no instances filed under this resource's id there is nothing to write, so the caller gets
  // the base's stream, even a null one.
  if (!_content->hasResourceInstances(objectID())) return stored.release();
  if (_documentWritten && stored) return stored.release();
  stored.reset();
  writeDocument();
  DWFCore::DWFInputStream* stream = new (std::nothrow) tSharedDocumentStream(_documentBuffer, _documentBytes);
  if (stream == nullptr) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate stream");
  return stream;
}

// The forms are tested in order and the first match wins: content document, descriptor, manifest.
// Other flags write nothing.
void DWFSectionContentResource::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  using namespace DWFXMLVocabulary;
  if ((flags & eSectionContentDocument) != 0) {
    static const DWFString kElement(kElementSectionContent), kDWF(u"dwf"), kSchemaLocation(kAttributeSchemaLocation),
        kVersion(kAttributeVersion), kDeclaration(u"xmlns:");
    // The leading space separates the namespace from the schema address once both stand in one
    // attribute value.
    static const DWFString kSchema = [] {
      DWFString uri(u" ");
      uri.append(kSchemaHostURI);
      uri.append(u"/global/dwf/sectioncontent.xsd");
      return uri;
    }();
    serializer.startElement(kElement, namespacePrefix(flags));
    DWFString declared(contentResourceNamespace());
    declared.append(_version);
    serializer.addAttribute(kDWF, declared, kDeclaration);
    // Extends the namespace in place, so the bare namespace has to be written first:
    // "DWF-ContentResource:1.0" becomes that text, a space and the schema address.
    declared.append(kSchema);
    serializer.addAttribute(kSchemaLocation, declared, kDeclaration);
    serializer.addAttribute(kVersion, _version);
    if (_content != nullptr) {
      // The id is state on the content that holds for this one call; both the normal and the
      // throwing exit reset it, so no later serialization runs with this resource's id.
      _content->setSerializedResourceID(objectID());
      try {
        _content->serializeXML(serializer, flags);
      } catch (...) {
        _content->setSerializedResourceID(DWFString());
        throw;
      }
      _content->setSerializedResourceID(DWFString());
    }
    serializer.endElement();
  } else if ((flags & eDescriptorForm) != 0) {
    static const DWFString kElement(kElementResource);
    const bool attributesOnly = (flags & eAttributesOnly) != 0;
    if (!attributesOnly) serializer.startElement(kElement, namespacePrefix(flags));
    // The element is already open, here or in the caller, hence eAttributesOnly; eManifestForm is
    // cleared so that flags carrying both forms give the descriptor form alone.
    DWFResource::serializeXML(serializer, (flags | eAttributesOnly) & ~uint32_t(eManifestForm));
    if (!attributesOnly) serializer.endElement();
  } else if ((flags & eManifestForm) != 0) {
    DWFResource::serializeXML(serializer, flags);
  }
}

void DWFSectionContentResource::onOwnableDeleted(DWFCore::IDWFOwnable& ownable) {
  // Both sides are compared as IDWFOwnable pointers, because the notification carries that base.
  // Forgetting the content keeps the destructor and setObjectID from using a deleted object.
  if (_content != nullptr && static_cast<DWFCore::IDWFOwnable*>(_content) == &ownable) {
    _content->removeObserver(ownerFace());
    _content = nullptr;
  }
  // Passed on whether or not it was the content, since the property container tracks ownables of
  // its own.
  DWFPropertyContainer::onOwnableDeleted(ownable);
}

}  // namespace DWFToolkit
