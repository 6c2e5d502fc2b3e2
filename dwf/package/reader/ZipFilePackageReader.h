// DWFZipFilePackageReader: the package reader over a zip container held in a file or read from
// a stream: DWF 6 packages (whose zip follows the twelve-byte header), DWFx packages and plain
// zips. It is what an embedding program makes to read a package:
//
//   DWFZipFilePackageReader reader(DWFFile(u"plan.dwf"), u"password");
//   DWFPackageReader::PackageInfo info;
//   reader.getPackageInfo(info);
//
// Entry names are looked up only in the archive's own directory, never on the file system.
// Each entry stream gets an archive descriptor of its own (which the stream owns), so streams
// of different entries can be read side by side; the descriptors share one index of the entry
// names, built by the first open. The packages read are untrusted, so entries are weighed
// against limits before anything is inflated (EntryLimits).
#ifndef DWF_PACKAGE_READER_ZIPFILEPACKAGEREADER_H
#define DWF_PACKAGE_READER_ZIPFILEPACKAGEREADER_H

#include <cstdint>
#include <memory>

#include "dwf/package/reader/PackageReader.h"
#include "dwfcore/File.h"
#include "dwfcore/InputStream.h"
#include "dwfcore/String.h"
#include "dwfcore/ZipFileDescriptor.h"
#include "dwfcore/zip/NameIndex.h"

namespace DWFToolkit {

// What an entry may declare before the reader refuses to open it. The uncompressed size of
// an entry comes from the archive, and readers of an entry may size buffers by it; a small
// archive can declare gigabytes. Deflate cannot expand data more than about 1032 times, and
// real package parts (XML, W2D, images) stay far below 200 times, so a higher ratio on an
// entry of some size is a bomb or a lie.
struct DWFZipEntryLimits {
  // Largest uncompressed size accepted for one entry.
  uint64_t largestEntryBytes = uint64_t(256) << 20;
  // Largest ratio of uncompressed to compressed size accepted ...
  uint64_t largestRatio = 200;
  // ... for entries larger than this; smaller ones are never refused for their ratio.
  uint64_t ratioFreeBytes = uint64_t(1) << 20;
};

class DWFZipFilePackageReader : public DWFPackageReader {
 public:
  typedef DWFZipEntryLimits EntryLimits;

  // The package is the named file.
  explicit DWFZipFilePackageReader(const DWFCore::DWFFile& packageFile,
                                   const DWFCore::DWFString& packagePassword = DWFCore::DWFString(),
                                   const EntryLimits& limits = EntryLimits());
  // The package is read from packageStream, which stays the caller's and must outlive the
  // reader and every stream and archive it hands out. The stream must be able to seek.
  explicit DWFZipFilePackageReader(DWFCore::DWFInputStream* packageStream,
                                   const DWFCore::DWFString& packagePassword = DWFCore::DWFString(),
                                   const EntryLimits& limits = EntryLimits());
  ~DWFZipFilePackageReader() override;

  // A new stream over the entry's uncompressed bytes (deciphered with the package password when
  // the entry is enciphered), owned by the caller, or null when the package has no such entry.
  // The name may start with "/" or "\"; "/" and "\" separate its segments alike, "." segments
  // are dropped and ".." takes back the segment before it. A name whose ".." would leave the
  // package names no entry (null). skipDecompression (the stored bytes) is not offered:
  // DWFNotImplementedException. An archive that cannot be read raises the zip layer's
  // exception; two entries with one name (after the same normalisation) raise
  // DWFInvalidTypeException; an entry past the limits raises DWFIOException.
  DWFCore::DWFInputStream* openEntryStream(const DWFCore::DWFString& entryName, bool skipDecompression) override;
  // A new opened descriptor over the zip container, owned by the caller, whose protection
  // state is still "not known"; null when the package cannot be read as a zip (no end record,
  // inconsistent records, entries sharing a name, a file that does not open).
  DWFCore::DWFZipFileDescriptor* openArchive() override;

  const EntryLimits& entryLimits() const noexcept { return _limits; }

 private:
  // openArchive's work, with the zip layer's exceptions and the duplicate-name refusal passed on.
  DWFCore::DWFZipFileDescriptor* openDescriptor();
  // Refuses the entry (DWFIOException) when its record passes the limits.
  void checkEntry(DWFCore::DWFZipFileDescriptor& archive, const DWFCore::DWFString& entryName);
  // After the shared index was built: remembers a name that two entries share.
  void checkIndex();

  EntryLimits _limits;
  std::shared_ptr<DWFCore::unzNameIndex> _nameIndex;
  bool _indexChecked;
  // The first entry name found twice in the index; empty when every name is unique.
  DWFCore::DWFString _sharedName;
};

}  // namespace DWFToolkit

#endif
