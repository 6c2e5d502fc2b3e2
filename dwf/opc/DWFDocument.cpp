// The part of one DWF document of a DWFx package.
#include "dwf/opc/DWFDocument.h"

namespace DWFToolkit {

DWFXDWFDocument::DWFXDWFDocument() = default;

DWFXDWFDocument::~DWFXDWFDocument() = default;

}  // namespace DWFToolkit
