// DWFXDWFProperties: the DWFx properties part, which says which product and toolkit made the
// package, its DWF format version and whether its documents are password-encrypted. The values
// are ordinary properties of the part's property set (empty label, the DWFx set id; empty
// category, type and units), written without the set's own element:
//   <?xml version="1.0" encoding="utf-8" ?>
//   <DWFProperties>
//     <Property name="DWFFormatVersion" value="7.2"/>...    in the order of the latest setting
//   </DWFProperties>
// The part has no name of its own; its user gives it one.
#ifndef DWF_OPC_DWFPROPERTIES_H
#define DWF_OPC_DWFPROPERTIES_H

#include "dwf/opc/XMLPart.h"
#include "dwf/opc/reader/DWFPropertiesReader.h"
#include "dwf/package/PropertySet.h"
#include "dwfcore/String.h"

namespace DWFToolkit {

class DWFXDWFProperties : public OPCXMLPart, public DWFXDWFPropertiesReader, public DWFPropertySet {
 public:
  DWFXDWFProperties();
  ~DWFXDWFProperties() override;

  void serializeXML(DWFCore::DWFXMLSerializer& serializer) override;

  // Each setter stores the property under its name, replacing an earlier value and moving the
  // property to the end of the order.
  void setSourceProductVendor(const DWFCore::DWFString& value);
  void setSourceProductName(const DWFCore::DWFString& value);
  void setSourceProductVersion(const DWFCore::DWFString& value);
  void setDWFProductVendor(const DWFCore::DWFString& value);
  void setDWFProductVersion(const DWFCore::DWFString& value);
  void setDWFToolkitVersion(const DWFCore::DWFString& value);
  void setDWFFormatVersion(const DWFCore::DWFString& value);
  void setPasswordEncryptedDocument(const DWFCore::DWFString& value);

  DWFCore::DWFString getDWFFormatVersion() const;
  DWFCore::DWFString getPasswordEncryptedDocument() const;
  // The value of the property of that name and the empty category, or empty when there is none.
  DWFCore::DWFString propertyValue(const DWFCore::DWFString& name) const;

  // Read values set their property, unless they are empty.
  DWFCore::DWFString _provideSourceProductVendor(const DWFCore::DWFString& value) override;
  DWFCore::DWFString _provideSourceProductName(const DWFCore::DWFString& value) override;
  DWFCore::DWFString _provideSourceProductVersion(const DWFCore::DWFString& value) override;
  DWFCore::DWFString _provideDWFProductVendor(const DWFCore::DWFString& value) override;
  DWFCore::DWFString _provideDWFProductVersion(const DWFCore::DWFString& value) override;
  DWFCore::DWFString _provideDWFToolkitVersion(const DWFCore::DWFString& value) override;
  DWFCore::DWFString _provideDWFFormatVersion(const DWFCore::DWFString& value) override;
  DWFCore::DWFString _providePasswordEncryptedDocument(const DWFCore::DWFString& value) override;

 private:
  void setValue(const char* name, const DWFCore::DWFString& value);
};

}  // namespace DWFToolkit

#endif
