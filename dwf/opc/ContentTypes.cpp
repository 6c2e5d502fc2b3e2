// The content types part.
#include "dwf/opc/ContentTypes.h"

#include "dwf/opc/Vocabulary.h"

namespace DWFToolkit {

using DWFCore::DWFString;

OPCContentTypes::OPCContentTypes() {
  setPath(u"/");
  setName(u"[Content_Types].xml");
}

OPCContentTypes::~OPCContentTypes() = default;

// Relies on emplace leaving an existing entry alone: `entry` then points at the stored pair, so
// the comparison is with the old type. Adding "png" as "image/png" twice returns true both times;
// adding it next as "image/x" returns false and "image/png" stays.
bool OPCContentTypes::addDefault(const DWFString& extension, const DWFString& contentType) {
  auto [entry, added] = _defaults.emplace(extension, contentType);
  return added || entry->second == contentType;
}

// Stricter than addDefault: repeating an identical override also returns false, so false alone
// doesn't mean a conflict.
bool OPCContentTypes::addOverride(const DWFString& partName, const DWFString& contentType) {
  return _overrides.emplace(partName, contentType).second;
}

void OPCContentTypes::serializeXML(DWFCore::DWFXMLSerializer& serializer) {
  serializer.emitXMLHeader();
  serializer.startElement(OPCXML::kElementTypes);
  serializer.addAttribute(u"xmlns", OPCXML::kNamespaceContentTypes);
  for (const auto& [extension, contentType] : _defaults) {
    serializer.startElement(OPCXML::kElementDefault);
    serializer.addAttribute(OPCXML::kAttributeExtension, extension);
    serializer.addAttribute(OPCXML::kAttributeContentType, contentType);
    serializer.endElement();
  }
  // Part names are written exactly as they were added, so the leading "/" has to be in the key
  // already.
  for (const auto& [partName, contentType] : _overrides) {
    serializer.startElement(OPCXML::kElementOverride);
    serializer.addAttribute(OPCXML::kAttributePartName, partName);
    serializer.addAttribute(OPCXML::kAttributeContentType, contentType);
    serializer.endElement();
  }
  serializer.endElement();
}

}  // namespace DWFToolkit
