// The package and the password that a concrete package reader supplies, and what the reader
// keeps for them.
#include "dwf/package/reader/PackageReader.h"

#include "dwf/opc/DWFProperties.h"

namespace DWFToolkit {

DWFPackageReader::DWFPackageReader(const DWFCore::DWFFile& packageFile, const DWFCore::DWFString& packagePassword)
    : _packageFile(packageFile), _packagePassword(packagePassword), _packageStream(nullptr), _dwfxProperties(nullptr) {}

DWFPackageReader::DWFPackageReader(DWFCore::DWFInputStream* packageStream, const DWFCore::DWFString& packagePassword)
    : _packageFile(DWFCore::DWFString()),
      _packagePassword(packagePassword),
      _packageStream(packageStream),
      _dwfxProperties(nullptr) {}

DWFPackageReader::~DWFPackageReader() { delete _dwfxProperties; }

std::size_t DWFPackageReader::getPackagePassword(const DWFResource* resource, DWFCore::DWFString& password) const {
  (void)resource;
  password = _packagePassword;
  return password.bytes();
}

}  // namespace DWFToolkit
