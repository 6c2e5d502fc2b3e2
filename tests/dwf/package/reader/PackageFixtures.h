// Helpers shared by the package reader's tests: the fixture packages that
// tests/data/packages/make_packages.py makes at test time (Info-ZIP for DWF 6 packages, Python's
// zipfile for DWFx and hostile ones), zip package readers over a fixture file or over its bytes
// in memory, and the entry bytes that Python's zipfile reads, as the oracle.
#ifndef TESTS_DWF_PACKAGE_READER_PACKAGEFIXTURES_H
#define TESTS_DWF_PACKAGE_READER_PACKAGEFIXTURES_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dwf/package/reader/ZipFilePackageReader.h"
#include "dwfcore/BufferInputStream.h"
#include "dwfcore/File.h"
#include "dwfcore/String.h"
#include "tests/dwf/package/PackageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace package_test {

struct PackageFixtures {
  static std::string folderStem() { return "package-reader"; }
  static std::string fixtureScript() {
    const std::string root = std::string(DWF_TEST_DATA_DIR) + "/../..";
    return "import runpy, sys\n"
           "sys.argv = ['make_packages.py', '" + root + "', '.']\n"
           "runpy.run_path('" + root + "/tests/data/packages/make_packages.py', run_name='__main__')\n";
  }
};

// Both ways a program hands a package to the reader.
enum class PackageSource { File, Stream };

inline const char* sourceName(PackageSource source) { return source == PackageSource::File ? "file" : "stream"; }

// A zip package reader over a fixture, with the bytes a stream reader reads from.
class FixtureReader {
 public:
  FixtureReader(const std::string& path, PackageSource source, const DWFCore::DWFString& password = DWFCore::DWFString(),
                const DWFToolkit::DWFZipEntryLimits& limits = DWFToolkit::DWFZipEntryLimits()) {
    if (source == PackageSource::File) {
      reader = std::make_unique<DWFToolkit::DWFZipFilePackageReader>(DWFCore::DWFFile(DWFCore::DWFString(path.c_str())),
                                                                     password, limits);
      return;
    }
    _bytes = dwftest::readFile(path);
    _stream = std::make_unique<DWFCore::DWFBufferInputStream>(_bytes.data(), _bytes.size());
    reader = std::make_unique<DWFToolkit::DWFZipFilePackageReader>(_stream.get(), password, limits);
  }

  DWFToolkit::DWFZipFilePackageReader* operator->() { return reader.get(); }

 private:
  // Declared before the reader, so that they outlive it.
  dwftest::Bytes _bytes;
  std::unique_ptr<DWFCore::DWFBufferInputStream> _stream;

 public:
  std::unique_ptr<DWFToolkit::DWFZipFilePackageReader> reader;
};

// What Python's zipfile reads from the entry, or "<missing>".
inline std::string pythonEntry(const std::string& path, const std::string& name, const std::string& password = "") {
  int status = -1;
  const std::string output = dwftest::runPython(
      "import sys, zipfile\n"
      "z = zipfile.ZipFile('" + path + "')\n"
      "try:\n"
      "    sys.stdout.buffer.write(z.read('" + name + "', pwd=b'" + password + "' or None))\n"
      "except KeyError:\n"
      "    sys.stdout.write('<missing>')\n",
      std::string(), &status);
  EXPECT_EQ(status, 0) << path << " " << name;
  return output;
}

// Reads a new stream to its end in reads of piece bytes and deletes it; "<null stream>" for null.
inline std::string drainStream(DWFCore::DWFInputStream* stream, std::size_t piece = 4096) {
  std::unique_ptr<DWFCore::DWFInputStream> held(stream);
  if (!held) return "<null stream>";
  return dwftest::readAll<std::string>(*held, piece);
}

}  // namespace package_test

#endif
