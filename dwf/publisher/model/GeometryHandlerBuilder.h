// DWFGeometryHandlerBuilder: what a 3D publisher asks of whatever receives its geometry (lights,
// curves, surfaces, meshes, shells, texts, clip regions, cutting planes): one opcode handler of
// the 3D stream kit per operation, to be filled and handed back through the handler's
// notifyObserver. Every operation of this base throws DWFNotImplementedException "Handler not
// available in this builder" in its own name; a receiver overrides those it takes. The order of
// the operations is the order of the builder's virtual table.
#ifndef DWF_PUBLISHER_MODEL_GEOMETRYHANDLERBUILDER_H
#define DWF_PUBLISHER_MODEL_GEOMETRYHANDLERBUILDER_H

#include "platform/w3dkit/CuttingPlane.h"
#include "platform/w3dkit/OpcodeHandler.h"

namespace DWFToolkit {

class DWFGeometryHandlerBuilder {
 public:
  virtual ~DWFGeometryHandlerBuilder();

  virtual BBaseOpcodeHandler& getAreaLightHandler();
  virtual BBaseOpcodeHandler& getCircleHandler();
  virtual BBaseOpcodeHandler& getCircularArcHandler();
  virtual BBaseOpcodeHandler& getCircularChordHandler();
  virtual BBaseOpcodeHandler& getCircularWedgeHandler();
  virtual BBaseOpcodeHandler& getClipRectangleHandler();
  virtual BBaseOpcodeHandler& getClipRegionHandler();
  virtual TK_Cutting_Plane& getCuttingPlaneHandler();
  virtual BBaseOpcodeHandler& getCylinderHandler();
  virtual BBaseOpcodeHandler& getDistantLightHandler();
  virtual BBaseOpcodeHandler& getEllipseHandler();
  virtual BBaseOpcodeHandler& getEllipticalArcHandler();
  virtual BBaseOpcodeHandler& getGlyphDefinitionHandler();
  virtual BBaseOpcodeHandler& getGridHandler();
  virtual BBaseOpcodeHandler& getImageHandler();
  virtual BBaseOpcodeHandler& getLineHandler();
  virtual BBaseOpcodeHandler& getLocalLightHandler();
  virtual BBaseOpcodeHandler& getMarkerHandler();
  virtual BBaseOpcodeHandler& getMeshHandler();
  virtual BBaseOpcodeHandler& getNURBSCurveHandler();
  virtual BBaseOpcodeHandler& getNURBSSurfaceHandler();
  virtual BBaseOpcodeHandler& getPolyCylinderHandler();
  virtual BBaseOpcodeHandler& getPolygonHandler();
  virtual BBaseOpcodeHandler& getPolylineHandler();
  virtual BBaseOpcodeHandler& getShellHandler();
  virtual BBaseOpcodeHandler& getSphereHandler();
  virtual BBaseOpcodeHandler& getSpotLightHandler();
  virtual BBaseOpcodeHandler& getTextHandler();
  virtual BBaseOpcodeHandler& getTextWithEncodingHandler();
};

}  // namespace DWFToolkit

#endif
