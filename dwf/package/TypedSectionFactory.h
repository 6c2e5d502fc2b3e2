// DWFTypedSectionFactory: the factory of one typed section class, which the section builder
// keeps under the class's type string. Its form without a type builds the class; the form with
// a type is the general factory's and builds a general section.
#ifndef DWF_PACKAGE_TYPEDSECTIONFACTORY_H
#define DWF_PACKAGE_TYPEDSECTIONFACTORY_H

#include <new>

#include "dwf/package/Section.h"
#include "dwfcore/Exception.h"
#include "dwfcore/String.h"

namespace DWFToolkit {

// Type: the class's type string (of the vocabulary); Base: DWFSection::Factory, or the global
// sections' factory.
template <class Section, const DWFCore::DWFWChar* Type, class Base = DWFSection::Factory>
class DWFTypedSectionFactory : public Base {
 public:
  DWFTypedSectionFactory() : Base(DWFCore::DWFString(Type)) {}
  ~DWFTypedSectionFactory() override {}

  using DWFSection::Factory::build;
  // A new section of the class; DWFMemoryException "Failed to allocate new section" when none
  // could be allocated.
  DWFSection* build(const DWFCore::DWFString& name, const DWFCore::DWFString& title,
                    DWFPackageReader* packageReader) override {
    DWFSection* section = new (std::nothrow) Section(name, title, packageReader);
    if (section == nullptr) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate new section");
    return section;
  }
};

}  // namespace DWFToolkit

#endif
