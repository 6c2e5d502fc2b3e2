// Packages made to hurt their reader: entries that declare more than the reader takes, damaged
// and truncated archives, names that share an entry or try to leave the archive, relationship
// targets outside the package, entity expansion, external entities and deep nesting in package
// XML. Each ends in bounded time and memory (the suite runs under AddressSanitizer with leak
// detection), read or refused with a clear DWFException.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "dwf/package/Manifest.h"
#include "dwfcore/Exception.h"
#include "tests/dwf/package/reader/PackageFixtures.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::drainStream;
using package_test::FixtureReader;
using package_test::PackageSource;
using package_test::utf8;

namespace {

class HostilePackagesTest : public dwftest::FixtureFolderTest<package_test::PackageFixtures> {};

typedef std::function<std::string(DWFZipFilePackageReader&)> Action;

// What classification answers, as "kind/version".
std::string classify(DWFZipFilePackageReader& reader) {
  DWFPackageReader::PackageInfo info;
  reader.getPackageInfo(info);
  return std::to_string(info.kind) + "/" + std::to_string(info.version);
}

Action entry(const char* name) {
  return [name](DWFZipFilePackageReader& reader) { return drainStream(reader.openEntryStream(DWFString(name), false)); };
}

std::string manifestName(DWFZipFilePackageReader& reader) {
  DWFString name;
  reader._getManifestFilename(name);
  return utf8(name);
}

// "sections:N" of the manifest read.
std::string manifest(DWFZipFilePackageReader& reader) {
  DWFManifest* read = reader.getManifest();
  std::unique_ptr<DWFManifest::SectionIterator> sections(read->getSections());
  int count = 0;
  for (; sections->hasCurrent(); sections->advance()) ++count;
  return "sections:" + std::to_string(count);
}

TEST_F(HostilePackagesTest, ReadOrRefusedInBoundedTime) {
  struct Row {
    const char* file;
    const char* shows;
    Action action;
    // Empty: the action returns result; otherwise it raises this class with a message that
    // begins with message.
    std::u16string exception;
    std::string result;
    std::u16string message;
    // The large documents are read from the file only: the two sources differ in nothing the
    // parsers see, and each read takes a while under the sanitizers.
    bool fileOnly = false;
  };
  const std::string kinds = "0/600";
  const Row rows[] = {
      {"dwf6_bomb_declared.dwf", "a declared size past the limit", entry("manifest.xml"), u"DWFIOException", "",
       u"Zip entry larger than the reader accepts: manifest.xml declares 3221225472 bytes from "},
      {"dwf6_bomb_ratio.dwf", "a ratio past the limit", entry("/manifest.xml"), u"DWFIOException", "",
       u"Zip entry expands more than the reader accepts: manifest.xml declares 8388608 bytes from "},
      {"dwf6_bomb_ratio.dwf", "classification opens no entry", classify, u"", kinds, u""},
      {"dwf6_central_past_end.dwf", "the archive cannot be classified further", classify, u"", kinds, u""},
      {"dwf6_central_past_end.dwf", "central directory past the data", entry("manifest.xml"),
       u"DWFInvalidTypeException", "", u"Bad zip file"},
      {"dwf6_truncated.dwf", "a truncated archive", entry("manifest.xml"), u"DWFInvalidTypeException", "",
       u"Bad zip file"},
      {"dwf6_duplicate_slash.dwf", "two entries, one with a leading slash", entry("manifest.xml"),
       u"DWFInvalidTypeException", "", u"Two entries of the package have the same name: manifest.xml"},
      {"dwf6_duplicate_backslash.dwf", "two entries, one with a backslash", entry("manifest.xml"),
       u"DWFInvalidTypeException", "", u"Two entries of the package have the same name: S1\\objdef.xml"},
      {"dwf6_duplicate_backslash.dwf", "classification sees no archive", classify, u"", kinds, u""},
      {"dwf6_names.dwf", "a stored \"..\" name is not reachable", entry("../outside.txt"), u"", "<null stream>", u""},
      {"dwf6_names.dwf", "nor with a backslash", entry("..\\outside.txt"), u"", "<null stream>", u""},
      {"dwf6_names.dwf", "an absolute path is looked up in the archive", entry("/etc/passwd"), u"", "<null stream>",
       u""},
      {"dwf6_names.dwf", "so is a climb out of it", entry("a/../../../../etc/passwd"), u"", "<null stream>", u""},
      {"dwf6_names.dwf", "a drive letter is a name like any other", entry("C:/evil.txt"), u"", "drive letter\n", u""},
      {"dwf6_names.dwf", "\"..\" inside the package", entry("S1/../manifest.xml"), u"",
       package_test::pythonEntry(folder->file("dwf6_names.dwf"), "manifest.xml"), u""},
      {"dwfx_escaping_target.dwfx", "a target out of the package", classify, u"", "6/700", u""},
      {"dwfx_escaping_target.dwfx", "names no part", manifestName, u"DWFDoesNotExistException", "",
       u"Document sequence part not found: /../../../../../etc/passwd"},
      {"dwfx_external_properties.dwfx", "an external properties target is not followed", classify, u"", "6/700",
       u""},
      {"dwfx_laughs_rels.dwfx", "entity expansion in _rels/.rels", classify, u"DWFIOException", "",
       u"limit on input amplification factor (from DTD and entities) breached", true},
      // Had the external entity been read, it would have given a document sequence relationship.
      {"dwfx_external_entity.dwfx", "an external entity", classify, u"", "6/700", u""},
      {"dwfx_external_entity.dwfx", "is never read", manifestName, u"DWFUnexpectedException", "",
       u"Unable to locate document sequence part"},
      {"dwfx_deep_rels.dwfx", "_rels/.rels nested 1,000,000 deep", classify, u"", "6/700", u"", true},
      {"dwfx_laughs_manifest.dwfx", "entity expansion in the manifest", manifest, u"DWFIOException", "",
       u"limit on input amplification factor (from DTD and entities) breached", true},
      {"dwfx_deep_manifest.dwfx", "a manifest nested 1,000,000 deep", manifest, u"", "sections:0", u"", true},
      {"dwf6_no_manifest.dwf", "a missing manifest", manifest, u"DWFDoesNotExistException", "",
       u"Manifest part not found: manifest.xml"},
  };
  for (const Row& row : rows) {
    for (PackageSource source : {PackageSource::File, PackageSource::Stream}) {
      if (row.fileOnly && source == PackageSource::Stream) continue;
      const std::string label = std::string(row.file) + ", " + row.shows + ", " + sourceName(source);
      FixtureReader reader(folder->file(row.file), source);
      const auto start = std::chrono::steady_clock::now();
      // Twice: a refusal is given again, not half an answer the second time.
      for (int call = 0; call < 2; ++call) {
        try {
          const std::string result = row.action(*reader.reader);
          EXPECT_TRUE(row.exception.empty()) << label << ": nothing thrown";
          EXPECT_EQ(result, row.result) << label;
        } catch (const DWFCore::DWFException& e) {
          EXPECT_EQ(std::u16string(e.typeName()), row.exception) << label << ": " << dwftest::ascii(e.message());
          EXPECT_EQ(std::u16string(e.message()).substr(0, row.message.size()), row.message) << label;
        }
      }
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << label;
    }
  }
}

TEST_F(HostilePackagesTest, LimitsAreTheReaders) {
  DWFZipEntryLimits generous;
  generous.largestRatio = 2000;
  FixtureReader reader(folder->file("dwf6_bomb_ratio.dwf"), PackageSource::File, DWFString(), generous);
  EXPECT_EQ(drainStream(reader->openEntryStream(u"manifest.xml", false), 65536), std::string(8 << 20, '\0'));

  DWFZipEntryLimits tight;
  tight.largestEntryBytes = 100;
  FixtureReader small(folder->file("dwf6.dwf"), PackageSource::File, DWFString(), tight);
  EXPECT_EQ(dwftest::thrownMessage<DWFCore::DWFIOException>([&] { small->openEntryStream(u"manifest.xml", false); })
                .substr(0, 42),
            u"Zip entry larger than the reader accepts: ");
}

}  // namespace
