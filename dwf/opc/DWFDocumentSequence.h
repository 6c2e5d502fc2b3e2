// DWFXDWFDocumentSequence: the DWFx part "DWFDocumentSequence.dwfseq" that names the manifest
// part of each DWF document of the package:
//   <?xml version="1.0" encoding="utf-8" ?>
//   <DWFDocumentSequence xmlns="(DWFx namespace)">
//     <ManifestReference Source="(document uri)"/>...     one per document, in order
//   </DWFDocumentSequence>
// Reading collects the "Source" of every ManifestReference as a manifest reference; the
// documents themselves are what is written. Documents are owned by the sequence or observed.
#ifndef DWF_OPC_DWFDOCUMENTSEQUENCE_H
#define DWF_OPC_DWFDOCUMENTSEQUENCE_H

#include "dwf/opc/DWFDocument.h"
#include "dwf/opc/XMLPart.h"
#include "dwf/opc/reader/DWFDocumentSequenceReader.h"
#include "dwfcore/Iterator.h"
#include "dwfcore/Owner.h"
#include "dwfcore/Vector.h"

namespace DWFToolkit {

class DWFXDWFDocumentSequence : public OPCXMLPart, public DWFXDWFDocumentSequenceReader, public DWFCore::DWFOwner {
 public:
  typedef DWFCore::DWFIterator<DWFCore::DWFString> tReferenceIterator;
  typedef DWFCore::DWFIterator<DWFXDWFDocument*> tDocumentIterator;

  // Name "DWFDocumentSequence.dwfseq", no path.
  DWFXDWFDocumentSequence();
  // Deletes the documents it owns and stops observing the others.
  ~DWFXDWFDocumentSequence() override;

  void serializeXML(DWFCore::DWFXMLSerializer& serializer) override;
  // Appends the reference, empty ones included, and returns it.
  DWFCore::DWFString _provideManifestReference(const DWFCore::DWFString& uri) override;
  // A document deleted elsewhere leaves the list.
  void onOwnableDeleted(DWFCore::IDWFOwnable& ownable) override;

  // Appends the document and becomes its owner (own) or an observer. A null document throws
  // DWFNullPointerException.
  void addDocument(DWFXDWFDocument* document, bool own);
  // New iterators, owned by the caller and never null.
  tReferenceIterator* manifestReferences();
  tDocumentIterator* documents();

 private:
  DWFCore::DWFOrderedVector<DWFXDWFDocument*> _documents;
  DWFCore::DWFOrderedVector<DWFCore::DWFString> _manifestReferences;
};

}  // namespace DWFToolkit

#endif
