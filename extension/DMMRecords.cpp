// The module-wide pointer to the 3D DWF publisher.
#include "extension/DMMRecords.h"

namespace {
// One pointer for the module; the export that sets it and the information objects that read it
// all run on the host's plot thread.
Qx3dDwfPublisher* g_publisher = nullptr;
}  // namespace

Qx3dDwfPublisher* current3dDwfPublisher() { return g_publisher; }

void setCurrent3dDwfPublisher(Qx3dDwfPublisher* publisher) { g_publisher = publisher; }
