// The namespace pair of element classes that accept extra namespaces, and the XML name test
// that keeps callers' prefixes and attribute names from breaking written documents.
#include "dwf/package/XML.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "dwfcore/Exception.h"

namespace DWFToolkit {

using DWFCore::DWFString;
using DWFCore::DWFWChar;

namespace {

// The NameStartChar ranges of XML 1.0 fifth edition, colon excluded.
bool isNameStartCharacter(uint32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
         (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameCharacter(uint32_t c) {
  if (isNameStartCharacter(c)) return true;
  return c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 || (c >= 0x300 && c <= 0x36F) ||
         (c >= 0x203F && c <= 0x2040);
}

}  // namespace

bool DWFIsXMLNCName(const DWFString& text) {
  const std::size_t length = text.chars();
  if (length == 0) return false;
  const DWFWChar* units = static_cast<const DWFWChar*>(text);
  for (std::size_t i = 0; i < length; ++i) {
    uint32_t c = units[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      // Only a whole surrogate pair is a character; a lone half is not text at all.
      if (i + 1 >= length || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return false;
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
    if (i == 0 ? !isNameStartCharacter(c) : !isNameCharacter(c)) return false;
  }
  return true;
}

DWFXMLNamespace::DWFXMLNamespace(const DWFString& prefix, const DWFString& uri) : DWFXMLNamespaceBase(prefix, uri) {
  // These DWF prefixes are declared by the documents themselves; "Signatures:" is not among
  // them, and the name test below refuses it for its colon.
  static const char* const kKnownPrefixes[] = {DWFXMLVocabulary::kPrefixDWF, DWFXMLVocabulary::kPrefixEPlot,
                                               DWFXMLVocabulary::kPrefixEModel, DWFXMLVocabulary::kPrefixData,
                                               DWFXMLVocabulary::kPrefixECommon};
  for (const char* known : kKnownPrefixes) {
    if (prefix == DWFString(known)) {
      _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"Cannot provide a known DWF namespace to this method.");
    }
  }
  // The prefix is written as xmlns:prefix and in front of attribute names, so anything but an
  // NCName would make the document malformed.
  if (!DWFIsXMLNCName(prefix)) {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"A namespace prefix must be an XML name without a colon.");
  }
  if (prefix == u"xml" || prefix == u"xmlns") {
    _DWFCORE_THROW(DWFCore::DWFInvalidArgumentException, u"The namespace prefixes xml and xmlns are reserved.");
  }
}

DWFXMLNamespace::~DWFXMLNamespace() = default;

DWFString DWFColorText(uint32_t color) {
  char text[16];
  std::snprintf(text, sizeof text, "%u %u %u", unsigned(color >> 16 & 0xFF), unsigned(color >> 8 & 0xFF),
                unsigned(color & 0xFF));
  return DWFString(text);
}

DWFString DWFVersionText(double version) {
  // printf's alternate general form with precision P takes the exponent X of the "%.(P-1)e"
  // text (after its rounding): for -4 <= X < P the fixed form with P-1-X decimals, else that
  // exponent form; the alternate flag keeps the point and the trailing zeros. to_chars gives
  // both forms exactly as printf does in the C locale, with no locale involved.
  constexpr int kPrecision = 2;
  char text[48];
  if (!std::isfinite(version)) {
    const std::to_chars_result general = std::to_chars(text, text + sizeof text - 1, version);
    *general.ptr = 0;
    return DWFString(text);
  }
  const std::to_chars_result scientific =
      std::to_chars(text, text + sizeof text - 1, version, std::chars_format::scientific, kPrecision - 1);
  *scientific.ptr = 0;
  const char* exponentText = text;
  while (*exponentText != 'e') ++exponentText;
  const int exponent = std::atoi(exponentText + 1);
  if (exponent >= -4 && exponent < kPrecision) {
    const int decimals = kPrecision - 1 - exponent;
    char* end = std::to_chars(text, text + sizeof text - 2, version, std::chars_format::fixed, decimals).ptr;
    if (decimals == 0) *end++ = '.';
    *end = 0;
  }
  return DWFString(text);
}

}  // namespace DWFToolkit
