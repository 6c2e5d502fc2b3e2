// The DWFx properties part.
#include "dwf/opc/DWFProperties.h"

#include "dwf/opc/DWFXVocabulary.h"
#include "dwf/package/Property.h"
#include "dwf/package/XML.h"
#include "dwf/package/XMLSerializable.h"

namespace DWFToolkit {

using DWFCore::DWFString;
namespace Names = DWFXMLVocabulary;

DWFXDWFProperties::DWFXDWFProperties() { setSetId(DWFXXML::kDWFPropertiesSetID); }

DWFXDWFProperties::~DWFXDWFProperties() = default;

void DWFXDWFProperties::serializeXML(DWFCore::DWFXMLSerializer& serializer) {
  serializer.emitXMLHeader();
  serializer.startElement(DWFXXML::kElementDWFProperties);
  // Has to run while the root element is open, so that the properties end up inside it.
  serializeProperties(serializer, eAttributesOnly);
  serializer.endElement();
}

// The named setters all end here, and so do the provide hooks, which call those setters. A change
// here therefore affects values set by a program and values read from a part alike.
void DWFXDWFProperties::setValue(const char* name, const DWFString& value) { addProperty(DWFString(name), value); }

void DWFXDWFProperties::setSourceProductVendor(const DWFString& value) {
  setValue(Names::kPropertySourceProductVendor, value);
}
void DWFXDWFProperties::setSourceProductName(const DWFString& value) {
  setValue(Names::kPropertySourceProductName, value);
}
void DWFXDWFProperties::setSourceProductVersion(const DWFString& value) {
  setValue(Names::kPropertySourceProductVersion, value);
}
void DWFXDWFProperties::setDWFProductVendor(const DWFString& value) { setValue(Names::kPropertyDWFProductVendor, value); }
void DWFXDWFProperties::setDWFProductVersion(const DWFString& value) {
  setValue(Names::kPropertyDWFProductVersion, value);
}
void DWFXDWFProperties::setDWFToolkitVersion(const DWFString& value) {
  setValue(Names::kPropertyDWFToolkitVersion, value);
}
void DWFXDWFProperties::setDWFFormatVersion(const DWFString& value) { setValue(Names::kPropertyDWFFormatVersion, value); }
void DWFXDWFProperties::setPasswordEncryptedDocument(const DWFString& value) {
  setValue(Names::kPropertyPasswordEncryptedDocument, value);
}

// Looks the property up with an empty second argument, matching setValue, which gives addProperty
// only a name and a value. An absent property and one stored with an empty value both come back as
// an empty string; a caller who must tell them apart has to use findProperty and test for null.
DWFString DWFXDWFProperties::propertyValue(const DWFString& name) const {
  const DWFProperty* property = findProperty(name, DWFString());
  if (property == nullptr) return DWFString();
  return property->getValue();
}

// The key is the same constant the setter uses, so both must change together or the value would no
// longer be found.
DWFString DWFXDWFProperties::getDWFFormatVersion() const { return propertyValue(Names::kPropertyDWFFormatVersion); }
DWFString DWFXDWFProperties::getPasswordEncryptedDocument() const {
  return propertyValue(Names::kPropertyPasswordEncryptedDocument);
}

// Unlike a direct call to the setter, a hook drops an empty value, so reading an empty attribute
// adds no property and none is written back. Reading an empty DWFFormatVersion, for example,
// stores nothing, and getDWFFormatVersion then returns an empty string unless a value was set
// before. The value is returned unchanged in either case.
#define DWFX_PROPERTY_STORE(Name)                                                 \
  DWFString DWFXDWFProperties::_provide##Name(const DWFString& value) {           \
    if (!value.empty()) set##Name(value);                                         \
    return value;                                                                 \
  }
// The name is pasted into both the hook and the setter it calls, so each entry needs a setter of
// exactly that name; a misspelt one fails to compile.
DWFX_PROPERTY_STORE(SourceProductVendor)
DWFX_PROPERTY_STORE(SourceProductName)
DWFX_PROPERTY_STORE(SourceProductVersion)
DWFX_PROPERTY_STORE(DWFProductVendor)
DWFX_PROPERTY_STORE(DWFProductVersion)
DWFX_PROPERTY_STORE(DWFToolkitVersion)
DWFX_PROPERTY_STORE(DWFFormatVersion)
DWFX_PROPERTY_STORE(PasswordEncryptedDocument)
#undef DWFX_PROPERTY_STORE

}  // namespace DWFToolkit
