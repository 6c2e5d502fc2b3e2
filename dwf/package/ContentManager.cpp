// DWFContentManager: the contents of a package by id.
#include "dwf/package/ContentManager.h"

namespace DWFToolkit {

DWFContentManager::DWFContentManager(DWFPackageReader* packageReader)
    : _uuidProvider(new DWFCore::DWFUUID), _packageReader(packageReader) {
  // The provider picks its first UUID when first asked; asking here makes the contents' ids
  // continue from one UUID chosen when the manager was made.
  _uuidProvider->uuid(true);
}

DWFContentManager::~DWFContentManager() = default;

void DWFContentManager::serializeXML(DWFCore::DWFXMLSerializer&, uint32_t) {}

}  // namespace DWFToolkit
