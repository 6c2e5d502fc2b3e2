// OPCCoreProperties: the core properties part ("/CoreProperties.xml"), the package metadata in
// three namespace groups, each written in name order:
//   <?xml version="1.0" encoding="utf-8" ?>
//   <coreProperties xmlns="(OPC core properties)" [xmlns:dc="(Dublin Core elements)"]
//                   [xmlns:dcterms="(Dublin Core terms)" xmlns:xsi="(XML Schema instance)"]>
//     <category>..</category>...           core: category contentStatus contentType keywords
//                                          lastModifiedBy lastPrinted revision version
//     <dc:creator>..</dc:creator>...       creator description identifier language subject title
//     <dcterms:created xsi:type="dcterms:W3CDTF">..</dcterms:created>...   created modified
//   </coreProperties>
// A namespace is declared only when its group holds a value. A property is set through its
// provide hook, reading or not; the first value of a property stays.
#ifndef DWF_OPC_COREPROPERTIES_H
#define DWF_OPC_COREPROPERTIES_H

#include <map>

#include "dwf/opc/XMLPart.h"
#include "dwf/opc/reader/CorePropertiesReader.h"
#include "dwfcore/String.h"

namespace DWFToolkit {

class OPCCoreProperties : public OPCXMLPart, public OPCCorePropertiesReader {
 public:
  // Element name to value, in DWFString order.
  typedef std::map<DWFCore::DWFString, DWFCore::DWFString> tMap;

  // Path "/", name "CoreProperties.xml".
  OPCCoreProperties();
  ~OPCCoreProperties() override;

  void serializeXML(DWFCore::DWFXMLSerializer& serializer) override;

  DWFCore::DWFString _provideKeywords(const DWFCore::DWFString& value) override;
  DWFCore::DWFString _provideContentType(const DWFCore::DWFString& value) override;
  DWFCore::DWFString _provideCategory(const DWFCore::DWFString& value) override;
  DWFCore::DWFString _provideVersion(const DWFCore::DWFString& value) override;
  DWFCore::DWFString _provideRevision(const DWFCore::DWFString& value) override;
  DWFCore::DWFString _provideLastModifiedBy(const DWFCore::DWFString& value) override;
  DWFCore::DWFString _provideLastPrinted(const DWFCore::DWFString& value) override;
  DWFCore::DWFString _provideContentStatus(const DWFCore::DWFString& value) override;
  DWFCore::DWFString _provideCreator(const DWFCore::DWFString& value) override;
  DWFCore::DWFString _provideIdentifier(const DWFCore::DWFString& value) override;
  DWFCore::DWFString _provideTitle(const DWFCore::DWFString& value) override;
  DWFCore::DWFString _provideSubject(const DWFCore::DWFString& value) override;
  DWFCore::DWFString _provideDescription(const DWFCore::DWFString& value) override;
  DWFCore::DWFString _provideLanguage(const DWFCore::DWFString& value) override;
  DWFCore::DWFString _provideCreated(const DWFCore::DWFString& value) override;
  DWFCore::DWFString _provideModified(const DWFCore::DWFString& value) override;

  const tMap& coreGroup() const noexcept { return _core; }
  const tMap& dublinCoreElements() const noexcept { return _dublinCore; }
  const tMap& dublinCoreTerms() const noexcept { return _dublinCoreTerms; }

 private:
  static DWFCore::DWFString store(tMap& group, const char* name, const DWFCore::DWFString& value);

  tMap _core;
  tMap _dublinCore;
  tMap _dublinCoreTerms;
};

}  // namespace DWFToolkit

#endif
