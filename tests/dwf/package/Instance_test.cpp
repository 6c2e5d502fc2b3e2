// DWFInstance: its attributes read (integers exactly as the C library's atoi reads them, with
// Python's ctypes as the reference, and clamped where atoi is undefined), and its "Instance"
// element in the section content document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dwf/package/Feature.h"
#include "dwf/package/Instance.h"
#include "tests/dwf/package/ContentTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using content_test::Attributes;
using package_test::throwsWith;
using package_test::utf8;

namespace {

// The expected values come from the C library itself, not from a table written by hand. That
// settles the odd inputs: " -12abc" gives -12, while "- 5", "0x1A" and "  +" all give 0, and "1e3"
// gives 1.
TEST(InstanceXML, IntegersReadAsAtoiDoes) {
  // Texts within the 32-bit range: the C library is the reference.
  const std::vector<std::string> texts = {"0",   "12",   " -12abc", "+7",     "12abc",       "abc",
                                          "",    "-0",   "\t\n 42", "- 5",    "2147483647",  "-2147483648",
                                          "00x", "1e3",  "  +",     "0x1A",   "\v\f\r-9 8",  "007"};
  // Each text is closed by a zero byte because some contain line breaks, so lines could not
  // separate them. Splitting on that byte leaves one empty piece after the last terminator, which
  // the script cuts off; the empty text in the list still counts as a record of its own.
  std::string input;
  for (const std::string& text : texts) input += text + '\0';
  const std::vector<std::string> reference = dwftest::pythonLines(R"(
import sys, ctypes
atoi = ctypes.CDLL(None).atoi
atoi.restype = ctypes.c_int
for text in sys.stdin.buffer.read().split(b'\0')[:-1]:
    print(atoi(text))
)",
                                                                   input);
  // The loop indexes the reference by position, so a short answer from Python has to stop the test
  // here.
  ASSERT_EQ(reference.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The two attributes start from different defaults, 0 and -1. For "abc" the variation must
    // therefore move from -1 to 0, which shows that text without digits is still stored as a
    // number and not skipped.
    for (const char* name : {"node", "geometricVariation"}) {
      Attributes attributes{name, texts[i].c_str()};
      DWFInstance instance;
      instance.parseAttributeList(attributes.get());
      const int32_t value =
          std::string(name) == "node" ? instance.getNodeID() : instance.getGeometricVariationIndex();
      EXPECT_EQ(std::to_string(value), reference[i]) << name << "=\"" << texts[i] << "\"";
    }
  }
  // Out of range, where atoi is undefined: clamped to the 32-bit range.
  struct Row {
    const char* text;
    int32_t expected;
  };
  // The first two rows lie exactly one past each end of the range. The longer ones would overflow
  // a 64-bit integer too, so the conversion must stop accumulating in time, and the trailing x
  // must not disturb the result.
  const Row clamped[] = {{"2147483648", INT32_MAX},
                         {"-2147483649", INT32_MIN},
                         {"99999999999999999999999999", INT32_MAX},
                         {"-99999999999999999999999999x", INT32_MIN}};
  for (const Row& row : clamped) {
    Attributes attributes{"node", row.text, "geometricVariation", row.text};
    DWFInstance instance;
    instance.parseAttributeList(attributes.get());
    EXPECT_EQ(instance.getNodeID(), row.expected) << row.text;
    EXPECT_EQ(instance.getGeometricVariationIndex(), row.expected) << row.text;
  }
}

