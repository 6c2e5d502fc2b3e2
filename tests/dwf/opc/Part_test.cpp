// Parts and their URIs, relationships and relationships documents, written and read.
#include "dwf/opc/Part.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "dwf/opc/RelationshipContainer.h"
#include "dwf/opc/Vocabulary.h"
#include "dwfcore/BufferInputStream.h"
#include "dwfcore/Exception.h"
#include "tests/dwf/opc/OPCTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using opc_test::utf8;

namespace {

// Exercises parts, relationship containers and the relationships XML together. Parts made by
// makePart serve as relationship targets, a container or part writes its relationships to a
// stream, and the bytes are compared or parsed into a fresh container. Iterators pass through
// collect, which frees them, so the tests can compare plain pointer lists. Several tests read one
// document again for each size from pieceSizes, so a result cannot depend on where the input is
// cut. Target parts belong to the test, while relationships returned by a container are never
// freed here.
const char kRelationshipsNamespace[] = "http://schemas.openxmlformats.org/package/2006/relationships";

// Takes ownership of the iterator and frees it on return. A null iterator, which the container
// gives when nothing matches, yields an empty vector. The returned pointers are the container's
// relationships and stay valid only as long as those do.
std::vector<OPCRelationship*> collect(OPCRelationshipContainerInterface::tIterator* iterator) {
  std::unique_ptr<OPCRelationshipContainerInterface::tIterator> held(iterator);
  std::vector<OPCRelationship*> found;
  for (; held && held->hasCurrent(); held->advance()) found.push_back(held->get());
  return found;
}

// Path and name are set separately, and uri() joins them. An empty path is not the same as "/":
// the name a.xml gives "a.xml" with the first and "/a.xml" with the second.
std::unique_ptr<OPCPart> makePart(const char16_t* path, const char16_t* name) {
  auto part = std::make_unique<OPCPart>();
  part->setPath(path);
  part->setName(name);
  return part;
}

TEST(OPCPart, UrisAndRelationshipsPartNames) {
  // Exactly one slash joins path and name, whether or not the path already ends in one, so
  // "dwf/documents" and "dwf/documents/" give the same URIs.
  struct Row {
    const char16_t* path;
    const char16_t* name;
    const char* uri;
    const char* relationshipUri;
  } rows[] = {
      {u"/", u"CoreProperties.xml", "/CoreProperties.xml", "/_rels/CoreProperties.xml.rels"},
      {u"dwf/documents", u"manifest.xml", "dwf/documents/manifest.xml", "dwf/documents/_rels/manifest.xml.rels"},
      {u"dwf/documents/", u"manifest.xml", "dwf/documents/manifest.xml", "dwf/documents/_rels/manifest.xml.rels"},
      {u"", u"DWFDocumentSequence.dwfseq", "DWFDocumentSequence.dwfseq", "/_rels/DWFDocumentSequence.dwfseq.rels"},
      // Names may hold "/" and ".." after their first character.
      {u"word", u"a/../b.xml", "word/a/../b.xml", "word/a/../_rels/b.xml.rels"},
  };
  for (const Row& row : rows) {
    auto part = makePart(row.path, row.name);
    EXPECT_EQ(utf8(part->uri()), row.uri);
    // The relationships URI is split at the last slash of the whole URI, not between path and
    // name: word + a/../b.xml puts _rels after "word/a/../", and the dots are not resolved. With
    // an empty path it gains a leading slash that the part's own URI lacks.
    EXPECT_EQ(utf8(part->relationshipUri()), row.relationshipUri);
  }
}

// The names cover each refused prefix both alone and with text after it.
TEST(OPCPart, RefusedNamesKeepTheOldName) {
  for (const char16_t* name : {u"/a.xml", u"..", u"../a.xml", u"/"}) {
    // A valid name is set first, so a setter that stored the new name before checking it would be
    // caught by the last comparison.
    auto part = makePart(u"p", u"kept.xml");
    dwftest::expectThrow<DWFCore::DWFUnexpectedException>([&] { part->setName(name); },
                                                           u"A part name cannot start with '/' or '..'",
                                                           "DWFToolkit::OPCPart::setName");
    EXPECT_EQ(utf8(part->name()), "kept.xml");
  }
  // An empty name passes setName without an exception. It is refused only when a URI is asked for,
  // by uri() and relationshipUri() alike.
  OPCPart unnamed;
  unnamed.setName(u"");
  dwftest::expectThrow<DWFCore::DWFUnexpectedException>(
      [&] { (void)unnamed.uri(); }, u"No name was provided for the part. Cannot compute the uri.",
      "DWFToolkit::OPCPart::uri");
  dwftest::expectThrow<DWFCore::DWFUnexpectedException>(
      [&] { (void)unnamed.relationshipUri(); }, u"No name was provided for the part. Cannot compute the uri.");
}

// One target is added twice with the same type, so the queries must return several matches in
// insertion order and the deletions must handle both one entry and many.
TEST(OPCRelationshipContainer, Operations) {
  OPCRelationshipContainer container;
  auto a = makePart(u"", u"a.xml");
  auto b = makePart(u"x", u"b.xml");
  // An empty container returns null, not an iterator without elements, so callers have to check
  // before they loop.
  EXPECT_EQ(container.relationships(), nullptr);
  EXPECT_EQ(container.relationshipsByType(u"t"), nullptr);

  OPCRelationship* first = container.addRelationship(a.get(), u"t1", OPCRelationship::eInternal);
  OPCRelationship* second = container.addRelationship(b.get(), u"t2", OPCRelationship::eExternal);
  // The same target, type and mode as the first call still make a separate relationship; nothing
  // is merged.
  OPCRelationship* third = container.addRelationship(a.get(), u"t1", OPCRelationship::eInternal);
  EXPECT_EQ(container.relationshipCount(), 3u);
  EXPECT_EQ(collect(container.relationships()), (std::vector<OPCRelationship*>{first, second, third}));
  EXPECT_EQ(collect(container.relationshipsByTarget(a.get())), (std::vector<OPCRelationship*>{first, third}));
  // The search text is the target's full URI, here path "x" and name "b.xml" joined to "x/b.xml".
  EXPECT_EQ(collect(container.relationshipsByTargetUri(u"x/b.xml")), (std::vector<OPCRelationship*>{second}));
  EXPECT_EQ(collect(container.relationshipsByType(u"t1")), (std::vector<OPCRelationship*>{first, third}));
  // Types are compared with case, so "T1" does not find "t1". A query without a match returns null
  // even though the container is not empty.
  EXPECT_EQ(container.relationshipsByType(u"T1"), nullptr);

  // An iterator is a snapshot: it keeps its elements after the list changes.
  std::unique_ptr<OPCRelationshipContainerInterface::tIterator> before(container.relationships());
  // This relationship was never added and lives on the stack. The container must answer false and
  // must not free it.
  OPCRelationship stranger;
  EXPECT_FALSE(container.deleteRelationship(&stranger));
  EXPECT_TRUE(container.deleteRelationship(second));
  EXPECT_EQ(container.relationshipCount(), 2u);
  std::size_t seen = 0;
  // The loop counts without calling get(), because one of the three elements is the relationship
  // just deleted.
  for (; before->hasCurrent(); before->advance()) ++seen;
  EXPECT_EQ(seen, 3u);

  // One call removes both remaining relationships, as first and third share this target.
  container.deleteRelationshipsByTarget(a.get());
  EXPECT_EQ(container.relationshipCount(), 0u);

  const char* kAdd = "DWFToolkit::OPCRelationshipContainer::addRelationship";
  // A null target and an empty type are refused with different messages. The mode is left out
  // here, since the parameter has a default.
  dwftest::expectThrow<DWFCore::DWFInvalidArgumentException>(
      [&] { container.addRelationship(nullptr, u"t"); }, u"No target part specified when defining a relationship", kAdd);
  dwftest::expectThrow<DWFCore::DWFInvalidArgumentException>(
      [&] { container.addRelationship(a.get(), u""); }, u"No relationship type specified when defining a relationship",
      kAdd);
  dwftest::expectThrow<DWFCore::DWFInvalidArgumentException>([&] { container.deleteRelationshipsByTarget(nullptr); },
                                                             u"A valid part must be provided");
  // A relationship that was created directly, outside a container, checks its attribute list in
  // the same way.
  OPCRelationship unread;
  dwftest::expectThrow<DWFCore::DWFInvalidArgumentException>([&] { unread.parseAttributeList(nullptr); },
                                                             u"No attributes provided",
                                                             "DWFToolkit::OPCRelationship::parseAttributeList");
}

// Checks that a part's relationship calls reach a container of its own, and that the document one
// part writes can be loaded by another part with the same URI.
TEST(OPCPart, ForwardsRelationshipsToItsOwnContainer) {
  auto source = makePart(u"word", u"document.xml");
  auto target = makePart(u"word", u"styles.xml");
  OPCRelationship* relationship = source->addRelationship(target.get(), u"t");
  EXPECT_EQ(source->relationshipCount(), 1u);
  EXPECT_EQ(collect(source->relationshipsByTarget(target.get())), std::vector<OPCRelationship*>{relationship});
  const std::string document = opc_test::drain(source->getRelationshipsInputStream());
  EXPECT_NE(document.find("Target=\"word/styles.xml\""), std::string::npos) << document;

  auto reread = makePart(u"word", u"document.xml");
  DWFCore::DWFBufferInputStream input(document.data(), document.size());
  // The document goes into a new part because loading is refused once a container holds
  // relationships.
  reread->loadRelationships(&input);
  ASSERT_EQ(reread->relationshipCount(), 1u);
  // The id is compared after the document was written, so the written id and the one kept in the
  // source relationship must be the same.
  EXPECT_EQ(collect(reread->relationships())[0]->id(), relationship->id());
  EXPECT_TRUE(source->deleteRelationship(relationship));
  // Nothing targets this part any more after the deletion above. The call must then pass without
  // an exception.
  source->deleteRelationshipsByTarget(target.get());
}

// The two targets cover a leading slash, a name without one and a character that needs escaping:
// b&c.xml must appear as b&amp;c.xml.
TEST(OPCRelationshipContainer, WrittenDocument) {
  auto a = makePart(u"/", u"a.xml");
  auto b = makePart(u"", u"b&c.xml");
  OPCRelationshipContainer container;
  // No mode is given, so the relationship is internal and is written without a TargetMode
  // attribute. The external one below gets it between Target and Id.
  container.addRelationship(a.get(), u"urn:type:a");
  container.addRelationship(b.get(), u"urn:type:b", OPCRelationship::eExternal);

  const std::string first = opc_test::drain(container.getInputStream());
  const std::string declaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";
  // Guards the literal 39 used in the next comparison; a changed declaration would otherwise be
  // compared against a prefix of the wrong length.
  ASSERT_EQ(declaration.size(), 39u);
  EXPECT_EQ(first.substr(0, 39), declaration);
  // Attribute order is fixed by this pattern. An id is an underscore and upper-case hexadecimal
  // digits in groups of 8-4-4-4-12; the underscore matters because an XML ID may not begin with a
  // digit.
  const std::regex shape(
      "<\\?xml version=\"1.0\" encoding=\"utf-8\" \\?>"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Target=\"/a.xml\" Id=\"(_[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12})\" Type=\"urn:type:a\"/>"
      "<Relationship Target=\"b&amp;c.xml\" TargetMode=\"External\" Id=\"(_[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12})\""
      " Type=\"urn:type:b\"/>"
      "</Relationships>");
  // The matches point into the string first, which therefore has to outlive them.
  std::smatch ids;
  ASSERT_TRUE(std::regex_match(first, ids, shape)) << first;
  // Groups 1 and 3 are the complete ids. Groups 2 and 4 are the repeated four-digit parts inside
  // them.
  EXPECT_NE(ids[1].str(), ids[3].str());
  EXPECT_TRUE(dwftest::xmllintAccepts(first));

  // Ids are kept from the first write on, and each stream owns its bytes: the first one stays
  // readable after the second call and after the container is gone.
  std::unique_ptr<DWFCore::DWFInputStream> early(container.getInputStream());
  // Equality with the first document covers the ids too, so a second write must not generate new
  // ones.
  EXPECT_EQ(opc_test::drain(container.getInputStream()), first);
  {
    // This container is destroyed at the end of the block, before its stream is read below.
    OPCRelationshipContainer gone;
    gone.addRelationship(a.get(), u"urn:t");
    early.reset(gone.getInputStream());
  }
  EXPECT_NE(opc_test::readAll(*early).find("Target=\"/a.xml\""), std::string::npos);
}

TEST(OPCRelationshipContainer, ReadDocuments) {
  // In the expected rows the mode is the enumerator's number as text, "0" for internal and "1" for
  // external. An attribute missing from the element is expected as an empty string.
  struct Row {
    const char* what;
    std::string document;
    std::vector<std::vector<std::string>> expected;  // target, mode, id, type
  } rows[] = {
      {"read in document order; any depth; external only for exactly \"External\"",
       std::string("<Relationships xmlns=\"") + kRelationshipsNamespace +
           "\"><Relationship Id=\"r1\" Type=\"t1\" Target=\"/a\"/>"
           "<Other><Relationship Target=\"b\" TargetMode=\"External\" Id=\"r2\" Type=\"t2\"/></Other>"
           "<Relationship Target=\"c\" TargetMode=\"external\" Id=\"r3\" Type=\"t3\"/></Relationships>",
       {{"/a", "0", "r1", "t1"}, {"b", "1", "r2", "t2"}, {"c", "0", "r3", "t3"}}},
      {"two relationships with the same id are both kept; prefixed names are other elements",
       "<R><Relationship Id=\"same\" Target=\"a\"/><Relationship Id=\"same\" Target=\"b\"/>"
       "<x:Relationship xmlns:x=\"urn:x\" Id=\"no\"/></R>",
       {{"a", "0", "same", ""}, {"b", "0", "same", ""}}},
      {"the root is not looked at, a nested Relationship replaces its outer one",
       "<Relationship Id=\"root\"><Relationship Id=\"inner\"/></Relationship>", {{"", "0", "inner", ""}}},
  };
  for (const Row& row : rows) {
    for (std::size_t piece : opc_test::pieceSizes()) {
      // A new container is needed for each piece size, since one that already holds relationships
      // refuses to load.
      OPCRelationshipContainer container;
      opc_test::parse(container, row.document, piece);
      std::vector<std::vector<std::string>> got;
      for (OPCRelationship* r : collect(container.relationships())) {
        got.push_back({utf8(r->targetUri()), std::to_string(r->targetMode()), utf8(r->id()), utf8(r->type())});
        // Reading sets only the target's URI. No part is attached, so code that follows a loaded
        // relationship has to find the part by that URI.
        EXPECT_EQ(r->target(), nullptr);
      }
      EXPECT_EQ(got, row.expected) << row.what << ", piece " << piece;
    }
  }

  // Read back, a relationship keeps its id, and lower-case "external" is written as internal.
  OPCRelationshipContainer container;
  opc_test::parse(container, "<Relationships><Relationship Target=\"c\" TargetMode=\"external\" Id=\"r3\"/></Relationships>",
                  1);
  const std::string written = opc_test::drain(container.getInputStream());
  // The read id r3 is written again instead of a generated one, and an empty type produces no Type
  // attribute.
  EXPECT_NE(written.find("<Relationship Target=\"c\" Id=\"r3\"/>"), std::string::npos) << written;
}

TEST(OPCRelationshipContainer, LoadErrors) {
  auto a = makePart(u"", u"a");
  OPCRelationshipContainer filled;
  filled.addRelationship(a.get(), u"t");
  // The document itself holds no relationships, so the refusal comes from what the container
  // already has, not from what would be added.
  const std::string document = "<Relationships/>";
  DWFCore::DWFBufferInputStream input(document.data(), document.size());
  dwftest::expectThrow<DWFCore::DWFUnexpectedException>(
      [&] { filled.loadRelationships(&input); }, u"This RelationshipsContainer already contains Relationships.",
      "DWFToolkit::OPCRelationshipContainer::loadRelationships");

  // Two Id attributes on one element are the parser's duplicate-attribute error; what was read
  // before it stays.
  const std::string duplicate = "<Relationships><Relationship Id=\"a\"/><Relationship Id=\"b\" Id=\"c\"/></Relationships>";
  for (std::size_t piece : opc_test::pieceSizes()) {
    OPCRelationshipContainer container;
    dwftest::PieceStream stream(duplicate, piece);
    EXPECT_THROW(container.loadRelationships(&stream), DWFCore::DWFXMLDuplicateAttributeException);
    // Only "a" is counted: the failing element is not added and the finished one is not rolled
    // back. A caller that catches the error holds a partly filled container, which would refuse
    // another load.
    EXPECT_EQ(container.relationshipCount(), 1u);
  }
  // A broken document in the middle of a relationship leaks nothing (the leak checker sees it).
  OPCRelationshipContainer broken;
  const std::string cut = "<Relationships><Relationship Id=\"a\">";
  DWFCore::DWFBufferInputStream cutInput(cut.data(), cut.size());
  EXPECT_THROW(broken.loadRelationships(&cutInput), DWFCore::DWFIOException);
  // The element "a" was opened but never closed. The count of 0 shows that a relationship joins
  // the container at its end tag, not at its start tag.
  EXPECT_EQ(broken.relationshipCount(), 0u);
}

// Reads a relationships document that passed through an independent zip writer and reader, with a
// standalone declaration and a line break before the root.
TEST(OPCRelationshipContainer, ReadsPackageRelationshipsMadeByPythonZipfile) {
  dwftest::TempFolder folder("opc-rels");
  // The script's print adds a line break after the closing root tag, so the parser also has to
  // accept white space behind the root.
  const std::string script =
      "import zipfile\n"
      "rels = ('<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\\n'\n"
      "  '<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">'\n"
      "  '<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>'\n"
      "  '<Relationship Id=\"rId2\" Type=\"urn:example:web\" Target=\"http://example.invalid/x\" TargetMode=\"External\"/>'\n"
      "  '</Relationships>')\n"
      "with zipfile.ZipFile('p.zip', 'w', zipfile.ZIP_DEFLATED) as z:\n"
      "    z.writestr('_rels/.rels', rels)\n"
      "print(zipfile.ZipFile('p.zip').read('_rels/.rels').decode())\n";
  folder.write("make.py", script);
  int status = 0;
  // The command changes into the folder first, because the script names p.zip by a relative path.
  const std::string rels = dwftest::runCommand("cd '" + folder.path() + "' && python3 make.py", &status);
  ASSERT_EQ(status, 0);
  for (std::size_t piece : opc_test::pieceSizes()) {
    OPCRelationshipContainer container;
    opc_test::parse(container, rels, piece);
    auto found = collect(container.relationships());
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(utf8(found[0]->id()), "rId1");
    EXPECT_EQ(utf8(found[0]->type()), OPCXML::kRelationshipTypeCoreProperties);
    EXPECT_EQ(utf8(found[0]->targetUri()), "docProps/core.xml");
    EXPECT_EQ(found[0]->targetMode(), OPCRelationship::eInternal);
    EXPECT_EQ(utf8(found[1]->targetUri()), "http://example.invalid/x");
    EXPECT_EQ(found[1]->targetMode(), OPCRelationship::eExternal);
  }
}

// A part's own stream is never the data stream itself: each call gives a new stream over the
// same bytes, owned by the caller, so a writer that deletes what it gets releases nothing of
// the part's.
TEST(OPCPart, DataStreamsAreHandedOutAnewPerCall) {
  const std::string bytes = "part bytes";
  // Held as a raw pointer because the part takes ownership below; the test must not delete it.
  auto* data = new DWFCore::DWFBufferInputStream(bytes.data(), bytes.size());
  auto part = makePart(u"", u"data.bin");
  // Without a data stream the part returns null.
  EXPECT_EQ(part->getInputStream(), nullptr);
  // Size 0 makes the part report the stream's own length, and true hands the stream over to it.
  part->setInputStream(data, 0, true);
  EXPECT_EQ(part->dataSize(), bytes.size());
  std::unique_ptr<DWFCore::DWFInputStream> first(part->getInputStream());
  // If both were the same object, the unique_ptr and the part would each delete it.
  EXPECT_NE(first.get(), data);
  EXPECT_EQ(opc_test::drain(part->getInputStream()), bytes);
  // Destroying the part must not invalidate a stream it already handed out.
  part.reset();
  EXPECT_EQ(opc_test::readAll(*first), bytes);

  // A stream kept by its caller is read, never deleted, by the part.
  DWFCore::DWFBufferInputStream kept(bytes.data(), bytes.size());
  auto observer = makePart(u"", u"kept.bin");
  // A given size is what dataSize() reports but does not limit reading: the size is 4, yet all 10
  // bytes come back below.
  observer->setInputStream(&kept, 4, false);
  EXPECT_EQ(observer->dataSize(), 4u);
  EXPECT_EQ(opc_test::drain(observer->getInputStream()), bytes);
  // Replaces the observed stream by an owned one. The old stream is on the stack, so deleting it
  // during the replacement would be an error.
  observer->setInputStream(new DWFCore::DWFBufferInputStream(bytes.data(), 3), 0, true);
  EXPECT_EQ(opc_test::drain(observer->getInputStream()), "par");
}

}  // namespace
