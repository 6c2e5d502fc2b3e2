// OPCPart: one part of an OPC package: a URI made of a folder path and a name, the part's bytes
// and its own relationships. URIs and relationships-part names, for example:
//   path            name                          uri                            relationshipUri
//   /               CoreProperties.xml            /CoreProperties.xml            /_rels/CoreProperties.xml.rels
//   dwf/documents   manifest.xml                  dwf/documents/manifest.xml     dwf/documents/_rels/manifest.xml.rels
//   dwf/documents/  manifest.xml                  dwf/documents/manifest.xml     dwf/documents/_rels/manifest.xml.rels
//   (empty)         DWFDocumentSequence.dwfseq    DWFDocumentSequence.dwfseq     /_rels/DWFDocumentSequence.dwfseq.rels
// A part is owned through its DWFOwnable face (by a part container or a document sequence);
// when it is deleted its observers hear of it first.
#ifndef DWF_OPC_PART_H
#define DWF_OPC_PART_H

#include <cstdint>
#include <memory>
#include <vector>

#include "dwf/opc/RelationshipSource.h"
#include "dwfcore/InputStream.h"
#include "dwfcore/Ownable.h"
#include "dwfcore/String.h"

namespace DWFToolkit {

class OPCPart : public OPCRelationshipSource, public DWFCore::DWFOwnable {
 public:
  OPCPart();
  // Tells the observers, then deletes the relationships and a data stream handed over with
  // ownership.
  ~OPCPart() override;

  OPCPart(const OPCPart&) = delete;
  OPCPart& operator=(const OPCPart&) = delete;

  virtual void setPath(const DWFCore::DWFString& path);
  // A name beginning with "/" or ".." is refused with DWFUnexpectedException and the name stays.
  virtual void setName(const DWFCore::DWFString& name);
  virtual const DWFCore::DWFString& path() const;
  virtual const DWFCore::DWFString& name() const;
  // DWFUnexpectedException without a name.
  virtual DWFCore::DWFString uri() const;
  virtual DWFCore::DWFString relationshipUri() const;

  // A new stream over the part's bytes, owned by the caller, or null when the part has none.
  // The data stream is read once, on the first call, and its bytes are kept; every stream
  // shares them and stays readable after the part is gone. So a stream handed out is never the
  // data stream itself, which the part alone releases.
  virtual DWFCore::DWFInputStream* getInputStream();
  // The part's relationships document, in a new stream owned by the caller.
  virtual DWFCore::DWFInputStream* getRelationshipsInputStream();
  virtual void loadRelationships(DWFCore::DWFInputStream* stream);
  // Sets the data stream; size 0 takes the stream's available count. own: the part deletes the
  // stream. A stream set before is deleted when the part owned it.
  virtual void setInputStream(DWFCore::DWFInputStream* stream, uint64_t size, bool own);

  uint64_t dataSize() const noexcept { return _dataSize; }

 private:
  void releaseDataStream() noexcept;

  DWFCore::DWFString _path;
  DWFCore::DWFString _name;
  DWFCore::DWFInputStream* _dataStream;
  uint64_t _dataSize;
  bool _ownsStream;
  // The data stream's bytes once read; shared with the streams handed out.
  std::shared_ptr<const std::vector<unsigned char>> _data;
};

}  // namespace DWFToolkit

#endif
