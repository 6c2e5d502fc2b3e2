// The driver's drawing of one entity into a sheet's W2D stream with the toolkit's drawables:
// lines and polylines as polylines, hatches as filled polygons, circles and arcs as outline
// ellipses, and texts (texts, attributes, multiline texts, multileaders) as W2D text: the string
// at the insertion point in a font of the entity's height. Block references and block ends draw
// nothing of their own; other entities (3D objects) draw nothing here.
#ifndef PLATFORM_DRIVER_W2DRENDERER_H
#define PLATFORM_DRIVER_W2DRENDERER_H

#include "platform/host/Geometry.h"
#include "w2d/stream/Result.h"

class QxApPlotReactorInfoImp;
class QxDbEntity;
class WT_File;

namespace HostSim {

// Draws the entity moved by the offset, mapping drawing points to DWF units as the sheet's
// information does (its position 76 mapping). Result_Done, or the first W2D failure.
WT_Result::Enum drawEntity(WT_File& file, const QxApPlotReactorInfoImp& mapping, const QxDbEntity& entity,
                           const QxGeVector3d& offset);

}  // namespace HostSim

#endif
