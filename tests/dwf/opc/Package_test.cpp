// The OPC package over zip archives: its parts and relationships, replacing its core
// properties, writing it through a physical-layer writer, and the zip reader.
#include "dwf/opc/Package.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "dwf/opc/Vocabulary.h"
#include "dwf/opc/ZipFileReader.h"
#include "dwfcore/Exception.h"
#include "dwfcore/File.h"
#include "dwfcore/ZipFileDescriptor.h"
#include "tests/dwf/opc/OPCTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using opc_test::utf8;

namespace {

// Takes over the iterator and accepts null, which gives an empty list. The relationships
// themselves still belong to their container, so the returned pointers hold only as long as it
// keeps them.
std::vector<OPCRelationship*> collect(OPCRelationshipContainerInterface::tIterator* iterator) {
  std::unique_ptr<OPCRelationshipContainerInterface::tIterator> held(iterator);
  std::vector<OPCRelationship*> found;
  for (; held && held->hasCurrent(); held->advance()) found.push_back(held->get());
  return found;
}

// Parts in container order, which is also the order in which serialize writes them. The pointers
// are borrowed; only the iterator is freed here.
std::vector<OPCPart*> listParts(OPCPartContainer& container) {
  std::unique_ptr<OPCPartContainer::tPartIterator> walk(container.parts());
  std::vector<OPCPart*> found;
  for (; walk->hasCurrent(); walk->advance()) found.push_back(walk->get());
  return found;
}

// The core properties target in plain.zip has no entry in the archive. Reading package
// relationships therefore has to work from the target text alone, without looking for the part.
struct PackageFixtures {
  static std::string folderStem() { return "opc-package"; }
  // plain.zip: package relationships that also relate the core properties, plus one part;
  // norels.zip: no "_rels/.rels".
  static std::string fixtureScript() {
    return "import zipfile\n"
           "rels = ('<?xml version=\"1.0\" encoding=\"UTF-8\"?>'\n"
           "  '<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">'\n"
           "  '<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>'\n"
           "  '<Relationship Id=\"rId2\" Type=\"urn:example:main\" Target=\"/main.xml\"/>'\n"
           "  '</Relationships>')\n"
           "with zipfile.ZipFile('plain.zip', 'w', zipfile.ZIP_DEFLATED) as z:\n"
           "    z.writestr('_rels/.rels', rels)\n"
           "    z.writestr('main.xml', '<main/>')\n"
           "with zipfile.ZipFile('norels.zip', 'w', zipfile.ZIP_STORED) as z:\n"
           "    z.writestr('main.xml', '<main/>')\n";
  }
};

class OPCPackageTest : public dwftest::FixtureFolderTest<PackageFixtures> {
 protected:
  // Returns an archive that is already open, so a reader built on it can read without calling its
  // own open(). The caller passes the pointer to an OPCZipFileReader, which takes it over, and
  // must not delete it.
  DWFCore::DWFZipFileDescriptor* openArchive(const std::string& name) {
    auto* archive = new DWFCore::DWFZipFileDescriptor(DWFCore::DWFFile(DWFString(folder->file(name).c_str())));
    archive->open();
    return archive;
  }
};

TEST_F(OPCPackageTest, NewPackage) {
  OPCPackage package;
  const auto parts = listParts(package);
  // The constructor creates both parts itself, content types first and core properties second, and
  // owns them.
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0], package.contentTypes());
  EXPECT_EQ(parts[1], package.coreProperties());
  EXPECT_EQ(parts[0]->currentOwner(), &package);
  const auto relationships = collect(package.relationships());
  // Only the core properties are related from the package; the content types part gets no
  // relationship.
  ASSERT_EQ(relationships.size(), 1u);
  EXPECT_EQ(relationships[0]->target(), package.coreProperties());
  EXPECT_EQ(utf8(relationships[0]->type()), OPCXML::kRelationshipTypeCoreProperties);
  package.contentTypes()->setUseTempFile(false);
  // The content types follow the package's parts without any call from the test: a default for
  // "rels" and an override for the core properties. The content types part does not list itself.
  EXPECT_EQ(opc_test::drain(package.contentTypes()->getInputStream()),
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>"
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
            "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
            "<Override PartName=\"/CoreProperties.xml\" "
            "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/></Types>");
}

