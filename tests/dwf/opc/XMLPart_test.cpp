// XML parts in memory and through temporary files, the content types part and the part
// container.
#include "dwf/opc/XMLPart.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dwf/opc/ContentTypes.h"
#include "dwf/opc/PartContainer.h"
#include "tests/dwf/opc/OPCTestSupport.h"

using namespace DWFToolkit;
using opc_test::utf8;

namespace {

// Writes a document that counts its own writes, so that each stream shows which write it holds.
class CountingPart : public OPCXMLPart {
 public:
  // Starts at 0 and is raised before it is written, so the first document carries n="1".
  int writes = 0;
  // Runs once per getInputStream call in these tests, which is why the number in a document tells
  // which call made it.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer) override {
    serializer.emitXMLHeader();
    serializer.startElement(u"Count");
    serializer.addAttribute(u"n", int32_t(++writes));
    serializer.endElement();
  }
};

// The exact text of the n-th write. An element without children is closed in its start tag.
std::string countDocument(int n) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Count n=\"" + std::to_string(n) + "\"/>";
}

// Points TMPDIR at a folder of the test's own for its lifetime.
class TemporaryFolderScope {
 public:
  // The folder is created in the initializer list, before TMPDIR is changed, so its own place does
  // not depend on the new value.
  TemporaryFolderScope() : _folder("opc-xmlpart") {
    const char* old = std::getenv("TMPDIR");
    // The value is copied because the pointer from getenv may become invalid once setenv changes
    // the variable.
    if (old != nullptr) _old = old, _hadOld = true;
    setenv("TMPDIR", _folder.path().c_str(), 1);
  }
  // Runs before the members are destroyed, so TMPDIR no longer names the folder when the folder
  // object goes away.
  ~TemporaryFolderScope() {
    if (_hadOld) {
      setenv("TMPDIR", _old.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  // The order of a directory listing is unspecified, so callers must not link a position to a
  // particular stream.
  std::vector<std::filesystem::path> files() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(_folder.path())) found.push_back(entry.path());
    return found;
  }

 private:
  dwftest::TempFolder _folder;
  std::string _old;
  // Tells a variable that was not set from one set to an empty string; only the first is unset
  // again.
  bool _hadOld = false;
};

TEST(OPCXMLPart, MemoryModeStreamsOwnTheirBytes) {
  auto part = std::make_unique<CountingPart>();
  part->setName(u"count.xml");
  // Temporary files are the default, so memory mode has to be chosen before the first stream is
  // made.
  EXPECT_TRUE(part->useTempFile());
  part->setUseTempFile(false);
  EXPECT_FALSE(part->useTempFile());
  std::unique_ptr<DWFCore::DWFInputStream> first(part->getInputStream());
  std::unique_ptr<DWFCore::DWFInputStream> second(part->getInputStream());
  // The first stream is still whole after the second call, and both after the part is gone.
  part.reset();
  EXPECT_EQ(opc_test::readAll(*first), countDocument(1));
  EXPECT_EQ(opc_test::readAll(*second), countDocument(2));
}

TEST(OPCXMLPart, TemporaryFileMode) {
  // Declared first and therefore destroyed last, after the part and the streams whose files lie in
  // the folder.
  TemporaryFolderScope scope;
  auto part = std::make_unique<CountingPart>();
  std::unique_ptr<DWFCore::DWFInputStream> first(part->getInputStream());
  std::unique_ptr<DWFCore::DWFInputStream> second(part->getInputStream());
  const auto files = scope.files();
  // Each call has made a file of its own; a shared file would let the second write change what the
  // first stream reads.
  ASSERT_EQ(files.size(), 2u);
  for (const auto& file : files) {
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(file.filename().string().rfind("TKOPCXMLTempStream", 0), 0u) << file;
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask leaves just the permission bits. 0600 means the owner may read and write and nobody
    // else has access.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << file;
  }
  EXPECT_EQ(opc_test::readAll(*first), countDocument(1));
  EXPECT_EQ(opc_test::readAll(*second), countDocument(2));
  first.reset();
  second.reset();
  part.reset();
  // Checked only after both streams and the part are gone, so the test does not say which of them
  // removes the files.
  EXPECT_TRUE(scope.files().empty());
}

TEST(OPCContentTypes, AddResultsAndDocument) {
  OPCContentTypes types;
  // The part has its URI from construction on; no path or name is set here.
  EXPECT_EQ(utf8(types.uri()), "/[Content_Types].xml");
  EXPECT_TRUE(types.addDefault(u"xml", u"text/xml"));
  // Repeating a default with the same type succeeds, while another type for the same extension
  // fails and leaves the first in place.
  EXPECT_TRUE(types.addDefault(u"xml", u"text/xml"));
  EXPECT_FALSE(types.addDefault(u"xml", u"application/xml"));
  EXPECT_EQ(utf8(types.defaults().at(u"xml")), "text/xml");
  EXPECT_TRUE(types.addDefault(u"Rels", u"a/b"));
  EXPECT_TRUE(types.addOverride(u"/b.xml", u"t/b"));
  // Overrides are stricter than defaults: a second entry for a part name fails even when its type
  // is the same.
  EXPECT_FALSE(types.addOverride(u"/b.xml", u"t/b"));
  EXPECT_FALSE(types.addOverride(u"/b.xml", u"t/other"));
  EXPECT_TRUE(types.addOverride(u"/a.xml", u"t/a"));
  types.setUseTempFile(false);
  const std::string document = opc_test::drain(types.getInputStream());
  // Entries come out sorted by key, not in the order they were added: /a.xml stands before /b.xml,
  // and "Rels" before "xml" because upper-case letters sort first.
  EXPECT_EQ(document,
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>"
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
            "<Default Extension=\"Rels\" ContentType=\"a/b\"/><Default Extension=\"xml\" ContentType=\"text/xml\"/>"
            "<Override PartName=\"/a.xml\" ContentType=\"t/a\"/><Override PartName=\"/b.xml\" ContentType=\"t/b\"/>"
            "</Types>");
  EXPECT_TRUE(dwftest::xmllintAccepts(document));
}

TEST(OPCPartContainer, OwnsSomePartsAndObservesOthers) {
  auto observed = std::make_unique<OPCPart>();
  auto deletedElsewhere = new OPCPart();
  {
    OPCPartContainer container;
    // Never deleted by the test, as the container takes ownership through the true below.
    auto* owned = new OPCPart();
    container.addPart(owned, true);
    container.addPart(observed.get(), false);
    container.addPart(deletedElsewhere, false);
    EXPECT_EQ(owned->currentOwner(), &container);
    std::unique_ptr<OPCPartContainer::tPartIterator> parts(container.parts());
    std::vector<OPCPart*> listed;
    for (; parts->hasCurrent(); parts->advance()) listed.push_back(parts->get());
    EXPECT_EQ(listed, (std::vector<OPCPart*>{owned, observed.get(), deletedElsewhere}));

    // A part deleted elsewhere leaves the list.
    delete deletedElsewhere;
    // A new iterator is needed, because the old one was made before the deletion and may still
    // list the deleted part.
    parts.reset(container.parts());
    listed.clear();
    for (; parts->hasCurrent(); parts->advance()) listed.push_back(parts->get());
    EXPECT_EQ(listed, (std::vector<OPCPart*>{owned, observed.get()}));
    EXPECT_THROW(container.addPart(nullptr, true), DWFCore::DWFNullPointerException);
  }
  // The observed part survives the container and no longer tells it anything (the address
  // sanitizer sees a call into the destroyed container otherwise).
  EXPECT_EQ(observed->currentOwner(), nullptr);
  // Destroys the part after its container, the order in which a leftover link back to the
  // container would do harm.
  observed.reset();
}

}  // namespace
