// The write side of every DWF element class: DWFXMLSerializable with the prefix rule shared by
// all of them, and the serialization flags that tell an element which document it is being
// written into and which namespace prefix it carries there.
#ifndef DWF_PACKAGE_XMLSERIALIZABLE_H
#define DWF_PACKAGE_XMLSERIALIZABLE_H

#include <cstdint>

#include "dwfcore/String.h"
#include "dwfcore/XMLSerializable.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit {

// Bits of the flags that every serializeXML receives. An element passes them on to what it
// contains, unchanged or with bits added or removed as its class says.
enum DWFSerializationFlag : uint32_t {
  // The section kind the element lies in; they select the prefix of namespacePrefix.
  ePrefixEPlot = 0x1,
  ePrefixEModel = 0x2,
  // Set by the global sections on what they write below them; no element's output depends on it.
  eGlobalSectionContent = 0x4,
  ePrefixData = 0x8,
  ePrefixSignatures = 0x10,

  // The document or form being written.
  eManifestForm = 0x100,
  ePresentationsDocument = 0x200,
  eDescriptorForm = 0x400,
  eObjectDefinitionDocument = 0x800,
  eContentDocument = 0x1000,
  eSectionContentDocument = 0x2000,

  // The caller has started this element and ends it itself: write only this class's attributes.
  eAttributesOnly = 0x10000,
};

// The forms in which the "Properties" and "Property" elements carry namespacePrefix.
inline constexpr uint32_t kPrefixedPropertyForms = eDescriptorForm | eContentDocument | eSectionContentDocument;

class DWFXMLSerializable : public DWFCore::DWFXMLSerializableBase {
 public:
  // Without an own namespace: a document holds hundreds of thousands of such objects, and the
  // empty namespace needs no check.
  DWFXMLSerializable() noexcept = default;
  // defaultNamespace: the own namespace, checked as setNamespace checks it.
  explicit DWFXMLSerializable(const DWFCore::DWFString& defaultNamespace);
  ~DWFXMLSerializable() override;

  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override = 0;

  // The first that applies: "ePlot:", "eModel:", "Data:" or "Signatures:" by the section bit
  // (in that order), else the object's own namespace when it has one, else "dwf:".
  DWFCore::DWFString namespacePrefix(uint32_t flags) const override;

  // The own namespace is written in front of element names, so it must be empty or an XML name
  // without a colon followed by one colon ("x:"); anything else throws
  // DWFInvalidArgumentException and leaves the namespace as it was.
  const DWFCore::DWFString& setNamespace(const DWFCore::DWFString& defaultNamespace) override;
};

}  // namespace DWFToolkit

#endif
