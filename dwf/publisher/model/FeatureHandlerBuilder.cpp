// The default bodies of the feature handler builder: none of them has a handler to give.
#include "dwf/publisher/model/FeatureHandlerBuilder.h"

#include "dwf/publisher/model/HandlerNotAvailable.h"

namespace DWFToolkit {

DWFFeatureHandlerBuilder::~DWFFeatureHandlerBuilder() = default;

BBaseOpcodeHandler& DWFFeatureHandlerBuilder::getTextureHandler() { DWF_HANDLER_NOT_AVAILABLE(); }
TK_Matrix& DWFFeatureHandlerBuilder::getTextureMatrixHandler() { DWF_HANDLER_NOT_AVAILABLE(); }

}  // namespace DWFToolkit
