// OPCXMLPart: a part whose bytes are an XML document that the part writes on demand, each time
// its stream is asked for: into a temporary file (the default) or into memory. Every concrete
// XML part (content types, core properties, the DWFx document sequence and properties) writes
// its whole document, declaration included, in serializeXML.
#ifndef DWF_OPC_XMLPART_H
#define DWF_OPC_XMLPART_H

#include <memory>
#include <vector>

#include "dwf/opc/Part.h"
#include "dwfcore/InputStream.h"
#include "dwfcore/TempFile.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class OPCXMLPart : public OPCPart {
 public:
  OPCXMLPart();
  // Deletes every temporary file its writes made, which removes them from disk.
  ~OPCXMLPart() override;

  // The document written anew, in a new stream owned by the caller. In temporary-file mode each
  // call makes a new file under the template "TKOPCXMLTempStream" (readable by its owner only)
  // that lives until the part is destroyed; the stream reads that file. In memory mode the
  // stream owns the bytes of its own write, so an earlier stream stays readable after later
  // calls and after the part is gone.
  DWFCore::DWFInputStream* getInputStream() override;

  virtual void setUseTempFile(bool useTempFile) noexcept { _useTempFile = useTempFile; }
  virtual bool useTempFile() const noexcept { return _useTempFile; }

  virtual void serializeXML(DWFCore::DWFXMLSerializer& serializer) = 0;

 private:
  std::vector<std::unique_ptr<DWFCore::DWFTempFile>> _tempFiles;
  bool _useTempFile;
};

}  // namespace DWFToolkit

#endif
