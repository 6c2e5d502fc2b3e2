// DWFXDWFDocument: one DWF document of a DWFx package, the part whose uri names the document's
// manifest part. The document sequence lists the documents in their order.
#ifndef DWF_OPC_DWFDOCUMENT_H
#define DWF_OPC_DWFDOCUMENT_H

#include "dwf/opc/Part.h"

namespace DWFToolkit {

class DWFXDWFDocument : public OPCPart {
 public:
  DWFXDWFDocument();
  ~DWFXDWFDocument() override;
};

}  // namespace DWFToolkit

#endif
