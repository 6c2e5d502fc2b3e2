// DWFContent written as XML.
#include "dwf/package/Content.h"

namespace DWFToolkit {

// The content's forms are written with the content document's writing; nothing yet.
void DWFContent::serializeXML(DWFCore::DWFXMLSerializer&, uint32_t) {}

}  // namespace DWFToolkit
