// DWFObjectDefinitionResource: the object definition document, its namespaces, and the
// streams over its bytes.
#include "dwf/package/ObjectDefinitionResource.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "dwfcore/BufferInputStream.h"
#include "dwfcore/OutputStream.h"
#include "dwfcore/Exception.h"
#include "dwfcore/UUID.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

// The document is built in memory; this first block holds a small sheet's document whole, and
// the block doubles whenever it is full.
constexpr uint64_t kInitialDocumentCapacity = 16384;

// The document's bytes, grown in place and then handed whole to the stream that reads them,
// so that a large document is neither copied nor held twice. The serializer writes straight
// into the block (a direct target), so the bytes are not copied from its own block either.
class tDocumentBuffer : public DWFCore::DWFOutputStream, public DWFCore::DWFXMLSerializer::DirectTarget {
 public:
  tDocumentBuffer() = default;
  ~tDocumentBuffer() override { std::free(_bytes); }
  tDocumentBuffer(const tDocumentBuffer&) = delete;
  tDocumentBuffer& operator=(const tDocumentBuffer&) = delete;

  void flush() override {}
  uint64_t write(const void* bytes, uint64_t count) override {
    if (count == 0) return 0;
    if (count > _capacity - _size) grow(count);
    std::memcpy(_bytes + _size, bytes, std::size_t(count));
    _size += count;
    return count;
  }
  char* room(std::size_t minimum, std::size_t& available) override {
    if (minimum > _capacity - _size) grow(minimum);
    available = std::size_t(_capacity - _size);
    return reinterpret_cast<char*>(_bytes) + _size;
  }
  void wrote(std::size_t count) noexcept override { _size += count; }
  uint64_t size() const noexcept { return _size; }
  // The bytes in their whole block; the caller frees them with std::free. The block is not
  // trimmed to the text: the pages past it hold nothing written, so trimming frees no resident
  // memory, and a large block given back at its full size lets the allocator serve the next
  // document of that size from memory it already has, where a trimmed one made it map fresh
  // pages (a fault for each) for every document written.
  unsigned char* release() noexcept {
    unsigned char* bytes = _bytes;
    _bytes = nullptr;
    _size = _capacity = 0;
    return bytes;
  }

 private:
  void grow(uint64_t count) {
    const uint64_t limit = std::numeric_limits<std::size_t>::max() / 2;
    if (count > limit - _size) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate stream");
    uint64_t capacity = _capacity != 0 ? _capacity : kInitialDocumentCapacity;
    while (capacity - _size < count) capacity = capacity > limit / 2 ? limit : capacity * 2;
    void* grown = std::realloc(_bytes, std::size_t(capacity));
    if (grown == nullptr) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate stream");
    _bytes = static_cast<unsigned char*>(grown);
    _capacity = capacity;
  }

  unsigned char* _bytes = nullptr;
  uint64_t _size = 0;
  uint64_t _capacity = 0;
};

// A buffer stream that owns the document's bytes (allocated with malloc, hence not the
// buffer stream's own array ownership).
class tDocumentInputStream : public DWFCore::DWFBufferInputStream {
 public:
  tDocumentInputStream(unsigned char* bytes, uint64_t count) noexcept
      : DWFBufferInputStream(bytes, count, false), _bytes(bytes) {}
  ~tDocumentInputStream() override { std::free(_bytes); }

 private:
  unsigned char* _bytes;
};

}  // namespace

DWFObjectDefinitionResource::DWFObjectDefinitionResource(const DWFString& rootElementName, const DWFString& role)
    : DWFResource(DWFString(), role, DWFString(u"text/xml"), DWFString()), _rootElementName(rootElementName) {}

DWFObjectDefinitionResource::~DWFObjectDefinitionResource() = default;

DWFXMLNamespace& DWFObjectDefinitionResource::addNamespace(const DWFString& prefix, const DWFString& uri) {
  if (_namespaces.find(prefix) != _namespaces.end()) {
    _DWFCORE_THROW(DWFCore::DWFUnexpectedException, u"This namespace has already been defined.");
  }
  std::unique_ptr<DWFXMLNamespace> declared(new DWFXMLNamespace(prefix, uri));
  DWFXMLNamespace& stored = *declared;
  _namespaces.emplace(prefix, std::move(declared));
  return stored;
}

void DWFObjectDefinitionResource::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if ((flags & eObjectDefinitionDocument) == 0) {
    DWFResource::serializeXML(serializer, flags);
    return;
  }
  static const DWFString kNamespaceDeclaration(u"xmlns:");
  serializer.startElement(_rootElementName, (flags & eDescriptorForm) != 0 ? namespacePrefix(flags) : DWFString());
  for (const auto& entry : _namespaces) {
    serializer.addAttribute(entry.second->prefixString(), entry.second->uriString(), kNamespaceDeclaration);
  }
  serializeProperties(serializer, flags);
  getObjectSerializer().serializeXML(serializer, flags);
  getInstanceSerializer().serializeXML(serializer, flags);
  serializer.endElement();
}

DWFCore::DWFInputStream* DWFObjectDefinitionResource::getInputStream(bool skipDecompression) {
  (void)skipDecompression;
  tDocumentBuffer document;
  {
    // A provider of its own, so that ids generated now continue no other run.
    DWFCore::DWFUUID provider;
    DWFCore::DWFXMLSerializer serializer(provider);
    serializer.attach(document);
    serializeXML(serializer, eObjectDefinitionDocument);
    serializer.detachOutput();
  }
  // The stream owns the bytes: a stream over bytes that the resource kept would be left
  // pointing at freed memory by the next call (which the descriptor form's size computation
  // makes) or by the resource's deletion, while the host's writer may still be reading it.
  const uint64_t count = document.size();
  unsigned char* bytes = document.release();
  DWFCore::DWFInputStream* stream = new (std::nothrow) tDocumentInputStream(bytes, count);
  if (stream == nullptr) {
    std::free(bytes);
    _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate stream");
  }
  return stream;
}

}  // namespace DWFToolkit
