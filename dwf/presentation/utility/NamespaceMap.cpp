// DWFNamespaceMap: storing and declaring extra namespaces.
#include "dwf/presentation/utility/NamespaceMap.h"

#include "dwfcore/Exception.h"

namespace DWFToolkit {

DWFXMLNamespace& DWFNamespaceMap::add(const DWFCore::DWFString& prefix, const DWFCore::DWFString& uri,
                                      const char* function) {
  if (_namespaces.find(prefix) != _namespaces.end()) {
    throw DWFCore::DWFUnexpectedException(u"This namespace has already been defined.", function, u"" __FILE__,
                                          __LINE__);
  }
  std::unique_ptr<DWFXMLNamespace> declared(new DWFXMLNamespace(prefix, uri));
  DWFXMLNamespace& stored = *declared;
  _namespaces.emplace(prefix, std::move(declared));
  return stored;
}

void DWFNamespaceMap::declare(DWFCore::DWFXMLSerializer& serializer) const {
  static const DWFCore::DWFString kNamespaceDeclaration(u"xmlns:");
  for (const auto& entry : _namespaces) {
    serializer.addAttribute(entry.second->prefixString(), entry.second->uriString(), kNamespaceDeclaration);
  }
}

}  // namespace DWFToolkit
