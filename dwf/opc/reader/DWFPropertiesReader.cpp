// Reading the DWFx properties part.
#include "dwf/opc/reader/DWFPropertiesReader.h"

#include <cstring>

#include "dwf/package/XML.h"

namespace DWFToolkit {

using DWFCore::DWFString;
namespace Names = DWFXMLVocabulary;

// Does all its work when an element starts: the attributes are scanned for a property name and a
// value, and the name then selects a hook from a fixed table. Nothing is stored between callbacks,
// so the order and nesting of elements do not matter, and a property that appears twice reaches
// its hook twice.
DWFXDWFPropertiesReader::DWFXDWFPropertiesReader() noexcept = default;

DWFXDWFPropertiesReader::~DWFXDWFPropertiesReader() = default;

void DWFXDWFPropertiesReader::onStartElement(const char* name, const char** attributes) {
  if (std::strcmp(name, Names::kElementProperty) != 0 || attributes == nullptr) return;
  const char* propertyName = nullptr;
  const char* value = nullptr;
  for (const char** pair = attributes; pair[0] != nullptr; pair += 2) {
    // The null tests make the first occurrence of each attribute win, in either order; a repeated
    // one matches neither branch and is skipped.
    if (propertyName == nullptr && std::strcmp(pair[0], Names::kAttributeName) == 0) {
      propertyName = pair[1];
    } else if (value == nullptr && std::strcmp(pair[0], Names::kAttributeValue) == 0) {
      value = pair[1];
    }
  }
  // Only a missing attribute stops here. An empty value is not null, so it still reaches the hook
  // as an empty string.
  if (propertyName == nullptr || value == nullptr) return;

  typedef DWFString (DWFXDWFPropertiesReader::*tHook)(const DWFString&);
  struct Entry {
    const char* name;
    tHook hook;
  };
  // Built once and shared by all readers. The entries point to virtual methods, so the call
  // through this below runs a derived class's override, not the version defined here.
  static const Entry kHooks[] = {
      {Names::kPropertySourceProductVendor, &DWFXDWFPropertiesReader::_provideSourceProductVendor},
      {Names::kPropertySourceProductName, &DWFXDWFPropertiesReader::_provideSourceProductName},
      {Names::kPropertySourceProductVersion, &DWFXDWFPropertiesReader::_provideSourceProductVersion},
      {Names::kPropertyDWFProductVendor, &DWFXDWFPropertiesReader::_provideDWFProductVendor},
      {Names::kPropertyDWFProductVersion, &DWFXDWFPropertiesReader::_provideDWFProductVersion},
      {Names::kPropertyDWFToolkitVersion, &DWFXDWFPropertiesReader::_provideDWFToolkitVersion},
      {Names::kPropertyDWFFormatVersion, &DWFXDWFPropertiesReader::_provideDWFFormatVersion},
      {Names::kPropertyPasswordEncryptedDocument, &DWFXDWFPropertiesReader::_providePasswordEncryptedDocument},
  };
  for (const Entry& entry : kHooks) {
    if (std::strcmp(propertyName, entry.name) == 0) {
      (this->*entry.hook)(DWFString(value));
      return;
    }
  }
}

void DWFXDWFPropertiesReader::onEndElement(const char*) {}
void DWFXDWFPropertiesReader::onStartNamespace(const char*, const char*) {}
void DWFXDWFPropertiesReader::onEndNamespace(const char*) {}
void DWFXDWFPropertiesReader::onCharacterData(const char*, int) {}

// Each default hook only returns its argument, and onStartElement drops that result, so a value is
// kept only if an override stores it.
#define DWFX_PROPERTY_HOOK(Name) \
  DWFString DWFXDWFPropertiesReader::_provide##Name(const DWFString& value) { return value; }
DWFX_PROPERTY_HOOK(SourceProductVendor)
DWFX_PROPERTY_HOOK(SourceProductName)
DWFX_PROPERTY_HOOK(SourceProductVersion)
DWFX_PROPERTY_HOOK(DWFProductVendor)
DWFX_PROPERTY_HOOK(DWFProductVersion)
DWFX_PROPERTY_HOOK(DWFToolkitVersion)
DWFX_PROPERTY_HOOK(DWFFormatVersion)
DWFX_PROPERTY_HOOK(PasswordEncryptedDocument)
#undef DWFX_PROPERTY_HOOK

}  // namespace DWFToolkit
