// DWFSectionDescriptorReader: the root handling shared by every descriptor reader.
#include "dwf/package/SectionDescriptorReader.h"

namespace DWFToolkit {

// Acts on a document's root element and ignores all other events; nothing here changes the depth,
// so a derived reader must count it, or each element would pass for the root.
DWFSectionDescriptorReader::DWFSectionDescriptorReader(DWFPackageReader* packageReader, uint8_t rootFlags)
    : _depth(0), _builder(&_ownBuilder), _packageReader(packageReader), _rootFlags(rootFlags) {}

DWFSectionDescriptorReader::~DWFSectionDescriptorReader() = default;

void DWFSectionDescriptorReader::onStartElement(const char* name, const char** attributes) {
  // DWFDescriptorWalk::start calls this before it increments the depth, so the root arrives with
  // 0.
  if (_depth != 0) return;
  // The result is dropped: returning false does not keep the root attributes from being read.
  if ((_rootFlags & eCallOnRootElement) != 0) onRootElement(name);
  if ((_rootFlags & eReadRootAttributes) != 0) readRootAttributes(attributes);
}

void DWFSectionDescriptorReader::onEndElement(const char*) {}

void DWFSectionDescriptorReader::onStartNamespace(const char*, const char*) {}

void DWFSectionDescriptorReader::onEndNamespace(const char*) {}

void DWFSectionDescriptorReader::onCharacterData(const char*, int) {}

bool DWFSectionDescriptorReader::onRootElement(const char*) { return true; }

void DWFSectionDescriptorReader::readRootAttributes(const char**) {}

}  // namespace DWFToolkit