TEST_F(OPCPackageTest, ReadRelationshipsAppendsAfterTheConstructors) {
  OPCPackage package;
  OPCZipFileReader reader(openArchive("plain.zip"));
  package.readRelationships(&reader);
  const auto relationships = collect(package.relationships());
  // One relationship from the constructor plus rId1 and rId2 from the archive.
  ASSERT_EQ(relationships.size(), 3u);
  EXPECT_EQ(relationships[0]->target(), package.coreProperties());
  EXPECT_EQ(utf8(relationships[1]->id()), "rId1");
  EXPECT_EQ(utf8(relationships[1]->targetUri()), "docProps/core.xml");
  EXPECT_EQ(utf8(relationships[2]->targetUri()), "/main.xml");
  // The archive's core properties relationship is not merged with the constructor's, so a lookup
  // by this type can return more than one and callers should not assume a single result.
  EXPECT_EQ(collect(package.relationshipsByType(OPCXML::kRelationshipTypeCoreProperties)).size(), 2u);

  // No "_rels/.rels": nothing is added.
  OPCPackage other;
  OPCZipFileReader noRelationships(openArchive("norels.zip"));
  other.readRelationships(&noRelationships);
  // An archive without package relationships is not an error; only the constructor's relationship
  // remains. A null reader, by contrast, throws.
  EXPECT_EQ(other.relationshipCount(), 1u);
  dwftest::expectThrow<DWFCore::DWFInvalidArgumentException>([&] { other.readRelationships(nullptr); },
                                                             u"A valid physical layer reader must be provided",
                                                             "DWFToolkit::OPCPackage::readRelationships");
  // The package's relationships document lists all of them.
  const std::string document = opc_test::drain(package.getRelationshipsInputStream());
  // The constructor's relationship is written along with those that were read, and the read ones
  // keep their ids.
  EXPECT_NE(document.find("Target=\"/CoreProperties.xml\""), std::string::npos) << document;
  EXPECT_NE(document.find("Id=\"rId1\""), std::string::npos);
}

TEST_F(OPCPackageTest, SetCoreProperties) {
  OPCPackage package;
  OPCPart other;
  other.setName(u"x.xml");
  package.coreProperties()->addRelationship(&other, u"urn:to-x");
  // Fetched before the replacement and afterwards only compared by address, never dereferenced,
  // because the old part may be gone by then.
  OPCRelationship* oldCopy = collect(package.coreProperties()->relationships())[0];

  auto* replacement = new OPCCoreProperties();
  package.setCoreProperties(replacement, true);
  EXPECT_EQ(package.coreProperties(), replacement);
  // The replacement takes over the second place in the part list, so the order of writing does not
  // change.
  EXPECT_EQ(listParts(package), (std::vector<OPCPart*>{package.contentTypes(), replacement}));
  const auto packageRelationships = collect(package.relationships());
  // The relationship to the old part is removed as the new one is added; the count stays at one
  // instead of growing with each replacement.
  ASSERT_EQ(packageRelationships.size(), 1u);
  EXPECT_EQ(packageRelationships[0]->target(), replacement);
  // The old part's relationship to x is now the new part's, a new relationship with its own id.
  const auto copied = collect(replacement->relationships());
  ASSERT_EQ(copied.size(), 1u);
  EXPECT_EQ(copied[0]->target(), &other);
  EXPECT_EQ(utf8(copied[0]->type()), "urn:to-x");
  EXPECT_NE(copied[0], oldCopy);

  dwftest::expectThrow<DWFCore::DWFNullPointerException>([&] { package.setCoreProperties(nullptr, true); },
                                                         u"A valid core properties part must be provided",
                                                         "DWFToolkit::OPCPackage::setCoreProperties");
  // The current part itself is refused before anything changes.
  EXPECT_THROW(package.setCoreProperties(replacement, true), DWFCore::DWFInvalidArgumentException);
  // Both refused calls, with null and with the current part, leave the part and its single
  // relationship as they were.
  EXPECT_EQ(package.coreProperties(), replacement);
  EXPECT_EQ(package.relationshipCount(), 1u);
}

