// The default bodies of the geometry handler builder: none of them has a handler to give.
#include "dwf/publisher/model/GeometryHandlerBuilder.h"

#include "dwf/publisher/model/HandlerNotAvailable.h"

namespace DWFToolkit {

DWFGeometryHandlerBuilder::~DWFGeometryHandlerBuilder() = default;

BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getAreaLightHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getCircleHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getCircularArcHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getCircularChordHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getCircularWedgeHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getClipRectangleHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getClipRegionHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
TK_Cutting_Plane& DWFGeometryHandlerBuilder::getCuttingPlaneHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getCylinderHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getDistantLightHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getEllipseHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getEllipticalArcHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getGlyphDefinitionHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getGridHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getImageHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getLineHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getLocalLightHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getMarkerHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getMeshHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getNURBSCurveHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getNURBSSurfaceHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getPolyCylinderHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getPolygonHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getPolylineHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getShellHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getSphereHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getSpotLightHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getTextHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFGeometryHandlerBuilder::getTextWithEncodingHandler() { DWF_HANDLER_NOT_AVAILABLE(); }

}  // namespace DWFToolkit
