// The serializer escapes values with its own single-pass loop; this holds it to the string
// escaper's rules for every 16-bit unit, so the two can never drift apart.
#include <gtest/gtest.h>

#include <string>

#include "dwfcore/BufferOutputStream.h"
#include "dwfcore/String.h"
#include "dwfcore/UUID.h"
#include "dwfcore/XMLSerializer.h"

using namespace DWFCore;

namespace {

std::string serializedValue(const DWFString& value) {
  DWFUUID uuid;
  DWFXMLSerializer serializer(uuid);
  DWFBufferOutputStream target(16384, -1);
  serializer.attach(target);
  serializer.startElement(DWFString(u"E"));
  serializer.addAttribute(DWFString(u"v"), value);
  serializer.endElement();
  serializer.detachOutput();
  unsigned char* bytes = nullptr;
  const uint64_t size = target.buffer(&bytes);
  std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
  delete[] bytes;
  const std::size_t begin = text.find("v=\"") + 3;
  return text.substr(begin, text.rfind('"') - begin);
}

std::string escapedByString(const std::u16string& units) {
  DWFWChar out[64] = {};
  const std::size_t bytes = DWFString::EncodeXML(units.c_str(), units.size() * 2, out, sizeof out - 2);
  std::string text;
  for (std::size_t i = 0; i < bytes / 2; ++i) text += static_cast<char>(out[i]);
  return text;
}

}  // namespace

TEST(XMLEscapeAgreement, EveryUnitEscapesAsTheStringEscaperDoes) {
  for (uint32_t unit = 1; unit <= 0xFFFF; ++unit) {
    if (unit >= 0xD800 && unit <= 0xDBFF) continue;  // a lone high surrogate throws in both
    const std::u16string units{u'a', static_cast<char16_t>(unit), u'b'};
    // The string escaper's output is ASCII (references for everything above 0x7F), so the
    // serializer's UTF-8 must be the very same bytes.
    ASSERT_EQ(serializedValue(DWFString(units.c_str())), escapedByString(units)) << std::hex << unit;
  }
}

TEST(XMLEscapeAgreement, SurrogatePairsEscapeAsTheStringEscaperDoes) {
  const char16_t pairs[][2] = {{0xD800, 0xDC00}, {0xD83D, 0xDE00}, {0xDBFF, 0xDFFF}, {0xDA00, 0xDE34}};
  for (const auto& pair : pairs) {
    const std::u16string units{pair[0], pair[1]};
    EXPECT_EQ(serializedValue(DWFString(units.c_str())), escapedByString(units));
  }
}
