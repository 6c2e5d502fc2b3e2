// The default of the two-argument read of DWFXMLBuildable.
#include "dwf/package/XMLBuildable.h"

namespace DWFCore {

DWFXMLBuildable::~DWFXMLBuildable() = default;

void DWFXMLBuildable::parseAttributeList(const char** attributes, tUnresolvedList& unresolved) {
  (void)attributes;
  (void)unresolved;
}

}  // namespace DWFCore
