// DWFImageResource: its own attributes around the graphic resource's.
#include "dwf/package/ImageResource.h"

#include "dwf/package/AttributeValues.h"
#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"

namespace DWFToolkit {

using DWFCore::DWFString;

// Adds the properties of a raster image to those of a graphic resource. Parsing runs through the
// graphic class before the image's own names are picked out of the same list. Writing opens the
// image element itself, lets the inherited helpers fill in the graphic attributes and the
// coordinate systems, and puts the image attributes between them.
DWFImageResource::DWFImageResource(DWFPackageReader* packageReader) : DWFGraphicResource(packageReader) {}

DWFImageResource::~DWFImageResource() = default;

void DWFImageResource::setOriginalExtents(const double (&extents)[kRectangleSize]) noexcept {
  for (int i = 0; i < kRectangleSize; ++i) _originalExtents[i] = extents[i];
}

void DWFImageResource::parseAttributeList(const char** attributes) {
  DWFGraphicResource::parseAttributeList(attributes);
  // The order must match kKnown below, since the switch compares these values with positions in
  // that table.
  enum { kInvertColors, kScanned, kColorDepth, kScannedResolution, kOriginalExtents };
  static const char* const kKnown[] = {
      DWFXMLVocabulary::kAttributeInvertColors, DWFXMLVocabulary::kAttributeScanned,
      DWFXMLVocabulary::kAttributeColorDepth, DWFXMLVocabulary::kAttributeScannedResolution,
      DWFXMLVocabulary::kAttributeOriginalExtents};
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kPackagePrefixes, kKnown);
  while (reader.next()) {
    const char* value = reader.value();
    switch (reader.known()) {
      case kInvertColors:
        _invertColors = DWFReadTruthValue(value);
        break;
      case kScanned:
        _scanned = DWFReadTruthValue(value);
        break;
      case kColorDepth: {
        // The depth as written when a byte holds it; a depth no image has reads as not given.
        const int32_t depth = DWFReadInteger(value);
        // The range test comes before the narrowing cast, which would otherwise wrap: 280 would
        // become 24 and pass for a real depth. With the test, 24 stays 24, while 280 and -1 both
        // become 0.
        _colorDepth = depth >= 0 && depth <= 255 ? static_cast<uint8_t>(depth) : 0;
        break;
      }
      case kScannedResolution:
        _scannedResolution = DWFReadInteger(value);
        break;
      case kOriginalExtents:
        DWFReadNumberList(value, _originalExtents, kRectangleSize);
        break;
      default:
        break;
    }
  }
}

void DWFImageResource::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  if (writesPlainForm(flags)) {
    // The plain form goes straight to the base resource, so neither graphic nor image attributes
    // are written.
    DWFResource::serializeXML(serializer, flags);
    return;
  }
  static const DWFString kElement(DWFXMLVocabulary::kElementImageResource);
  static const DWFString kScanned(DWFXMLVocabulary::kAttributeScanned);
  static const DWFString kInvertColors(DWFXMLVocabulary::kAttributeInvertColors);
  static const DWFString kScannedResolution(DWFXMLVocabulary::kAttributeScannedResolution);
  static const DWFString kColorDepth(DWFXMLVocabulary::kAttributeColorDepth);
  static const DWFString kOriginalExtents(DWFXMLVocabulary::kAttributeOriginalExtents);
  static const DWFString kTrue(u"true");
  const DWFString prefix = namespacePrefix(flags);
  // The element is started first because the inherited helper adds attributes to whichever element
  // is open.
  serializer.startElement(kElement, prefix);
  serializeGraphicAttributes(serializer, flags);
  // Both truth values default to false, so they are written only when true and a missing attribute
  // reads back the same in a new resource.
  if (_scanned) serializer.addAttribute(kScanned, kTrue);
  if (_invertColors) serializer.addAttribute(kInvertColors, kTrue);
  // Zero and negative resolutions both count as not given and are left out.
  if (_scannedResolution > 0) serializer.addAttribute(kScannedResolution, _scannedResolution);
  // The cast passes the depth as an integer, since uint8_t is usually a character type and could
  // select a different overload.
  if (_colorDepth > 0) serializer.addAttribute(kColorDepth, int32_t(_colorDepth));
  if (DWFAnyNonZero(_originalExtents, kRectangleSize)) serializer.addAttribute(kOriginalExtents, _originalExtents, kRectangleSize);
  // The children get the flags without eAttributesOnly: an owned property set must write its
  // own element, not only its attributes.
  const uint32_t childFlags = flags & ~uint32_t(eAttributesOnly);
  serializeProperties(serializer, childFlags);
  serializeCoordinateSystems(serializer, childFlags);
  serializeRelationships(serializer, prefix);
  serializer.endElement();
}

}  // namespace DWFToolkit
