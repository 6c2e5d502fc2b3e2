// Private helper of the OPC classes: writes one XML document in memory and hands it out as a
// new stream that owns its bytes, so that no stream depends on the object that wrote it.
#ifndef DWF_OPC_DOCUMENTSTREAM_H
#define DWF_OPC_DOCUMENTSTREAM_H

#include <functional>

#include "dwfcore/InputStream.h"
#include "dwfcore/OutputStream.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

// Runs write with a serializer of its own (and a UUID provider of its own, so that ids made now
// continue no other run) attached to target, then detaches, which flushes.
void OPCSerializeDocument(DWFCore::DWFOutputStream& target,
                          const std::function<void(DWFCore::DWFXMLSerializer&)>& write);

// The document that write makes, in a new stream owned by the caller.
DWFCore::DWFInputStream* OPCWriteDocument(const std::function<void(DWFCore::DWFXMLSerializer&)>& write);

}  // namespace DWFToolkit

#endif
