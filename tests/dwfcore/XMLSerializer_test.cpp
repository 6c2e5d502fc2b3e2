// XML serializer and its output chain: element and attribute shapes, escaping, names written as
// UTF-8, number texts against Python's printf forms (also under a German locale), buffering
// towards the target, and the error table. Every document written is checked with xmllint, and
// text values are read back through Python's expat.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "dwfcore/Exception.h"
#include "dwfcore/UTF8EncodingOutputStream.h"
#include "dwfcore/UUID.h"
#include "dwfcore/XMLEncodingOutputStream.h"
#include "dwfcore/XMLSerializable.h"
#include "dwfcore/XMLSerializer.h"
#include "tests/support/TestSupport.h"

using namespace DWFCore;
using dwftest::ascii;
using dwftest::runCommand;
using dwftest::splitLines;
using dwftest::TempFolder;
using dwftest::toHex;
using dwftest::utf16Bytes;
using dwftest::xmllintAccepts;

namespace {

// Records every write and flush of the target, and can be told to fail.
class RecordingOutputStream : public DWFOutputStream {
 public:
  // One entry per write call, so tests can check how the output was cut into blocks as well as its
  // bytes.
  std::vector<std::string> writes;
  int flushes = 0;
  bool failWrites = false;

  void flush() override { ++flushes; }
  uint64_t write(const void* buffer, uint64_t bytes) override {
    // Thrown before anything is recorded, so a refused write leaves no trace and a later
    // successful one can be checked for lost or doubled bytes.
    if (failWrites) throw DWFIOException(u"target refused", "test", u"test", 0);
    writes.emplace_back(static_cast<const char*>(buffer), bytes);
    return bytes;
  }
  std::string all() const {
    std::string joined;
    for (const std::string& piece : writes) joined += piece;
    return joined;
  }
};

typedef std::function<void(DWFXMLSerializer&)> Script;

// Runs a script on a new serializer and returns the bytes that reached the target. An unexpected
// library exception is reported with its origin and then passed on, so the caller does not go on
// to compare a partial document.
std::string render(const Script& script) {
  RecordingOutputStream target;  // outlives the serializer, which drains into it at destruction
  DWFUUID provider;
  DWFXMLSerializer serializer(provider);
  serializer.attach(target);
  try {
    script(serializer);
  } catch (const DWFException& e) {
    ADD_FAILURE() << "unexpected " << ascii(e.typeName()) << " from " << e.function() << ": " << ascii(e.message());
    throw;
  }
  // The serializer holds back small output, so the target may have nothing until this call;
  // reading the bytes earlier would miss them.
  serializer.detachOutput();
  return target.all();
}

// The units as Python's encode('utf-16-be').hex() writes them.
std::string hexOfUnits(const std::u16string& text) { return toHex(utf16Bytes(text, true)); }

// The handler takes any DWFException, so the exact type is checked by its name. An empty function
// name skips that check, for callers whose operation may go through different overloads. An
// exception from outside the library is not caught here and fails the test by itself.
void expectThrows(const std::function<void()>& operation, const std::u16string& type, const std::u16string& message,
                  const std::string& function, const char* row) {
  try {
    operation();
    ADD_FAILURE() << row << ": nothing thrown";
  } catch (const DWFException& e) {
    EXPECT_EQ(std::u16string(e.typeName()), type) << row;
    EXPECT_EQ(std::u16string(e.message()), message) << row;
    if (!function.empty()) {
      EXPECT_EQ(std::string(e.function()), function) << row;
    }
  }
}

// Each row runs on its own serializer, so no open element or buffered text passes from one row to
// the next.
TEST(XMLSerializer, ElementAndAttributeShapes) {
  const double list[] = {1.0, 2.5, -3.0};
  struct Row {
    const char* what;
    Script script;
    std::string expected;
  } rows[] = {
      {"empty element with prefix", [](DWFXMLSerializer& s) { s.startElement(u"Section", u"dwf:"); s.endElement(); },
       "<dwf:Section/>"},
      {"nested empty child",
       [](DWFXMLSerializer& s) { s.startElement(u"A"); s.startElement(u"B"); s.endElement(); s.endElement(); },
       "<A><B/></A>"},
      {"text only", [](DWFXMLSerializer& s) { s.startElement(u"A"); s.addCData(u"x"); s.endElement(); }, "<A>x</A>"},
      {"text then child",
       [](DWFXMLSerializer& s) {
         s.startElement(u"P"); s.addCData(u"t"); s.startElement(u"C"); s.endElement(); s.endElement();
       },
       "<P>t<C/></P>"},
      {"empty text still closes the start tag",
       [](DWFXMLSerializer& s) { s.startElement(u"A"); s.addCData(u""); s.endElement(); }, "<A></A>"},
      {"child of the same name",
       [](DWFXMLSerializer& s) { s.startElement(u"A"); s.startElement(u"A"); s.endElement(); s.endElement(); },
       "<A><A/></A>"},
      {"empty attribute omitted",
       [](DWFXMLSerializer& s) { s.startElement(u"E"); s.addAttribute(u"v", u""); s.endElement(); }, "<E/>"},
      {"empty attribute written on request",
       [](DWFXMLSerializer& s) { s.startElement(u"E"); s.addAttributeAlways(u"name", u""); s.endElement(); },
       "<E name=\"\"/>"},
      {"value escaping",
       [](DWFXMLSerializer& s) { s.startElement(u"E"); s.addAttribute(u"v", u"<&\"'>"); s.endElement(); },
       "<E v=\"&lt;&amp;&quot;&apos;&gt;\"/>"},
      {"controls and non-ASCII in a value",
       [](DWFXMLSerializer& s) { s.startElement(u"E"); s.addAttribute(u"v", u"a\nb\t\u00e9"); s.endElement(); },
       "<E v=\"a&#x000A;b&#x0009;&#x00E9;\"/>"},
      {"surrogate pair in text",
       [](DWFXMLSerializer& s) { s.startElement(u"E"); s.addCData(u"\U0001F600"); s.endElement(); },
       "<E>&#x0001F600;</E>"},
      {"int attribute with prefix",
       [](DWFXMLSerializer& s) { s.startElement(u"E"); s.addAttribute(u"n", -7, u"x:"); s.endElement(); },
       "<E x:n=\"-7\"/>"},
      {"double list",
       [&list](DWFXMLSerializer& s) { s.startElement(u"E"); s.addAttribute(u"m", list, 3); s.endElement(); },
       "<E m=\"1 2.5 -3\"/>"},
      {"float and double",
       [](DWFXMLSerializer& s) {
         // Nine significant digits for a float and seventeen for a double are enough to read the
         // same value back, which is why 0.1f shows as 0.100000001 and 0.1 as 0.10000000000000001.
         s.startElement(u"E"); s.addAttribute(u"f", 0.1f); s.addAttribute(u"d", 0.1); s.endElement();
       },
       "<E f=\"0.100000001\" d=\"0.10000000000000001\"/>"},
      {"declaration then root",
       [](DWFXMLSerializer& s) { s.emitXMLHeader(); s.startElement(u"R"); s.endElement(); },
       "<?xml version=\"1.0\" encoding=\"utf-8\" ?><R/>"},
      {"non-ASCII names are UTF-8, not references",
       [](DWFXMLSerializer& s) {
         // XML allows no character references inside names, so names must go out as raw UTF-8,
         // while the same letter in the value is written as the reference &#x00E9;.
         s.startElement(u"\u00e9l\u00e9ment", u"p\u00e9:");
         s.addAttribute(u"\u00e9", u"\u00e9", u"q\u4e2d:");
         s.endElement();
       },
       "<p\xC3\xA9:\xC3\xA9l\xC3\xA9ment q\xE4\xB8\xAD:\xC3\xA9=\"&#x00E9;\"/>"},
      {"supplementary character in a name",
       [](DWFXMLSerializer& s) { s.startElement(u"a\U00010400"); s.addCData(u"t"); s.endElement(); },
       "<a\xF0\x90\x90\x80>t</a\xF0\x90\x90\x80>"},
  };
  for (const Row& row : rows) {
    const std::string document = render(row.script);
    EXPECT_EQ(document, row.expected) << row.what;
    EXPECT_TRUE(xmllintAccepts(document)) << row.what;
  }
}

// Names encoded once must give the bytes of the same names passed as strings, wherever the
// buffer stands (the fillers move the piece across the 16 KB block's end, and the long value
// takes the slow path), and a refused value must leave nothing behind either way.
TEST(XMLSerializer, ReadyMadeNamesWriteTheBytesOfTheStringForms) {
  // At 20000 units this value is larger than the whole 16 KB buffer even at one byte a unit, so it
  // cannot be placed there in one piece.
  const std::u16string longValue(20000, u'v');
  struct Row {
    const char* what;
    std::u16string element, elementPrefix, attribute, attributePrefix, value;
  } rows[] = {
      {"plain", u"Object", u"", u"id", u"", u"12345"},
      {"prefixed", u"Section", u"dwf:", u"refs", u"x:", u"a b "},
      {"non-ASCII names and value", u"\u00e9l\u00e9ment", u"p\u00e9:", u"\u00e9", u"q\u4e2d:", u"\u00e9<&>"},
      {"pair split between prefix and name", u"\xDC00" u"b", u"a\xD800", u"n\xDC00", u"p\xD800", u"\U0001F600"},
      {"zero unit in the prefixes", u"name", std::u16string(u"p\0q:", 4), u"attr", std::u16string(u"r\0s:", 4), u"v"},
      {"long value", u"E", u"", u"v", u"", longValue},
  };
  // In the split-pair row the prefix ends in a high surrogate and the name starts with the low
  // one. Encoding the two apart would give other bytes than encoding them joined, so both forms
  // must treat the seam alike.
  for (const Row& row : rows) {
    // After "<R>" the fillers reach byte 16373 or 16383 of the 16384, leaving room for 11 bytes or
    // for one, so the element and attribute that follow are cut at different places. Filler 0
    // keeps short rows well inside the buffer.
    for (std::size_t filler : {std::size_t(0), std::size_t(16370), std::size_t(16380)}) {
      const std::u16string fill(filler, u'f');
      const DWFString list[] = {DWFString(row.value.data(), row.value.size() * 2), DWFString(u"second")};
      const DWFString* const values[] = {&list[0], &list[1]};
      const auto write = [&](DWFXMLSerializer& s, bool readyMade) {
        // Built from a pointer and a byte count, two bytes a unit, because some prefixes hold a
        // zero unit: "p\0q:" is four units, but read up to a terminator it would be just "p".
        const DWFString element(row.element.data(), row.element.size() * 2);
        const DWFString elementPrefix(row.elementPrefix.data(), row.elementPrefix.size() * 2);
        const DWFString attribute(row.attribute.data(), row.attribute.size() * 2);
        const DWFString attributePrefix(row.attributePrefix.data(), row.attributePrefix.size() * 2);
        // Each name is encoded once and used at both depths below, so the run also shows that
        // using a ready-made name does not change it.
        const DWFXMLSerializer::ElementName elementName(element, elementPrefix);
        const DWFXMLSerializer::AttributeName attributeName(attribute, attributePrefix);
        s.startElement(u"R");
        s.addCData(DWFString(fill.c_str()));
        // The second element is nested in the first, so the three endElement calls close inner,
        // outer and R. The same attribute name is used twice on one element, which is not
        // well-formed XML; these documents are therefore compared as bytes and not given to
        // xmllint.
        for (int depth = 0; depth < 2; ++depth) {
          if (readyMade) {
            s.startElement(elementName);
            s.addAttribute(attributeName, list[0]);
            s.addListAttribute(attributeName, values, 2);
          } else {
            s.startElement(element, elementPrefix);
            s.addAttribute(attribute, list[0], attributePrefix);
            s.addListAttribute(attribute, values, 2, attributePrefix);
          }
        }
        s.addCData(u"t");
        s.endElement();
        s.endElement();
        s.endElement();
      };
      const std::string expected = render([&](DWFXMLSerializer& s) { write(s, false); });
      EXPECT_EQ(render([&](DWFXMLSerializer& s) { write(s, true); }), expected) << row.what << ", filler " << filler;
    }
  }
  // The value has a valid "a" before its lone high surrogate, so writing as it goes would leave
  // part of the attribute behind. The result "<E/>" shows that nothing was written and that the
  // element could still be closed normally.
  for (bool list : {false, true}) {
    const std::string document = render([list](DWFXMLSerializer& s) {
      // Being static, one name serves the serializers of several documents, so it must not hold
      // anything that belongs to one of them.
      static const DWFXMLSerializer::AttributeName kName(u"v");
      const DWFString lone(u"a\xD800");
      const DWFString* const values[] = {&lone};
      s.startElement(u"E");
      expectThrows([&] { list ? s.addListAttribute(kName, values, 1) : s.addAttribute(kName, lone); },
                   u"DWFInvalidArgumentException", u"Not a valid Unicode string", "", "lone high surrogate");
      s.endElement();
    });
    EXPECT_EQ(document, "<E/>") << (list ? "list" : "string");
  }
}

TEST(XMLSerializer, ASCIIValuesWriteTheBytesOfTheStringForm) {
  // Lengths around the blocks of sixteen the check reads and the moves that copy, and every
  // byte that a value carries as it is, at the start of the buffer and where a value crosses
  // its end.
  std::string everyPlain;
  // Of the 96 bytes from 0x20 to 0x7F, the five with a special meaning in XML are left out, which
  // leaves 91. DEL, 0x7F, counts as plain.
  for (int byte = 0x20; byte <= 0x7F; ++byte) {
    if (std::string("\"&'<>").find(char(byte)) == std::string::npos) everyPlain += char(byte);
  }
  std::vector<std::string> values = {everyPlain, "Z", "AbCdEfGh+_0123-"};
  // 15, 16 and 17 lie around one block of sixteen, and 31, 32 and 33 around two; 22 and 40 leave a
  // tail of six and eight bytes. All are prefixes of the 91-byte string.
  for (std::size_t length : {15, 16, 17, 22, 31, 32, 33, 40}) values.push_back(everyPlain.substr(0, length));
  static const DWFXMLSerializer::AttributeName kName(u"id");
  for (const std::string& value : values) {
    for (std::size_t filler : {std::size_t(0), std::size_t(16370), std::size_t(16380)}) {
      const auto write = [&](DWFXMLSerializer& s, bool ascii) {
        s.startElement(u"R");
        s.addCData(DWFString(std::u16string(filler, u'f').c_str()));
        s.startElement(u"E");
        if (ascii) {
          s.addASCIIAttribute(kName, value.data(), value.size());
        } else {
          s.addAttribute(kName, DWFString(value.c_str()));
        }
        s.endElement();
        s.endElement();
      };
      EXPECT_EQ(render([&](DWFXMLSerializer& s) { write(s, true); }),
                render([&](DWFXMLSerializer& s) { write(s, false); }))
          << value << ", filler " << filler;
    }
  }
  // Any other byte, wherever it stands, is refused with nothing of the attribute written; no
  // bytes write nothing at all.
  const std::string base(22, 'A');
  // The list covers the five special characters, a control, a zero and two bytes above 0x7F, which
  // are negative where char is signed and so would slip past a signed comparison with an upper
  // limit.
  for (char refused : {'"', '&', '\'', '<', '>', '\x1F', '\0', '\x80', '\xFF'}) {
    // In a value of 22 bytes these are the first byte, the middle and the end of the first block
    // of sixteen, and the last byte of the tail.
    for (std::size_t at : {std::size_t(0), std::size_t(7), std::size_t(15), std::size_t(21)}) {
      std::string value = base;
      value[at] = refused;
      const std::string written = render([&](DWFXMLSerializer& s) {
        s.startElement(u"E");
        expectThrows([&] { s.addASCIIAttribute(kName, value.data(), value.size()); }, u"DWFInvalidArgumentException",
                     u"Not a plain ASCII value", "", "refused byte");
        // Comes after the refused call on the same element, so "<E/>" shows two things: the
        // refusal left the start tag usable, and a count of 0 writes no attribute, as an empty
        // string does in addAttribute.
        s.addASCIIAttribute(kName, value.data(), 0);
        s.endElement();
      });
      // Printed as a number because a zero or 0xFF byte would be unreadable in the failure
      // message; the cast through unsigned char keeps 0x80 from showing as a negative one.
      EXPECT_EQ(written, "<E/>") << int(static_cast<unsigned char>(refused)) << " at " << at;
    }
  }
}

// The blank before "?>" belongs to the expected bytes. No element follows, so this also shows that
// output can be detached before a root was written.
TEST(XMLSerializer, DeclarationIsExactlyThe39Bytes) {
  const std::string document = render([](DWFXMLSerializer& s) { s.emitXMLHeader(); });
  EXPECT_EQ(document, "<?xml version=\"1.0\" encoding=\"utf-8\" ?>");
  EXPECT_EQ(document.size(), 39u);
}

// Text values go out escaped and must come back unchanged through an independent XML reader;
// a character XML cannot carry comes back as U+FFFD.
TEST(XMLSerializer, ValuesRoundTripThroughExpat) {
  struct Row {
    std::u16string value;
    std::u16string readBack;
  } rows[] = {
      {u"plain", u"plain"},
      {u"a<b&c\"d'e>f", u"a<b&c\"d'e>f"},
      {u"tab\tline\ncr\r end", u"tab\tline\ncr\r end"},
      {u"caf\u00e9 \u4e2d\u6587 \u20ac", u"caf\u00e9 \u4e2d\u6587 \u20ac"},
      {u"\U0001F600 and \U00010400", u"\U0001F600 and \U00010400"},
      {u"x\u0001y\u000Bz", u"x\uFFFDy\uFFFDz"},
  };
  // Tabs and line ends survive because they are written as references. Written raw, an XML reader
  // would turn them into blanks in an attribute and a carriage return in text into a line feed.
  for (const Row& row : rows) {
    const std::string document = render([&row](DWFXMLSerializer& s) {
      s.emitXMLHeader();
      s.startElement(u"R");
      s.addAttribute(u"v", DWFString(row.value.c_str()));
      s.addCData(DWFString(row.value.c_str()));
      s.endElement();
    });
    ASSERT_TRUE(xmllintAccepts(document)) << hexOfUnits(row.value);
    const TempFolder folder("xmlserializer");
    ASSERT_FALSE(folder.path().empty());
    const std::string path = folder.write("document.xml", document);
    int status = 0;
    // Both strings are printed as UTF-16BE hex, so the comparison does not depend on the encoding
    // of Python's output, and unprintable characters show up plainly on a mismatch.
    const std::string hex = runCommand(
        "python3 -c \"import sys, xml.dom.minidom as m; r = m.parse(sys.argv[1]).documentElement; "
        "h = lambda s: s.encode('utf-16-be').hex(); print(h(r.getAttribute('v')), h(r.firstChild.data))\" '" +
            path + "'",
        &status);
    ASSERT_EQ(status, 0);
    // The same value went out once as attribute and once as text, so the same hex is expected
    // twice, separated by the blank that print puts between its arguments.
    const std::string expected = hexOfUnits(row.readBack);
    EXPECT_EQ(hex, expected + " " + expected + "\n") << hexOfUnits(row.value);
  }
}

// Values whose "%.17g" and "%.9g" texts exercise fixed and exponent forms, rounding, signed
// zero, extremes and the non-finite values.
const double kNumberTable[] = {0.1, 2.5, -3.0, 1.0 / 3.0, 100.0, 1e16, 1e17, 1e20, 1e21, 1e-5, 1.5e-5,
                               123456789012345678.0, 12345.678, -0.0, 0.0, 5e-324, 2.2250738585072014e-308,
                               1.7976931348623157e308, 3.4028234663852886e38,
                               std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};

// Python's '%.17g' and '%.9g' (of the float nearest each value) for the table, one line each.
std::vector<std::string> pythonNumberTexts() {
  std::string hexValues;
  for (double value : kNumberTable) {
    char text[64];
    // "%a" writes the double exactly, so Python starts from the very same value and no decimal
    // rounding comes in between. The leading blank separates the values as command arguments;
    // infinities and NaN come out as words that float.fromhex accepts.
    std::snprintf(text, sizeof text, " %a", value);
    // The radix character of "%a" follows the locale.
    for (char* c = text; *c != 0; ++c) {
      if (*c == ',') *c = '.';
    }
    hexValues += text;
  }
  // struct.pack raises an error for a finite value beyond the float range, so such values are
  // turned into an infinity of the same sign first, just as numberTexts does. Each line has the
  // form "double|float".
  return splitLines(runCommand(
      "python3 -c \"import sys, struct, math\n"
      "for h in sys.argv[1:]:\n"
      "    x = float.fromhex(h)\n"
      "    big = math.isfinite(x) and abs(x) > 3.4028234663852886e38\n"
      "    f = math.copysign(math.inf, x) if big else struct.unpack('f', struct.pack('f', x))[0]\n"
      "    print('%.17g|%.9g' % (x, f))\" " + hexValues));
}

// Writes one table value as a double and as a float and returns the two attribute texts as "d|f",
// the form of pythonNumberTexts, so the lines compare directly.
std::string numberTexts(std::size_t index) {
  const double value = kNumberTable[index];
  // A double beyond the float range narrows to infinity; the cast alone would be undefined.
  const bool beyondFloat = std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max();
  const float infinity = std::numeric_limits<float>::infinity();
  const float narrowed = beyondFloat ? (value > 0 ? infinity : -infinity) : static_cast<float>(value);
  const std::string document = render([&](DWFXMLSerializer& s) {
    s.startElement(u"N");
    s.addAttribute(u"d", value);
    s.addAttribute(u"f", narrowed);
    s.endElement();
  });
  // <N d="..." f="..."/>
  const std::size_t d = document.find("d=\"") + 3;
  const std::size_t dEnd = document.find('"', d);
  // An infinite d reads d="inf", which also has an f before a quote, but the search includes the
  // equals sign and so finds the f attribute.
  const std::size_t f = document.find("f=\"") + 3;
  const std::size_t fEnd = document.find('"', f);
  return document.substr(d, dEnd - d) + "|" + document.substr(f, fEnd - f);
}

// The locale name is just a label for failure messages; the caller must have set the locale
// already. The size check stops this function before a short answer from Python could be indexed
// past its end.
void expectNumbersMatchPython(const char* localeName) {
  const std::vector<std::string> expected = pythonNumberTexts();
  ASSERT_EQ(expected.size(), std::size(kNumberTable));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(numberTexts(i), expected[i]) << localeName << " row " << i;
  }
  // Long lists outgrow the first number buffer and are joined by single blanks.
  std::vector<double> many;
  std::string joined;
  for (int i = 0; i < 300; ++i) {
    many.push_back(-1.0 / (i + 3.0));
    char text[64];
    // The first number has no blank before it, so the text matches a list with single separators
    // and none at either end. The values run from -1/3 to -1/302 and mostly need all seventeen
    // digits.
    std::snprintf(text, sizeof text, i == 0 ? "%.17g" : " %.17g", many.back());
    joined += text;
  }
  // snprintf follows the locale and writes a decimal comma under the German one. Replacing every
  // comma is right because the list itself is separated by blanks.
  for (char& c : joined) {
    if (c == ',') c = '.';
  }
  const std::string document = render([&](DWFXMLSerializer& s) {
    s.startElement(u"L");
    s.addAttribute(u"v", many.data(), many.size());
    s.addAttribute(u"i", std::numeric_limits<int32_t>::min());
    s.addAttribute(u"j", std::numeric_limits<int32_t>::max());
    s.endElement();
  });
  EXPECT_EQ(document, "<L v=\"" + joined + "\" i=\"-2147483648\" j=\"2147483647\"/>") << localeName;
}

