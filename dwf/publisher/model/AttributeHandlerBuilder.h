// DWFAttributeHandlerBuilder: what a 3D publisher asks of whatever receives the attributes of
// its geometry (camera, colours, matrices, visibility, line and text styles, windows, views):
// one opcode handler of the 3D stream kit per operation, to be filled and handed back through
// the handler's notifyObserver. Every operation of this base throws DWFNotImplementedException
// "Handler not available in this builder" in its own name; a receiver overrides those it takes.
// The order of the operations is the order of the builder's virtual table.
#ifndef DWF_PUBLISHER_MODEL_ATTRIBUTEHANDLERBUILDER_H
#define DWF_PUBLISHER_MODEL_ATTRIBUTEHANDLERBUILDER_H

#include "platform/w3dkit/Color.h"
#include "platform/w3dkit/Matrix.h"
#include "platform/w3dkit/OpcodeHandler.h"
#include "platform/w3dkit/Visibility.h"

namespace DWFToolkit {

class DWFAttributeHandlerBuilder {
 public:
  virtual ~DWFAttributeHandlerBuilder();

  virtual BBaseOpcodeHandler& getCameraHandler();
  virtual TK_Color& getColorHandler();
  virtual BBaseOpcodeHandler& getColorMapHandler();
  virtual BBaseOpcodeHandler& getColorRGBHandler();
  virtual BBaseOpcodeHandler& getEdgePatternHandler();
  virtual BBaseOpcodeHandler& getEdgeWeightHandler();
  virtual BBaseOpcodeHandler& getFacePatternHandler();
  virtual BBaseOpcodeHandler& getHandednessHandler();
  virtual BBaseOpcodeHandler& getHeuristicsHandler();
  virtual BBaseOpcodeHandler& getLinePatternHandler();
  virtual BBaseOpcodeHandler& getLineStyleHandler();
  virtual BBaseOpcodeHandler& getLineWeightHandler();
  virtual BBaseOpcodeHandler& getMarkerSizeHandler();
  virtual BBaseOpcodeHandler& getMarkerSymbolHandler();
  virtual TK_Matrix& getModellingMatrixHandler();
  virtual BBaseOpcodeHandler& getRenderingOptionsHandler();
  virtual BBaseOpcodeHandler& getSelectabilityHandler();
  virtual BBaseOpcodeHandler& getTextAlignmentHandler();
  virtual BBaseOpcodeHandler& getTextFontHandler();
  virtual BBaseOpcodeHandler& getTextPathHandler();
  virtual BBaseOpcodeHandler& getTextSpacingHandler();
  virtual BBaseOpcodeHandler& getUserOptionsHandler();
  virtual BBaseOpcodeHandler& getUnicodeOptionsHandler();
  virtual TK_Visibility& getVisibilityHandler();
  virtual BBaseOpcodeHandler& getWindowHandler();
  virtual BBaseOpcodeHandler& getWindowFrameHandler();
  virtual BBaseOpcodeHandler& getWindowPatternHandler();
  // Bracket the attributes of a local light; no handler is given.
  virtual void openLocalLightAttributes();
  virtual void closeLocalLightAttributes();
  virtual BBaseOpcodeHandler& getViewHandler();
};

}  // namespace DWFToolkit

#endif
