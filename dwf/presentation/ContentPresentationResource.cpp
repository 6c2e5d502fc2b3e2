// DWFContentPresentationResource: the stream and the two written forms of a presentation
// resource.
#include "dwf/presentation/ContentPresentationResource.h"

#include <cstring>
#include <memory>
#include <new>

#include "dwf/package/XML.h"
#include "dwfcore/BufferInputStream.h"
#include "dwfcore/BufferOutputStream.h"
#include "dwfcore/Exception.h"
#include "dwfcore/UUID.h"

namespace DWFToolkit {

using DWFCore::DWFString;

// Serves the bytes and the descriptor element of a resource from the presentations held in memory.
// A stream request gives the stored part or runs serializeXML in the document form into a buffer;
// _serialized, set at that point, sends later requests to the stored part where there is one. In
// the descriptor form the presentations are walked before the resource's attributes are written.
DWFContentPresentationResource::DWFContentPresentationResource(DWFPackageReader* packageReader)
    : DWFResource(packageReader) {}

DWFContentPresentationResource::~DWFContentPresentationResource() = default;

bool DWFContentPresentationResource::_hasPresentations() const {
  // The iterator belongs to the caller, hence the unique_ptr; a fresh one has a current item only
  // when there is at least one presentation.
  std::unique_ptr<tPresentationConstIterator> presentations(getPresentations());
  return presentations->hasCurrent();
}

DWFCore::DWFInputStream* DWFContentPresentationResource::getInputStream(bool) {
  std::unique_ptr<DWFCore::DWFInputStream> stored(DWFResource::getInputStream(false));
  if (!_hasPresentations()) return stored.release();
  // Until _serialized is set, the stored part does not stand for the presentations in memory. When
  // nothing is stored, the null falls through and the document is serialized again.
  if (_serialized && stored) return stored.release();
  stored.reset();

  // No maximum: the document is as large as the presentations make it.
  std::unique_ptr<DWFCore::DWFBufferOutputStream> buffer(new (std::nothrow)
                                                             DWFCore::DWFBufferOutputStream(16384, -1));
  if (!buffer) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate stream");
  DWFCore::DWFUUID provider;
  std::unique_ptr<DWFCore::DWFXMLSerializer> serializer(new (std::nothrow) DWFCore::DWFXMLSerializer(provider));
  if (!serializer) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate serializer");
  serializer->attach(*buffer);
  serializeXML(*serializer, ePresentationsDocument);
  serializer->detachOutput();
  // Set only once serialization has finished: if it throws, the flag stays false and the next call
  // tries the document again.
  _serialized = true;

  unsigned char* bytes = nullptr;
  const std::size_t count = buffer->buffer(&bytes);
  std::unique_ptr<unsigned char[]> owned(bytes);
  _serializedBytes.assign(owned.get(), owned.get() + count);
  // The stream gets the bytes themselves, so that no later serialization can pull them away.
  std::unique_ptr<DWFCore::DWFInputStream> stream(new (std::nothrow)
                                                      DWFCore::DWFBufferInputStream(owned.get(), count, true));
  if (!stream) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate stream");
  // The stream was built with true and now frees the bytes. Releasing them only after the null
  // check lets owned free them when the allocation fails.
  owned.release();
  return stream.release();
}

void DWFContentPresentationResource::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if ((flags & ePresentationsDocument) != 0) {
    _documentSerializer.serializeXML(serializer, flags);
    return;
  }
  if ((flags & eDescriptorForm) == 0) {
    DWFResource::serializeXML(serializer, flags);
    return;
  }
  const bool ownElement = (flags & eAttributesOnly) == 0;
  if (ownElement) serializer.startElement(DWFXMLVocabulary::kElementContentPresentationResource, namespacePrefix(flags));
  // Writes nothing in this form; the reference nodes register their contents with this resource.
  _presentationsSerializer.serializeXML(serializer, flags | eAttributesOnly);
  // The resource's attributes go into the element already open, whether opened above or by the
  // caller, so the base must not start another.
  DWFResource::serializeXML(serializer, flags | eAttributesOnly);
  if (ownElement) serializer.endElement();
}

DWFXMLNamespace& DWFContentPresentationResource::addNamespace(const DWFString& prefix, const DWFString& uri) {
  // The name is taken here because __PRETTY_FUNCTION__ names the function it stands in; static
  // storage keeps the text alive after the call.
  static constexpr auto kFunction = DWFCore::QualifiedFunctionName(__PRETTY_FUNCTION__);
  return _namespaces.add(prefix, uri, kFunction.text);
}

}  // namespace DWFToolkit
