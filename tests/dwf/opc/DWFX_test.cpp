// The DWFx document sequence and properties parts, written and read.
#include "dwf/opc/DWFDocumentSequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dwf/opc/DWFProperties.h"
#include "dwf/opc/DWFXVocabulary.h"
#include "tests/dwf/opc/OPCTestSupport.h"

using namespace DWFToolkit;
using opc_test::utf8;

namespace {

// Drains the iterator that manifestReferences() hands out; the unique_ptr takes it over, so each
// call walks the sequence from the start. A reference without Source comes out as an empty string,
// which keeps the positions in the result equal to those in the document.
std::vector<std::string> references(DWFXDWFDocumentSequence& sequence) {
  std::unique_ptr<DWFXDWFDocumentSequence::tReferenceIterator> walk(sequence.manifestReferences());
  std::vector<std::string> found;
  for (; walk->hasCurrent(); walk->advance()) found.push_back(utf8(walk->get()));
  return found;
}

TEST(DWFXDWFDocumentSequence, ReadsManifestReferences) {
  const std::string ns = DWFXXML::kNamespace;
  // A row pairs a document with the Source values expected in document order, and "what" names the
  // row when a check fails.
  struct Row {
    const char* what;
    std::string document;
    std::vector<std::string> expected;
  } rows[] = {
      {"two references in document order, one without Source",
       "<DWFDocumentSequence xmlns=\"" + ns +
           "\"><ManifestReference Source=\"/dwf/documents/a/manifest.xml\"/><ManifestReference/>"
           "<ManifestReference Source=\"b\" Source2=\"x\"/></DWFDocumentSequence>",
       {"/dwf/documents/a/manifest.xml", "", "b"}},
      {"nested under any root; a prefixed name is another element",
       "<Other><Inner><ManifestReference Source=\"deep\"/></Inner><x:ManifestReference xmlns:x=\"urn:x\" Source=\"no\"/>"
       "</Other>",
       {"deep"}},
  };
  for (const Row& row : rows) {
    // The one-byte pass splits tags, names and attribute values across reads, so a result that
    // depended on where a buffer ends would differ from the whole-document pass.
    for (std::size_t piece : opc_test::pieceSizes()) {
      // A new sequence is needed for each piece size: references accumulate over parses, so a
      // shared one would hold the row's list twice on the second pass.
      DWFXDWFDocumentSequence sequence;
      opc_test::parse(sequence, row.document, piece);
      EXPECT_EQ(references(sequence), row.expected) << row.what << ", piece " << piece;
    }
  }
  // References grow with each parse into the same sequence.
  DWFXDWFDocumentSequence sequence;
  opc_test::parse(sequence, rows[1].document, 1);
  opc_test::parse(sequence, rows[1].document, 1);
  EXPECT_EQ(references(sequence), (std::vector<std::string>{"deep", "deep"}));
}

TEST(DWFXDWFDocumentSequence, WritesItsDocumentsAndFollowsTheirLives) {
  // Declared outside the inner block so that it is still alive when the sequence is destroyed.
  auto observed = std::make_unique<DWFXDWFDocument>();
  observed->setPath(u"dwf/documents/b");
  observed->setName(u"manifest.xml");
  // A raw pointer, because the test deletes this document by hand while the sequence still lists
  // it.
  auto* deletedElsewhere = new DWFXDWFDocument();
  deletedElsewhere->setName(u"gone.xml");
  {
    DWFXDWFDocumentSequence sequence;
    EXPECT_EQ(utf8(sequence.uri()), "DWFDocumentSequence.dwfseq");
    sequence.setUseTempFile(false);
    // Drained before any document is added: an empty sequence still writes its root element,
    // self-closed.
    const std::string empty = opc_test::drain(sequence.getInputStream());
    EXPECT_EQ(empty, std::string("<?xml version=\"1.0\" encoding=\"utf-8\" ?><DWFDocumentSequence xmlns=\"") +
                         DWFXXML::kNamespace + "\"/>");

    auto* owned = new DWFXDWFDocument();
    owned->setPath(u"/dwf/documents/a");
    owned->setName(u"manifest.xml");
    // True hands the document to the sequence, so nothing here deletes it. The two added with
    // false stay the test's to delete.
    sequence.addDocument(owned, true);
    sequence.addDocument(observed.get(), false);
    sequence.addDocument(deletedElsewhere, false);
    // The sequence has to drop the document at this point. Otherwise the next getInputStream()
    // would reach a deleted object; the expected text therefore has two references after three
    // additions.
    delete deletedElsewhere;
    const std::string written = opc_test::drain(sequence.getInputStream());
    // Source is path and name joined by a slash, with the start of the path kept as it was set:
    // "/dwf/documents/a" keeps its leading slash and "dwf/documents/b" gains none.
    EXPECT_EQ(written, std::string("<?xml version=\"1.0\" encoding=\"utf-8\" ?><DWFDocumentSequence xmlns=\"") +
                           DWFXXML::kNamespace +
                           "\"><ManifestReference Source=\"/dwf/documents/a/manifest.xml\"/>"
                           "<ManifestReference Source=\"dwf/documents/b/manifest.xml\"/></DWFDocumentSequence>");
    EXPECT_TRUE(dwftest::xmllintAccepts(written));
    // Round trip: what is written reads back as the documents' URIs.
    DWFXDWFDocumentSequence reread;
    opc_test::parse(reread, written, 1);
    EXPECT_EQ(references(reread),
              (std::vector<std::string>{"/dwf/documents/a/manifest.xml", "dwf/documents/b/manifest.xml"}));
  }
  // The observed document outlives the sequence, which no longer observes it.
  EXPECT_EQ(observed->currentOwner(), nullptr);
  // Deleted explicitly after the sequence is gone. A registration left behind would make this
  // deletion notify an object that no longer exists.
  observed.reset();
}

// Flattens the properties to "name=value" in write order, so one vector comparison covers names,
// values and order together.
std::vector<std::string> propertyList(DWFXDWFProperties& properties) {
  std::unique_ptr<DWFPropertyContainer::tOrderedIterator> walk(properties.getPropertiesInWriteOrder());
  std::vector<std::string> found;
  for (; walk->hasCurrent(); walk->advance()) {
    found.push_back(utf8(walk->get()->getName()) + "=" + utf8(walk->get()->getValue()));
  }
  return found;
}

TEST(DWFXDWFProperties, SettersGettersAndDocument) {
  DWFXDWFProperties properties;
  EXPECT_EQ(utf8(properties.getSetId()), DWFXXML::kDWFPropertiesSetID);
  EXPECT_TRUE(properties.getLabel().empty());
  EXPECT_EQ(utf8(properties.getPasswordEncryptedDocument()), "");
  // Nothing in this test gives the part a path or a name, and in that state uri() throws instead
  // of returning an empty string.
  EXPECT_THROW((void)properties.uri(), DWFCore::DWFUnexpectedException);
  properties.setSourceProductVendor(u"Vendor");
  properties.setSourceProductName(u"Product");
  properties.setSourceProductVersion(u"1.0");
  properties.setDWFProductVendor(u"DWF Vendor");
  properties.setDWFProductVersion(u"2.0");
  properties.setDWFToolkitVersion(u"7.7");
  properties.setDWFFormatVersion(u"6.5");
  properties.setPasswordEncryptedDocument(u"false");
  // The second setting replaces the first and goes to the end of the order.
  properties.setDWFFormatVersion(u"7.25");
  // The format version was set seventh and the password flag eighth. Setting the version again
  // swaps them in the output below, where "7.25" comes last and "6.5" is gone.
  EXPECT_EQ(utf8(properties.getDWFFormatVersion()), "7.25");
  EXPECT_EQ(utf8(properties.getPasswordEncryptedDocument()), "false");
  EXPECT_EQ(utf8(properties.propertyValue(u"SourceProductName")), "Product");
  // Lookup is case-sensitive, and a name that is not found gives an empty string, not an
  // exception.
  EXPECT_EQ(utf8(properties.propertyValue(u"sourceproductname")), "");

  properties.setUseTempFile(false);
  const std::string written = opc_test::drain(properties.getInputStream());
  EXPECT_EQ(written,
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?><DWFProperties>"
            "<Property name=\"SourceProductVendor\" value=\"Vendor\"/>"
            "<Property name=\"SourceProductName\" value=\"Product\"/>"
            "<Property name=\"SourceProductVersion\" value=\"1.0\"/>"
            "<Property name=\"DWFProductVendor\" value=\"DWF Vendor\"/>"
            "<Property name=\"DWFProductVersion\" value=\"2.0\"/>"
            "<Property name=\"DWFToolkitVersion\" value=\"7.7\"/>"
            "<Property name=\"_PasswordEncryptedDocument\" value=\"false\"/>"
            "<Property name=\"DWFFormatVersion\" value=\"7.25\"/>"
            "</DWFProperties>");
  EXPECT_TRUE(dwftest::xmllintAccepts(written));

  for (std::size_t piece : opc_test::pieceSizes()) {
    DWFXDWFProperties reread;
    opc_test::parse(reread, written, piece);
    // Comparing against the original object also checks order: the reader has to keep the sequence
    // in which the properties were written.
    EXPECT_EQ(propertyList(reread), propertyList(properties)) << piece;
  }
}

TEST(DWFXDWFProperties, ReadingRules) {
  // Nine properties inside a nested Group, of which three survive. Names must match exactly, so
  // "dwfformatversion" and "Unknown" are dropped, as are the entries that lack a name or a value
  // attribute.
  const std::string document =
      "<DWFProperties><Group>"
      "<Property name=\"DWFFormatVersion\" value=\"7.1\" category=\"c\"/>"
      "<Property name=\"dwfformatversion\" value=\"9\"/>"
      "<Property name=\"Unknown\" value=\"u\"/>"
      "<Property name=\"DWFToolkitVersion\"/>"
      "<Property value=\"no name\"/>"
      "<Property name=\"SourceProductName\" value=\"first\"/>"
      "<Property name=\"SourceProductName\" value=\"\"/>"
      "<Property name=\"_PasswordEncryptedDocument\" value=\"TRUE\"/>"
      "<Property name=\"DWFFormatVersion\" value=\"7.25\"/>"
      "</Group></DWFProperties>";
  for (std::size_t piece : opc_test::pieceSizes()) {
    DWFXDWFProperties properties;
    opc_test::parse(properties, document, piece);
    // The empty second SourceProductName does not replace "first". The later DWFFormatVersion does
    // replace "7.1" and moves to the end, which is why it follows the password entry.
    EXPECT_EQ(propertyList(properties),
              (std::vector<std::string>{"SourceProductName=first", "_PasswordEncryptedDocument=TRUE",
                                        "DWFFormatVersion=7.25"}))
        << piece;
    // The flag is kept as text exactly as read, so code that interprets it must expect spellings
    // other than "true" and "false".
    EXPECT_EQ(utf8(properties.getPasswordEncryptedDocument()), "TRUE");
  }
}

}  // namespace
