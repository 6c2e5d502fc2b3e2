// DWFFontResource: its attributes and its descriptor element.
#include "dwf/package/FontResource.h"

#include <cstring>

#include "dwf/package/AttributeValues.h"
#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

// Reads and writes the attributes of a font resource, leaving the general resource attributes to
// the base class in both directions. Privilege and character code are numbers in memory and words
// in XML, and one name table for each serves both ways: parsing turns a position into an enum
// value, writing turns the value back into an index. The order of each table must therefore follow
// its enum, whose values start at 1.
constexpr const char* kPrivilegeNames[] = {"previewPrint", "editable", "installable", "noEmbedding"};
// "symbol" at index 1 stands for eSymbol, which is 2; reordering the names would change the
// meaning of files without any error.
constexpr const char* kCharacterCodeNames[] = {"unicode", "symbol", "glyphIdx"};

// The 1-based position of value among names, or 0.
template <std::size_t N>
int32_t positionOf(const char* value, const char* const (&names)[N]) noexcept {
  for (std::size_t i = 0; i < N; ++i) {
    if (std::strcmp(value, names[i]) == 0) return int32_t(i) + 1;
  }
  // No enumerator is 0, so callers can use the result directly as a condition. The comparison is
  // exact: "Unicode" gives 0, "unicode" gives 1.
  return 0;
}

}  // namespace

DWFFontResource::DWFFontResource(DWFPackageReader* packageReader) : DWFResource(packageReader) {}

DWFFontResource::~DWFFontResource() = default;

void DWFFontResource::parseAttributeList(const char** attributes) {
  DWFResource::parseAttributeList(attributes);
  // These enumerators are the indexes into kKnown, so both must keep the same order.
  enum { kCanonicalName, kLogfontName, kRequest, kPrivilege, kCharacterCode };
  static const char* const kKnown[] = {
      DWFXMLVocabulary::kAttributeCanonicalName, DWFXMLVocabulary::kAttributeLogfontName,
      DWFXMLVocabulary::kAttributeRequest, DWFXMLVocabulary::kAttributePrivilege,
      DWFXMLVocabulary::kAttributeCharacterCode};
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kPackagePrefixes, kKnown);
  while (reader.next()) {
    const char* value = reader.value();
    switch (reader.known()) {
      case kCanonicalName:
        _canonicalName = DWFString(value);
        break;
      case kLogfontName:
        _logfontName = DWFString(value);
        break;
      case kRequest:
        _request = DWFReadInteger(value);
        break;
      case kPrivilege:
        // An unknown word leaves the field alone, so a new resource stays at eNoEmbedding.
        // "editable" is found at index 1, giving 2, eEditable.
        if (const int32_t privilege = positionOf(value, kPrivilegeNames)) _privilege = teFontPrivilege(privilege);
        break;
      case kCharacterCode:
        if (const int32_t code = positionOf(value, kCharacterCodeNames)) _characterCode = teCharacterCode(code);
        break;
      default:
        break;
    }
  }
}

void DWFFontResource::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  // The manifest form wins when both flags are set, and the base class then writes the whole
  // resource.
  if ((flags & eDescriptorForm) == 0 || (flags & eManifestForm) != 0) {
    DWFResource::serializeXML(serializer, flags);
    return;
  }
  static const DWFString kElement(DWFXMLVocabulary::kElementFontResource);
  static const DWFString kRequest(DWFXMLVocabulary::kAttributeRequest);
  static const DWFString kPrivilege(DWFXMLVocabulary::kAttributePrivilege);
  static const DWFString kCharacterCode(DWFXMLVocabulary::kAttributeCharacterCode);
  static const DWFString kLogfontName(DWFXMLVocabulary::kAttributeLogfontName);
  static const DWFString kCanonicalName(DWFXMLVocabulary::kAttributeCanonicalName);
  const DWFString prefix = namespacePrefix(flags);
  serializer.startElement(kElement, prefix);
  // The element is already open, so the base adds only its attributes to it. All attributes have
  // to be written before the first child element.
  DWFResource::serializeXML(serializer, flags | eAttributesOnly);
  serializer.addAttribute(kRequest, _request);
  // The setter accepts a value cast from any number, so this keeps the index inside the table: 0
  // or 9 becomes 4 and is written as "noEmbedding".
  const int32_t privilege = _privilege >= ePreviewPrint && _privilege <= eInstallable ? _privilege : eNoEmbedding;
  serializer.addAttribute(kPrivilege, DWFString(kPrivilegeNames[privilege - 1]));
  // Same guard for the character code: anything but 1 or 2 becomes 3, index 2, "glyphIdx".
  const int32_t code = _characterCode == eUnicode || _characterCode == eSymbol ? _characterCode : eGlyphIndex;
  serializer.addAttribute(kCharacterCode, DWFString(kCharacterCodeNames[code - 1]));
  serializer.addAttributeAlways(kLogfontName, _logfontName);
  serializer.addAttributeAlways(kCanonicalName, _canonicalName);
  // Without eAttributesOnly, so that an owned property set writes its own element.
  serializeProperties(serializer, flags & ~uint32_t(eAttributesOnly));
  serializeRelationships(serializer, prefix);
  serializer.endElement();
}

}  // namespace DWFToolkit
