// DWFDependency: an element read and dropped.
#include "dwf/package/Dependency.h"

namespace DWFToolkit {

DWFDependency::~DWFDependency() = default;

void DWFDependency::parseAttributeList(const char**, tUnresolvedList&) {}

void DWFDependency::parseAttributeList(const char**) {}

}  // namespace DWFToolkit
