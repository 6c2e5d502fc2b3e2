// Writing an XML document into memory or a file for the OPC parts.
#include "dwf/opc/DocumentStream.h"

#include <memory>
#include <new>

#include "dwfcore/BufferInputStream.h"
#include "dwfcore/BufferOutputStream.h"
#include "dwfcore/Exception.h"
#include "dwfcore/UUID.h"

namespace DWFToolkit {

void OPCSerializeDocument(DWFCore::DWFOutputStream& target,
                          const std::function<void(DWFCore::DWFXMLSerializer&)>& write) {
  std::unique_ptr<DWFCore::DWFUUID> provider(new (std::nothrow) DWFCore::DWFUUID());
  if (!provider) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate serializer");
  std::unique_ptr<DWFCore::DWFXMLSerializer> serializer(new (std::nothrow) DWFCore::DWFXMLSerializer(*provider));
  if (!serializer) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate serializer");
  serializer->attach(target);
  write(*serializer);
  serializer->detachOutput();
}

DWFCore::DWFInputStream* OPCWriteDocument(const std::function<void(DWFCore::DWFXMLSerializer&)>& write) {
  // Documents are small; 16 KB holds most of them in the first block.
  std::unique_ptr<DWFCore::DWFBufferOutputStream> buffer(new (std::nothrow) DWFCore::DWFBufferOutputStream(16384, -1));
  if (!buffer) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate stream");
  OPCSerializeDocument(*buffer, write);
  unsigned char* bytes = nullptr;
  const uint64_t count = buffer->buffer(&bytes);
  // An empty document still gets a readable stream; the stream releases the bytes it holds.
  DWFCore::DWFInputStream* stream = new (std::nothrow) DWFCore::DWFBufferInputStream(bytes, count, bytes != nullptr);
  if (stream == nullptr) {
    delete[] bytes;
    _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate stream");
  }
  return stream;
}

}  // namespace DWFToolkit