TEST_F(OPCPackageTest, SetCorePropertiesRefusesRelationshipsWithoutTargetBeforeChangingAnything) {
  OPCPackage package;
  // A relationship loaded from a document carries a target URI but no target part. Copying it to
  // the replacement needs a part, and so the call has to throw.
  const std::string document = "<Relationships><Relationship Target=\"read.xml\" Type=\"urn:t\" Id=\"r\"/></Relationships>";
  dwftest::PieceStream stream(document, 1);
  package.coreProperties()->loadRelationships(&stream);
  OPCCoreProperties replacement;
  dwftest::expectThrow<DWFCore::DWFInvalidArgumentException>(
      [&] { package.setCoreProperties(&replacement, false); }, u"No target part specified when defining a relationship");
  // Nothing changed: the old part and its package relationship stay.
  EXPECT_NE(package.coreProperties(), &replacement);
  // The package relationship still points at the old part, so the refusal comes before the swap
  // has begun.
  EXPECT_EQ(collect(package.relationshipsByTarget(package.coreProperties())).size(), 1u);
  // No relationship was copied to the replacement either, which leaves the caller free to use it
  // elsewhere.
  EXPECT_EQ(replacement.relationshipCount(), 0u);
  EXPECT_EQ(listParts(package).size(), 2u);
}

TEST_F(OPCPackageTest, ObservedCorePropertiesOutliveThePackage) {
  // Declared before the block so that it outlives the package, which only observes it.
  OPCCoreProperties kept;
  {
    OPCPackage package;
    package.setCoreProperties(&kept, false);
    EXPECT_NE(kept.currentOwner(), &package);
  }
  // Writing to the part after the package is destroyed would fail under a memory checker if the
  // package had deleted it.
  kept._provideTitle(u"still here");
  EXPECT_EQ(kept.dublinCoreElements().size(), 1u);

  // An observed core properties part deleted first leaves no pointer to it in the package.
  OPCPackage package;
  auto* gone = new OPCCoreProperties();
  package.setCoreProperties(gone, false);
  delete gone;
  // Deleting the part clears the package's pointer and also removes the relationship that targeted
  // it. Code that calls coreProperties() must therefore be ready for null once an observed part
  // has been set.
  EXPECT_EQ(package.coreProperties(), nullptr);
  EXPECT_EQ(package.relationshipCount(), 0u);
  opc_test::RecordingWriter writer;
  package.serialize(&writer);
  // With no relationships left, no "_rels/.rels" is written at all, and the content types are the
  // only remaining part.
  ASSERT_EQ(writer.parts.size(), 1u);
  EXPECT_EQ(writer.parts[0].first, "/[Content_Types].xml");
}

