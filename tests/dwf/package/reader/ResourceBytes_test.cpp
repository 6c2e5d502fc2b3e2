// The bytes of a package resource, opened through the package reader: plain entries, entries
// stored enciphered (raw deflate, then the traditional zip cipher keyed by the package
// password, without the 12-byte header that zip -P writes), a missing entry, and the byte
// count that the descriptor form computes from them. The package is made by Python's zipfile
// and zlib at test time, and the cipher by the standard key schedule written out in Python.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "dwf/package/Resource.h"
#include "dwfcore/Exception.h"
#include "tests/dwf/package/PackageTestSupport.h"
#include "tests/dwf/package/reader/ZipTestPackageReader.h"

using namespace DWFToolkit;
using DWFCore::DWFString;
using package_test::ZipTestPackageReader;

namespace {

// The password holds a character outside ASCII, so that the key schedule must take its UTF-8.
const char kPasswordUTF8[] = "Geheim-\xC3\x9F";

// The plaintext is 5,000 bytes, several of the 1,024-byte reads that count an enciphered size.
const char kMakePackage[] = R"PY(
import sys, zipfile, zlib

def crc_step(key, byte):
    return zlib.crc32(bytes([byte]), key ^ 0xFFFFFFFF) ^ 0xFFFFFFFF

def encipher(data, password):
    keys = [0x12345678, 0x23456789, 0x34567890]
    def update(byte):
        keys[0] = crc_step(keys[0], byte)
        keys[1] = ((keys[1] + (keys[0] & 0xFF)) * 134775813 + 1) & 0xFFFFFFFF
        keys[2] = crc_step(keys[2], keys[1] >> 24)
    for byte in password:
        update(byte)
    out = bytearray()
    for byte in data:
        t = (keys[2] | 2) & 0xFFFF
        out.append(byte ^ (((t * (t ^ 1)) >> 8) & 0xFF))
        update(byte)
    return bytes(out)

def raw_deflate(data):
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    return packer.compress(data) + packer.flush()

password = sys.argv[2].encode('utf-8')
plain = b''.join(b'line %04d of the resource\n' % i for i in range(5000 // 26 + 1))[:5000]
open(sys.argv[3], 'wb').write(plain)
with zipfile.ZipFile(sys.argv[1], 'w') as package:
    package.writestr(zipfile.ZipInfo('plain/text.txt'), plain, compress_type=zipfile.ZIP_DEFLATED)
    package.writestr(zipfile.ZipInfo('secret.w2d'), encipher(raw_deflate(plain), password))
    # Bytes after the end of the deflate stream, which the inflater never consumes.
    package.writestr(zipfile.ZipInfo('trailing.w2d'), encipher(raw_deflate(plain) + b'JUNK' * 8, password))
)PY";

class ResourceBytes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/dwfresourcebytes.XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    folder = made;
    std::ofstream(folder + "/make.py") << kMakePackage;
    const std::string command = "cd '" + folder + "' && python3 make.py package.dwf '" + kPasswordUTF8 + "' plain.bin";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream input(folder + "/plain.bin", std::ios::binary);
    plain.assign(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
    ASSERT_EQ(plain.size(), 5000u);
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  static std::string readAll(DWFCore::DWFInputStream& stream) {
    std::string bytes;
    char chunk[700];
    while (stream.available() != 0) {
      const uint64_t got = stream.read(chunk, sizeof chunk);
      if (got == 0) break;
      bytes.append(chunk, std::size_t(got));
    }
    return bytes;
  }

  // A resource as the descriptor reader makes it, for the reader of the test package.
  std::unique_ptr<DWFResource> resource(ZipTestPackageReader& reader, const char* mime, const char* href) {
    auto made = std::make_unique<DWFResource>(&reader);
    const char* attributes[] = {"role", "2d streaming graphics", "mime", mime, "href", href, nullptr};
    made->parseAttributeList(attributes);
    return made;
  }

  std::string descriptor(DWFResource& resource) {
    return package_test::render([&](DWFCore::DWFXMLSerializer& s) { resource.serializeXML(s, eDescriptorForm); });
  }

  std::string sizeAttribute(DWFResource& resource) {
    const std::string text = descriptor(resource);
    const std::size_t at = text.find(" size=\"");
    if (at == std::string::npos) return "(none)";
    return text.substr(at + 7, text.find('"', at + 7) - at - 7);
  }

  static std::string folder;
  static std::string plain;
};

std::string ResourceBytes::folder;
std::string ResourceBytes::plain;

TEST_F(ResourceBytes, OpensPlainAndEncipheredEntriesAndCountsTheirBytes) {
  struct Row {
    const char* what;
    const char* mime;
    const char* href;
  };
  const Row rows[] = {
      {"an entry the zip inflates", "text/plain", "plain/text.txt"},
      {"an enciphered entry, deciphered and inflated", "application/x-w2d-p", "secret.w2d"},
      {"an enciphered entry with bytes after its deflate stream", "application/x-w2d-p", "trailing.w2d"},
  };
  for (const Row& row : rows) {
    ZipTestPackageReader reader(folder + "/package.dwf", DWFString(kPasswordUTF8));
    std::unique_ptr<DWFResource> made = resource(reader, row.mime, row.href);
    std::unique_ptr<DWFCore::DWFInputStream> stream(made->getInputStream());
    ASSERT_TRUE(stream) << row.what;
    EXPECT_EQ(readAll(*stream), plain) << row.what;
    EXPECT_FALSE(reader.lastSkipDecompression);
    // The size comes from the bytes themselves: the deciphered, inflated count for an
    // enciphered entry, computed once and kept.
    EXPECT_EQ(sizeAttribute(*made), "5000") << row.what;
    EXPECT_EQ(made->size(), 5000u);
    const int opens = reader.opens;
    descriptor(*made);
    EXPECT_EQ(reader.opens, opens) << "the kept size is not computed again";
    // Streams do not depend on the resource, nor on each other.
    std::unique_ptr<DWFCore::DWFInputStream> first(made->getInputStream());
    std::unique_ptr<DWFCore::DWFInputStream> second(made->getInputStream());
    made.reset();
    EXPECT_EQ(readAll(*second), plain) << row.what;
    EXPECT_EQ(readAll(*first), plain) << row.what;
  }
}

TEST_F(ResourceBytes, AMissingEntryGivesNoStreamAndNoSize) {
  ZipTestPackageReader reader(folder + "/package.dwf", DWFString(kPasswordUTF8));
  for (const char* mime : {"text/plain", "application/x-w2d-p"}) {
    std::unique_ptr<DWFResource> made = resource(reader, mime, "no/such/entry");
    EXPECT_EQ(made->getInputStream(), nullptr) << mime;
    EXPECT_EQ(sizeAttribute(*made), "(none)") << mime;
    EXPECT_EQ(made->size(), 0u);
  }
  // A resource built in memory has no reader and so no bytes.
  DWFResource inMemory(u"", u"thumbnail", u"image/png", u"plain/text.txt");
  EXPECT_EQ(inMemory.getInputStream(), nullptr);
}

TEST_F(ResourceBytes, TheWrongPasswordDoesNotGiveThePlaintext) {
  ZipTestPackageReader reader(folder + "/package.dwf", DWFString(u"wrong"));
  std::unique_ptr<DWFResource> made = resource(reader, "application/x-w2d-p", "secret.w2d");
  std::unique_ptr<DWFCore::DWFInputStream> stream(made->getInputStream());
  ASSERT_TRUE(stream);
  std::string bytes;
  try {
    bytes = readAll(*stream);
  } catch (const DWFCore::DWFException&) {
    // The inflater refuses what the wrong keys made of the entry: the usual outcome.
  }
  EXPECT_NE(bytes, plain);
}

TEST(PackageReader, GivesThePasswordWithItsByteLength) {
  struct Row {
    DWFString password;
    std::size_t bytes;
  };
  const Row rows[] = {
      {DWFString(), 0},
      {DWFString("abc", 3, true), 3},  // the ASCII-only form counts one byte per unit
      {DWFString(u"abc"), 6},
      {DWFString(kPasswordUTF8), 16},
  };
  for (const Row& row : rows) {
    ZipTestPackageReader reader("unused.zip", row.password);
    DWFString copy(u"stale");
    EXPECT_EQ(reader.getPackagePassword(nullptr, copy), row.bytes);
    EXPECT_TRUE(copy == row.password);
  }
}

}  // namespace
