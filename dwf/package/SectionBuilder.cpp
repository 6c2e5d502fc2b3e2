// DWFSectionBuilder: the factory table and the building of sections from manifest elements.
#include "dwf/package/SectionBuilder.h"

#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

DWFSectionBuilder::DWFSectionBuilder() = default;

DWFSectionBuilder::~DWFSectionBuilder() {
  for (size_t index = 0; index < _factories.count(); ++index) {
    delete _factories.value(index);
    _factories.value(index) = nullptr;
  }
}

DWFSection::Factory* DWFSectionBuilder::addFactory(DWFSection::Factory* factory) {
  if (factory == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No factory provided");
  const DWFCore::DWFWChar* type = factory->type();
  DWFSection::Factory** registered = _factories.lookup(type);
  DWFSection::Factory* previous = registered != nullptr ? *registered : nullptr;
  // Handing back the factory that stays registered would leave it with two owners.
  if (previous == factory) return nullptr;
  _factories.insert(type, factory, true);
  return previous;
}

DWFSection* DWFSectionBuilder::build(const char** attributes, DWFPackageReader& packageReader) {
  DWFString name;
  DWFString type;
  DWFString title;
  DWFSection::ReadManifestAttributes(attributes, name, type, title);
  DWFSection::Factory** registered = _factories.lookup(type);
  if (registered != nullptr) return (*registered)->build(name, title, &packageReader);
  return DWFSection::DefaultFactory().build(type, name, title, &packageReader);
}

}  // namespace DWFToolkit
