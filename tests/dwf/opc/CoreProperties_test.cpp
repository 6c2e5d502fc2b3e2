// The core properties part as written and as read: its own documents and other producers'.
#include "dwf/opc/CoreProperties.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/dwf/opc/OPCTestSupport.h"

using namespace DWFToolkit;
using opc_test::utf8;

namespace {

// Checks the XML that a core properties part writes, and that parsing gives the same values back,
// both from its own output and from a document laid out differently. The helper here flattens the
// part's three groups into one map of UTF-8 names and values, so that whole parts can be compared
// at once. The map does not tell which group a name came from.
std::map<std::string, std::string> values(const OPCCoreProperties& part) {
  std::map<std::string, std::string> all;
  for (const auto* group : {&part.coreGroup(), &part.dublinCoreElements(), &part.dublinCoreTerms()}) {
    for (const auto& [name, value] : *group) all[utf8(name)] = utf8(value);
  }
  return all;
}

TEST(OPCCoreProperties, FirstValueStaysAndGroupsDeclareTheirNamespaces) {
  OPCCoreProperties part;
  EXPECT_EQ(utf8(part.uri()), "/CoreProperties.xml");
  part.setUseTempFile(false);
  // With no value set, the root is a single empty element that declares the core namespace alone.
  EXPECT_EQ(opc_test::drain(part.getInputStream()),
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>"
            "<coreProperties xmlns=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\"/>");
  EXPECT_EQ(utf8(part._provideCategory(u"first")), "first");
  // Must not replace the first value: the output expected below still holds "first".
  part._provideCategory(u"second");
  // The less-than sign has to come out escaped, or the document would not be well formed.
  part._provideVersion(u"1 < 2");
  // The stream is asked for again after values were added and must show them. Only core values are
  // set, so no Dublin Core namespace may be declared.
  const std::string coreOnly = opc_test::drain(part.getInputStream());
  EXPECT_EQ(coreOnly,
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>"
            "<coreProperties xmlns=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\">"
            "<category>first</category><version>1 &lt; 2</version></coreProperties>");
  EXPECT_TRUE(dwftest::xmllintAccepts(coreOnly));
}

TEST(OPCCoreProperties, ReadsItsOwnOutputAndOtherProducers) {
  OPCCoreProperties written;
  written._provideKeywords(u"k");
  written._provideContentType(u"ct");
  written._provideCategory(u"cat");
  written._provideVersion(u"v");
  written._provideRevision(u"7");
  written._provideLastModifiedBy(u"lm");
  written._provideLastPrinted(u"lp");
  written._provideContentStatus(u"cs");
  written._provideCreator(u"cr");
  written._provideIdentifier(u"id");
  // The accented letter takes two bytes in UTF-8, so the round trip covers more than ASCII.
  written._provideTitle(u"T\u00e9");
  written._provideSubject(u"sub");
  written._provideDescription(u"de");
  written._provideLanguage(u"en");
  written._provideCreated(u"2024-01-02T03:04:05Z");
  written._provideModified(u"2024-02-03T04:05:06Z");
  written.setUseTempFile(false);
  const std::string own = opc_test::drain(written.getInputStream());
  EXPECT_TRUE(dwftest::xmllintAccepts(own));
  // Sixteen entries mean that no property was lost and no two share a name. It is an ASSERT
  // because the comparisons below rely on this map being complete.
  ASSERT_EQ(values(written).size(), 16u);

  // As a word processor writes it: the core namespace bound to "cp:", an empty element, and
  // elements outside the sixteen.
  const std::string foreign =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
      "<dc:creator>Test Author</dc:creator><dc:description>A short description</dc:description>"
      "<cp:keywords>alpha beta</cp:keywords><dc:language>en-US</dc:language><cp:lastModifiedBy></cp:lastModifiedBy>"
      "<cp:revision>0</cp:revision><dc:subject></dc:subject><dc:title>Interop Title</dc:title>"
      "<dc:title>Second Title</dc:title><other>ignored</other></cp:coreProperties>";
  // The second title is absent because the first stays, and the unknown element is dropped. Empty
  // elements are expected as empty strings, not as missing entries.
  const std::map<std::string, std::string> foreignValues = {
      {"creator", "Test Author"}, {"description", "A short description"}, {"keywords", "alpha beta"},
      {"language", "en-US"},      {"lastModifiedBy", ""},                 {"revision", "0"},
      {"subject", ""},            {"title", "Interop Title"}};

  // Both documents are fed in pieces of each size, since the result must not depend on where the
  // input is split. Each round uses new parts: as a first value stays, a reused part would keep
  // old values and hide a failed parse.
  for (std::size_t piece : opc_test::pieceSizes()) {
    OPCCoreProperties read;
    opc_test::parse(read, own, piece);
    EXPECT_EQ(values(read), values(written)) << "piece " << piece;
    OPCCoreProperties other;
    opc_test::parse(other, foreign, piece);
    EXPECT_EQ(values(other), foreignValues) << "piece " << piece;
  }
}

}  // namespace
