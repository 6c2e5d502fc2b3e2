// DWFSectionBuilder: turns the attributes of a manifest "Section" element into a section of
// the class its type names. Each section type with a class of its own has a factory registered
// here under the type; a type without one (an unknown type, another maker's, or none at all)
// gets a general section carrying that type from the default factory.
#ifndef DWF_PACKAGE_SECTIONBUILDER_H
#define DWF_PACKAGE_SECTIONBUILDER_H

#include "dwf/package/Section.h"
#include "dwfcore/SkipList.h"

namespace DWFToolkit {

class DWFPackageReader;

class DWFSectionBuilder {
 public:
  DWFSectionBuilder();
  // Deletes every registered factory.
  virtual ~DWFSectionBuilder();
  DWFSectionBuilder(const DWFSectionBuilder&) = delete;
  DWFSectionBuilder& operator=(const DWFSectionBuilder&) = delete;

  // Registers factory (the builder owns it from now on) under its type, which must not change
  // while it is registered. Returns the factory registered for the type before, now the
  // caller's again, or null; registering the registered factory again changes nothing and
  // returns null. A null factory throws DWFInvalidArgumentException "No factory provided".
  DWFSection::Factory* addFactory(DWFSection::Factory* factory);

  // A new section, the caller's, from a "Section" element's attributes (name, value, ..., null;
  // a null list reads as empty): "name", "type" and "title", each at its first occurrence, bare
  // or with the prefix "dwf:". Nothing else of the element is read.
  DWFSection* build(const char** attributes, DWFPackageReader& packageReader);

 private:
  // Keyed by each factory's own type text, not copied.
  DWFCore::DWFWCharKeySkipList<DWFSection::Factory*> _factories;
};

}  // namespace DWFToolkit

#endif
