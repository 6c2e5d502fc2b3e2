// Fuzz target for the zip archive reader: the input is an archive held in memory. Every entry of
// the central directory is opened and read twice at the reader's own level (by position, so
// that names the lookup can never find are read too), then found by name and read through
// DWFZipFileDescriptor and DWFUnzippingInputStream, without a password and with one. Damaged
// archives must end in an exception of the DWF family or a result code, never in a crash, an
// out-of-bounds access, a leak or a hang.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dwfcore/BufferInputStream.h"
#include "dwfcore/Exception.h"
#include "dwfcore/File.h"
#include "dwfcore/String.h"
#include "dwfcore/UnzippingInputStream.h"
#include "dwfcore/ZipFileDescriptor.h"
#include "dwfcore/zip/Unzip.h"

using namespace DWFCore;

namespace {

// A deflated entry may expand about a thousandfold and many central records may point at the
// same data, so a few KB of input could ask for gigabytes of output. Reading stops once this
// many bytes were delivered for one input, which keeps each run well below a second.
constexpr uint64_t kOutputBudget = uint64_t(16) << 20;
// Reads come in a few sizes so that requests smaller than, equal to and larger than the
// reader's 16 KB fetch are all exercised.
constexpr uint32_t kReadSizes[] = {1, 4099, 16384, 65536};
constexpr uint32_t kLargestRead = 65536;
// Single-byte reads of a large entry would cost a call per byte; past this many bytes an entry
// goes on in the largest requests.
constexpr uint64_t kSmallReadSpan = 4096;
// "abc" is the password of the seed archives, so that their enciphered entries decipher.
const char16_t* const kPasswords[] = {u"", u"abc"};

class Budget {
 public:
  bool exhausted() const noexcept { return _used >= kOutputBudget; }
  // The size of the next request for the entry numbered entry, of which delivered bytes came.
  uint32_t next(uint32_t entry, uint64_t delivered) const noexcept {
    uint32_t wanted = kReadSizes[entry % (sizeof kReadSizes / sizeof kReadSizes[0])];
    if (delivered >= kSmallReadSpan) wanted = kLargestRead;
    const uint64_t left = kOutputBudget - _used;
    return (left < wanted) ? static_cast<uint32_t>(left) : wanted;
  }
  void spend(uint64_t bytes) noexcept { _used += bytes; }

 private:
  uint64_t _used = 0;
};

unsigned char g_buffer[kLargestRead];

// The reader's own level: walk the central directory, keep the stored names, and read each
// entry's data with both passwords.
std::vector<std::string> walkArchive(const uint8_t* data, size_t size, Budget& budget) {
  std::vector<std::string> names;
  DWFBufferInputStream source(data, size);
  unzNameIndex index;
  unzArchive* archive = nullptr;
  try {
    archive = unzLocal_OpenStream(&source, &index);
  } catch (const DWFException&) {
    return names;
  }
  if (archive == nullptr) return names;
  unzFirstEntryEncrypted(archive);
  char name[unzNameBufferSize];
  uint32_t entry = 0;
  // A lookup of a name stored twice may move the walk back, so the walk is bounded by the count.
  for (int32_t code = unzFirstEntry(archive); code == unzOk && entry < archive->entryCount;
       code = unzNextEntry(archive), ++entry) {
    if (unzReadEntryRecord(archive, nullptr, nullptr, name, sizeof name) != unzOk) break;
    names.emplace_back(name);
    try {
      // Stored names need not be valid UTF-8; a name that does not decode is still walked past.
      const DWFString entryName(name);
      for (const char16_t* password : kPasswords) {
        if (unzOpenEntry(archive, DWFString(password), entryName) != unzOk) continue;
        for (uint64_t delivered = 0; !budget.exhausted();) {
          const uint32_t wanted = budget.next(entry, delivered);
          const int32_t got = unzReadEntry(archive, g_buffer, wanted);
          if (got <= 0) break;
          if (static_cast<uint32_t>(got) > wanted) __builtin_trap();  // more than was asked for
          delivered += static_cast<uint64_t>(got);
          budget.spend(static_cast<uint64_t>(got));
        }
        // Closing is left to the next open or to the archive's close every other time, so that
        // both paths release the entry.
        if (entry % 2 == 0) unzCloseEntry(archive);
      }
      // The walk must survive lookups that move the current entry in between.
      if (entry % 3 == 1) unzFindEntry(archive, entryName);
    } catch (const DWFException&) {
    }
  }
  unzCloseArchive(archive);
  return names;
}

// The descriptor's level: the path the package reader takes.
void readThroughDescriptor(const uint8_t* data, size_t size, const std::vector<std::string>& names, Budget& budget) {
  DWFBufferInputStream source(data, size);
  DWFZipFileDescriptor descriptor(DWFFile(DWFString(u"fuzz.zip")), &source);
  try {
    descriptor.open();
  } catch (const DWFException&) {
    return;
  }
  uint32_t entry = 0;
  for (const std::string& stored : names) {
    ++entry;
    try {
      const DWFString name(stored.c_str());
      if (!descriptor.locate(name)) continue;
      for (const char16_t* password : kPasswords) {
        if (budget.exhausted()) return;
        try {
          std::unique_ptr<DWFUnzippingInputStream> stream(descriptor.unzip(name, DWFString(password)));
          stream->available();
          for (uint64_t delivered = 0; !budget.exhausted();) {
            const uint32_t wanted = budget.next(entry, delivered);
            const uint64_t got = stream->read(g_buffer, wanted);
            if (got == 0) break;
            if (got > wanted) __builtin_trap();  // more than was asked for
            delivered += got;
            budget.spend(got);
          }
          stream->available();
        } catch (const DWFException&) {
          // Damaged entries and wrong passwords end here; the next attempt goes on.
        }
      }
    } catch (const DWFException&) {
    }
  }
  // Reopening uses the name index built by the first open.
  try {
    descriptor.close();
    descriptor.open();
    if (!names.empty()) descriptor.locate(DWFString(names.front().c_str()));
  } catch (const DWFException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Budget budget;
  const std::vector<std::string> names = walkArchive(data, size, budget);
  readThroughDescriptor(data, size, names, budget);
  return 0;
}