TEST(XMLSerializer, NumbersMatchPythonPrintfForms) { expectNumbersMatchPython("C"); }

TEST(XMLSerializer, NumbersIgnoreADecimalCommaLocale) {
  // The destructor also runs when an ASSERT below leaves the test early, so the comma locale
  // cannot leak into tests that run later in the same process.
  struct RestoreCLocale {
    ~RestoreCLocale() { std::setlocale(LC_ALL, "C"); }
  } restore;
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the de_DE.UTF-8 locale is needed for this test";
  // Without a decimal comma in force the run would pass even if the serializer followed the
  // locale, and so would prove nothing.
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",") << "the locale did not switch the decimal point";
  expectNumbersMatchPython("de_DE.UTF-8");
}

// The document is 1850 bytes: 39 for the declaration, 21 for the root's tags and 1790 for the
// items. It stays in the buffer, and closing the root does not push it out.
TEST(XMLSerializer, SmallDocumentReachesTargetInOneWriteAtDetach) {
  DWFUUID provider;
  RecordingOutputStream target;
  DWFXMLSerializer serializer(provider);
  serializer.attach(target);
  serializer.emitXMLHeader();
  serializer.startElement(u"Root", u"dwf:");
  for (int i = 0; i < 100; ++i) {
    serializer.startElement(u"Item");
    serializer.addAttribute(u"index", i);
    serializer.endElement();
  }
  serializer.endElement();
  EXPECT_TRUE(target.writes.empty());
  EXPECT_EQ(target.flushes, 0);
  serializer.detachOutput();
  ASSERT_EQ(target.writes.size(), 1u);
  EXPECT_GE(target.flushes, 1);
  EXPECT_LT(target.writes[0].size(), 16384u);
  EXPECT_TRUE(xmllintAccepts(target.writes[0]));
  // After detachOutput the serializer is back in the state without an output, where starting an
  // element throws.
  EXPECT_THROW(serializer.startElement(u"After"), DWFUnexpectedException);
}