// Names are matched exactly and without any prefix, the first occurrence of an attribute wins, and
// a truth value is true only when spelled "true".
TEST(InstanceXML, ReadsEachAttributeOnceWithExactNames) {
  struct Row {
    std::vector<const char*> attributes;
    std::string id;
    int32_t node;
    bool visible, transparent;
    int32_t variation;
  };
  // In the row with repeats, the first visible and the first node count, giving false and 1. In
  // the last row neither "dwf:id" nor "Node" is accepted, so the id comes from the plain
  // attribute, given as UTF-8 bytes, and the node stays 0.
  const Row rows[] = {
      {{}, "", 0, true, false, -1},  // the defaults
      {{"id", "i1", "node", "3", "visible", "true", "transparent", "true", "geometricVariation", "0"},
       "i1", 3, true, true, 0},
      {{"visible", "TRUE", "transparent", "1"}, "", 0, false, false, -1},  // exactly "true" only
      {{"visible", "1"}, "", 0, false, false, -1},
      {{"visible", "false", "visible", "true", "node", "1", "node", "2"}, "", 1, false, false, -1},
      {{"dwf:id", "x", "renderableRef", "r", "Node", "5", "id", "\xC3\xA9"}, "\xC3\xA9", 0, true, false, -1},
  };
  for (const Row& row : rows) {
    Attributes attributes(row.attributes);
    DWFInstance instance;
    DWFCore::DWFXMLBuildable::tUnresolvedList unresolved;
    // The two-argument form runs first, on a fresh object, so the empty id checked next can only
    // mean that it stored nothing.
    instance.parseAttributeList(attributes.get(), unresolved);
    EXPECT_TRUE(instance.id().empty()) << "the two-argument form reads nothing";
    instance.parseAttributeList(attributes.get());
    EXPECT_EQ(utf8(instance.id()), row.id);
    EXPECT_EQ(instance.getNodeID(), row.node);
    EXPECT_EQ(instance.getVisibility(), row.visible);
    EXPECT_EQ(instance.getTransparency(), row.transparent);
    EXPECT_EQ(instance.getGeometricVariationIndex(), row.variation);
    // One row carries a renderableRef, and even that one adds no entry: reading an instance does
    // not record the reference for later resolving.
    EXPECT_TRUE(unresolved.empty());
  }
  DWFInstance instance;
  EXPECT_TRUE(throwsWith<DWFCore::DWFInvalidArgumentException>([&] { instance.parseAttributeList(nullptr); },
                                                                "No attributes provided",
                                                                "DWFToolkit::DWFInstance::parseAttributeList"));
}

TEST(InstanceXML, WritesTheSectionContentForm) {
  // One feature serves every row and supplies the id written as renderableRef. It is declared
  // outside the loop so that it outlives the instances pointing to it.
  DWFFeature feature(u"f", nullptr);
  struct Row {
    const char* what;
    const char* id;
    int32_t node;
    bool visible, transparent;
    int32_t variation;
    std::string expected;
  };
  // Visibility, transparency and variation are written only when they differ from their defaults.
  // A variation of -1 means none and is left out, whereas 0 is a real index and has to appear.
  const Row rows[] = {
      {"defaults", "i", 0, true, false, -1, R"(<dwf:Instance id="i" renderableRef="f" node="0"/>)"},
      {"hidden, transparent, variation 0", "i", -7, false, true, 0,
       R"(<dwf:Instance id="i" renderableRef="f" node="-7" visible="false" transparent="true")"
       R"( geometricVariation="0"/>)"},
      {"no id: no attribute", "", 2147483647, true, false, 5,
       R"(<dwf:Instance renderableRef="f" node="2147483647" geometricVariation="5"/>)"},
  };
  for (const Row& row : rows) {
    DWFInstance instance;
    instance.setID(DWFString(row.id));
    instance.setRenderedElement(&feature);
    instance.setNodeID(row.node);
    instance.setVisibility(row.visible);
    instance.setTransparency(row.transparent);
    instance.setGeometricVariationIndex(row.variation);
    const std::string document = content_test::written(instance, eSectionContentDocument | ePrefixEPlot);
    EXPECT_EQ(document, row.expected) << row.what << ": always \"dwf:\", whatever the flags";
    EXPECT_TRUE(package_test::xmllintAccepts(document)) << row.what;
    // None of these flag sets includes the section content form, and without it the instance
    // writes nothing at all.
    for (uint32_t flags : {0u, uint32_t(eContentDocument), uint32_t(eManifestForm | eAttributesOnly)}) {
      EXPECT_EQ(content_test::written(instance, flags), "") << row.what << " flags " << flags;
    }
    // Read back (whole and one byte per read), the instance is the same.
    for (std::size_t piece : {0, 1}) {
      package_test::ElementCollector collector;
      DWFInstance reread;
      collector.onElement = [&](const char* name, const char** attributes) {
        if (std::string(name) == "dwf:Instance") reread.parseAttributeList(attributes);
      };
      content_test::parseInPieces(package_test::wrap(document), collector, piece);
      // The reference is not restored by parsing, so it has to be set by hand. Without it the
      // write below would throw, as the last part of this test shows.
      reread.setRenderedElement(&feature);
      EXPECT_EQ(content_test::written(reread, eSectionContentDocument), document) << row.what << " piece " << piece;
    }
  }

  DWFInstance unresolved;
  unresolved.setID(u"i");
  // The missing reference is noticed only after the start of the element and its id have gone out.
  // The output is then an unfinished tag, so a caller that catches the exception cannot keep using
  // that document.
  const std::string before = content_test::writtenBeforeThrow<DWFCore::DWFNullPointerException>(
      [&](DWFCore::DWFXMLSerializer& serializer) { unresolved.serializeXML(serializer, eSectionContentDocument); },
      "The renderable reference in object should not be NULL", "DWFToolkit::DWFInstance::serializeXML");
  EXPECT_EQ(before, R"(<dwf:Instance id="i")");
}

}  // namespace
