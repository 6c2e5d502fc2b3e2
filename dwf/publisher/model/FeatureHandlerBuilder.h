// DWFFeatureHandlerBuilder: what a 3D publisher asks of whatever receives the features of its
// geometry (textures and texture matrices): one opcode handler of the 3D stream kit per
// operation, to be filled and handed back through the handler's notifyObserver. Every operation
// of this base throws DWFNotImplementedException "Handler not available in this builder" in its
// own name; a receiver overrides those it takes. The order of the operations is the order of the
// builder's virtual table.
#ifndef DWF_PUBLISHER_MODEL_FEATUREHANDLERBUILDER_H
#define DWF_PUBLISHER_MODEL_FEATUREHANDLERBUILDER_H

#include "platform/w3dkit/Matrix.h"
#include "platform/w3dkit/OpcodeHandler.h"

namespace DWFToolkit {

class DWFFeatureHandlerBuilder {
 public:
  virtual ~DWFFeatureHandlerBuilder();

  virtual BBaseOpcodeHandler& getTextureHandler();
  virtual TK_Matrix& getTextureMatrixHandler();
};

}  // namespace DWFToolkit

#endif
