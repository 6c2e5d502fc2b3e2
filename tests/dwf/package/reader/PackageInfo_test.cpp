// Package classification over files made at test time by Info-ZIP and Python (every kind, the
// header variants, the DWFx format versions and the signature parts), read from a file and
// from a stream; the DWFx manifest name, manifest part and properties.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dwf/opc/DWFProperties.h"
#include "dwf/opc/Part.h"
#include "dwfcore/Exception.h"
#include "tests/dwf/package/reader/PackageFixtures.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::FixtureReader;
using package_test::PackageSource;
using package_test::utf8;
using Kind = DWFPackageReader::PackageKind;

namespace {

// Gives every test a folder pointer whose file(name) returns the path of a package made by the
// script in PackageFixtures. The tests only read these files and build their own reader for each
// check, because a reader keeps what it has worked out: a second test on a used reader would see a
// kept answer instead of the first one.
class PackageInfoTest : public dwftest::FixtureFolderTest<package_test::PackageFixtures> {};

// The tests that loop over this run each package through both constructors of the reader. Error
// texts can depend on the source, as ShortPackages shows, but kind, version and signature must
// not.
const PackageSource kSources[] = {PackageSource::File, PackageSource::Stream};

TEST_F(PackageInfoTest, EveryKindFromHeaderAndEntries) {
  struct Row {
    const char* file;
    Kind kind;
    // The version as an integer without the point: format version 7.25 gives 725, and a DWFx
    // package that states no version gives 700. It is independent of the kind: w2d500.w2d is
    // unknown and still answers 500. Zero means that no version was found.
    int32_t version;
    // Finding a signature relationship is enough for true, even if its target is missing or
    // external (sig_missing_target, sig_external). A signature part that can be read and holds the
    // XPS namespace turns the answer to false (sig_xps).
    bool isSigned;
  };
  const Row rows[] = {
      {"dwf6.dwf", DWFPackageReader::PackageDWF6, 600, false},
      {"dwf6_adjusted.dwf", DWFPackageReader::PackageDWF6, 600, false},
      {"dwf6_protected.dwf", DWFPackageReader::PackageDWF6Encrypted, 600, false},
      // manifest.xml is enciphered, but the archive's first entry is not, and the first entry
      // is what decides.
      {"dwf6_mixed.dwf", DWFPackageReader::PackageDWF6, 600, false},
      {"dwf6_not_zip.dwf", DWFPackageReader::PackageDWF6, 600, false},
      {"w2d600.w2d", DWFPackageReader::PackageW2DStream, 600, false},
      {"w2d500.w2d", DWFPackageReader::PackageUnknown, 500, false},
      {"dwf550.dwf", DWFPackageReader::PackageDWFStream, 550, false},
      {"dwf055.dwf", DWFPackageReader::PackageDWFStream, 55, false},
      {"one_digit.dwf", DWFPackageReader::PackageUnknown, 0, false},
      {"lower_case.dwf", DWFPackageReader::PackageUnknown, 0, false},
      {"empty.zip", DWFPackageReader::PackageUnknown, 0, false},
      {"plain.zip", DWFPackageReader::PackageZip, 0, false},
      {"inner.zip", DWFPackageReader::PackageZip, 0, false},
      {"dwfx.dwfx", DWFPackageReader::PackageDWFX, 725, false},
      {"dwfx_v803.dwfx", DWFPackageReader::PackageDWFX, 803, false},
      {"dwfx_no_version.dwfx", DWFPackageReader::PackageDWFX, 700, false},
      {"dwfx_absolute_target.dwfx", DWFPackageReader::PackageDWFX, 725, false},
      {"dwfx_no_manifest_rels.dwfx", DWFPackageReader::PackageDWFX, 700, false},
      {"dwfx_no_properties_part.dwfx", DWFPackageReader::PackageDWFX, 700, false},
      {"dwfx_true.dwfx", DWFPackageReader::PackageDWFXEncrypted, 700, false},
      {"dwfx_protected.dwfx", DWFPackageReader::PackageDWFXEncrypted, 700, false},
      // OPC packages without a DWFx document answer alike on every call.
      {"dwfx_no_reference.dwfx", DWFPackageReader::PackageDWFX, 700, false},
      {"dwfx_no_sequence_part.dwfx", DWFPackageReader::PackageDWFX, 700, false},
      {"opc_xps.zip", DWFPackageReader::PackageDWFX, 700, false},
      // Signature parts: present and without the XPS namespace, with it (also across the
      // pieces the part is searched in), an empty origin relationships part, a missing
      // signature part, no origin relationships, and an external target.
      {"sig_clean.dwfx", DWFPackageReader::PackageDWFX, 725, true},
      {"sig_xps.dwfx", DWFPackageReader::PackageDWFX, 725, false},
      {"sig_xps_large.dwfx", DWFPackageReader::PackageDWFX, 725, false},
      {"sig_no_relationships.dwfx", DWFPackageReader::PackageDWFX, 725, false},
      {"sig_missing_target.dwfx", DWFPackageReader::PackageDWFX, 725, true},
      {"sig_no_origin_relationships.dwfx", DWFPackageReader::PackageDWFX, 725, false},
      {"sig_external.dwfx", DWFPackageReader::PackageDWFX, 725, true},
  };
  for (const Row& row : rows) {
    for (PackageSource source : kSources) {
      FixtureReader reader(folder->file(row.file), source);
      const std::string label = std::string(row.file) + " " + sourceName(source);
      // The same reader is asked three times. The first call works the answer out; later ones may
      // come from what was kept or be worked out again, depending on the version, and both paths
      // must give the same result.
      for (int call = 0; call < 3; ++call) {
        DWFPackageReader::PackageInfo info;
        // Text and flag start out wrong on purpose, so a call that leaves a field untouched fails.
        // For sig_clean.dwfx the flag goes in as false and must come back true; for dwf6.dwf it
        // goes in as true and must come back false.
        info.typeText = u"left over";
        info.isSigned = !row.isSigned;
        // A throw here ends the whole test, so the rows after it are not checked in that run. The
        // expectations below only record a failure and go on.
        ASSERT_NO_THROW(reader->getPackageInfo(info)) << label << " call " << call;
        EXPECT_EQ(info.kind, row.kind) << label << " call " << call;
        EXPECT_EQ(info.version, row.version) << label << " call " << call;
        EXPECT_EQ(info.isSigned, row.isSigned) << label << " call " << call;
        EXPECT_TRUE(info.typeText.empty()) << label;
      }
    }
  }
}

// A stream that counts the reads of the package, to tell a kept answer from a new one.
class CountingStream : public DWFCore::DWFBufferInputStream {
 public:
  using DWFBufferInputStream::DWFBufferInputStream;
  // Counts calls, not bytes, so a read that returns nothing at the end of the data counts too.
  // Other calls on the stream leave the count alone.
  uint64_t read(void* buffer, uint64_t bytes) override {
    ++reads;
    return DWFBufferInputStream::read(buffer, bytes);
  }
  int reads = 0;
};

// The version decides whether an answer is kept, not the kind. w2d500.w2d is unknown but has
// version 500, so its second call reads nothing; plain.zip is recognised as a zip but has version
// 0, so its second call reads the stream again.
TEST_F(PackageInfoTest, AnswersWithVersionAreKeptOthersWorkedOutAgain) {
  for (const char* file : {"plain.zip", "dwf6.dwf", "w2d500.w2d", "one_digit.dwf"}) {
    // Bytes, stream and reader are declared in this order so that they are destroyed in reverse:
    // the reader is given a pointer to the stream, and the stream one to the bytes.
    const dwftest::Bytes bytes = dwftest::readFile(folder->file(file));
    CountingStream stream(bytes.data(), bytes.size());
    DWFZipFilePackageReader reader(&stream);
    DWFPackageReader::PackageInfo info;
    reader.getPackageInfo(info);
    // Only the difference between the two calls matters. The number of reads the first call needs
    // is not fixed here, so the reader may change how it reads without breaking this test.
    const int first = stream.reads;
    reader.getPackageInfo(info);
    const bool kept = info.version != 0;
    // Comparing two booleans checks both directions: a kept answer must cause no read, and an
    // answer with version 0 must cause at least one.
    EXPECT_EQ(stream.reads == first, kept) << file;
  }
}

// Kind and version are stored before the version check raises, so the second call on the same
// reader answers normally with 650 for format version 6.5. A caller that tries again therefore
// gets no second warning. Each source needs a new reader to see the exception at all.
TEST_F(PackageInfoTest, FormatVersionBelowSevenRaisesOnceAndIsKept) {
  for (PackageSource source : kSources) {
    FixtureReader reader(folder->file("dwfx_v65.dwfx"), source);
    DWFPackageReader::PackageInfo info;
    dwftest::expectThrow<DWFCore::DWFUnexpectedException>([&] { reader->getPackageInfo(info); },
                                                          u"Unexpected DWFx Package version < 7.00",
                                                          "DWFToolkit::DWFPackageReader::getPackageInfo");
    ASSERT_NO_THROW(reader->getPackageInfo(info));
    EXPECT_EQ(info.kind, DWFPackageReader::PackageDWFX);
    EXPECT_EQ(info.version, 650);
  }
}

// Five bytes are too few to classify, and the message names the kind of source, file or stream.
TEST_F(PackageInfoTest, ShortPackages) {
  FixtureReader file(folder->file("five.bin"), PackageSource::File);
  DWFPackageReader::PackageInfo info;
  dwftest::expectThrow<DWFCore::DWFIOException>([&] { file->getPackageInfo(info); }, u"Invalid DWF file");
  FixtureReader stream(folder->file("five.bin"), PackageSource::Stream);
  dwftest::expectThrow<DWFCore::DWFIOException>([&] { stream->getPackageInfo(info); }, u"Invalid DWF stream");
  // Raised again: nothing was kept.
  dwftest::expectThrow<DWFCore::DWFIOException>([&] { stream->getPackageInfo(info); }, u"Invalid DWF stream");
}

// No row calls getPackageInfo first: asking for the name classifies the package by itself, which
// is why five.bin raises the classification error here. DWF 6 packages get a fixed name, while for
// DWFx it is found by way of the document sequence part and its manifest reference.
TEST_F(PackageInfoTest, ManifestNames) {
  struct Row {
    const char* file;
    const char* name;  // null: the call raises message
    const char16_t* message;
  };
  const Row rows[] = {
      {"dwf6.dwf", "manifest.xml", nullptr},
      {"dwf6_protected.dwf", "manifest.xml", nullptr},
      {"dwfx.dwfx", "/dwf/documents/D1/manifest.xml", nullptr},
      {"dwfx_protected.dwfx", "/dwf/documents/D1/manifest.xml", nullptr},
      {"w2d600.w2d", nullptr, u"Not a package file format"},
      {"dwf550.dwf", nullptr, u"Not a package file format"},
      {"plain.zip", nullptr, u"Not a package file format"},
      {"five.bin", nullptr, u"Invalid DWF file"},
      {"opc_xps.zip", nullptr, u"Unable to locate document sequence part"},
      {"dwfx_no_reference.dwfx", nullptr, u"Unable to locate manifest"},
  };
  for (const Row& row : rows) {
    FixtureReader reader(folder->file(row.file), PackageSource::File);
    DWFString name;
    if (row.name != nullptr) {
      reader->_getManifestFilename(name);
      EXPECT_EQ(utf8(name), row.name) << row.file;
      continue;
    }
    // The base class is caught because the rows raise different ones: five.bin a DWFIOException, a
    // package of the wrong kind a DWFUnexpectedException.
    EXPECT_EQ(dwftest::thrownMessage<DWFCore::DWFException>([&] { reader->_getManifestFilename(name); }),
              row.message)
        << row.file;
  }
  // Kept out of the table to check the class as well. Here the relationship to the document
  // sequence exists but its part does not, so the message can name the path; opc_xps.zip lacks the
  // relationship and gets the other message.
  FixtureReader missing(folder->file("dwfx_no_sequence_part.dwfx"), PackageSource::File);
  DWFString name;
  dwftest::expectThrow<DWFCore::DWFDoesNotExistException>(
      [&] { missing->_getManifestFilename(name); }, u"Document sequence part not found: /DWFDocumentSequence.dwfseq");
}

TEST_F(PackageInfoTest, IndependentProducers) {
  struct Row {
    const char* file;
    const char* producer;
    Kind kind;
    const char16_t* manifestNameMessage;
  };
  const Row rows[] = {
      {"gs.xps", "Ghostscript", DWFPackageReader::PackageDWFX, u"Unable to locate document sequence part"},
      {"doc.docx", "LibreOffice", DWFPackageReader::PackageDWFX, u"Unable to locate document sequence part"},
      {"doc.odt", "LibreOffice", DWFPackageReader::PackageZip, u"Not a package file format"},
      {"doc.doc", "LibreOffice", DWFPackageReader::PackageUnknown, u"Not a package file format"},
  };
  int read = 0;
  for (const Row& row : rows) {
    // A file that could not be made reads as empty and is passed over, so one installed producer
    // is enough for the test to count.
    if (dwftest::readFile(folder->file(row.file)).empty()) continue;
    ++read;
    FixtureReader reader(folder->file(row.file), PackageSource::File);
    for (int call = 0; call < 2; ++call) {
      DWFPackageReader::PackageInfo info;
      ASSERT_NO_THROW(reader->getPackageInfo(info)) << row.file;
      EXPECT_EQ(info.kind, row.kind) << row.file;
      // An OPC package without DWFx properties falls back to 700, and the other kinds in this
      // table have no version and give 0.
      EXPECT_EQ(info.version, row.kind == DWFPackageReader::PackageDWFX ? 700 : 0) << row.file;
    }
    EXPECT_EQ(reader->getDWFProperties(), nullptr) << row.file;
    DWFString name;
    EXPECT_EQ(dwftest::thrownMessage<DWFCore::DWFUnexpectedException>([&] { reader->_getManifestFilename(name); }),
              row.manifestNameMessage)
        << row.file;
  }
  // Reached with zero only when every row was passed over; the test then shows as skipped instead
  // of passing without having checked anything.
  if (read == 0) GTEST_SKIP() << "neither Ghostscript nor LibreOffice is installed";
}

TEST_F(PackageInfoTest, DWFXManifestPart) {
  const std::string path = folder->file("dwfx.dwfx");
  FixtureReader reader(path, PackageSource::Stream);
  DWFPackageReader::PackageInfo info;
  reader->getPackageInfo(info);
  // The caller owns the returned part, hence the unique_ptr. The package is classified first in
  // each of these cases.
  std::unique_ptr<OPCPart> part(reader->_getDWFXManifestPart(true, true));
  ASSERT_TRUE(part);
  // The manifest name is split at its last slash: /dwf/documents/D1/manifest.xml gives this
  // folder, with its leading slash, and manifest.xml. The zip entry itself is stored without the
  // leading slash, as the pythonEntry call below shows.
  EXPECT_EQ(utf8(part->path()), "/dwf/documents/D1");
  EXPECT_EQ(utf8(part->name()), "manifest.xml");
  EXPECT_EQ(part->relationshipCount(), 1u);
  EXPECT_EQ(package_test::drainStream(part->getInputStream()),
            package_test::pythonEntry(path, "dwf/documents/D1/manifest.xml"));

  // A package that is not DWFx has no such part.
  FixtureReader dwf6(folder->file("dwf6.dwf"), PackageSource::File);
  dwf6->getPackageInfo(info);
  EXPECT_EQ(dwf6->_getDWFXManifestPart(true, true), nullptr);

  FixtureReader noManifest(folder->file("dwfx_no_manifest.dwfx"), PackageSource::File);
  noManifest->getPackageInfo(info);
  // The delete matters only if nothing is thrown: the part is then freed, and the test fails
  // without a leak on top.
  dwftest::expectThrow<DWFCore::DWFDoesNotExistException>(
      [&] { delete noManifest->_getDWFXManifestPart(true, false); },
      u"Manifest part not found: /dwf/documents/D1/manifest.xml");
  // Without relationships part, the part simply has none.
  FixtureReader noRels(folder->file("dwfx_no_manifest_rels.dwfx"), PackageSource::File);
  noRels->getPackageInfo(info);
  std::unique_ptr<OPCPart> bare(noRels->_getDWFXManifestPart(false, true));
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->relationshipCount(), 0u);

