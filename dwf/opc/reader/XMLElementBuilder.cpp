// Building relationships from their elements' attribute lists.
#include "dwf/opc/reader/XMLElementBuilder.h"

#include <new>

#include "dwfcore/Exception.h"

namespace DWFToolkit {

// Allocates a relationship and fills it from an element's attribute list.
OPCXMLElementBuilder::~OPCXMLElementBuilder() = default;

void OPCXMLElementBuilder::build(OPCRelationship*& relationship, const char** attributes) {
  // Whatever pointer was passed in is overwritten, not freed, so the caller must release an
  // earlier relationship first.
  relationship = new (std::nothrow) OPCRelationship();
  if (relationship == nullptr) {
    _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate OPCXMLBuildable object");
  }
  relationship->parseAttributeList(attributes);
}

}  // namespace DWFToolkit
