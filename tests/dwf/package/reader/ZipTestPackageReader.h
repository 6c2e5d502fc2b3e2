// The zip package reader with counts for tests: how many entry streams were asked for, and
// whether the last request asked for the stored bytes.
#ifndef TESTS_DWF_PACKAGE_READER_ZIPTESTPACKAGEREADER_H
#define TESTS_DWF_PACKAGE_READER_ZIPTESTPACKAGEREADER_H

#include <string>

#include "dwf/package/reader/ZipFilePackageReader.h"
#include "dwfcore/File.h"

namespace package_test {

class ZipTestPackageReader : public DWFToolkit::DWFZipFilePackageReader {
 public:
  ZipTestPackageReader(const std::string& path, const DWFCore::DWFString& password)
      : DWFZipFilePackageReader(DWFCore::DWFFile(DWFCore::DWFString(path.c_str())), password) {}

  int opens = 0;
  bool lastSkipDecompression = false;

  DWFCore::DWFInputStream* openEntryStream(const DWFCore::DWFString& entryName, bool skipDecompression) override {
    ++opens;
    lastSkipDecompression = skipDecompression;
    return DWFZipFilePackageReader::openEntryStream(entryName, skipDecompression);
  }
};

}  // namespace package_test

#endif