TEST(XMLSerializer, LargeDocumentReachesTargetInSeveralWrites) {
  DWFUUID provider;
  RecordingOutputStream target;
  DWFXMLSerializer serializer(provider);
  serializer.attach(target);
  const DWFString text(std::u16string(500, u'\u00e9').c_str());  // 500 x "&#x00E9;" = 4000 bytes
  serializer.startElement(u"Root");
  for (int i = 0; i < 20; ++i) {
    serializer.startElement(u"Item");
    serializer.addCData(text);
    serializer.endElement();
  }
  serializer.endElement();
  // The document is 80273 bytes, four blocks of 16384 and 14737 more. The count is taken before
  // detaching to show that full blocks leave while writing, and the growth afterwards shows that
  // detachOutput sends the rest.
  const std::size_t writesBeforeDetach = target.writes.size();
  serializer.detachOutput();
  EXPECT_GE(writesBeforeDetach, 4u);
  EXPECT_GT(target.writes.size(), writesBeforeDetach);
  for (const std::string& piece : target.writes) EXPECT_LE(piece.size(), 16384u);
  const std::string document = target.all();
  // "<Root>" takes 6 bytes, each item 6 + 4000 + 7 for its tags and text, and "</Root>" 7, so a
  // byte lost or doubled at a block's edge would change the total.
  EXPECT_EQ(document.size(), 6u + 20 * (6 + 4000 + 7) + 7);
  EXPECT_TRUE(xmllintAccepts(document));
}

