// The default bodies of the attribute handler builder: none of them has a handler to give.
#include "dwf/publisher/model/AttributeHandlerBuilder.h"

#include "dwf/publisher/model/HandlerNotAvailable.h"

namespace DWFToolkit {

DWFAttributeHandlerBuilder::~DWFAttributeHandlerBuilder() = default;

BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getCameraHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
TK_Color& DWFAttributeHandlerBuilder::getColorHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getColorMapHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getColorRGBHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getEdgePatternHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getEdgeWeightHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getFacePatternHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getHandednessHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getHeuristicsHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getLinePatternHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getLineStyleHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getLineWeightHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getMarkerSizeHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getMarkerSymbolHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
TK_Matrix& DWFAttributeHandlerBuilder::getModellingMatrixHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getRenderingOptionsHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getSelectabilityHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getTextAlignmentHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getTextFontHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getTextPathHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getTextSpacingHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getUserOptionsHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getUnicodeOptionsHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
TK_Visibility& DWFAttributeHandlerBuilder::getVisibilityHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getWindowHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getWindowFrameHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getWindowPatternHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
void DWFAttributeHandlerBuilder::openLocalLightAttributes() { DWF_HANDLER_NOT_AVAILABLE(); }
void DWFAttributeHandlerBuilder::closeLocalLightAttributes() { DWF_HANDLER_NOT_AVAILABLE(); }
BBaseOpcodeHandler& DWFAttributeHandlerBuilder::getViewHandler() { DWF_HANDLER_NOT_AVAILABLE(); }

}  // namespace DWFToolkit
