// A package reader for tests over entries held in memory (name to bytes). Every stream it
// opens is independent of the others and hands out at most `piece` bytes per read, so that
// readers are driven whole and one byte per read alike; it counts the streams still alive, so
// that a test sees each one deleted, also when a parse throws.
#ifndef TESTS_DWF_PACKAGE_MEMORYPACKAGEREADER_H
#define TESTS_DWF_PACKAGE_MEMORYPACKAGEREADER_H

#include <cstddef>
#include <map>
#include <string>

#include "dwf/package/Resource.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwfcore/ZipFileDescriptor.h"
#include "tests/dwf/package/PackageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace package_test {

class MemoryPackageReader : public DWFToolkit::DWFPackageReader {
 public:
  MemoryPackageReader() : DWFPackageReader(static_cast<DWFCore::DWFInputStream*>(nullptr), DWFCore::DWFString()) {}

  std::map<std::string, std::string> entries;
  std::size_t piece = std::size_t(-1);
  int opened = 0;
  int alive = 0;

  DWFCore::DWFInputStream* openEntryStream(const DWFCore::DWFString& entryName, bool) override {
    const auto found = entries.find(utf8(entryName));
    if (found == entries.end()) return nullptr;
    ++opened;
    return new CountedStream(found->second, piece, alive);
  }
  DWFCore::DWFZipFileDescriptor* openArchive() override { return nullptr; }

 private:
  class CountedStream : public dwftest::PieceStream {
   public:
    CountedStream(const std::string& bytes, std::size_t piece, int& alive) : PieceStream(bytes, piece), _alive(alive) {
      ++_alive;
    }
    ~CountedStream() override { --_alive; }

   private:
    int& _alive;
  };
};

// A resource of the package read through package: role, href and, when given, an object id.
inline DWFToolkit::DWFResource* packageResource(DWFToolkit::DWFPackageReader& package, const char* role,
                                                const char* href, const char* objectId = nullptr) {
  auto* resource = new DWFToolkit::DWFResource(&package);
  const char* attributes[] = {"role", role, "href", href, "mime", "text/xml", "objectId", objectId, nullptr};
  if (objectId == nullptr) attributes[6] = nullptr;
  resource->parseAttributeList(attributes);
  return resource;
}

}  // namespace package_test

#endif
