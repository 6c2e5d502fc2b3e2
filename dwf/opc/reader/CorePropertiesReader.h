// OPCCorePropertiesReader: the XML callback that reads a core properties document. The element
// of each of the sixteen properties, at any depth, hands its text to the matching provide hook
// when it ends. Elements are matched by their local name, the part after the last ":", because
// producers bind the property namespaces to prefixes of their own choosing ("dc:title",
// "cp:keywords", "dcterms:created").
#ifndef DWF_OPC_READER_COREPROPERTIESREADER_H
#define DWF_OPC_READER_COREPROPERTIESREADER_H

#include "dwf/opc/reader/XMLElementBuilder.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLCallback.h"

namespace DWFToolkit {

class OPCCorePropertiesReader : public DWFCore::DWFXMLCallback {
 public:
  OPCCorePropertiesReader() noexcept;
  ~OPCCorePropertiesReader() override;

  void onStartElement(const char* name, const char** attributes) override;
  void onEndElement(const char* name) override;
  void onStartNamespace(const char* prefix, const char* uri) override;
  void onEndNamespace(const char* prefix) override;
  // Collects the text of the current property (of any element, in fact, until the next
  // property element starts).
  void onCharacterData(const char* data, int length) override;

  // One hook per property; each receives the element's text and returns it.
  virtual DWFCore::DWFString _provideKeywords(const DWFCore::DWFString& value);
  virtual DWFCore::DWFString _provideContentType(const DWFCore::DWFString& value);
  virtual DWFCore::DWFString _provideCategory(const DWFCore::DWFString& value);
  virtual DWFCore::DWFString _provideVersion(const DWFCore::DWFString& value);
  virtual DWFCore::DWFString _provideRevision(const DWFCore::DWFString& value);
  virtual DWFCore::DWFString _provideLastModifiedBy(const DWFCore::DWFString& value);
  virtual DWFCore::DWFString _provideLastPrinted(const DWFCore::DWFString& value);
  virtual DWFCore::DWFString _provideContentStatus(const DWFCore::DWFString& value);
  virtual DWFCore::DWFString _provideCreator(const DWFCore::DWFString& value);
  virtual DWFCore::DWFString _provideIdentifier(const DWFCore::DWFString& value);
  virtual DWFCore::DWFString _provideTitle(const DWFCore::DWFString& value);
  virtual DWFCore::DWFString _provideSubject(const DWFCore::DWFString& value);
  virtual DWFCore::DWFString _provideDescription(const DWFCore::DWFString& value);
  virtual DWFCore::DWFString _provideLanguage(const DWFCore::DWFString& value);
  virtual DWFCore::DWFString _provideCreated(const DWFCore::DWFString& value);
  virtual DWFCore::DWFString _provideModified(const DWFCore::DWFString& value);

 protected:
  OPCXMLElementBuilder _ownBuilder;
  OPCXMLElementBuilder* _builder;

 private:
  typedef DWFCore::DWFString (OPCCorePropertiesReader::*tHook)(const DWFCore::DWFString&);
  // The hook of the element, or null when it is not a property element.
  static tHook hookFor(const char* elementName) noexcept;

  DWFCore::DWFString _text;
};

}  // namespace DWFToolkit

#endif