// A target that lends the serializer its memory: each room is a new array of the least size
// asked for (plus spare), and the last one is freed when the next is asked, so a serializer that
// kept writing into an old room, or past a room's end, is caught (under the address sanitizer,
// or by the bytes).
class LendingTarget : public DWFOutputStream, public DWFXMLSerializer::DirectTarget {
 public:
  // Bytes lent beyond the minimum asked for. With 0 the room is exactly as large as requested, so
  // writing a single byte too many is out of bounds.
  explicit LendingTarget(std::size_t spare) : _spare(spare) {}
  std::string bytes;
  int rooms = 0;
  int writes = 0;
  int flushes = 0;
  bool refuseRoom = false;

  // A refusal throws before the old room is replaced, so bytes already placed there can still be
  // handed over. On success the old room is freed with its contents, so the serializer must report
  // them through wrote before it asks again.
  char* room(std::size_t minimum, std::size_t& available) override {
    if (refuseRoom) throw DWFMemoryException(u"no room", "test", u"test", 0);
    ++rooms;
    _room = std::make_unique<char[]>(minimum + _spare);
    available = minimum + _spare;
    return _room.get();
  }
  // Copies from the start of the current room, so the count must cover what was placed there from
  // its first byte and stay within the size lent.
  void wrote(std::size_t count) noexcept override { bytes.append(_room.get(), count); }
  void flush() override { ++flushes; }
  // Drops the bytes and counts the call, so output sent this way shows up both in the count and as
  // a gap in the comparison.
  uint64_t write(const void*, uint64_t bytesToWrite) override {
    ++writes;
    return bytesToWrite;
  }

