// The zip package reader: archive descriptors over one shared name index, entry lookup inside
// the archive only, and the entry limits.
#include "dwf/package/reader/ZipFilePackageReader.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "dwf/package/reader/PartNames.h"
#include "dwfcore/Exception.h"
#include "dwfcore/UnzippingInputStream.h"
#include "dwfcore/zip/EntryRecord.h"

namespace DWFToolkit {

using DWFCore::DWFString;

namespace {

// A descriptor whose every open uses the reader's name index, which it keeps alive: entry
// streams and archives handed out may outlive the reader.
class SharedIndexDescriptor : public DWFCore::DWFZipFileDescriptor {
 public:
  SharedIndexDescriptor(const DWFCore::DWFFile& file, DWFCore::DWFInputStream* source,
                        std::shared_ptr<DWFCore::unzNameIndex> index)
      : DWFZipFileDescriptor(file, source), _index(std::move(index)) {}
  ~SharedIndexDescriptor() override {
    // The base closes the archive in its destructor; closing here first keeps the archive from
    // outliving the index it points at.
    try {
      close();
    } catch (...) {
    }
  }

  void open() override { openIndexed(*_index); }

 private:
  std::shared_ptr<DWFCore::unzNameIndex> _index;
};

[[noreturn]] void refuse(const DWFString& message, const char* function) {
  throw DWFCore::DWFIOException(message, function, u"" __FILE__, __LINE__);
}

}  // namespace

DWFZipFilePackageReader::DWFZipFilePackageReader(const DWFCore::DWFFile& packageFile, const DWFString& packagePassword,
                                                 const EntryLimits& limits)
    : DWFPackageReader(packageFile, packagePassword),
      _limits(limits),
      _nameIndex(std::make_shared<DWFCore::unzNameIndex>()),
      _indexChecked(false),
      _sharedName() {}

DWFZipFilePackageReader::DWFZipFilePackageReader(DWFCore::DWFInputStream* packageStream,
                                                 const DWFString& packagePassword, const EntryLimits& limits)
    : DWFPackageReader(packageStream, packagePassword),
      _limits(limits),
      _nameIndex(std::make_shared<DWFCore::unzNameIndex>()),
      _indexChecked(false),
      _sharedName() {}

DWFZipFilePackageReader::~DWFZipFilePackageReader() = default;

void DWFZipFilePackageReader::checkIndex() {
  if (_indexChecked || !_nameIndex->built) return;
  _indexChecked = true;
  // The index is sorted, so names stored twice sit side by side. Such a package is ambiguous:
  // which of the two is "the" manifest depends on the reader, which a crafted file could use
  // to show one reader other content than another.
  const auto& items = _nameIndex->items;
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (items[i].name == items[i - 1].name) {
      _sharedName = DWFString(items[i].name.c_str());
      return;
    }
  }
}

DWFCore::DWFZipFileDescriptor* DWFZipFilePackageReader::openDescriptor() {
  std::unique_ptr<SharedIndexDescriptor> archive(new (std::nothrow) SharedIndexDescriptor(
      (_packageStream != nullptr) ? DWFCore::DWFFile(DWFString(u"package")) : _packageFile, _packageStream,
      _nameIndex));
  if (!archive) _DWFCORE_THROW(DWFCore::DWFMemoryException, u"Failed to allocate zip archive");
  archive->open();
  checkIndex();
  if (!_sharedName.empty()) {
    DWFString message(u"Two entries of the package have the same name: ");
    message.append(_sharedName);
    static constexpr auto function = DWFCore::QualifiedFunctionName(__PRETTY_FUNCTION__);
    throw DWFCore::DWFInvalidTypeException(message, function.text, u"" __FILE__, __LINE__);
  }
  return archive.release();
}

DWFCore::DWFZipFileDescriptor* DWFZipFilePackageReader::openArchive() {
  try {
    return openDescriptor();
  } catch (const DWFCore::DWFInvalidTypeException&) {
    // "Bad zip file" and entries sharing a name.
  } catch (const DWFCore::DWFIOException&) {
    // No end record, or a file that does not open or read.
  }
  return nullptr;
}

void DWFZipFilePackageReader::checkEntry(DWFCore::DWFZipFileDescriptor& archive, const DWFString& entryName) {
  DWFCore::unzEntryRecord record;
  if (!archive.entryRecord(entryName, record)) return;
  const uint64_t declared = record.uncompressedSize;
  const uint64_t compressed = record.compressedSize;
  const bool tooLarge = declared > _limits.largestEntryBytes;
  // declared / compressed > largestRatio, compared without dividing (compressed may be 0).
  const bool tooDense = declared > _limits.ratioFreeBytes &&
                        (compressed == 0 || declared / compressed > _limits.largestRatio ||
                         (declared / compressed == _limits.largestRatio && declared % compressed != 0));
  if (!tooLarge && !tooDense) return;
  char numbers[96];
  std::snprintf(numbers, sizeof numbers, " declares %llu bytes from %llu compressed bytes",
                static_cast<unsigned long long>(declared), static_cast<unsigned long long>(compressed));
  DWFString message(tooLarge ? u"Zip entry larger than the reader accepts: " : u"Zip entry expands more than the reader accepts: ");
  message.append(entryName);
  message.append(DWFString(numbers));
  static constexpr auto function = DWFCore::QualifiedFunctionName(__PRETTY_FUNCTION__);
  refuse(message, function.text);
}

DWFCore::DWFInputStream* DWFZipFilePackageReader::openEntryStream(const DWFString& entryName, bool skipDecompression) {
  if (skipDecompression) {
    _DWFCORE_THROW(DWFCore::DWFNotImplementedException, u"Reading the stored bytes of a zip entry is not supported");
  }
  DWFString name;
  if (!PartNames::normalise(entryName, name)) return nullptr;
  std::unique_ptr<DWFCore::DWFZipFileDescriptor> archive(openDescriptor());
  if (!archive->locate(name)) return nullptr;
  checkEntry(*archive, name);
  std::unique_ptr<DWFCore::DWFUnzippingInputStream> stream(archive->unzip(name, _packagePassword));
  stream->attachArchive(archive.release(), true);
  return stream.release();
}

}  // namespace DWFToolkit
