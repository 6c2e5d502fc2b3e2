// The OPC vocabulary, the package names and the DWFx vocabulary.
#include "dwf/opc/Vocabulary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dwf/opc/DWFXVocabulary.h"
#include "dwf/package/XML.h"
#include "tests/support/TestSupport.h"

using namespace DWFToolkit;

namespace {

// Compares the constant string tables with lists spelled out in the tests, so a changed, missing
// or moved entry fails. Position counts as well as content, since the tables are compared element
// by element. Names stored in wide characters go through dwftest::ascii first, and names below the
// project's host are put together from the host constant and a tail, so the host itself is not
// repeated here.
TEST(OPCVocabulary, TableOrder) {
  const std::vector<std::string> expected = {
      "language", "created", "modified", "6B241FB3-E174-4B01-9685-60381F320DA7",
      "http://schemas.openxmlformats.org/package/2006/content-types",
      "http://schemas.openxmlformats.org/package/2006/metadata/core-properties",
      "http://schemas.openxmlformats.org/package/2006/relationships", "http://purl.org/dc/elements/1.1/",
      "http://purl.org/dc/terms/", "http://www.w3.org/2001/XMLSchema-instance", "dc:", "dcterms:", "xsi:",
      "Relationships", "Relationship", "Types", "Default", "Override", "coreProperties", "TargetMode", "Target", "Type",
      "Id", "ContentType", "Extension", "PartName", "Internal", "External",
      "http://schemas.openxmlformats.org/package/2006/relationships/metadata/thumbnail",
      "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties", "keywords",
      "contentType", "category", "version", "revision", "lastModifiedBy", "lastPrinted", "contentStatus", "creator",
      "identifier", "title", "subject", "description"};
  // Stops the test on a wrong count before the longer comparison, whose output would be harder to
  // read.
  ASSERT_EQ(std::size(OPCXML::kVocabulary), 43u);
  std::vector<std::string> got(std::begin(OPCXML::kVocabulary), std::end(OPCXML::kVocabulary));
  EXPECT_EQ(got, expected);

  std::vector<std::string> names;
  for (const auto* name : OPCPackageNames::kNames) names.push_back(dwftest::ascii(name));
  EXPECT_EQ(names, (std::vector<std::string>{"_rels/.rels", "/package/services/digital-signature/origin.psdsor",
                                             "/package/services/digital-signature/_rels/origin.psdsor.rels",
                                             ".psdsxs", "http://schemas.microsoft.com/xps"}));
}

TEST(DWFXVocabulary, NamesOnTheProjectHost) {
  const std::string host = DWFXMLVocabulary::kSchemaHostURI;
  EXPECT_EQ(std::string(DWFXXML::kNamespace), host + "/dwfx/2006/11");
  EXPECT_EQ(std::string(DWFXXML::kRelationshipTypeBase), host + "/dwfx/2007/relationships/");
  // Compares characters; comparing the two pointers would prove nothing about the text.
  EXPECT_STREQ(DWFXXML::kDWFPropertiesSetID, "6B241FB6-E174-4B01-9685-60381F320DA7");
  // Upper and lower case are part of each name, as in "RMLmarkupresource" and
  // "3Dmarkupgraphicsresource" beside "3dstreaminggraphicsresource".
  const std::vector<std::string> tails = {
      "document", "content", "documentpresentations", "section", "documentsequence", "requiredresource",
      "graphics2dresource", "3dstreaminggraphicsresource", "descriptorresource", "thumbnailresource",
      "2dvectoroverlayresource", "2dvectormarkupresource", "RMLmarkupresource", "previewresource",
      "overlaypreviewresource", "markuppreviewresource", "rasteroverlayresource", "rastermarkupresource",
      "fontresource", "metadataresource", "objectdefinitionresource", "markupobjectdefinitionresource",
      "textureresource", "contentpresentationresource", "markupcontentpresentationresource", "animationresource",
      "noteresource", "3Dmarkupgraphicsresource", "contentdefinitionresource", "iconresource",
      "observationmeshresource", "geographiccoordinatesystemresource", "graphics2dextensionresource",
      "graphics2ddictionaryresource", "rasterreferenceresource", "dwfproperties", "customproperties"};
  // Has to stop the test, because the loop indexes the table by the length of tails and would read
  // past the end of a shorter table. Both hold 37 entries and must grow together, or added entries
  // go uncompared.
  ASSERT_EQ(std::size(DWFXXML::kRelationshipTypes), 37u);
  for (std::size_t i = 0; i < tails.size(); ++i) {
    EXPECT_EQ(dwftest::ascii(DWFXXML::kRelationshipTypes[i]), host + "/dwfx/2007/relationships/" + tails[i]);
  }
  // These single constants repeat table entries 4 and 35, counted from 0, and must stay equal to
  // them.
  EXPECT_EQ(dwftest::ascii(DWFXXML::kRelationshipTypeDocumentSequence), host + "/dwfx/2007/relationships/documentsequence");
  EXPECT_EQ(dwftest::ascii(DWFXXML::kRelationshipTypeDWFProperties), host + "/dwfx/2007/relationships/dwfproperties");
}

}  // namespace
