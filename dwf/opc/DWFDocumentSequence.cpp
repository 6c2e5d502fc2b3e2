// The DWFx document sequence part.
#include "dwf/opc/DWFDocumentSequence.h"

#include <algorithm>
#include <vector>

#include "dwf/opc/DWFXVocabulary.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

DWFXDWFDocumentSequence::DWFXDWFDocumentSequence() { setName(u"DWFDocumentSequence.dwfseq"); }

DWFXDWFDocumentSequence::~DWFXDWFDocumentSequence() {
  // A document added twice is listed twice, so the owned ones are gathered without repeats and
  // each is deleted once.
  std::vector<DWFXDWFDocument*> owned;
  for (std::size_t i = 0; i < _documents.size(); ++i) {
    DWFXDWFDocument* document = _documents[i];
    // Ownership is asked for now rather than remembered from addDocument, so a document that has
    // since passed to another owner is not deleted here.
    if (document->currentOwner() == static_cast<DWFCore::DWFOwner*>(this)) {
      if (std::find(owned.begin(), owned.end(), document) == owned.end()) owned.push_back(document);
    } else {
      document->removeObserver(this);
    }
  }
  // The list is emptied before the deletes, so a deletion notice that reaches onOwnableDeleted
  // finds nothing to erase. The loop runs over the local vector, which such a notice can't change.
  _documents.clear();
  for (DWFXDWFDocument* document : owned) delete document;
}

void DWFXDWFDocumentSequence::serializeXML(DWFCore::DWFXMLSerializer& serializer) {
  serializer.emitXMLHeader();
  serializer.startElement(DWFXXML::kElementDWFDocumentSequence);
  serializer.addAttribute(u"xmlns", DWFXXML::kNamespace);
  for (std::size_t i = 0; i < _documents.size(); ++i) {
    if (_documents[i] == nullptr) continue;
    serializer.startElement(DWFXXML::kElementManifestReference);
    serializer.addAttribute(DWFXXML::kAttributeSource, _documents[i]->uri());
    serializer.endElement();
  }
  serializer.endElement();
}

// Fills only the list of references. No document is created from the uri, so a sequence that was
// just read writes no ManifestReference until addDocument is called.
DWFString DWFXDWFDocumentSequence::_provideManifestReference(const DWFString& uri) {
  _manifestReferences.push_back(uri);
  return uri;
}

void DWFXDWFDocumentSequence::onOwnableDeleted(DWFCore::IDWFOwnable& ownable) {
  // Compared by address only: the document is being destroyed.
  for (std::size_t i = _documents.size(); i-- > 0;) {
    // Going backwards keeps the index valid, since erasing moves only entries already visited.
    // With A, B, A and A deleted, entry 2 goes first, then entry 0, leaving B.
    if (static_cast<DWFCore::IDWFOwnable*>(_documents[i]) == &ownable) _documents.eraseAt(i);
  }
}

void DWFXDWFDocumentSequence::addDocument(DWFXDWFDocument* document, bool own) {
  // Checked before the append, so a rejected call leaves the list as it was.
  if (document == nullptr) _DWFCORE_THROW(DWFCore::DWFNullPointerException, u"A valid document must be provided");
  _documents.push_back(document);
  // The destructor depends on this choice: it deletes documents whose owner is this sequence and
  // calls removeObserver on the rest.
  if (own) {
    document->setOwner(this);
  } else {
    document->addObserver(this);
  }
}

DWFXDWFDocumentSequence::tReferenceIterator* DWFXDWFDocumentSequence::manifestReferences() {
  return _manifestReferences.iterateAll();
}

DWFXDWFDocumentSequence::tDocumentIterator* DWFXDWFDocumentSequence::documents() { return _documents.iterateAll(); }

}  // namespace DWFToolkit
