// Reading a package's manifest through the zip package reader: DWF 6 packages from Info-ZIP
// (plain, adjusted, enciphered), DWFx packages through their document sequence, the kinds that
// have no manifest, missing parts, a filter, and the password test of protected DWFx packages
// whose resources the fixture script enciphered.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dwf/package/Manifest.h"
#include "dwf/package/Resource.h"
#include "dwf/package/Section.h"
#include "dwfcore/Exception.h"
#include "tests/dwf/package/reader/PackageFixtures.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::FixtureReader;
using package_test::PackageSource;
using package_test::utf8;

namespace {

// These tests open fixture packages through FixtureReader and check what getManifest returns or
// throws. The suite's folder supplies the files, and each case builds its own reader with a source
// and, where needed, a password, so no state passes between readers. Calling getManifest twice on
// one reader is the recurring step: after a success the same pointer must come back, after a
// failure the same exception must. sectionsOf reduces a manifest to a short text, so that one
// comparison covers section names and resource counts.
class PackageManifestTest : public dwftest::FixtureFolderTest<package_test::PackageFixtures> {};

// "name:resource count" of each non-global section.
std::string sectionsOf(DWFManifest& manifest) {
  std::string text;
  // The iterator is owned here, and a null one gives an empty text just as a manifest without
  // sections does. A section S1 with two resources gives "S1:2 ", with the trailing space that the
  // expected texts also carry.
  std::unique_ptr<DWFManifest::SectionIterator> sections(manifest.getSections());
  for (; sections && sections->hasCurrent(); sections->advance()) {
    DWFSection* section = sections->get();
    std::unique_ptr<DWFResourceContainer::ResourceKVIterator> resources(section->getResourcesByMIME());
    int count = 0;
    // The count comes from walking the iterator to its end, so a resource that the iterator yields
    // twice would count twice.
    for (; resources->hasCurrent(); resources->advance()) ++count;
    text += utf8(section->name()) + ":" + std::to_string(count) + " ";
  }
  return text;
}

TEST_F(PackageManifestTest, PackagesGiveTheirManifests) {
  struct Row {
    const char* file;
    const char16_t* password;
  };
  const Row rows[] = {{"dwf6.dwf", u""},          {"dwf6_adjusted.dwf", u""},     {"dwf6_protected.dwf", u"secret"},
                      {"dwfx.dwfx", u""},         {"dwfx_protected.dwfx", u"secret"},
                      {"dwfx_protected_w2d.dwfx", u"secret"}};
  for (const Row& row : rows) {
    for (PackageSource source : {PackageSource::File, PackageSource::Stream}) {
      const std::string label = std::string(row.file) + " " + sourceName(source);
      FixtureReader reader(folder->file(row.file), source, DWFString(row.password));
      DWFManifest* manifest = reader->getManifest();
      ASSERT_NE(manifest, nullptr) << label;
      EXPECT_EQ(utf8(manifest->objectID()), "M1") << label;
      EXPECT_EQ(manifest->interfaceCount(), 1u) << label;
      // The package whose file name holds "w2d" has a single resource in its section, the others
      // have two.
      EXPECT_EQ(sectionsOf(*manifest), std::string(row.file).find("w2d") != std::string::npos ? "S1:1 " : "S1:2 ")
          << label;
      // Comparing pointers, not contents, proves that the second call did not build another
      // manifest.
      EXPECT_EQ(reader->getManifest(), manifest) << label << ": read once and kept";
    }
  }
}

TEST_F(PackageManifestTest, ProtectedDWFXWithAWrongPassword) {
  for (const char* file : {"dwfx_protected.dwfx", "dwfx_protected_w2d.dwfx"}) {
    // The empty password is refused like a wrong one, and "secreT" differs from the right password
    // only in the case of its last letter.
    for (const char16_t* password : {u"", u"wrong", u"secreT"}) {
      FixtureReader reader(folder->file(file), PackageSource::File, DWFString(password));
      // The second call must fail as the first did, which it would not if the manifest read before
      // the password test had been kept.
      for (int call = 0; call < 2; ++call) {
        dwftest::expectThrow<DWFCore::DWFInvalidPasswordException>(
            [&] { reader->getManifest(); }, u"Bad password provided", "DWFToolkit::DWFPackageReader::getManifest", file);
      }
    }
  }
  // The right password still opens a reader that failed before: nothing of the failure stays.
  FixtureReader reader(folder->file("dwfx_protected.dwfx"), PackageSource::File, DWFString(u"secret"));
  DWFManifest* manifest = reader->getManifest();
  ASSERT_NE(manifest, nullptr);
  std::unique_ptr<DWFManifest::SectionIterator> sections(manifest->getSections());
  DWFResource* objdef = sections->get()->findResourceByHREF(u"dwf/documents/D1/S1/objdef.xml");
  ASSERT_NE(objdef, nullptr);
  // The resource is marked as encrypted and yet drains to readable XML below, so the bytes were
  // deciphered on the way.
  EXPECT_TRUE(objdef->isEncrypted());
  EXPECT_EQ(package_test::drainStream(objdef->getInputStream(false)),
            "<?xml version=\"1.0\"?><dwf:PageObjectDefinition xmlns:dwf=\"DWF-ObjectDefinition:1.0\" version=\"1.0\"/>");
}

TEST_F(PackageManifestTest, PackagesWithoutManifest) {
  struct Row {
    const char* file;
    const char16_t* type;
    const char16_t* message;
  };
  const Row rows[] = {
      {"w2d600.w2d", u"DWFUnexpectedException", u"Not a package file format"},
      {"plain.zip", u"DWFUnexpectedException", u"Not a package file format"},
      {"opc_xps.zip", u"DWFUnexpectedException", u"Unable to locate document sequence part"},
      {"dwfx_no_reference.dwfx", u"DWFUnexpectedException", u"Unable to locate manifest"},
      {"dwf6_no_manifest.dwf", u"DWFDoesNotExistException", u"Manifest part not found: manifest.xml"},
      {"dwfx_no_manifest.dwfx", u"DWFDoesNotExistException",
       u"Manifest part not found: /dwf/documents/D1/manifest.xml"},
      {"dwfx_no_sequence_part.dwfx", u"DWFDoesNotExistException",
       u"Document sequence part not found: /DWFDocumentSequence.dwfseq"},
      {"dwf6_not_zip.dwf", u"DWFInvalidTypeException", u"Bad zip file"},
  };
  // The expected type is compared by name inside a handler for the base class, so a more general
  // or more derived exception than the listed one fails the row.
  for (const Row& row : rows) {
    FixtureReader reader(folder->file(row.file), PackageSource::File);
    // Raised again by a second call: no manifest was kept.
    for (int call = 0; call < 2; ++call) {
      try {
        reader->getManifest();
        ADD_FAILURE() << row.file << ": nothing thrown";
      } catch (const DWFCore::DWFException& e) {
        EXPECT_EQ(std::u16string(e.typeName()), row.type) << row.file;
        EXPECT_EQ(std::u16string(e.message()), row.message) << row.file;
      }
    }
  }
}

// A filter that counts the sections it sees and passes them on.
class SectionCounter : public DWFManifestReader {
 public:
  SectionCounter() : DWFManifestReader(nullptr) {}
  // Ownership comes in with the argument and must go back with the return value, or the manifest
  // would lack the section. The check of "S1:2 " after the read relies on this.
  std::unique_ptr<DWFSection> provideSection(std::unique_ptr<DWFSection> section) override {
    ++sections;
    return section;
  }
  int sections = 0;
};

TEST_F(PackageManifestTest, FilterOfTheFirstReadOnly) {
  FixtureReader reader(folder->file("dwf6.dwf"), PackageSource::File);
  SectionCounter first, later;
  DWFManifest* manifest = reader->getManifest(&first);
  EXPECT_EQ(first.sections, 1);
  EXPECT_EQ(sectionsOf(*manifest), "S1:2 ");
  // The manifest is already kept, so nothing is read and the second filter sees no section.
  EXPECT_EQ(reader->getManifest(&later), manifest);
  EXPECT_EQ(later.sections, 0);
}

}  // namespace