TEST_F(OPCPackageTest, SerializeIntoAnArchiveThatIndependentToolsAccept) {
  OPCPackage package;
  // Borrowed from the package, which stays alive to the end of the test, so the comparisons with
  // the reread values can still use it.
  OPCCoreProperties* core = package.coreProperties();
  core->_provideTitle(u"Interop Title");
  core->_provideCreator(u"Test Author");
  core->_provideKeywords(u"alpha beta");
  core->_provideRevision(u"3");
  core->_provideCreated(u"2024-01-02T03:04:05Z");
  auto* data = new OPCPart();
  data->setPath(u"dwf");
  data->setName(u"data.bin");
  // The space after \x02 ends the hex escape. Without it the "b" of "bytes" would be read as
  // another hex digit.
  const std::string bytes = "binary \x01\x02 bytes";
  data->setInputStream(new DWFCore::DWFBufferInputStream(bytes.data(), bytes.size()), 0, true);
  data->addRelationship(core, u"urn:example:uses");
  package.addPart(data, true);

  opc_test::RecordingWriter writer;
  package.serialize(&writer);
  std::vector<std::string> names;
  for (const auto& [name, content] : writer.parts) names.push_back(name);
  // Package relationships come first, then the parts in container order, each followed by its own
  // relationships if it has some. Only data.bin has any, so the core properties get no "rels"
  // entry. Index 3 below is data.bin and index 2 the core properties.
  EXPECT_EQ(names, (std::vector<std::string>{"_rels/.rels", "/[Content_Types].xml", "/CoreProperties.xml",
                                             "dwf/data.bin", "dwf/_rels/data.bin.rels"}));
  EXPECT_EQ(writer.parts[3].second, bytes);
  // A second write gives the plain part's bytes again and the same relationship ids.
  opc_test::RecordingWriter again;
  package.serialize(&again);
  // The first write has already read the part's stream to its end, so the second one gets the
  // bytes only if the stream can be read from the start again.
  EXPECT_EQ(again.parts[3].second, bytes);
  // Equal text for "_rels/.rels" means that ids stay fixed between writes and are not generated
  // anew each time.
  EXPECT_EQ(again.parts[0].second, writer.parts[0].second);

  dwftest::TempFolder out("opc-serialize");
  std::string script = "import sys, zipfile\nwith zipfile.ZipFile('pkg.zip', 'w', zipfile.ZIP_DEFLATED) as z:\n";
  // Each part goes to a flat file, part0 to part4, and gets its real name only inside the zip. No
  // subfolders are needed for names such as "dwf/_rels/data.bin.rels".
  for (std::size_t i = 0; i < writer.parts.size(); ++i) {
    std::string name = writer.parts[i].first;
    // Zip entry names are relative, so "/[Content_Types].xml" is packed as "[Content_Types].xml".
    // Names without a leading slash pass unchanged.
    if (name[0] == '/') name.erase(0, 1);
    const std::string file = "part" + std::to_string(i);
    out.write(file, writer.parts[i].second);
    script += "    z.write('" + file + "', '" + name + "')\n";
  }
  out.write("pack.py", script);
  int status = 0;
  // The commands are chained with &&, so a failed packing step also gives a nonzero status. unzip
  // -t checks the entries without extracting them, and its output is kept for the failure message.
  dwftest::runCommand("cd '" + out.path() + "' && python3 pack.py && unzip -tq pkg.zip > unzip.txt", &status);
  EXPECT_EQ(status, 0) << dwftest::runCommand("cat '" + out.file("unzip.txt") + "'");
  for (std::size_t i = 0; i < writer.parts.size(); ++i) {
    // Part 3 is the raw binary data, which is not XML.
    if (i == 3) continue;
    EXPECT_TRUE(dwftest::xmllintAccepts(writer.parts[i].second)) << writer.parts[i].first;
  }
  // The order of setting does not matter here: the title was set before the creator but is written
  // after it. The core group comes first, then the dc elements, then the dcterms ones.
  EXPECT_EQ(writer.parts[2].second,
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>"
            "<coreProperties xmlns=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
            "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
            "<keywords>alpha beta</keywords><revision>3</revision>"
            "<dc:creator>Test Author</dc:creator><dc:title>Interop Title</dc:title>"
            "<dcterms:created xsi:type=\"dcterms:W3CDTF\">2024-01-02T03:04:05Z</dcterms:created>"
            "</coreProperties>");

  // The archive reads back through the zip reader: the package relationships and the core
  // properties as set.
  OPCPackage reread;
  auto* archive = new DWFCore::DWFZipFileDescriptor(DWFCore::DWFFile(DWFString(out.file("pkg.zip").c_str())));
  archive->open();
  OPCZipFileReader reader(archive);
  reread.readRelationships(&reader);
  // The new package's own relationship plus the one read from the archive. The relationship of
  // data.bin lies in that part's own file and is not counted.
  EXPECT_EQ(reread.relationshipCount(), 2u);
  OPCCoreProperties readBack;
  // Reading the package relationships does not fill in the core properties, so the part is fetched
  // and parsed separately.
  std::unique_ptr<DWFCore::DWFInputStream> coreStream(reader.read(u"CoreProperties.xml"));
  ASSERT_TRUE(coreStream);
  DWFCore::DWFXMLParser parser(readBack);
  parser.parseDocument(*coreStream);
  EXPECT_EQ(readBack.dublinCoreElements(), core->dublinCoreElements());
  EXPECT_EQ(readBack.dublinCoreTerms(), core->dublinCoreTerms());
  EXPECT_EQ(readBack.coreGroup(), core->coreGroup());

  // Where python-docx is installed, an independent OPC reader takes the same values.
  const std::string docx = dwftest::runCommand(
      "cd '" + out.path() + "' && /usr/bin/python3 -c \"from docx.opc.package import OpcPackage as P; "
      "c=P.open('pkg.zip').core_properties; print(c.title, c.author, c.keywords, c.revision, c.created)\" 2>/dev/null",
      &status);
  // The import fails with a nonzero status where python-docx is missing, and the comparison is
  // then left out.
  if (status == 0) {
    EXPECT_EQ(docx, "Interop Title Test Author alpha beta 3 2024-01-02 03:04:05\n");
  }
}

