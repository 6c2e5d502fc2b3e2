// The physical layer of an OPC package: OPCPhysicalLayerReader hands out the bytes of the
// stored parts by name, OPCPhysicalLayerWriter stores parts under their names (a zip archive,
// a folder). The package reads its relationships through a reader and writes itself through a
// writer; neither is owned by the package.
#ifndef DWF_OPC_PHYSICALLAYERREADER_H
#define DWF_OPC_PHYSICALLAYERREADER_H

#include "dwfcore/Core.h"
#include "dwfcore/InputStream.h"
#include "dwfcore/String.h"

namespace DWFToolkit {

class OPCPhysicalLayerReader {
 public:
  virtual ~OPCPhysicalLayerReader() = default;
  virtual void open() = 0;
  // A new stream over the named part, owned by the caller, or null when there is none.
  virtual DWFCore::DWFInputStream* read(const DWFCore::DWFString& partName) = 0;
  virtual void close() = 0;
};

class OPCPhysicalLayerWriter {
 public:
  virtual ~OPCPhysicalLayerWriter() = default;
  virtual void open() = 0;
  // Stores the stream's bytes under the part name; the stream stays the caller's.
  virtual void write(const DWFCore::DWFString& partName, DWFCore::DWFInputStream* stream) = 0;
  virtual void close() = 0;
};

}  // namespace DWFToolkit

#endif
