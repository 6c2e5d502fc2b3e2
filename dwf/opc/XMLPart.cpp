// Writing an XML part's document on demand.
#include "dwf/opc/XMLPart.h"

#include <new>

#include "dwf/opc/DocumentStream.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

OPCXMLPart::OPCXMLPart() : _useTempFile(true) {}

OPCXMLPart::~OPCXMLPart() = default;

DWFCore::DWFInputStream* OPCXMLPart::getInputStream() {
  auto write = [this](DWFCore::DWFXMLSerializer& serializer) { serializeXML(serializer); };
  if (!_useTempFile) return OPCWriteDocument(write);

  std::unique_ptr<DWFCore::DWFTempFile> file(DWFCore::DWFTempFile::Create(u"TKOPCXMLTempStream", true));
  if (!file) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate stream");
  DWFCore::DWFTempFile* written = file.get();
  // Kept before writing, so that a failed write still removes its file with the part.
  _tempFiles.push_back(std::move(file));
  OPCSerializeDocument(written->getOutputStream(), write);
  DWFCore::DWFInputStream* stream = written->getInputStream();
  if (stream == nullptr) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate stream");
  return stream;
}

}  // namespace DWFToolkit
