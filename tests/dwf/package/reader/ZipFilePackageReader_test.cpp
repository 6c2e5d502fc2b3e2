// The zip package reader: entries of DWF 6 packages (the zip after the twelve-byte header, as
// it is and adjusted by zip -A, enciphered by zip -P) and DWFx packages read as Python's zipfile
// reads them, from a file and from a stream; names with and without a leading "/"; streams that
// are independent of each other and of the reader; the archive handed to classification.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dwfcore/Exception.h"
#include "dwfcore/ZipFileDescriptor.h"
#include "tests/dwf/package/reader/PackageFixtures.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::drainStream;
using package_test::FixtureReader;
using package_test::PackageSource;
using package_test::pythonEntry;

namespace {

class ZipFilePackageReaderTest : public dwftest::FixtureFolderTest<package_test::PackageFixtures> {};

const PackageSource kSources[] = {PackageSource::File, PackageSource::Stream};

TEST_F(ZipFilePackageReaderTest, EntriesReadAsZipfileReadsThem) {
  struct Row {
    const char* file;
    const char* password;
    const char* entry;
  };
  const Row rows[] = {
      {"dwf6.dwf", "", "manifest.xml"},          {"dwf6.dwf", "", "S1/objdef.xml"},
      {"dwf6_adjusted.dwf", "", "manifest.xml"}, {"dwf6_protected.dwf", "secret", "manifest.xml"},
      {"dwf6_protected.dwf", "secret", "S1/descriptor.xml"},
      {"dwfx.dwfx", "", "dwf/documents/D1/manifest.xml"}, {"dwfx.dwfx", "", "_rels/.rels"},
  };
  for (const Row& row : rows) {
    const std::string path = folder->file(row.file);
    const std::string expected = pythonEntry(path, row.entry, row.password);
    ASSERT_NE(expected, "<missing>") << row.file << " " << row.entry;
    for (PackageSource source : kSources) {
      FixtureReader reader(path, source, DWFString(row.password));
      const std::string label = std::string(row.file) + " " + row.entry + " " + sourceName(source);
      EXPECT_EQ(drainStream(reader->openEntryStream(DWFString(row.entry), false)), expected) << label;
      // With a leading "/" or "\", in reads of one byte.
      EXPECT_EQ(drainStream(reader->openEntryStream(DWFString(("/" + std::string(row.entry)).c_str()), false), 1),
                expected)
          << label;
      EXPECT_EQ(drainStream(reader->openEntryStream(DWFString(("\\" + std::string(row.entry)).c_str()), false)),
                expected)
          << label;
      EXPECT_EQ(reader->openEntryStream(DWFString(u"no/such/entry.xml"), false), nullptr) << label;
    }
  }
}

TEST_F(ZipFilePackageReaderTest, StreamsAreIndependentAndOutliveTheReader) {
  const std::string path = folder->file("dwf6.dwf");
  const std::string manifest = pythonEntry(path, "manifest.xml");
  const std::string objdef = pythonEntry(path, "S1/objdef.xml");
  for (PackageSource source : kSources) {
    FixtureReader reader(path, source);
    std::unique_ptr<DWFCore::DWFInputStream> first(reader->openEntryStream(u"manifest.xml", false));
    std::unique_ptr<DWFCore::DWFInputStream> second(reader->openEntryStream(u"S1/objdef.xml", false));
    ASSERT_TRUE(first && second);
    // Interleaved reads of a few bytes each: opening the second entry ends nothing of the first.
    std::string a, b;
    char buffer[7];
    for (bool more = true; more;) {
      const uint64_t gotA = first->read(buffer, sizeof buffer);
      a.append(buffer, gotA);
      const uint64_t gotB = second->read(buffer, sizeof buffer);
      b.append(buffer, gotB);
      more = gotA + gotB > 0;
    }
    EXPECT_EQ(a, manifest) << sourceName(source);
    EXPECT_EQ(b, objdef) << sourceName(source);
    if (source == PackageSource::File) {
      // A file-backed stream keeps its archive and index alive after the reader has gone.
      std::unique_ptr<DWFCore::DWFInputStream> late(reader->openEntryStream(u"manifest.xml", false));
      reader.reader.reset();
      EXPECT_EQ(drainStream(late.release()), manifest);
    }
  }
}

TEST_F(ZipFilePackageReaderTest, WrongPasswordAndSkipDecompression) {
  FixtureReader wrong(folder->file("dwf6_protected.dwf"), PackageSource::File, DWFString(u"wrong"));
  dwftest::expectThrow<DWFCore::DWFInvalidPasswordException>(
      [&] { drainStream(wrong->openEntryStream(u"manifest.xml", false)); }, u"Bad password provided");
  FixtureReader reader(folder->file("dwf6.dwf"), PackageSource::File);
  dwftest::expectThrow<DWFCore::DWFNotImplementedException>(
      [&] { reader->openEntryStream(u"manifest.xml", true); },
      u"Reading the stored bytes of a zip entry is not supported",
      "DWFToolkit::DWFZipFilePackageReader::openEntryStream");
}

TEST_F(ZipFilePackageReaderTest, OpenArchiveGivesAnOpenedArchiveOrNull) {
  struct Row {
    const char* file;
    bool opens;
  };
  const Row rows[] = {
      {"dwf6.dwf", true},           {"dwf6_protected.dwf", true},     {"dwfx.dwfx", true},
      {"w2d600.w2d", false},        {"dwf6_not_zip.dwf", false},      {"dwf6_truncated.dwf", false},
      {"dwf6_central_past_end.dwf", false}, {"dwf6_duplicate_slash.dwf", false}, {"empty.zip", false},
      {"no-such-file.dwf", false},
  };
  for (const Row& row : rows) {
    for (PackageSource source : kSources) {
      FixtureReader reader(folder->file(row.file), source);
      std::unique_ptr<DWFCore::DWFZipFileDescriptor> archive(reader->openArchive());
      const std::string label = std::string(row.file) + " " + sourceName(source);
      ASSERT_EQ(archive != nullptr, row.opens) << label;
      if (!archive) continue;
      EXPECT_TRUE(archive->isOpen()) << label;
      EXPECT_EQ(archive->protectionState(), DWFCore::DWFZipFileDescriptor::eUnknown) << label;
      EXPECT_TRUE(archive->locate(u"/manifest.xml") || archive->locate(u"_rels/.rels")) << label;
    }
  }
}

}  // namespace
