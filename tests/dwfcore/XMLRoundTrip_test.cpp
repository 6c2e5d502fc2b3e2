// Documents written by the XML serializer and read back by the XML parser: each row of steps
// is written, checked with xmllint (it must pass with no message at all), and parsed whole and
// one byte per read; both parses must give exactly the events that were written. Number texts
// are checked against the C library's printf forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "dwfcore/BufferInputStream.h"
#include "dwfcore/String.h"
#include "dwfcore/UUID.h"
#include "dwfcore/XMLParser.h"
#include "dwfcore/XMLSerializer.h"
#include "tests/support/TestSupport.h"

using namespace DWFCore;
using dwftest::addText;
using dwftest::EventRecorder;
using dwftest::PieceStream;
using dwftest::StringOutputStream;
using dwftest::utf8;
using dwftest::xmllint;

namespace {

// U+FFFD, which the writer puts for every character XML cannot carry.
const std::string kReplacement = "\xEF\xBF\xBD";

std::string Printf(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// One call on the serializer, with what the parser must give back for it.
struct Step {
  enum Kind { kStart, kText, kEnd, kString, kInt, kDouble, kFloat, kDoubles } kind;
  std::u16string name;
  std::u16string prefix;
  std::u16string text;  // string attribute value or character data
  int32_t integer = 0;
  std::vector<double> numbers;
  std::string readBack;  // the value or text as the parser reports it
};

Step Start(std::u16string name, std::u16string prefix = u"") {
  Step step{Step::kStart, std::move(name), std::move(prefix), u"", 0, {}, ""};
  return step;
}
Step End() { return Step{Step::kEnd, u"", u"", u"", 0, {}, ""}; }
// readBack defaults to the text itself in UTF-8.
Step Text(std::u16string text, const char* readBack = nullptr) {
  std::string back = readBack != nullptr ? readBack : utf8(text);
  return Step{Step::kText, u"", u"", std::move(text), 0, {}, std::move(back)};
}
Step Attribute(std::u16string name, std::u16string value, const char* readBack = nullptr, std::u16string prefix = u"") {
  std::string back = readBack != nullptr ? readBack : utf8(value);
  return Step{Step::kString, std::move(name), std::move(prefix), std::move(value), 0, {}, std::move(back)};
}
Step Int(std::u16string name, int32_t value) {
  return Step{Step::kInt, std::move(name), u"", u"", value, {}, std::to_string(value)};
}
Step Double(std::u16string name, double value) {
  return Step{Step::kDouble, std::move(name), u"", u"", 0, {value}, Printf("%.17g", value)};
}
Step Float(std::u16string name, float value) {
  return Step{Step::kFloat, std::move(name), u"", u"", 0, {value}, Printf("%.9g", static_cast<double>(value))};
}
Step Doubles(std::u16string name, std::vector<double> values) {
  std::string back;
  for (double value : values) back += (back.empty() ? "" : " ") + Printf("%.17g", value);
  return Step{Step::kDoubles, std::move(name), u"", u"", 0, std::move(values), std::move(back)};
}

struct Row {
  const char* shows;
  std::vector<Step> steps;
};

// Events as text: "<name a=v b=w>", "</name>", and one "text:..." per run of character data,
// however many pieces it came in.
typedef std::vector<std::string> Events;

// Writes the steps and returns the document; expected receives the events they stand for.
std::string Write(const std::vector<Step>& steps, Events& expected) {
  StringOutputStream sink;
  DWFUUID uuids;
  DWFXMLSerializer serializer(uuids);
  serializer.attach(sink);
  serializer.emitXMLHeader();
  std::vector<std::string> open;
  std::string pendingStart;  // a start tag's event while attributes may still follow
  auto closeStart = [&] {
    if (pendingStart.empty()) return;
    expected.push_back(pendingStart + ">");
    pendingStart.clear();
  };
  for (const Step& step : steps) {
    const DWFString name(step.name.c_str()), prefix(step.prefix.c_str());
    switch (step.kind) {
      case Step::kStart:
        closeStart();
        serializer.startElement(name, prefix);
        open.push_back(utf8(step.prefix + step.name));
        pendingStart = "<" + open.back();
        break;
      case Step::kText:
        closeStart();
        serializer.addCData(DWFString(step.text.c_str()));
        addText(expected, step.readBack);
        break;
      case Step::kEnd:
        closeStart();
        serializer.endElement();
        expected.push_back("</" + open.back() + ">");
        open.pop_back();
        break;
      case Step::kString:
        serializer.addAttribute(name, DWFString(step.text.c_str()), prefix);
        break;
      case Step::kInt:
        serializer.addAttribute(name, step.integer, prefix);
        break;
      case Step::kDouble:
        serializer.addAttribute(name, step.numbers[0], prefix);
        break;
      case Step::kFloat: {
        const float value = static_cast<float>(step.numbers[0]);
        serializer.addAttribute(name, value, prefix);
        break;
      }
      case Step::kDoubles:
        serializer.addAttribute(name, step.numbers.data(), step.numbers.size(), prefix);
        break;
    }
    if (step.kind >= Step::kString) pendingStart += " " + utf8(step.prefix + step.name) + "=" + step.readBack;
  }
  closeStart();
  serializer.detachOutput();
  return sink.bytes;
}

// Many entries with values drawn from a pool of hard cases, so that the document outgrows the
// writer's 16 KB buffer and the parser's 16 KB reads, and every kind of text meets a boundary.
std::vector<Step> ManyEntries() {
  const std::vector<Step> pool = {
      Text(u"plain words"),
      Text(u"<&>\"'"),
      Text(u"caf\u00E9 \u6F22\u5B57 \U0001F600"),
      Text(u"a\u0001b\u001Fc", ("a" + kReplacement + "b" + kReplacement + "c").c_str()),
      Text(u"tab\tline\ncr\r"),
  };
  std::vector<Step> steps = {Start(u"Entries")};
  for (int32_t i = 0; i < 600; ++i) {
    steps.push_back(Start(u"Entry"));
    const Step& value = pool[static_cast<std::size_t>(i) % pool.size()];
    steps.push_back(Attribute(u"value", value.text, value.readBack.c_str()));
    steps.push_back(Int(u"n", i * 7919));
    steps.push_back(Double(u"x", i / 7.0));
    steps.push_back(pool[static_cast<std::size_t>(i * 3) % pool.size()]);
    steps.push_back(End());
  }
  steps.push_back(End());
  return steps;
}

TEST(XMLRoundTrip, WrittenDocumentsAreWellFormedAndReadBackAsWritten) {
  const std::string fffd3 = kReplacement + kReplacement + kReplacement;
  const Row rows[] = {
      {"one empty element", {Start(u"Root"), End()}},
      {"nesting, empty and non-empty children",
       {Start(u"A"), Start(u"B"), Start(u"C"), End(), Start(u"D"), Text(u"d"), End(), End(), Start(u"E"), End(),
        End()}},
      {"text before children",
       {Start(u"Section"), Text(u"heading"), Start(u"Para"), Text(u"body"), End(), End()}},
      {"the five special characters in values and text",
       {Start(u"E"), Attribute(u"quoted", u"say \"hi\" & 'bye' <now>"), Text(u"1 < 2 && 3 > 2 \"'"), End()}},
      {"whitespace kept exactly, in values as in text",
       {Start(u"E"), Attribute(u"v", u" two  spaces\ttab\nline\rreturn "), Text(u"\r\n\t end\r"), End()}},
      {"non-ASCII names, values and text",
       {Start(u"Gr\u00F6\u00DFe"), Attribute(u"\u540D\u524D", u"\u00E9t\u00E9 \u0416 \u6F22\u5B57 \u20AC"),
        Text(u"\u00FCber \u03A9 \uFFFD"), End()}},
      {"surrogate pairs become one character each",
       {Start(u"E"), Attribute(u"emoji", u"\U0001F600\U0001D11E"), Text(u"x\U00010000y\U0010FFFDz"), End()}},
      {"forbidden control characters are written as U+FFFD",
       {Start(u"E"), Attribute(u"v", u"\u0001\u0008\u000B", fffd3.c_str()),
        Text(u"a\u000Cb\u001Fc\u0002", ("a" + kReplacement + "b" + kReplacement + "c" + kReplacement).c_str()),
        End()}},
      {"non-characters and lone low surrogates are written as U+FFFD",
       {Start(u"E"), Attribute(u"v", u"\uFFFE\uFFFF", (kReplacement + kReplacement).c_str()),
        Text(u"[\xDC00]", ("[" + kReplacement + "]").c_str()), End()}},
      {"DEL and C1 controls are allowed and kept", {Start(u"E"), Attribute(u"v", u"\u007F\u0085\u009F"), End()}},
      {"numbers in the printf forms",
       {Start(u"N"), Int(u"min", std::numeric_limits<int32_t>::min()), Int(u"max", std::numeric_limits<int32_t>::max()),
        Int(u"zero", 0), Double(u"tenth", 0.1), Double(u"tiny", -2.2250738585072014e-308), Double(u"big", 1e21),
        Double(u"whole", 42.0), Float(u"f", 0.1f), Float(u"g", -3.4028235e38f),
        Doubles(u"matrix", {1, 0, 0, 0.5, -0.25, 1e-7, 123456789.125}), End()}},
      {"prefixed names with their namespace declared",
       {Start(u"Doc", u"dwf:"), Attribute(u"dwf", u"http://www.example.org/dwf", nullptr, u"xmlns:"),
        Start(u"Item", u"dwf:"), Attribute(u"id", u"7", nullptr, u"dwf:"), End(), End()}},
      {"a document larger than the buffers", ManyEntries()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    Events expected;
    const std::string document = Write(row.steps, expected);

    int status = 0;
    const std::string lint = xmllint(document, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(lint, "");

    EventRecorder whole;
    DWFBufferInputStream stream(document.data(), document.size());
    DWFXMLParser wholeParser(whole);
    wholeParser.parseDocument(stream);
    EXPECT_EQ(whole.events, expected);

    EventRecorder trickled;
    // One byte per read, so that every multi-byte sequence and every reference is cut at each
    // of its bytes.
    PieceStream bytes(document, 1);
    DWFXMLParser trickledParser(trickled);
    trickledParser.parseDocument(bytes);
    EXPECT_EQ(trickled.events, expected);
  }
}

}  // namespace
