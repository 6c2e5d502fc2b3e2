// DWFPaper: its attributes and its element.
#include "dwf/package/Paper.h"

#include <string>

#include "dwf/package/AttributeValues.h"
#include "dwf/package/IdList.h"
#include "dwf/package/XML.h"
#include "dwf/package/XMLAttributeReader.h"
#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;

DWFPaper::DWFPaper() = default;

DWFPaper::DWFPaper(const DWFPaper& other)
    : DWFCore::DWFXMLBuildable(),
      DWFXMLSerializable(),
      _show(other._show),
      _width(other._width),
      _height(other._height),
      _color(other._color),
      _units(other._units) {
  for (int i = 0; i < kClipSize; ++i) _clip[i] = other._clip[i];
}

DWFPaper::~DWFPaper() = default;

void DWFPaper::setSize(double width, double height) noexcept {
  _width = width;
  _height = height;
}

void DWFPaper::setClip(const double (&clip)[kClipSize]) noexcept {
  for (int i = 0; i < kClipSize; ++i) _clip[i] = clip[i];
}

void DWFPaper::parseAttributeList(const char** attributes) {
  if (attributes == nullptr) _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"No attributes provided");
  enum { kShow, kUnits, kWidth, kHeight, kColor, kClip };
  static const char* const kKnown[] = {
      DWFXMLVocabulary::kAttributeShow,   DWFXMLVocabulary::kAttributeUnits, DWFXMLVocabulary::kAttributeWidth,
      DWFXMLVocabulary::kAttributeHeight, DWFXMLVocabulary::kAttributeColor, DWFXMLVocabulary::kAttributeClip};
  DWFXMLAttributeReader reader(attributes, DWFXMLAttributeReader::kEPlotPrefixes, kKnown);
  while (reader.next()) {
    const char* value = reader.value();
    switch (reader.known()) {
      case kShow:
        if (DWFReadTruthValue(value)) _show = true;
        break;
      case kUnits:
        if (value[0] == 'M' || value[0] == 'm') {
          _units = eMillimeters;
        } else if (value[0] == 'I' || value[0] == 'i') {
          _units = eInches;
        }
        break;
      case kWidth:
        _width = DWFString::ParseDouble(value);
        break;
      case kHeight:
        _height = DWFString::ParseDouble(value);
        break;
      case kColor: {
        // Red, green and blue in that order; a shorter list sets the components it has.
        int shift = 16;
        std::string number;
        DWFForEachListedId(value, [&](const char* first, std::size_t bytes) {
          if (shift < 0) return;
          number.assign(first, bytes);
          const uint32_t component = static_cast<uint32_t>(DWFReadInteger(number.c_str())) & 0xFF;
          _color = (_color & ~(uint32_t(0xFF) << shift)) | component << shift;
          shift -= 8;
        });
        break;
      }
      case kClip:
        DWFReadNumberList(value, _clip, kClipSize);
        break;
      default:
        break;
    }
  }
}

void DWFPaper::serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) {
  static const DWFString kElement(DWFXMLVocabulary::kElementPaper);
  static const DWFString kUnits(DWFXMLVocabulary::kAttributeUnits);
  static const DWFString kWidth(DWFXMLVocabulary::kAttributeWidth);
  static const DWFString kHeight(DWFXMLVocabulary::kAttributeHeight);
  static const DWFString kColor(DWFXMLVocabulary::kAttributeColor);
  static const DWFString kClip(DWFXMLVocabulary::kAttributeClip);
  serializer.startElement(kElement, (flags & eDescriptorForm) != 0 ? namespacePrefix(flags) : DWFString());
  serializer.addAttribute(kUnits, DWFString(_units == eMillimeters ? u"mm" : u"in"));
  serializer.addAttribute(kWidth, _width);
  serializer.addAttribute(kHeight, _height);
  serializer.addAttribute(kColor, DWFColorText(_color));
  if (DWFAnyNonZero(_clip, kClipSize)) serializer.addAttribute(kClip, _clip, kClipSize);
  serializer.endElement();
}

}  // namespace DWFToolkit
