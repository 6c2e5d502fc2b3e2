// DWFString's static coders and number helpers, checked against independent tools where one
// fits: Python's UTF-8 codec ("surrogatepass" gives the per-unit form) and base64 module, and
// xmllint plus Python's XML parser for the escaped text. Number parsing runs in the C locale and
// again under a German locale, whose decimal comma must change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "dwfcore/Exception.h"
#include "dwfcore/String.h"
#include "tests/support/TestSupport.h"

using namespace DWFCore;
using dwftest::expectThrow;
using dwftest::fromHexString;
using dwftest::pythonLines;
using dwftest::toHex;

namespace {

std::string unitsHex(const std::u16string& units) {
  std::string out;
  char word[8];
  for (char16_t u : units) {
    // The blank goes before each word but the first, so there is none at either end. At most one
    // blank, four digits and the terminator are written: 6 of the 8 bytes.
    std::snprintf(word, sizeof word, "%s%04X", out.empty() ? "" : " ", unsigned(u));
    out += word;
  }
  return out;
}

// Decodes through a buffer of one unit per input byte plus the terminator. That is enough because
// no sequence gives more units than it has bytes: a four-byte sequence gives a pair, a three-byte
// one a single unit.
std::u16string decode(const std::string& bytes) {
  std::vector<DWFWChar> out(bytes.size() + 1);
  // Capacity and result are both in bytes, while the vector counts units, hence the factor of two
  // here and the division by two below.
  const std::size_t produced = DWFString::DecodeUTF8(bytes.data(), bytes.size(), out.data(), out.size() * 2);
  // The result leaves out the terminator, so the unit just after the counted text must be zero.
  EXPECT_EQ(out[produced / 2], 0);
  return std::u16string(out.data(), produced / 2);
}

// Encodes in two passes: a null output with capacity 0 only measures, then the real call gets
// exactly the measured bytes and one for the terminator. Each use therefore also checks that both
// passes agree on the length.
std::string encode(const std::u16string& units) {
  const std::size_t measured = DWFString::EncodeUTF8(units.data(), units.size() * 2, nullptr, 0);
  // The filler is not zero, so the terminator check below can pass only if the encoder wrote the
  // zero itself.
  std::string out(measured + 1, 'x');
  EXPECT_EQ(DWFString::EncodeUTF8(units.data(), units.size() * 2, out.data(), out.size()), measured);
  EXPECT_EQ(out[measured], 0);
  out.resize(measured);
  return out;
}

// Random units drawn from every range the coders treat apart: ASCII, two-byte, three-byte,
// surrogate pairs and lone surrogates of both kinds.
std::u16string randomUnits(std::mt19937& random, std::size_t count) {
  std::u16string out;
  // The surrogate pair case adds two units at once, so the result can be one unit longer than
  // count.
  while (out.size() < count) {
    switch (random() % 6) {
      // Starts at 1, not 0: a zero unit would end the encoder's input early, while Python would
      // encode it as a byte.
      case 0: out.push_back(static_cast<char16_t>(1 + random() % 0x7F)); break;
      case 1: out.push_back(static_cast<char16_t>(0x80 + random() % 0x780)); break;
      // Gives 0x800 to 0xD7FF, ending just below the surrogates; the next case resumes at 0xE000.
      case 2: out.push_back(static_cast<char16_t>(0x800 + random() % 0xD000)); break;
      case 3: out.push_back(static_cast<char16_t>(0xE000 + random() % 0x2000)); break;
      case 4:
        out.push_back(static_cast<char16_t>(0xD800 + random() % 0x400));
        out.push_back(static_cast<char16_t>(0xDC00 + random() % 0x400));
        break;
      // Either kind of surrogate. A high one may by chance be followed by a low one, which does no
      // harm here because the encoder codes each unit on its own.
      default: out.push_back(static_cast<char16_t>(0xD800 + random() % 0x800)); break;
    }
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// UTF-8

TEST(StringCodecs, EncodeUTF8MatchesPythonPerUnit) {
  // The fixed rows sit on the edges where the byte count changes, 0x7FF to 0x800 among them, and
  // include a pair and both lone surrogates. The random rows then mix the classes within one text.
  std::vector<std::u16string> rows = {
      u"a", u"\u00E9", u"\u07FF", u"\u0800", u"\uFFFF", u"\xD83D\xDE00", u"\xDC00", u"\xD800",
      u"x\u00E9\u20AC\xD83D\xDE00y",
  };
  // A fixed seed gives the same rows on every run, so a failure can be repeated.
  std::mt19937 random(11);
  for (int i = 0; i < 60; ++i) rows.push_back(randomUnits(random, 1 + random() % 40));
  std::string input;
  for (const std::u16string& row : rows) input += unitsHex(row) + "\n";
  // Python turns every unit into a character of its own, so a surrogate pair is not merged: D83D
  // DE00 comes out as the six bytes eda0bdedb880, not as the four bytes f09f9880.
  const std::vector<std::string> expected = pythonLines(
      "import sys\n"
      "for line in sys.stdin:\n"
      "    s = ''.join(chr(int(h, 16)) for h in line.split())\n"
      "    print(s.encode('utf-8', 'surrogatepass').hex())\n",
      input);
  // Fatal, because the loop below indexes expected by row number.
  ASSERT_EQ(expected.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(toHex(encode(rows[i]).data(), encode(rows[i]).size()), expected[i]) << unitsHex(rows[i]);
  }
}

TEST(StringCodecs, EncodeUTF8Limits) {
  const std::u16string text = u"a\u00E9\u20AC";  // 1 + 2 + 3 bytes
  char out[16];
  // The input ends at its byte count or at a zero unit, whichever comes first; an odd byte
  // count drops the half unit.
  EXPECT_EQ(DWFString::EncodeUTF8(text.data(), 5, nullptr, 0), 3u);
  // The count covers five units, but the zero at index 2 ends the text, leaving two ASCII bytes.
  EXPECT_EQ(DWFString::EncodeUTF8(u"ab\0cd", 10, nullptr, 0), 2u);
  // Even an empty text needs one byte of room, for the terminator.
  EXPECT_EQ(DWFString::EncodeUTF8(u"", 0, out, 1), 0u);
  EXPECT_THROW(DWFString::EncodeUTF8(u"", 0, out, 0), DWFOverflowException);  // no room for the terminator
  // Room: the bytes and one for the terminator.
  EXPECT_EQ(DWFString::EncodeUTF8(text.data(), 6, out, 7), 6u);
  struct Row {
    std::size_t capacity;
    std::size_t written;  // bytes in place when the encoder gives up
  } rows[] = {{6, 3}, {4, 3}, {3, 1}, {1, 0}, {0, 0}};
  // The room check is made per character and includes the terminator. With capacity 4, "a" and the
  // two-byte letter fill 3 bytes and leave one for the zero; the three-byte sign would need 7 in
  // all, so 3 bytes stay in place. With capacity 3, the two-byte letter already needs 1 + 2 + 1 =
  // 4, so only "a" is there.
  for (const Row& row : rows) {
    // Refilled for every row, so that the 'x' found after the written bytes cannot be left over
    // from another capacity.
    std::memset(out, 'x', sizeof out);
    expectThrow<DWFOverflowException>([&] { DWFString::EncodeUTF8(text.data(), 6, out, row.capacity); },
                                      u"Buffer too small", "DWFCore::DWFString::EncodeUTF8",
                                      "capacity " + std::to_string(row.capacity));
    EXPECT_EQ(std::string(out, row.written), encode(text).substr(0, row.written));
    EXPECT_EQ(out[row.written], 'x') << row.capacity;  // nothing past it, no terminator
  }
}

// A count larger than the text: the encoder stops at the terminator and reads nothing past it,
// also on its four-unit ASCII path. Each text sits in a heap block of exactly its units and the
// terminator, so that AddressSanitizer sees any read beyond.
TEST(StringCodecs, EncodeUTF8ReadsNothingPastTheTerminator) {
  // Lengths 0 to 9 put the terminator at each position within a group of four units, and after
  // zero, one and two full groups.
  for (std::size_t length = 0; length <= 9; ++length) {
    std::unique_ptr<DWFWChar[]> text(new DWFWChar[length + 1]);
    // From length 6 on, the unit at index 5 is not ASCII, so the second group of four cannot be
    // taken as plain ASCII. It takes two bytes, which is the extra 1 in expected.
    for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<DWFWChar>(i == 5 ? 0xE9 : 'a' + i);
    text[length] = 0;
    const std::size_t expected = length + (length > 5 ? 1 : 0);
    // In bytes, so 2048 units, far more than any block here holds.
    const std::size_t hugeCount = 4096;
    EXPECT_EQ(DWFString::EncodeUTF8(text.get(), hugeCount, nullptr, 0), expected) << length;
    char out[64];
    EXPECT_EQ(DWFString::EncodeUTF8(text.get(), hugeCount, out, sizeof out), expected) << length;
    EXPECT_EQ(out[expected], 0) << length;
    // Too little room for three bytes per counted unit: the checked path stops there as well.
    EXPECT_EQ(DWFString::EncodeUTF8(text.get(), hugeCount, out, expected + 1), expected) << length;
  }
}

// Pins what the decoder makes of malformed input as well as good input. Only the payload bits of
// trailing bytes count: e0 41 42 gives (0 << 12) | (1 << 6) | 2 = 0x42. A lead from f0 up that
// starts no valid four-byte sequence falls back to the two-byte rule: f0 9f gives (0x10 << 6) |
// 0x1F = 0x41F, and the 41 after it is then read as "A".
TEST(StringCodecs, DecodeUTF8Vectors) {
  struct Row {
    const char* bytes;  // hex
    std::u16string units;
    const char* what;
  } rows[] = {
      {"c3a9", u"\u00E9", "two bytes"},
      {"e282ac", u"\u20AC", "three bytes"},
      {"f09f9880", u"\xD83D\xDE00", "four bytes: the surrogate pair"},
      {"f48fbfbf", u"\xDBFF\xDFFF", "the last code point"},
      {"eda0bdedb880", u"\xD83D\xDE00", "the per-unit form of the encoder"},
      {"610062", std::u16string(u"a\0b", 3), "a zero byte is a zero unit"},
      {"e04142", u"\u0042", "continuation bytes are not checked"},
      {"c341", u"\u00C1", "nor in two-byte sequences"},
      {"80", u"\uFFFD", "a sequence cut off by the end"},
      {"4180", u"A\uFFFD", "a sequence cut off by the end"},
      {"e282", u"\uFFFD", "a three-byte sequence cut off"},
      {"f09f98", u"\uFFFD", "a four-byte sequence cut off"},
      {"f0", u"\uFFFD", "a four-byte lead at the end"},
      {"f09f41", u"\u041F" u"A", "a malformed four-byte sequence: two-byte rule"},
      {"f0808080", std::u16string(u"\u0400\0", 2), "overlong: two two-byte sequences"},
      {"f4908080", std::u16string(u"\u0510\0", 2), "above U+10FFFF: two two-byte sequences"},
      {"f8888080", std::u16string(u"\u0608\0", 2), "not a four-byte lead"},
      {"", u"", "nothing"},
  };
  for (const Row& row : rows) {
    // Compared as hex, so that zero units and replacement characters can be read in a failure
    // message.
    EXPECT_EQ(unitsHex(decode(fromHexString(row.bytes))), unitsHex(row.units)) << row.what << " " << row.bytes;
  }
}

// Compares the decoder with Python's UTF-16 for code points of one to four bytes, in mixed order.
TEST(StringCodecs, DecodeUTF8MatchesPythonForWellFormedText) {
  std::mt19937 random(5);
  std::string input;
  for (int row = 0; row < 40; ++row) {
    for (int i = 0, n = 1 + random() % 30; i < n; ++i) {
      // The surrogates are left out because Python's strict utf-8 codec refuses them. Zero is left
      // out because the bytes later pass through c_str(), where a zero would end the text.
      static const std::uint32_t kRanges[][2] = {{1, 0x7F}, {0x80, 0x7FF}, {0x800, 0xD7FF}, {0xE000, 0xFFFF},
                                                 {0x10000, 0x10FFFF}};
      const auto& range = kRanges[random() % 5];
      char word[12];
      // The + 1 makes the upper end of the range reachable. The longest word, a blank and six
      // digits, fits the 12 bytes with its terminator.
      std::snprintf(word, sizeof word, " %X", unsigned(range[0] + random() % (range[1] - range[0] + 1)));
      input += word;
    }
    input += "\n";
  }
  const std::vector<std::string> lines = pythonLines(
      "import sys\n"
      "for line in sys.stdin:\n"
      "    s = ''.join(chr(int(h, 16)) for h in line.split())\n"
      "    print(s.encode('utf-8').hex(), s.encode('utf-16-le').hex(), s.encode('utf-8', 'surrogatepass').hex())\n",
      input);
  ASSERT_EQ(lines.size(), 40u);
  for (const std::string& line : lines) {
    std::istringstream fields(line);
    std::string utf8, utf16;
    fields >> utf8 >> utf16;
    const std::u16string units = decode(fromHexString(utf8));
    // toHex shows the units as they lie in memory, which equals Python's utf-16-le on a
    // little-endian machine.
    EXPECT_EQ(toHex(units.data(), units.size() * 2), utf16) << utf8;
    // Through a string as well, in the size that decodes on the heap.
    DWFString s(fromHexString(utf8 + utf8 + utf8 + utf8 + utf8).c_str());
    // Each copy holds whole sequences, so five copies of the bytes must decode to five times the
    // units, with nothing lost where they join.
    EXPECT_EQ(s.chars(), units.size() * 5);
  }
}

// The room needed is two bytes per unit and two for the terminator: "abc" needs 8 bytes, an empty
// text 2, and a supplementary character 6, as it becomes two units. An odd capacity such as 7
// leaves no room for the last whole unit.
TEST(StringCodecs, DecodeUTF8Room) {
  DWFWChar out[8];
  struct Row {
    const char* bytes;
    std::size_t outBytes;
    bool fits;
  } rows[] = {
      {"616263", 8, true}, {"616263", 7, false}, {"616263", 6, false}, {"", 2, true}, {"", 1, false},
      {"", 0, false},      {"f09f9880", 6, true}, {"f09f9880", 5, false}, {"f09f9880", 4, false},
  };
  for (const Row& row : rows) {
    const std::string bytes = fromHexString(row.bytes);
    if (row.fits) {
      // The output array holds 16 bytes, more than any capacity named in the rows, so it is the
      // stated capacity that decides.
      EXPECT_NO_THROW(DWFString::DecodeUTF8(bytes.data(), bytes.size(), out, row.outBytes)) << row.bytes;
    } else {
      expectThrow<DWFOverflowException>(
          [&] { DWFString::DecodeUTF8(bytes.data(), bytes.size(), out, row.outBytes); }, u"Buffer too small.",
          "DWFCore::DWFString::DecodeUTF8", std::string(row.bytes) + " in " + std::to_string(row.outBytes));
    }
  }
  // A null output does not mean "measure" here, as it does for the encoders: it counts as no room,
  // whatever capacity is stated.
  expectThrow<DWFOverflowException>([] { DWFString::DecodeUTF8("a", 1, nullptr, 100); }, u"Buffer too small.",
                                    "DWFCore::DWFString::DecodeUTF8", "no output");
}

// ---------------------------------------------------------------------------------------------
// Base64

TEST(StringCodecs, Base64MatchesPython) {
  std::mt19937 random(3);
  std::vector<std::string> rows = {"\xFF", std::string(16, '\x5A')};
  // Lengths 0 to 40 cover all three remainders modulo 3, and so every padding length, with zero to
  // thirteen full groups before the end.
  for (std::size_t length = 0; length <= 40; ++length) {
    std::string bytes;
    for (std::size_t i = 0; i < length; ++i) bytes.push_back(static_cast<char>(random()));
    rows.push_back(bytes);
  }
  std::string input;
  // The leading x keeps the line for the empty row from being blank. The script drops it again
  // with [1:], so the two must change together.
  for (const std::string& row : rows) input += "x" + toHex(row.data(), row.size()) + "\n";
  // The unpadded form differs in two ways: it has no "=" and it uses "_" for "/". The "+" stays as
  // it is, so this is not the usual URL-safe alphabet.
  const std::vector<std::string> expected = pythonLines(
      "import sys, base64\n"
      "for line in sys.stdin:\n"
      "    padded = base64.b64encode(bytes.fromhex(line.strip()[1:])).decode()\n"
      "    print(padded + '|' + padded.rstrip('=').replace('/', '_'))\n",
      input);
  ASSERT_EQ(expected.size(), rows.size());
  // Fixes the form of the script's answer by hand: 0xFF splits into 111111 and 110000, that is 63
  // and 48, which are "/" and "w". It also ensures that the "/" to "_" change is tried at least
  // once.
  EXPECT_EQ(expected[0], "/w==|_w");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string& bytes = rows[i];
    std::string both;
    // Padded first, so that the joined string has the order of Python's line, "padded|unpadded".
    for (bool padded : {true, false}) {
      const std::size_t measured = DWFString::EncodeBase64(bytes.data(), bytes.size(), nullptr, 0, padded);
      std::string out(measured + 4, '#');
      // The capacity is exactly the measured length. This must succeed because Base64 output gets
      // no terminator; the four '#' after it show any write beyond.
      EXPECT_EQ(DWFString::EncodeBase64(bytes.data(), bytes.size(), out.data(), measured, padded), measured);
      EXPECT_EQ(out.substr(measured), "####");  // no terminator
      // The wide form gives the same characters as units, and writes nothing past them.
      std::u16string wide(measured + 4, u'#');
      EXPECT_EQ(DWFString::EncodeBase64Wide(bytes.data(), bytes.size(), wide.data(), measured, padded), measured);
      // Widening the whole narrow buffer, guards included, checks the characters and the untouched
      // tail of the wide one in a single comparison.
      EXPECT_EQ(wide, std::u16string(out.begin(), out.end())) << bytes.size() << " bytes";
      both += out.substr(0, measured) + (padded ? "|" : "");
    }
    EXPECT_EQ(both, expected[i]) << bytes.size() << " bytes";
  }
}

// Output is written in whole groups. Five bytes give "AQID" and then "BAU", or "BAU=" when padded.
// With capacity 7 the padded form places the first group and gives up before the second, leaving 4
// characters; with capacity 3 not even the first group fits, so nothing is written.
TEST(StringCodecs, Base64Room) {
  const unsigned char bytes[] = {1, 2, 3, 4, 5};
  struct Row {
    bool padded;
    std::size_t capacity;
    std::size_t written;  // characters in place when it gives up; capacity when it fits
    bool fits;
  } rows[] = {{true, 8, 8, true},  {true, 7, 4, false}, {true, 3, 0, false},
              {false, 7, 7, true}, {false, 6, 4, false}, {false, 0, 0, false}};
  for (const Row& row : rows) {
    char out[12];
    std::memset(out, '#', sizeof out);
    if (row.fits) {
      EXPECT_EQ(DWFString::EncodeBase64(bytes, 5, out, row.capacity, row.padded), row.written);
    } else {
      expectThrow<DWFOverflowException>([&] { DWFString::EncodeBase64(bytes, 5, out, row.capacity, row.padded); },
                                        u"Buffer too small", "DWFCore::DWFString::EncodeBase64",
                                        std::to_string(row.capacity));
    }
    EXPECT_EQ(std::string(out, row.written), std::string(row.padded ? "AQIDBAU=" : "AQIDBAU").substr(0, row.written));
    // When the text fits, this shows that no terminator follows it; when it does not, that no part
    // of the refused group was written.
    EXPECT_EQ(out[row.written], '#');
    DWFWChar wide[12];
    std::fill(std::begin(wide), std::end(wide), u'#');
    if (row.fits) {
      EXPECT_EQ(DWFString::EncodeBase64Wide(bytes, 5, wide, row.capacity, row.padded), row.written);
    } else {
      expectThrow<DWFOverflowException>([&] { DWFString::EncodeBase64Wide(bytes, 5, wide, row.capacity, row.padded); },
                                        u"Buffer too small", "DWFCore::DWFString::EncodeBase64Wide",
                                        std::to_string(row.capacity));
    }
    EXPECT_EQ(std::u16string(wide, row.written), std::u16string(row.padded ? u"AQIDBAU=" : u"AQIDBAU").substr(0, row.written));
    EXPECT_EQ(wide[row.written], u'#');
  }
}

// ---------------------------------------------------------------------------------------------
// XML escaping

namespace {

// Measures, then writes. The input must not be empty, since a byte count of zero is refused as an
// invalid argument. Both sizes are in bytes.
std::u16string escapeWide(const std::u16string& in) {
  const std::size_t measured = DWFString::EncodeXML(in.c_str(), in.size() * 2, nullptr, 0);
  std::vector<DWFWChar> out(measured / 2 + 1, u'#');
  // The encoder refuses a capacity below the input's byte count before it writes anything, so the
  // stated capacity is at least that large, besides covering the text and its two-byte terminator.
  EXPECT_EQ(DWFString::EncodeXML(in.c_str(), in.size() * 2, out.data(), std::max(measured + 2, in.size() * 2)),
            measured);
  EXPECT_EQ(out[measured / 2], 0);
  return std::u16string(out.data(), measured / 2);
}

// The byte form of escapeWide, with a one-byte terminator. Here the count ends the input and a
// zero byte is dropped, so the output can be shorter than the input: "a\0b" measures 2, and the
// capacity becomes max(3, 3) = 3, just what the buffer holds.
std::string escapeNarrow(const std::string& in) {
  const std::size_t measured = DWFString::EncodeXML(in.data(), in.size(), nullptr, 0);
  std::string out(measured + 1, '#');
  EXPECT_EQ(DWFString::EncodeXML(in.data(), in.size(), out.data(), std::max(measured + 1, in.size())), measured);
  EXPECT_EQ(out[measured], 0);
  out.resize(measured);
  return out;
}

}  // namespace

// Printable ASCII and DEL pass through, the five markup characters become named entities, and the
// rest become hex references: four digits for a single unit, eight for a pair. D83D DE00 gives
// 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
TEST(StringCodecs, EncodeXMLWide) {
  struct Row {
    std::u16string in;
    std::u16string out;
  } rows[] = {
      {u"a<b", u"a&lt;b"},
      {u"\"&'<>", u"&quot;&amp;&apos;&lt;&gt;"},
      {u" ~\u007F", u" ~\u007F"},
      {u"\t\n\r", u"&#x0009;&#x000A;&#x000D;"},
      {u"\u00E9\u4E2D\uFFFD\uFFFC", u"&#x00E9;&#x4E2D;&#xFFFD;&#xFFFC;"},
      {u"\xD83D\xDE00", u"&#x0001F600;"},
      {u"\xDBFF\xDFFF", u"&#x0010FFFF;"},
      // Characters that XML 1.0 allows no reference to become U+FFFD.
      {u"\u0001\u0008\u000B\u000C\u000E\u001F", u"&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;"},
      {u"a\xDC00z", u"a&#xFFFD;z"},
      {u"\uFFFE\uFFFF", u"&#xFFFD;&#xFFFD;"},
  };
  for (const Row& row : rows) EXPECT_EQ(escapeWide(row.in), row.out) << unitsHex(row.in);
  // The input runs to its zero unit, whatever its byte count says.
  EXPECT_EQ(DWFString::EncodeXML(u"ab\0cd", 2, nullptr, 0), 4u);
  // Counts of 2 and 10 bytes both measure 4 bytes, the two units before the zero.
  EXPECT_EQ(DWFString::EncodeXML(u"ab\0cd", 10, nullptr, 0), 4u);
}

// The narrow form works byte by byte and writes two-digit references, so a two-byte UTF-8 letter
// becomes two references. Forbidden control characters still become the four-digit &#xFFFD;.
TEST(StringCodecs, EncodeXMLNarrow) {
  struct Row {
    std::string in;
    std::string out;
  } rows[] = {
      {"a<b", "a&lt;b"},
      {"\"&'<>", "&quot;&amp;&apos;&lt;&gt;"},
      {"\t\n\r\x7F", "&#x09;&#x0A;&#x0D;\x7F"},
      {"\xC3\xA9", "&#xC3;&#xA9;"},  // each byte of a UTF-8 sequence on its own
      {std::string("a\0b", 3), "ab"},
      {"\x01\x0B\x1F", "&#xFFFD;&#xFFFD;&#xFFFD;"},
  };
  for (const Row& row : rows) EXPECT_EQ(escapeNarrow(row.in), row.out) << toHex(row.in.data(), row.in.size());
}

// An unpaired high surrogate is refused, whereas a lone low one is merely replaced, as the wide
// test shows. The overflow rows fail at three different points: the first size check, an entity,
// and the terminator.
TEST(StringCodecs, EncodeXMLFailures) {
  // Both the wide and the narrow form report this same name, so it serves for every row.
  const char* wide = "DWFCore::DWFString::EncodeXML";
  DWFWChar out[32];
  char narrowOut[32];
  struct Row {
    const char* what;
    std::function<void()> call;
    bool overflow;  // else an invalid argument
    const char16_t* message;
  } rows[] = {
      {"null", [] { DWFString::EncodeXML(static_cast<const DWFWChar*>(nullptr), 2, nullptr, 0); }, false,
       u"Invalid argument"},
      {"no bytes", [] { DWFString::EncodeXML(u"a", 0, nullptr, 0); }, false, u"Invalid argument"},
      {"narrow null", [] { DWFString::EncodeXML(static_cast<const char*>(nullptr), 1, nullptr, 0); }, false,
       u"Invalid argument"},
      {"narrow no bytes", [] { DWFString::EncodeXML("a", 0, nullptr, 0); }, false, u"Invalid argument"},
      {"lone high at the end", [] { DWFString::EncodeXML(u"a\xD800", 4, nullptr, 0); }, false,
       u"Not a valid Unicode string"},
      {"high then a letter", [] { DWFString::EncodeXML(u"\xD800z", 4, nullptr, 0); }, false,
       u"Not a valid Unicode string"},
      {"two highs", [] { DWFString::EncodeXML(u"\xD800\xD800", 4, nullptr, 0); }, false,
       u"Not a valid Unicode string"},
      {"output below input", [&] { DWFString::EncodeXML(u"abc", 6, out, 5); }, true,
       u"XML buffer provided is too small"},
      {"room for the entity", [&] { DWFString::EncodeXML(u"a<", 4, out, 8); }, true,
       u"XML buffer provided is too small"},
      {"room for the terminator", [&] { DWFString::EncodeXML(u"a<", 4, out, 10); }, true,
       u"XML buffer provided is too small"},
      {"narrow output below input", [&] { DWFString::EncodeXML("abc", 3, narrowOut, 2); }, true,
       u"XML buffer provided is too small"},
      {"narrow room for the entity", [&] { DWFString::EncodeXML("a&", 2, narrowOut, 5); }, true,
       u"XML buffer provided is too small"},
      {"narrow room for the terminator", [&] { DWFString::EncodeXML("a&", 2, narrowOut, 6); }, true,
       u"XML buffer provided is too small"},
  };
  // The capacities follow from the escaped lengths. "a<" becomes "a&lt;", 10 bytes wide and 12
  // with the terminator, so 8 stops at the entity and 10 at the terminator. Narrow "a&" becomes
  // "a&amp;", 6 bytes and 7 with the terminator, so 5 and 6 fail in the same way.
  for (const Row& row : rows) {
    if (row.overflow) {
      expectThrow<DWFOverflowException>(row.call, row.message, wide, row.what);
    } else {
      expectThrow<DWFInvalidArgumentException>(row.call, row.message, wide, row.what);
    }
  }
  // The size check comes before anything is written.
  out[0] = u'#';
  EXPECT_THROW(DWFString::EncodeXML(u"abc", 6, out, 5), DWFOverflowException);
  EXPECT_EQ(out[0], u'#');
  // The counterpart of the failing rows: 12 bytes are just enough, and the result leaves out the
  // terminator.
  EXPECT_EQ(DWFString::EncodeXML(u"a<", 4, out, 12), 10u);
}

// Every class of character, escaped both ways and wrapped in an element, must give a document
// that xmllint accepts and that Python's parser reads back as the text (forbidden characters as
// U+FFFD).
TEST(StringCodecs, EscapedXMLIsWellFormed) {
  struct Row {
    const char* what;
    std::u16string text;
    // What a parser must return. It differs from text only where forbidden characters or a lone
    // surrogate turn into U+FFFD.
    std::u16string readBack;
  } rows[] = {
      {"letters", u"Az09 .-", u"Az09 .-"},
      {"specials", u"\"&'<>", u"\"&'<>"},
      {"white space", u"\t\n\r", u"\t\n\r"},
      {"forbidden controls", u"\u0001\u0008\u000B\u000C\u000E\u001F", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"DEL and C1", u"\u007F\u0080\u009F", u"\u007F\u0080\u009F"},
      {"Latin", u"\u00E9\u00FF\u0100", u"\u00E9\u00FF\u0100"},
      {"CJK", u"\u4E2D\u6587", u"\u4E2D\u6587"},
      {"top of the BMP", u"\uFFFD\uFFFE\uFFFF\uE000", u"\uFFFD\uFFFD\uFFFD\uE000"},
      {"supplementary", u"\xD83D\xDE00\xDBFF\xDFFF", u"\xD83D\xDE00\xDBFF\xDFFF"},
      {"lone low surrogate", u"\xDC00", u"\uFFFD"},
  };
  std::string document = "<r>";
  for (const Row& row : rows) {
    const std::u16string wide = escapeWide(row.text);
    const std::string ascii(wide.begin(), wide.end());  // escaped text is plain ASCII
    // Checks the assumption behind the narrowing copy above: a unit of 0x80 or more would have
    // lost its high byte or given an invalid UTF-8 document.
    for (char16_t c : wide) ASSERT_LT(c, 0x80) << row.what;
    DWFString asString(row.text.c_str());
    char* bytes = nullptr;
    // getUTF8 allocates the array and the caller owns it, so it is copied into a std::string
    // before delete[].
    const std::size_t n = asString.getUTF8(&bytes);
    const std::string narrow = escapeNarrow(std::string(bytes, n));
    delete[] bytes;
    // Each text goes into an attribute and into element content, because parsers treat white space
    // differently there: a raw tab or line feed in an attribute is read as a blank, and a raw
    // carriage return in content as a line feed. Only character references survive both.
    document += "<e v=\"" + ascii + "\">" + ascii + "</e><n v=\"" + narrow + "\">" + narrow + "</n>";
  }
  document += "</r>";
  EXPECT_TRUE(dwftest::xmllintAccepts(document));
  // Reads back the e elements alone. The n elements hold one reference per UTF-8 byte, which a
  // parser takes as separate characters, so for them only well-formedness is checked, by xmllint
  // above.
  const std::vector<std::string> lines = pythonLines(
      "import sys, xml.etree.ElementTree as ET\n"
      "def units(s):\n"
      "    b = s.encode('utf-16-le')\n"
      "    return ' '.join('%04X' % int.from_bytes(b[i:i+2], 'little') for i in range(0, len(b), 2))\n"
      "for e in ET.parse(sys.stdin.buffer).getroot().iter('e'):\n"
      "    print(units(e.get('v')) + '|' + units(e.text or ''))\n",
      document);
  ASSERT_EQ(lines.size(), std::size(rows));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string expected = unitsHex(rows[i].readBack);
    // Attribute and content must both return the text, unit by unit; the script splits a
    // supplementary character into its pair again.
    EXPECT_EQ(lines[i], expected + "|" + expected) << rows[i].what;
  }
}

// ---------------------------------------------------------------------------------------------
// Numbers

namespace {

struct NumberRow {
  const char* text;
  double value;
  const char* why;
};

// The rows follow a lenient grammar. Only a leading "-" is a sign; the first character after the
// integer digits acts as the point, whatever it is. So "+5" has no integer digits, takes "+" as
// the point and gives 0.5, and "1 000" reads as 1.000. After E one character may stand as the
// sign, and anything but "-" means positive.
const NumberRow kNumberRows[] = {
    {"12.5", 12.5, "point"},
    {"12,5", 12.5, "comma"},
    {"1.5e-03", 0.0015, "negative exponent"},
    {"1e+20", 1e20, "signed exponent"},
    {"-12.25e+1", -122.5, "everything"},
    {"1E-2", 0.01, "capital E"},
    {"1.5E3", 1500.0, "an unsigned exponent counts as positive"},
    {"1e5", 1e5, "likewise"},
    {"2e*3", 2000.0, "any other character after E is the sign"},
    {"1e", 1.0, "E at the end"},
    {"-0,5", -0.5, "minus and comma"},
    {"+5", 0.5, "the + acts as the decimal point"},
    {"5-3", 5.3, "so does a -"},
    {"1 000", 1.0, "and a blank"},
    {"1.2.3", 1.2, "a second point ends the number"},
    {"3.14abc", 3.14, "trailing text"},
    {"2.5e+2x", 250.0, "text after the exponent"},
    {"42", 42.0, "integer"},
    {"", 0.0, "empty"},
    {"-", 0.0, "only a minus"},
    {"abc", 0.0, "no digits: a is the point"},
    {"1e-400", 0.0, "underflow"},
    {"1e+400", HUGE_VAL, "overflow"},
    {"1e99999999999", HUGE_VAL, "exponent beyond 32 bits"},
    {"1e-99999999999", 0.0, "likewise negative"},
    {"-1e+2000000000", -HUGE_VAL, "an exponent that would take seconds step by step"},
};

// Kept apart from the tests so that the same table runs under the C locale and the German one.
void checkNumbers() {
  for (const NumberRow& row : kNumberRows) {
    const std::u16string wide(row.text, row.text + std::strlen(row.text));
    const double narrowValue = DWFString::ParseDouble(row.text);
    const double wideValue = DWFString::ParseDouble(wide.c_str());
    // An infinite result is compared exactly: EXPECT_DOUBLE_EQ allows a few units in the last
    // place and would accept the largest finite double as infinity.
    if (std::isinf(row.value)) {
      EXPECT_EQ(narrowValue, row.value) << row.text << ": " << row.why;
    } else {
      EXPECT_DOUBLE_EQ(narrowValue, row.value) << row.text << ": " << row.why;
    }
    // Compares the bits rather than the values, so the narrow and wide parsers must also agree on
    // the sign of a zero, which == would not tell apart.
    EXPECT_EQ(std::memcmp(&narrowValue, &wideValue, sizeof(double)), 0) << row.text;
  }
  // Long digit runs: the integer part overflows to infinity, a long fraction stays below 1.
  const std::string nines(400, '9');
  // 400 nines are close to 1e400, beyond the largest double of about 1.8e308.
  EXPECT_EQ(DWFString::ParseDouble(nines.c_str()), HUGE_VAL);
  const double fraction = DWFString::ParseDouble(("0." + nines).c_str());
  // Guards against dividing one overflowed number by another: infinity over infinity would give
  // NaN.
  EXPECT_FALSE(std::isnan(fraction));
  EXPECT_DOUBLE_EQ(fraction, 1.0);
}

struct SeparatorRow {
  const char16_t* in;
  const char16_t* out;
};

// A separator changes only between two digits, and the digit after it is used up by the match. In
// "1,5,7" the 5 belongs to the first match, so the second comma stays; in "12,345,678" the 5
// before the second comma is still free, so both change. Blank, tab and DEL are left alone.
const SeparatorRow kSeparatorRows[] = {
    {u"3,25", u"3.25"},       {u"1,5,7", u"1.5,7"},        {u"1.5e-05", u"1.5e-05"},
    {u"1 2 3", u"1 2 3"},     {u"1\t2", u"1\t2"},          {u"1\u007F2", u"1\u007F2"},
    {u"1,5e+03", u"1.5e+03"}, {u"12,345,678", u"12.345.678"}, {u"a,1", u"a,1"},
    {u"1,a", u"1,a"},         {u"1,", u"1,"},              {u"", u""},
    {u"1\u00B72", u"1.2"},    {u"-0,5 2,25", u"-0.5 2.25"},
};

void checkSeparators() {
  for (const SeparatorRow& row : kSeparatorRows) {
    // The function works in place, so each row needs a writable copy of its literal.
    std::u16string buffer(row.in);
    // The return value is the caller's own pointer, which lets the call be used inside an
    // expression, as the German locale test does.
    EXPECT_EQ(DWFString::NormalizeDecimalSeparators(buffer.data()), buffer.data());
    EXPECT_EQ(buffer, std::u16string(row.out)) << unitsHex(row.in);
  }
  EXPECT_EQ(DWFString::NormalizeDecimalSeparators(nullptr), nullptr);
}

}  // namespace

TEST(StringNumbers, ParseDouble) {
  const auto start = std::chrono::steady_clock::now();
  checkNumbers();
  // The huge exponents are capped, so the whole table takes no time.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(StringNumbers, NormalizeDecimalSeparators) { checkSeparators(); }

TEST(StringNumbers, SameUnderAGermanLocale) {
  // Resets the locale in a destructor because a failing ASSERT returns from the test at once;
  // otherwise later tests in the same process would run under German rules.
  struct RestoreCLocale {
    ~RestoreCLocale() { std::setlocale(LC_ALL, "C"); }
  } restore;
  // A missing locale is a failure, not a skip: without it the checks below would merely repeat the
  // C locale run.
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the de_DE.UTF-8 locale must be installed";
  char formatted[32];
  std::snprintf(formatted, sizeof formatted, "%g", 3.25);
  ASSERT_STREQ(formatted, "3,25");  // the locale is really in force
  checkNumbers();
  checkSeparators();
  // The whole path for a number printed under this locale: snprintf writes "3,25", and normalizing
  // turns it back into "3.25".
  std::u16string wide(formatted, formatted + std::strlen(formatted));
  EXPECT_EQ(std::u16string(DWFString::NormalizeDecimalSeparators(wide.data())), u"3.25");
  EXPECT_EQ(DWFString::ParseDouble("0.5"), 0.5);
}