 private:
  std::size_t _spare;
  std::unique_ptr<char[]> _room;
};

// Every form of piece, fast and slow, lands in a direct target's rooms as the bytes an ordinary
// target gets, with no write call.
TEST(XMLSerializer, DirectTargetsGetTheBytesInTheirOwnRooms) {
  // Each unit becomes the eight bytes of "&#x00E9;", so this text takes 160000 bytes, more than
  // even the largest spare used below.
  const std::u16string longText(20000, u'\u00e9');
  const double numbers[] = {1.5, -2.25, 1e300};
  const DWFString a(u"a&b");
  const DWFString b(longText.c_str());
  const DWFString* const list[] = {&a, &b};
  const Script script = [&](DWFXMLSerializer& s) {
    s.emitXMLHeader();
    s.startElement(u"Root", u"p:");
    // Long and short pieces alternate: the list attribute comes at six of the 300 items and the
    // long text at three of them, so rooms are changed at many different fill levels.
    for (int i = 0; i < 300; ++i) {
      s.startElement(u"Item");
      s.addAttribute(u"n", i);
      s.addAttribute(u"v", u"x<y");
      s.addAttribute(u"m", numbers, 3);
      if (i % 50 == 0) s.addListAttribute(u"refs", list, 2);
      s.addCData(i % 100 == 0 ? DWFString(longText.c_str()) : DWFString(u"t"));
      s.endElement();
    }
    s.endElement();
  };
  const std::string expected = render(script);
  // The spares give rooms with nothing over, with one byte over, and large enough for many pieces,
  // which moves the places where the serializer has to change rooms.
  for (std::size_t spare : {std::size_t(0), std::size_t(1), std::size_t(100000)}) {
    LendingTarget target(spare);
    {
      DWFUUID provider;
      DWFXMLSerializer serializer(provider);
      serializer.attach(target);
      script(serializer);
      serializer.detachOutput();
    }
    EXPECT_EQ(target.bytes, expected) << "spare " << spare;
    EXPECT_EQ(target.writes, 0);
    // Checked after the serializer is gone, so the one flush also shows that destroying a detached
    // serializer does not flush the target again.
    EXPECT_EQ(target.flushes, 1);
    EXPECT_GE(target.rooms, spare == 0 ? 2 : 1);
  }
  // A room that cannot be had is reported; what was handed over before stays.
  LendingTarget target(0);
  DWFUUID provider;
  DWFXMLSerializer serializer(provider);
  serializer.attach(target);
  serializer.startElement(u"Root");
  serializer.addCData(DWFString(longText.c_str()));
  // Taken before rooms are refused. It exceeds the 6 bytes of "<Root>", so part of the long text
  // has already been handed over and must still be there after the failure.
  const std::size_t handedOver = target.bytes.size();
  EXPECT_GT(handedOver, 6u);
  target.refuseRoom = true;
  serializer.startElement(u"Item");
  EXPECT_THROW(serializer.addCData(DWFString(longText.c_str())), DWFMemoryException);
  EXPECT_EQ(target.bytes.substr(0, 6), "<Root>");
  EXPECT_GE(target.bytes.size(), handedOver);
  // The serializer is still attached and drains into the target when the test ends, so a room must
  // be available again by then.
  target.refuseRoom = false;
}

