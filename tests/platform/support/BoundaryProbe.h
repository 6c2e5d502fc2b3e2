// Functions of a test library built with hidden visibility, as the module is, that handle host
// objects on their side of the library boundary.
#ifndef TESTS_PLATFORM_SUPPORT_BOUNDARYPROBE_H
#define TESTS_PLATFORM_SUPPORT_BOUNDARYPROBE_H

#include "platform/host/db/Entities.h"
#include "platform/host/plot/PlotInfo.h"

#define PROBE_API __attribute__((visibility("default")))

// dynamic_cast inside the probe library.
PROBE_API QxApPlotReactorInfoImp* probeImpOfEntityInfo(QxApPlotEntityReactorInfo* info);
PROBE_API QxApPlotReactorInfoImp* probeImpOfSheetInfo(QxApPlotSheetReactorInfo* info);
PROBE_API QxDbText* probeTextOf(QxRxObject* object);
// A typed open of a text inside the probe; the status of the open, the object closed again.
PROBE_API Drfx::ErrorStatus probeOpenAsText(QxDbObjectId id);
// An entity reactor of a class private to the probe, which the caller deletes.
PROBE_API QxRxObject* probeNewEntityReactor();

#endif
