// The prefix rule shared by every DWF element class.
#include "dwf/package/XMLSerializable.h"

#include "dwf/package/XML.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

// Empty, or an NCName and one colon: what may stand in front of an element name.
bool isElementPrefix(const DWFString& text) {
  const std::size_t length = text.chars();
  if (length == 0) return true;
  const DWFCore::DWFWChar* units = static_cast<const DWFCore::DWFWChar*>(text);
  return units[length - 1] == u':' && DWFIsXMLNCName(text.substring(0, length - 1));
}

}  // namespace

DWFXMLSerializable::DWFXMLSerializable(const DWFString& defaultNamespace)
    : DWFXMLSerializableBase(defaultNamespace) {
  if (!isElementPrefix(defaultNamespace)) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"A namespace prefix must be an XML name followed by a colon.");
  }
}

DWFXMLSerializable::~DWFXMLSerializable() = default;

DWFString DWFXMLSerializable::namespacePrefix(uint32_t flags) const {
  // Built once: every element asks for its prefix each time it is written.
  static const DWFString kEPlot(DWFXMLVocabulary::kPrefixEPlot);
  static const DWFString kEModel(DWFXMLVocabulary::kPrefixEModel);
  static const DWFString kData(DWFXMLVocabulary::kPrefixData);
  static const DWFString kSignatures(DWFXMLVocabulary::kPrefixSignatures);
  static const DWFString kDWF(DWFXMLVocabulary::kPrefixDWF);
  if ((flags & ePrefixEPlot) != 0) return kEPlot;
  if ((flags & ePrefixEModel) != 0) return kEModel;
  if ((flags & ePrefixData) != 0) return kData;
  if ((flags & ePrefixSignatures) != 0) return kSignatures;
  if (!_defaultNamespace.empty()) return _defaultNamespace;
  return kDWF;
}

const DWFString& DWFXMLSerializable::setNamespace(const DWFString& defaultNamespace) {
  if (!isElementPrefix(defaultNamespace)) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"A namespace prefix must be an XML name followed by a colon.");
  }
  return DWFXMLSerializableBase::setNamespace(defaultNamespace);
}

}  // namespace DWFToolkit
