// The two bases of the XML write side: DWFXMLSerializableBase for every object that writes
// itself through a DWFXMLSerializer, and DWFXMLNamespaceBase for one namespace declaration
// (prefix and URI) that such an object may carry.
#ifndef DWFCORE_XMLSERIALIZABLE_H
#define DWFCORE_XMLSERIALIZABLE_H

#include <cstdint>

#include "dwfcore/InternedStrings.h"
#include "dwfcore/String.h"

namespace DWFCore {

class DWFXMLSerializer;

class DWFXMLNamespaceBase {
 public:
  // Throws DWFInvalidArgumentException when the prefix or the URI is empty.
  DWFXMLNamespaceBase(const DWFString& prefix, const DWFString& uri);
  virtual ~DWFXMLNamespaceBase();

  virtual const DWFString& prefixString() const { return _prefix; }
  virtual const DWFString& uriString() const { return _uri; }

 private:
  DWFString _prefix;
  DWFString _uri;
};

class DWFXMLSerializableBase {
 public:
  // Without a namespace of its own (most objects): nothing to check or look up.
  DWFXMLSerializableBase() noexcept = default;
  explicit DWFXMLSerializableBase(const DWFString& defaultNamespace);
  virtual ~DWFXMLSerializableBase();

  virtual void serializeXML(DWFXMLSerializer& serializer, uint32_t flags) = 0;
  // The prefix that goes in front of the object's element names in the form the flags select.
  virtual DWFString namespacePrefix(uint32_t flags) const = 0;
  virtual const DWFString& setNamespace(const DWFString& defaultNamespace);
  // Registers an extra namespace declaration; only classes that carry such declarations accept
  // one, so the base refuses with DWFNotImplementedException.
  virtual DWFXMLNamespaceBase& addNamespace(const DWFString& prefix, const DWFString& uri);

 protected:
  // Pooled: nearly every object of a document carries one of a handful of prefixes, most of
  // them none.
  DWFPooledString _defaultNamespace;
};

}  // namespace DWFCore

#endif