TEST_F(OPCPackageTest, SerializeStopsAtAPartWithoutBytes) {
  OPCPackage package;
  // The part has a name but no input stream, so there is nothing for serialize to write.
  auto* empty = new OPCPart();
  empty->setName(u"empty.bin");
  package.addPart(empty, true);
  opc_test::RecordingWriter writer;
  dwftest::expectThrow<DWFCore::DWFUnexpectedException>([&] { package.serialize(&writer); },
                                                         u"Error acquiring streams",
                                                         "DWFToolkit::OPCPackage::serialize");
  // The package relationships, content types and core properties were written before the failure
  // and are not taken back. After an exception the writer's output has to be treated as
  // incomplete.
  EXPECT_EQ(writer.parts.size(), 3u);
}

TEST_F(OPCPackageTest, ZipReader) {
  {
    OPCZipFileReader reader(openArchive("plain.zip"));
    // The reader owns the archive from construction, which is why the block never deletes it.
    EXPECT_TRUE(reader.ownsArchive());
    EXPECT_EQ(reader.read(u"missing.xml"), nullptr);
    // The entry is called "_rels/.rels"; without the underscore nothing matches. A missing entry
    // gives null, not an exception, so callers must check the stream before using it.
    EXPECT_EQ(reader.read(u"/rels/.rels"), nullptr);
    EXPECT_EQ(opc_test::drain(reader.read(u"main.xml")), "<main/>");
    // Closing a second time has to be harmless.
    reader.close();
    reader.close();
  }
  {
    // Opening: the archive was made for reading, so open opens it.
    auto* closed = new DWFCore::DWFZipFileDescriptor(DWFCore::DWFFile(DWFString(folder->file("plain.zip").c_str())));
    OPCZipFileReader reader(closed);
    reader.open();
    // With false the archive stays with the reader, so the stream is drained while the reader is
    // still alive.
    EXPECT_EQ(opc_test::drain(reader.read(u"main.xml", false)), "<main/>");
  }
  {
    // This descriptor is built with an extra argument, unlike the reading ones above, and open()
    // refuses it with an exception.
    auto* writing = new DWFCore::DWFZipFileDescriptor(DWFCore::DWFFile(DWFString(folder->file("plain.zip").c_str())), 1);
    OPCZipFileReader reader(writing);
    dwftest::expectThrow<DWFCore::DWFIOException>([&] { reader.open(); }, u"This archive not open for reading.",
                                                  "DWFToolkit::OPCZipFileReader::open");
  }
  {
    // Without an archive, open() and close() do nothing, and the error appears only when something
    // is read.
    OPCZipFileReader reader(nullptr);
    reader.open();
    reader.close();
    dwftest::expectThrow<DWFCore::DWFIOException>([&] { reader.read(u"main.xml"); }, u"No archive open for writing",
                                                  "DWFToolkit::OPCZipFileReader::read");
  }
  {
    // Handed over, the archive goes with the stream; the reader, only observing it then,
    // deletes itself at that moment (the leak checker would see it stay).
    auto* reader = new OPCZipFileReader(openArchive("plain.zip"));
    // The reader must come from new and must not be deleted here, because it deletes itself once
    // the archive goes. On the stack, or with a delete added, it would be destroyed twice.
    std::unique_ptr<DWFCore::DWFInputStream> stream(reader->read(u"main.xml", true));
    // Ownership has moved, but the reader stays valid until the stream is reset; after that its
    // pointer must not be used.
    EXPECT_FALSE(reader->ownsArchive());
    EXPECT_EQ(opc_test::readAll(*stream), "<main/>");
    stream.reset();
  }
  {
    // A reader destroyed before the stream that took its archive is not called afterwards.
    auto* reader = new OPCZipFileReader(openArchive("plain.zip"));
    // The same handover as above, but now the reader goes first. The stream keeps the archive and
    // can still be read.
    std::unique_ptr<DWFCore::DWFInputStream> stream(reader->read(u"main.xml", true));
    delete reader;
    // When the stream ends with the block, it takes the archive along. The archive must no longer
    // know the deleted reader by then, or it would notify freed memory.
    EXPECT_EQ(opc_test::readAll(*stream), "<main/>");
  }
}

}  // namespace
