// OPCRelationshipContainerReader: the XML callback that reads a relationships document. Every
// element named exactly "Relationship", at any depth (the root is not looked at), becomes a
// relationship built through the element builder and handed, once the element ends, to
// _provideRelationship. The reader keeps nothing it has handed on.
#ifndef DWF_OPC_READER_RELATIONSHIPCONTAINERREADER_H
#define DWF_OPC_READER_RELATIONSHIPCONTAINERREADER_H

#include "dwf/opc/Relationship.h"
#include "dwf/opc/reader/XMLElementBuilder.h"
#include "dwfcore/XMLCallback.h"

namespace DWFToolkit {

class OPCRelationshipContainerReader : public DWFCore::DWFXMLCallback {
 public:
  OPCRelationshipContainerReader() noexcept;
  // Frees a relationship that a broken document left under construction.
  ~OPCRelationshipContainerReader() override;

  void onStartElement(const char* name, const char** attributes) override;
  void onEndElement(const char* name) override;
  void onStartNamespace(const char* prefix, const char* uri) override;
  void onEndNamespace(const char* prefix) override;
  void onCharacterData(const char* data, int length) override;

  // Receives each relationship read, with ownership, and returns it. This reader has nowhere to
  // keep one, so it frees it and returns null; a class that keeps relationships overrides it.
  virtual OPCRelationship* _provideRelationship(OPCRelationship* relationship);

  // The builder that makes the relationships; it stays the caller's and must outlive the
  // reading. Null returns to the reader's own builder.
  void setElementBuilder(OPCXMLElementBuilder* builder) noexcept {
    _builder = builder != nullptr ? builder : &_ownBuilder;
  }

 protected:
  OPCXMLElementBuilder _ownBuilder;
  OPCXMLElementBuilder* _builder;

 private:
  // Between the start and the end of a "Relationship" element; null otherwise.
  OPCRelationship* _current;
};

}  // namespace DWFToolkit

#endif
