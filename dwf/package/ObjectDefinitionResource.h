// DWFObjectDefinitionResource: the package resource whose bytes are an object definition
// document: the property sets of a sheet, its defined objects (each referring to some of those
// sets) and their instances (each naming the graphics nodes it stands for). The plot module
// fills one per sheet ("PageObjectDefinition", role "object definition") and hands it to the
// host's DWF writer, which reads the document through getInputStream.
//
// The document, written with no prefixes, no declaration and nothing between elements:
//   <ROOT xmlns:p="uri"...>                 extra namespaces, ascending by prefix
//     property output of the resource       owned containers first, then its own Properties
//     [ property output of the objects' container, <Objects> Object... </Objects> ]
//     [ <Instances> Instance... </Instances> ]
//   </ROOT>                                  or <ROOT/> when there is nothing inside
#ifndef DWF_PACKAGE_OBJECTDEFINITIONRESOURCE_H
#define DWF_PACKAGE_OBJECTDEFINITIONRESOURCE_H

#include <cstdint>
#include <map>
#include <memory>

#include "dwf/package/DefinedObjectContainer.h"
#include "dwf/package/DefinedObjectInstanceContainer.h"
#include "dwf/package/Resource.h"
#include "dwf/package/XML.h"
#include "dwfcore/InputStream.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

class DWFObjectDefinitionResource : public DWFResource,
                                    public DWFDefinedObjectContainer,
                                    public DWFDefinedObjectInstanceContainer {
 public:
  // An empty resource with MIME type "text/xml", no title and no href. rootElementName is the
  // document's root element ("PageObjectDefinition" for a sheet).
  DWFObjectDefinitionResource(const DWFCore::DWFString& rootElementName, const DWFCore::DWFString& role);
  // Deletes the instances before the objects and the objects before the property containers
  // they refer to.
  ~DWFObjectDefinitionResource() override;

  const DWFCore::DWFString& rootElementName() const noexcept { return _rootElementName; }

  // Declares an extra namespace on the root element. A prefix declared before is refused with
  // DWFUnexpectedException and the first declaration stays; an empty, reserved or malformed
  // prefix or an empty URI is refused as DWFXMLNamespace refuses it.
  DWFXMLNamespace& addNamespace(const DWFCore::DWFString& prefix, const DWFCore::DWFString& uri) override;

  // With eObjectDefinitionDocument the whole document; otherwise the resource's manifest or
  // descriptor element.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

  // Writes the document anew and returns a new stream over it, owned by the caller. Each
  // stream owns the bytes of its own write, so it stays readable however long its reader
  // takes, whatever happens to the resource meanwhile (another getInputStream, its deletion).
  DWFCore::DWFInputStream* getInputStream(bool skipDecompression = false) override;

 private:
  DWFCore::DWFString _rootElementName;
  // Ordered by DWFString order: the order the declarations are written in.
  std::map<DWFCore::DWFString, std::unique_ptr<DWFXMLNamespace>> _namespaces;
};

}  // namespace DWFToolkit

#endif
