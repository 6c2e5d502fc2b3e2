// The host's escape notation for narrow text in the stand-in.
#include <gtest/gtest.h>

#include <clocale>

#include "platform/host/EscapedText.h"

namespace {

TEST(EscapedTextTest, EscapesAndLocaleCharactersDecode) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  struct Row {
    const char* text;
    int32_t length;
    std::u16string decoded;
  };
  const Row rows[] = {
      {"abc", 3, u"abc"},
      {"Caf\\U+00E9", 4, u"Café"},
      {"\\U+4E2D\\U+6587", 2, u"中文"},
      {"Wei\xC3\x9F", 4, u"Weiß"},
      {"\\U+00G1", 7, u"\\U+00G1"},  // not four hexadecimal digits: no escape
      {"\\U+12", 5, u"\\U+12"},
      {"", 0, u""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(mbCIFstrlen(row.text), row.length) << row.text;
    // The module allocates 8 units per character and 8 more.
    std::u16string buffer(static_cast<size_t>(8 * row.length + 8), u'x');
    int32_t written = MultiByteCIFToWideChar(0, 0, row.text, -1, buffer.data(), static_cast<int32_t>(buffer.size()));
    ASSERT_EQ(written, static_cast<int32_t>(row.decoded.size() + 1)) << row.text;
    EXPECT_EQ(std::u16string(buffer.c_str()), row.decoded) << row.text;
  }
  QxWChar small[3];
  EXPECT_EQ(MultiByteCIFToWideChar(0, 0, "abc", -1, small, 3), 0);
  EXPECT_EQ(MultiByteCIFToWideChar(0, 0, "abc", 3, small, 3), 3);
  EXPECT_EQ(MultiByteCIFToWideChar(1, 0, "abc", -1, small, 3), 0);
  EXPECT_EQ(mbCIFstrlen("\xC3\x28"), -1);
  EXPECT_EQ(mbCIFstrlen(nullptr), -1);
  std::setlocale(LC_CTYPE, "C");
}

}  // namespace
