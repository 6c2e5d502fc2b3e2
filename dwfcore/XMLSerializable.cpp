// The write-side bases: namespace declarations and the default behaviour of serializable
// objects.
#include "dwfcore/XMLSerializable.h"

#include "dwfcore/Exception.h"

namespace DWFCore {

// Holds a namespace declaration to a complete prefix and URI pair, and gives serializable objects
// a default namespace that can be replaced but no store for further declarations.
DWFXMLNamespaceBase::DWFXMLNamespaceBase(const DWFString& prefix, const DWFString& uri)
    : _prefix(prefix), _uri(uri) {
  // Either one missing is enough to refuse, and since the members are private and have no setter,
  // a constructed object keeps both non-empty.
  if (_prefix.empty() || _uri.empty()) {
    _DWFCORE_THROW(DWFInvalidArgumentException, u"The full namespace definition must be provided.");
  }
}

DWFXMLNamespaceBase::~DWFXMLNamespaceBase() = default;

DWFXMLSerializableBase::DWFXMLSerializableBase(const DWFString& defaultNamespace)
    : _defaultNamespace(defaultNamespace) {}

DWFXMLSerializableBase::~DWFXMLSerializableBase() = default;

// Unlike the declaration's constructor, this makes no check of its own for an empty string.
const DWFString& DWFXMLSerializableBase::setNamespace(const DWFString& defaultNamespace) {
  _defaultNamespace = defaultNamespace;
  return _defaultNamespace;
}

// The base has no declaration to return a reference to, so it throws whatever the arguments; an
// override must return one that outlives the call.
DWFXMLNamespaceBase& DWFXMLSerializableBase::addNamespace(const DWFString&, const DWFString&) {
  _DWFCORE_THROW(DWFNotImplementedException, u"This serializable entity does not support additional namespaces.");
}

}  // namespace DWFCore