TEST(XMLSerializer, ReattachAndDestructionDrainIntoTheirTargets) {
  RecordingOutputStream first;
  RecordingOutputStream second;
  {
    // Declared before the serializer, which refers to it, and so destroyed after it. Both targets
    // stand outside the block because the serializer drains into the second one as it is
    // destroyed.
    DWFUUID provider;
    DWFXMLSerializer serializer(provider);
    serializer.attach(first);
    serializer.startElement(u"One");
    serializer.endElement();
    serializer.attach(second);
    // Attaching the second target must first empty the buffer into the one before it; otherwise
    // "<One/>" would be lost or would turn up in the second target.
    EXPECT_EQ(first.all(), "<One/>");
    serializer.startElement(u"Two");
    serializer.endElement();
    EXPECT_TRUE(second.writes.empty());
  }
  EXPECT_EQ(second.all(), "<Two/>");
}

TEST(XMLSerializer, TargetFailurePassesThroughDetach) {
  DWFUUID provider;
  RecordingOutputStream target;
  DWFXMLSerializer serializer(provider);
  serializer.attach(target);
  serializer.startElement(u"A");
  serializer.endElement();
  target.failWrites = true;
  // A failed detach must keep both the bytes and the target: once writes succeed again, the second
  // call delivers "<A/>" exactly once.
  EXPECT_THROW(serializer.detachOutput(), DWFIOException);
  target.failWrites = false;
  serializer.detachOutput();
  EXPECT_EQ(target.all(), "<A/>");
}

