// OPC packages made by independent producers, where this machine has them: an XPS document
// from Ghostscript's xpswrite device and a word-processing document (.docx, and an .odt that is
// a zip without OPC relationships) from LibreOffice in headless mode. The fixtures are made by
// the script below at test time; a producer that is not installed skips its cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dwf/opc/CoreProperties.h"
#include "dwf/opc/Package.h"
#include "dwf/opc/Part.h"
#include "dwf/opc/Vocabulary.h"
#include "dwf/opc/ZipFileReader.h"
#include "dwfcore/File.h"
#include "dwfcore/XMLParser.h"
#include "dwfcore/ZipFileDescriptor.h"
#include "tests/dwf/opc/OPCTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using opc_test::utf8;

namespace {

struct IndependentFixtures {
  static std::string folderStem() { return "opc-independent"; }
  // gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=xpswrite -sOutputFile=gs.xps page.ps
  // soffice --headless --convert-to 'docx:MS Word 2007 XML' doc.html (and --convert-to odt)
  static std::string fixtureScript() {
    return "import shutil, subprocess\n"
           "open('page.ps', 'w').write('%!PS\\n/Helvetica findfont 24 scalefont setfont 72 720 moveto (OPC) show showpage\\n')\n"
           "if shutil.which('gs'):\n"
           "    subprocess.run(['gs', '-q', '-dBATCH', '-dNOPAUSE', '-dSAFER', '-sDEVICE=xpswrite',\n"
           "                    '-sOutputFile=gs.xps', 'page.ps'], check=True)\n"
           "open('doc.html', 'w').write('<html><head><title>Interop Title</title>'\n"
           "    '<meta name=\"author\" content=\"Test Author\"><meta name=\"keywords\" content=\"alpha beta\">'\n"
           "    '<meta name=\"description\" content=\"A short description\"></head><body><p>Text</p></body></html>')\n"
           "if shutil.which('soffice'):\n"
           "    for target in ['docx:MS Word 2007 XML', 'odt']:\n"
           "        subprocess.run(['soffice', '--headless', '--convert-to', target, '--outdir', '.', 'doc.html'],\n"
           "                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)\n";
  }
};

class IndependentPackagesTest : public dwftest::FixtureFolderTest<IndependentFixtures> {
 protected:
  // A zip reader over the fixture, or null (the test skips) when its producer is missing.
  std::unique_ptr<OPCZipFileReader> open(const std::string& name) {
    if (dwftest::readFile(folder->file(name)).empty()) return nullptr;
    auto* archive = new DWFCore::DWFZipFileDescriptor(DWFCore::DWFFile(DWFString(folder->file(name).c_str())));
    archive->open();
    return std::make_unique<OPCZipFileReader>(archive);
  }
};

std::vector<OPCRelationship*> collect(OPCRelationshipContainerInterface::tIterator* iterator) {
  std::unique_ptr<OPCRelationshipContainerInterface::tIterator> held(iterator);
  std::vector<OPCRelationship*> found;
  for (; held && held->hasCurrent(); held->advance()) found.push_back(held->get());
  return found;
}

TEST_F(IndependentPackagesTest, GhostscriptXPS) {
  auto reader = open("gs.xps");
  if (!reader) GTEST_SKIP() << "Ghostscript is not installed";
  OPCPackage package;
  package.readRelationships(reader.get());
  const auto relationships = collect(package.relationships());
  ASSERT_EQ(relationships.size(), 2u);
  EXPECT_EQ(relationships[0]->target(), package.coreProperties());
  EXPECT_EQ(utf8(relationships[1]->targetUri()), "/FixedDocumentSequence.fdseq");
  EXPECT_EQ(relationships[1]->targetMode(), OPCRelationship::eInternal);
  EXPECT_FALSE(relationships[1]->id().empty());
  // The package-name table's XPS prefix is what the XPS relationship types begin with.
  EXPECT_EQ(utf8(relationships[1]->type()),
            utf8(OPCPackageNames::kXPSSchemaNamespacePrefix) + "/2005/06/fixedrepresentation");
  // Part names with a leading "/" find their entries.
  const std::string sequence = opc_test::drain(reader->read(relationships[1]->targetUri()));
  EXPECT_NE(sequence.find("FixedDocumentSequence"), std::string::npos);
  EXPECT_EQ(reader->read(u"Documents/1/_rels/FixedDocument.fdoc.rels"), nullptr);
}

TEST_F(IndependentPackagesTest, LibreOfficeDocx) {
  auto reader = open("doc.docx");
  if (!reader) GTEST_SKIP() << "LibreOffice is not installed";
  OPCPackage package;
  package.readRelationships(reader.get());
  EXPECT_EQ(package.relationshipCount(), 4u);
  const auto core = collect(package.relationshipsByType(OPCXML::kRelationshipTypeCoreProperties));
  ASSERT_EQ(core.size(), 2u);
  EXPECT_EQ(utf8(core[1]->targetUri()), "docProps/core.xml");

  // A part's relationships, with their relative targets kept as written.
  OPCPart document;
  document.setPath(u"word");
  document.setName(u"document.xml");
  std::unique_ptr<DWFCore::DWFInputStream> rels(reader->read(document.relationshipUri()));
  ASSERT_TRUE(rels);
  document.loadRelationships(rels.get());
  std::vector<std::string> targets;
  for (OPCRelationship* r : collect(document.relationships())) targets.push_back(utf8(r->targetUri()));
  EXPECT_NE(std::find(targets.begin(), targets.end(), "styles.xml"), targets.end());

  OPCCoreProperties properties;
  std::unique_ptr<DWFCore::DWFInputStream> coreStream(reader->read(u"docProps/core.xml"));
  ASSERT_TRUE(coreStream);
  DWFCore::DWFXMLParser parser(properties);
  parser.parseDocument(*coreStream);
  EXPECT_EQ(utf8(properties.dublinCoreElements().at(u"title")), "Interop Title");
  EXPECT_EQ(utf8(properties.dublinCoreElements().at(u"creator")), "Test Author");
  EXPECT_EQ(utf8(properties.coreGroup().at(u"keywords")), "alpha beta");
  EXPECT_EQ(utf8(properties.dublinCoreElements().at(u"description")), "A short description");
}

TEST_F(IndependentPackagesTest, LibreOfficeOdtHasNoPackageRelationships) {
  auto reader = open("doc.odt");
  if (!reader) GTEST_SKIP() << "LibreOffice is not installed";
  OPCPackage package;
  package.readRelationships(reader.get());
  EXPECT_EQ(package.relationshipCount(), 1u);
}

}  // namespace
