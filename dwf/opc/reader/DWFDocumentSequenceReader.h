// DWFXDWFDocumentSequenceReader: the XML callback that reads a DWFx document sequence. Every
// element named exactly "ManifestReference", at any depth and under any root, hands its
// "Source" (empty when it has none) to _provideManifestReference when it ends.
#ifndef DWF_OPC_READER_DWFDOCUMENTSEQUENCEREADER_H
#define DWF_OPC_READER_DWFDOCUMENTSEQUENCEREADER_H

#include "dwf/opc/reader/XMLElementBuilder.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLCallback.h"

namespace DWFToolkit {

class DWFXDWFDocumentSequenceReader : public DWFCore::DWFXMLCallback {
 public:
  DWFXDWFDocumentSequenceReader() noexcept;
  ~DWFXDWFDocumentSequenceReader() override;

  void onStartElement(const char* name, const char** attributes) override;
  void onEndElement(const char* name) override;
  void onStartNamespace(const char* prefix, const char* uri) override;
  void onEndNamespace(const char* prefix) override;
  void onCharacterData(const char* data, int length) override;

  // Receives each manifest reference and returns it.
  virtual DWFCore::DWFString _provideManifestReference(const DWFCore::DWFString& uri);

 protected:
  // Held as by every OPC reader; nothing of this document is built through it.
  OPCXMLElementBuilder _ownBuilder;
  OPCXMLElementBuilder* _builder;

 private:
  DWFCore::DWFString _currentSource;
};

}  // namespace DWFToolkit

#endif