TEST(XMLSerializer, NextUUIDComesFromTheProvider) {
  DWFUUID provider;
  DWFXMLSerializer serializer(provider);
  const DWFString plain = serializer.nextUUID(false);
  EXPECT_EQ(plain.chars(), 36u);
  EXPECT_TRUE(plain == provider.uuid(false));
  const DWFString squashed = serializer.nextUUID(true);
  EXPECT_EQ(squashed.chars(), 22u);
  EXPECT_TRUE(squashed == provider.uuid(true));
  // The provider has moved on to the next identifier, while the string returned earlier still
  // holds the old text, so nextUUID gives out a copy.
  EXPECT_FALSE(plain == provider.uuid(false));
  // The held form is the provider's own text of the next identifier, one step on.
  const DWFString before = provider.uuid(true);
  const DWFString& held = serializer.nextUUIDText(true);
  // Equal addresses show that this form returns a reference to the provider's own string. A caller
  // that needs the text beyond the provider's next step has to copy it, as before does.
  EXPECT_EQ(&held, &provider.uuid(true));
  EXPECT_EQ(held.chars(), 22u);
  EXPECT_FALSE(held == before);
  EXPECT_FALSE(held == squashed);
}

TEST(XMLSerializer, WritingWithoutOutputThrows) {
  const float floats[] = {1.0f};
  const double doubles[] = {1.0};
  const std::string function = "DWFCore::DWFXMLSerializer::";
  struct Row {
    // Joined to the prefix above to give the exact function name expected in the exception, so it
    // must be the method's own name; the overloads share one.
    const char* what;
    std::function<void(DWFXMLSerializer&)> operation;
  } rows[] = {
      {"emitXMLHeader", [](DWFXMLSerializer& s) { s.emitXMLHeader(); }},
      {"startElement", [](DWFXMLSerializer& s) { s.startElement(u"A"); }},
      {"addAttribute", [](DWFXMLSerializer& s) { s.addAttribute(u"a", u"v"); }},
      {"addAttribute", [](DWFXMLSerializer& s) { s.addAttribute(u"a", u""); }},
      {"addAttributeAlways", [](DWFXMLSerializer& s) { s.addAttributeAlways(u"a", u""); }},
      {"addAttribute", [](DWFXMLSerializer& s) { s.addAttribute(u"a", 1); }},
      {"addAttribute", [](DWFXMLSerializer& s) { s.addAttribute(u"a", 1.0f); }},
      {"addAttribute", [&floats](DWFXMLSerializer& s) { s.addAttribute(u"a", floats, 1); }},
      {"addAttribute", [](DWFXMLSerializer& s) { s.addAttribute(u"a", 1.0); }},
      {"addAttribute", [&doubles](DWFXMLSerializer& s) { s.addAttribute(u"a", doubles, 1); }},
      {"addCData", [](DWFXMLSerializer& s) { s.addCData(u"t"); }},
      {"endElement", [](DWFXMLSerializer& s) { s.endElement(); }},
  };
  DWFUUID provider;
  DWFXMLSerializer serializer(provider);
  // One serializer serves all rows, so each refused call must leave it unchanged. An empty value
  // is refused too, although with an output attached it would write nothing.
  for (const Row& row : rows) {
    expectThrows([&] { row.operation(serializer); }, u"DWFUnexpectedException", u"No output stream attached",
                 function + row.what, row.what);
  }
}

TEST(XMLSerializer, MisuseIsRefusedAndWritesNothing) {
  // before sets up the state, failing must throw, and written is what the target holds after
  // detaching. "<E" shows that detachOutput does not complete an open start tag, and "<P>t" that a
  // second text is refused while P is still open.
  struct Row {
    const char* what;
    Script before;
    Script failing;
    std::u16string type;
    std::u16string message;
    std::string written;
  } rows[] = {
      {"second text after a child", [](DWFXMLSerializer& s) { s.startElement(u"P"); s.addCData(u"t"); },
       [](DWFXMLSerializer& s) { s.addCData(u"u"); }, u"DWFUnexpectedException", u"No open element", "<P>t"},
      {"text outside any element", [](DWFXMLSerializer&) {}, [](DWFXMLSerializer& s) { s.addCData(u"u"); },
       u"DWFUnexpectedException", u"No open element", ""},
      {"end without start", [](DWFXMLSerializer&) {}, [](DWFXMLSerializer& s) { s.endElement(); },
       u"DWFUnexpectedException", u"No open element", ""},
      {"float list of count 0", [](DWFXMLSerializer& s) { s.startElement(u"E"); },
       [](DWFXMLSerializer& s) {
         // The pointer is good here, so it is the count of 0 that is refused; the next row has a
         // good count and a null pointer.
         const float one = 1.0f;
         s.addAttribute(u"f", &one, 0);
       },
       u"DWFInvalidArgumentException", u"No values provided for attribute", "<E"},
      {"null double list", [](DWFXMLSerializer& s) { s.startElement(u"E"); },
       [](DWFXMLSerializer& s) { s.addAttribute(u"d", static_cast<const double*>(nullptr), 2); },
       u"DWFInvalidArgumentException", u"No values provided for attribute", "<E"},
  };
  for (const Row& row : rows) {
    DWFUUID provider;
    RecordingOutputStream target;
    DWFXMLSerializer serializer(provider);
    serializer.attach(target);
    row.before(serializer);
    expectThrows([&] { row.failing(serializer); }, row.type, row.message, "", row.what);
    serializer.detachOutput();
    EXPECT_EQ(target.all(), row.written) << row.what;
  }
}

