// DWFXDWFPropertiesReader: the XML callback that reads a DWFx properties part. Every element
// named exactly "Property", at any depth, whose first "name" is one of the eight DWFx property
// names (exactly, case-sensitive) and which has a "value", hands that value to the property's
// provide hook; anything else is ignored.
#ifndef DWF_OPC_READER_DWFPROPERTIESREADER_H
#define DWF_OPC_READER_DWFPROPERTIESREADER_H

#include "dwfcore/String.h"
#include "dwfcore/XMLCallback.h"

namespace DWFToolkit {

class DWFXDWFPropertiesReader : public DWFCore::DWFXMLCallback {
 public:
  DWFXDWFPropertiesReader() noexcept;
  ~DWFXDWFPropertiesReader() override;

  void onStartElement(const char* name, const char** attributes) override;
  void onEndElement(const char* name) override;
  void onStartNamespace(const char* prefix, const char* uri) override;
  void onEndNamespace(const char* prefix) override;
  void onCharacterData(const char* data, int length) override;

  // One hook per property; each receives the value and returns it.
  virtual DWFCore::DWFString _provideSourceProductVendor(const DWFCore::DWFString& value);
  virtual DWFCore::DWFString _provideSourceProductName(const DWFCore::DWFString& value);
  virtual DWFCore::DWFString _provideSourceProductVersion(const DWFCore::DWFString& value);
  virtual DWFCore::DWFString _provideDWFProductVendor(const DWFCore::DWFString& value);
  virtual DWFCore::DWFString _provideDWFProductVersion(const DWFCore::DWFString& value);
  virtual DWFCore::DWFString _provideDWFToolkitVersion(const DWFCore::DWFString& value);
  virtual DWFCore::DWFString _provideDWFFormatVersion(const DWFCore::DWFString& value);
  virtual DWFCore::DWFString _providePasswordEncryptedDocument(const DWFCore::DWFString& value);
};

}  // namespace DWFToolkit

#endif
