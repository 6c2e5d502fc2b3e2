// How the module turns the DMM reactors' property records into the package object model's
// properties and property containers, and the registry of the custom-attribute namespaces a
// sheet's properties declare on the page's object definition resource.
#ifndef EXTENSION_NODEPROPERTIES_H
#define EXTENSION_NODEPROPERTIES_H

#include <map>
#include <memory>

#include "dwf/package/ObjectDefinitionResource.h"
#include "dwf/package/Property.h"
#include "dwf/package/utility/PropertyContainer.h"
#include "dwfcore/String.h"
#include "extension/DMMRecords.h"

// The namespaces declared on one page resource, by prefix. The first URI given for a prefix is
// the one declared; later records with the same prefix and another URI use it too, since a
// document declares a prefix once.
class NamespaceRegistry {
 public:
  // The resource is not owned; it must outlive the registry.
  explicit NamespaceRegistry(DWFToolkit::DWFObjectDefinitionResource& resource);
  NamespaceRegistry(const NamespaceRegistry&) = delete;
  NamespaceRegistry& operator=(const NamespaceRegistry&) = delete;

  // The namespace of the prefix, declared on the resource the first time. The resource's
  // exceptions for an invalid or reserved prefix or an empty URI are passed on.
  const DWFToolkit::DWFXMLNamespace& namespaceFor(const DWFCore::DWFString& prefix, const DWFCore::DWFString& uri);

  DWFToolkit::DWFObjectDefinitionResource& resource() const { return _resource; }

 private:
  DWFToolkit::DWFObjectDefinitionResource& _resource;
  std::map<DWFCore::DWFString, const DWFToolkit::DWFXMLNamespace*> _namespaces;
};

// A property made from a record: its name and value (empty when null), then type, category and
// units, each only when the record has it. Null when memory runs out. The record's attribute
// records are not used here.
std::unique_ptr<DWFToolkit::DWFProperty> makeNodeProperty(const DMMPropertyRecord& record);

// Adds each attribute record of the property record to the property as a custom attribute in
// its namespace (declared through the registry). The toolkit's exceptions for an invalid prefix,
// URI, name or value are passed on; attributes added before stay.
void addNodePropertyAttributes(NamespaceRegistry& registry, const DMMPropertyRecord& record,
                               DWFToolkit::DWFProperty& property);

// Whether a property-set name can be written as the set's id and read back as one reference.
// An object refers to its sets by a "refs" list of ids separated by blanks, and the document
// cannot carry every character as itself, so a name with white space, a character XML forbids
// or an unpaired surrogate is no usable id.
bool isUsableSetId(const DWFCore::DWFString& name);

// A property container for a property-set record: its id is the set's name (or, for a name that
// is no usable id, none yet: the document then gives it a generated id, which it keeps), and it
// owns one property per property record, in order, with the record's custom attributes when a
// registry is given. Exceptions are passed on; nothing half-built is left behind.
std::unique_ptr<DWFToolkit::DWFPropertyContainer> makePropertySetContainer(const DMMPropertySetRecord& record,
                                                                           NamespaceRegistry* registry);

#endif