// Encoders built without a stream behind them must throw on write and on flush alike, so that text
// or a flush request is not dropped silently.
TEST(XMLSerializer, EncodersWithoutDownstreamThrow) {
  DWFUTF8EncodingOutputStream utf8;
  DWFXMLEncodingOutputStream xml(true);
  const char16_t text[] = u"a";
  struct Row {
    const char* what;
    std::function<void()> operation;
    std::u16string message;
    std::string function;
  } rows[] = {
      {"utf8 write", [&] { utf8.write(text, 2); }, u"No stream to write to",
       "DWFCore::DWFUTF8EncodingOutputStream::write"},
      {"utf8 flush", [&] { utf8.flush(); }, u"No stream to flush", "DWFCore::DWFUTF8EncodingOutputStream::flush"},
      {"xml write", [&] { xml.write(text, 2); }, u"No stream to write to",
       "DWFCore::DWFXMLEncodingOutputStream::write"},
      {"xml flush", [&] { xml.flush(); }, u"No stream to flush", "DWFCore::DWFXMLEncodingOutputStream::flush"},
  };
  for (const Row& row : rows) {
    expectThrows(row.operation, u"DWFNullPointerException", row.message, row.function, row.what);
  }
}

TEST(XMLSerializer, UTF8EncoderWritesWellFormedUTF8) {
  struct Row {
    std::u16string text;
    std::string bytes;
  } rows[] = {
      {u"abc", "abc"},
      {u"\u00e9", "\xC3\xA9"},
      {u"\u20ac", "\xE2\x82\xAC"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {std::u16string(1, u'\xD83D') + u"x", "\xEF\xBF\xBDx"},  // high surrogate without partner
      {std::u16string(1, u'\xDE00'), "\xEF\xBF\xBD"},          // low surrogate alone
      {std::u16string(u"ab\0cd", 5), "ab"},                    // a zero unit ends the text
  };
  // The input length is in bytes, two a unit, while bytesEncoded counts the output: the euro sign
  // goes in as two bytes and counts as three, and "ab\0cd" goes in as ten and counts as two.
  for (const Row& row : rows) {
    RecordingOutputStream target;
    DWFUTF8EncodingOutputStream encoder(&target, false);
    encoder.write(row.text.data(), row.text.size() * 2);
    EXPECT_EQ(target.all(), row.bytes) << hexOfUnits(row.text);
    EXPECT_EQ(encoder.bytesEncoded(), row.bytes.size()) << hexOfUnits(row.text);
  }
}

TEST(XMLSerializer, XMLEncoderEscapesWideAndNarrowText) {
  RecordingOutputStream wideTarget;
  DWFXMLEncodingOutputStream wide(true, &wideTarget, false);
  const std::u16string text = u"a<\u00e9";
  wide.write(text.data(), text.size() * 2);
  const std::u16string expectedWide = u"a&lt;&#x00E9;";
  // Wide output is UTF-16 as well, so the comparison is on raw bytes: 13 units, 26 bytes.
  EXPECT_EQ(wideTarget.all(), std::string(reinterpret_cast<const char*>(expectedWide.data()), expectedWide.size() * 2));

  RecordingOutputStream narrowTarget;
  DWFXMLEncodingOutputStream narrow(false, &narrowTarget, false);
  const char bytes[] = "a<\xC3\xA9\0b";
  // Narrow input is escaped byte by byte, so the two UTF-8 bytes of one letter become two
  // references. The zero is skipped and the text goes on to "b", unlike in the UTF-8 encoder,
  // where a zero ends it. The count is 1 + 4 + 6 + 6 + 1 = 18.
  narrow.write(bytes, 6);
  EXPECT_EQ(narrowTarget.all(), "a&lt;&#xC3;&#xA9;b");
  EXPECT_EQ(narrow.bytesEncoded(), 18u);
}

TEST(XMLSerializer, NamespaceAndSerializableBases) {
  expectThrows([] { DWFXMLNamespaceBase(u"", u"urn:x"); }, u"DWFInvalidArgumentException",
               u"The full namespace definition must be provided.",
               "DWFCore::DWFXMLNamespaceBase::DWFXMLNamespaceBase", "empty prefix");
  expectThrows([] { DWFXMLNamespaceBase(u"p", u""); }, u"DWFInvalidArgumentException",
               u"The full namespace definition must be provided.", "", "empty uri");
  const DWFXMLNamespaceBase declaration(u"p", u"urn:x");
  EXPECT_TRUE(declaration.prefixString() == u"p");
  EXPECT_TRUE(declaration.uriString() == u"urn:x");

  // The smallest element on this base: it overrides the two methods below and leaves addNamespace
  // alone, so the last check meets the base's refusal.
  struct Element : DWFXMLSerializableBase {
    void serializeXML(DWFXMLSerializer& s, uint32_t) override {
      s.startElement(u"El", namespacePrefix(0));
      s.endElement();
    }
    DWFString namespacePrefix(uint32_t) const override {
      DWFString prefix(_defaultNamespace);
      // The serializer writes a prefix just as it is given, so the colon must be part of it: "ns:"
      // and "El" give "<ns:El/>".
      prefix.append(u":");
      return prefix;
    }
  } element;
  EXPECT_TRUE(element.setNamespace(u"ns") == u"ns");
  EXPECT_EQ(render([&element](DWFXMLSerializer& s) { element.serializeXML(s, 0); }), "<ns:El/>");
  expectThrows([&element] { element.addNamespace(u"p", u"urn:x"); }, u"DWFNotImplementedException",
               u"This serializable entity does not support additional namespaces.",
               "DWFCore::DWFXMLSerializableBase::addNamespace", "addNamespace");
}

}  // namespace
