// The package and the password that a concrete package reader supplies, and what the reader
// keeps for them.
#include "dwf/package/reader/PackageReader.h"

#include <new>

#include "dwf/opc/DWFProperties.h"
#include "dwf/package/DataSection.h"
#include "dwf/package/EModelSection.h"
#include "dwf/package/EPlotSection.h"
#include "dwf/package/GlobalSection.h"
#include "dwf/package/Manifest.h"
#include "dwf/package/SectionBuilder.h"
#include "dwf/package/SignatureSection.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

DWFPackageReader::DWFPackageReader(const DWFCore::DWFFile& packageFile, const DWFCore::DWFString& packagePassword)
    : _packageFile(packageFile), _packagePassword(packagePassword), _packageStream(nullptr), _dwfxProperties(nullptr) {}

DWFPackageReader::DWFPackageReader(DWFCore::DWFInputStream* packageStream, const DWFCore::DWFString& packagePassword)
    : _packageFile(DWFCore::DWFString()),
      _packagePassword(packagePassword),
      _packageStream(packageStream),
      _dwfxProperties(nullptr) {}

DWFPackageReader::~DWFPackageReader() {
  // The manifest's sections hold this reader and were made by its section builder: they go
  // first.
  _manifest.reset();
  _sectionBuilder.reset();
  delete _dwfxProperties;
}

std::size_t DWFPackageReader::getPackagePassword(const DWFResource* resource, DWFCore::DWFString& password) const {
  (void)resource;
  password = _packagePassword;
  return password.bytes();
}

DWFSectionBuilder& DWFPackageReader::getSectionBuilder() {
  if (!_sectionBuilder) _sectionBuilder.reset(_makeSectionBuilder());
  return *_sectionBuilder;
}

DWFSectionBuilder* DWFPackageReader::_makeSectionBuilder() {
  std::unique_ptr<DWFSectionBuilder> builder(new (std::nothrow) DWFSectionBuilder());
  if (!builder) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate section builder");
  // A factory is the builder's once addFactory returns; a failed registration frees it here.
  const auto registerFactory = [&builder](std::unique_ptr<DWFSection::Factory> factory) {
    builder->addFactory(factory.get());
    factory.release();
  };
  registerFactory(std::make_unique<DWFEPlotSection::Factory>());
  registerFactory(std::make_unique<DWFEModelSection::Factory>());
  registerFactory(std::make_unique<DWFDataSection::Factory>());
  registerFactory(std::make_unique<DWFSignatureSection::Factory>());
  registerFactory(std::make_unique<DWFEPlotGlobalSection::Factory>());
  registerFactory(std::make_unique<DWFEModelGlobalSection::Factory>());
  return builder.release();
}

}  // namespace DWFToolkit