  // A manifest reference without "/" cannot be split into folder and name; classification,
  // which looks for the DWFx properties through that part, raises it on every call.
  FixtureReader badPath(folder->file("dwfx_bad_manifest_path.dwfx"), PackageSource::File);
  for (int call = 0; call < 2; ++call) {
    dwftest::expectThrow<DWFCore::DWFUnexpectedException>([&] { badPath->getPackageInfo(info); },
                                                          u"Unable to parse manifest path");
  }
}

// An empty string and null differ: dwfx_no_version.dwfx has properties without a format version,
// while a null row has no properties object at all. Both can still classify as DWFx with version
// 700.
TEST_F(PackageInfoTest, DWFXProperties) {
  struct Row {
    const char* file;
    const char* formatVersion;  // null: no properties
  };
  const Row rows[] = {
      {"dwfx.dwfx", "7.25"},
      {"dwfx_absolute_target.dwfx", "7.25"},
      // The protected kind keeps its properties.
      {"dwfx_true.dwfx", "7.0"},
      {"dwfx_no_version.dwfx", ""},
      {"dwfx_no_manifest_rels.dwfx", nullptr},
      {"dwfx_no_properties_part.dwfx", nullptr},
      {"opc_xps.zip", nullptr},
      {"dwf6.dwf", nullptr},
      {"w2d600.w2d", nullptr},
  };
  for (const Row& row : rows) {
    FixtureReader reader(folder->file(row.file), PackageSource::File);
    DWFPackageReader::PackageInfo info;
    reader->getPackageInfo(info);
    // The reader keeps this object and hands out the same pointer again, so it must not be deleted
    // here, unlike the manifest part.
    DWFXDWFProperties* properties = reader->getDWFProperties();
    if (row.formatVersion == nullptr) {
      EXPECT_EQ(properties, nullptr) << row.file;
      continue;
    }
    ASSERT_NE(properties, nullptr) << row.file;
    EXPECT_EQ(utf8(properties->getDWFFormatVersion()), row.formatVersion) << row.file;
    // Read once and kept.
    EXPECT_EQ(reader->getDWFProperties(), properties) << row.file;
  }
}

}  // namespace
