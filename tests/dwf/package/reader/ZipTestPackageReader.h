// A package reader for tests over a zip file made at test time: each entry stream gets an
// archive descriptor of its own (which it owns), so that streams of different entries can be
// read side by side. It stands in for the package reader of the package-reading layer.
#ifndef TESTS_DWF_PACKAGE_READER_ZIPTESTPACKAGEREADER_H
#define TESTS_DWF_PACKAGE_READER_ZIPTESTPACKAGEREADER_H

#include <memory>
#include <string>

#include "dwf/package/reader/PackageReader.h"
#include "dwfcore/File.h"
#include "dwfcore/UnzippingInputStream.h"
#include "dwfcore/ZipFileDescriptor.h"

namespace package_test {

class ZipTestPackageReader : public DWFToolkit::DWFPackageReader {
 public:
  ZipTestPackageReader(const std::string& path, const DWFCore::DWFString& password)
      : DWFPackageReader(DWFCore::DWFFile(DWFCore::DWFString(path.c_str())), password) {}

  int opens = 0;
  bool lastSkipDecompression = false;

  DWFCore::DWFInputStream* openEntryStream(const DWFCore::DWFString& entryName, bool skipDecompression) override {
    ++opens;
    lastSkipDecompression = skipDecompression;
    std::unique_ptr<DWFCore::DWFZipFileDescriptor> archive(openArchive());
    if (!archive->locate(entryName)) return nullptr;
    DWFCore::DWFUnzippingInputStream* stream = archive->unzip(entryName, DWFCore::DWFString());
    stream->attachArchive(archive.release(), true);
    return stream;
  }

  DWFCore::DWFZipFileDescriptor* openArchive() override {
    std::unique_ptr<DWFCore::DWFZipFileDescriptor> archive(new DWFCore::DWFZipFileDescriptor(_packageFile));
    archive->open();
    return archive.release();
  }
};

}  // namespace package_test

#endif
