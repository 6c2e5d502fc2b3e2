// DWFDependency: the "Dependency" element of a package's dependency list. The system keeps
// nothing of it; readers still build one for each such element, so that a builder subclass can
// see the element go by like any other.
#ifndef DWF_PACKAGE_DEPENDENCY_H
#define DWF_PACKAGE_DEPENDENCY_H

#include "dwf/package/XMLBuildable.h"

namespace DWFToolkit {

class DWFDependency : public DWFCore::DWFXMLBuildable {
 public:
  DWFDependency() noexcept = default;
  ~DWFDependency() override;

  // Both forms drop every attribute; a null list is no error.
  void parseAttributeList(const char** attributes, tUnresolvedList& unresolved) override;
  void parseAttributeList(const char** attributes) override;
};

}  // namespace DWFToolkit

#endif
