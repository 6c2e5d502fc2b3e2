// Archives from the zip fuzz target's work, replayed the way the target reads them: every entry
// is opened and read at the reader's own level and, found by name, through the zip file
// descriptor, without a password and with "abc". Each must end in a clean end of data or in an
// exception of the DWF family: no crash, no out-of-bounds access, no leak, no endless read.
// Every input the fuzzer turns up becomes a row here, as hex, with a note on what is wrong.
#include <gtest/gtest.h>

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
#include "tests/support/TestSupport.h"

using namespace DWFCore;
using dwftest::Bytes;
using dwftest::fromHex;

namespace {

// The fuzz target's limit: a few KB of deflate data can ask for gigabytes, so a replay stops
// after this much output; a row that reaches it shows a reader that does not stop by itself.
constexpr uint64_t kOutputBudget = uint64_t(16) << 20;
const char16_t* const kPasswords[] = {u"", u"abc"};

// What a replay saw, for the rows to compare.
struct Replay {
  bool opened = false;
  uint32_t entries = 0;
  // Bytes delivered through the descriptor's entry streams, all entries and passwords.
  uint64_t streamBytes = 0;
  // DWF exceptions met on the descriptor's path (opening, lookups, reads).
  uint32_t exceptions = 0;
  uint64_t totalBytes = 0;
};

// Reads until the end or the budget; a read that gives more than asked is a failure.
template <typename ReadOnce>
uint64_t drain(Replay& replay, ReadOnce readOnce) {
  unsigned char buffer[4099];
  uint64_t delivered = 0;
  while (replay.totalBytes < kOutputBudget) {
    const uint64_t got = readOnce(buffer, sizeof buffer);
    if (got == 0) break;
    EXPECT_LE(got, sizeof buffer);
    delivered += got;
    replay.totalBytes += got;
  }
  return delivered;
}

void replayReader(const Bytes& input, Replay& replay) {
  DWFBufferInputStream source(input.data(), input.size());
  unzNameIndex index;
  unzArchive* archive = nullptr;
  try {
    archive = unzLocal_OpenStream(&source, &index);
  } catch (const DWFException&) {
    return;
  }
  if (archive == nullptr) return;
  char name[unzNameBufferSize];
  for (int32_t code = unzFirstEntry(archive); code == unzOk && replay.entries < archive->entryCount;
       code = unzNextEntry(archive)) {
    ASSERT_EQ(unzReadEntryRecord(archive, nullptr, nullptr, name, sizeof name), unzOk);
    ++replay.entries;
    for (const char16_t* password : kPasswords) {
      if (unzOpenEntry(archive, DWFString(password), DWFString(name)) != unzOk) continue;
      drain(replay, [&](unsigned char* buffer, uint32_t size) -> uint64_t {
        const int32_t got = unzReadEntry(archive, buffer, size);
        return (got > 0) ? static_cast<uint64_t>(got) : 0;
      });
      unzCloseEntry(archive);
    }
  }
  unzCloseArchive(archive);
}

void replayDescriptor(const Bytes& input, Replay& replay, const std::vector<std::string>& names) {
  DWFBufferInputStream source(input.data(), input.size());
  DWFZipFileDescriptor descriptor(DWFFile(DWFString(u"finding.zip")), &source);
  try {
    descriptor.open();
  } catch (const DWFException&) {
    ++replay.exceptions;
    return;
  }
  replay.opened = true;
  for (const std::string& stored : names) {
    for (const char16_t* password : kPasswords) {
      try {
        const DWFString name(stored.c_str());
        if (!descriptor.locate(name)) continue;
        std::unique_ptr<DWFUnzippingInputStream> stream(descriptor.unzip(name, DWFString(password)));
        replay.streamBytes +=
            drain(replay, [&](unsigned char* buffer, uint32_t size) { return stream->read(buffer, size); });
      } catch (const DWFException&) {
        ++replay.exceptions;
      }
    }
  }
}

// The names as the central directory stores them, for the lookups by name.
std::vector<std::string> storedNames(const Bytes& input) {
  std::vector<std::string> names;
  DWFBufferInputStream source(input.data(), input.size());
  unzArchive* archive = nullptr;
  try {
    archive = unzLocal_OpenStream(&source, nullptr);
  } catch (const DWFException&) {
    return names;
  }
  if (archive == nullptr) return names;
  char name[unzNameBufferSize];
  for (int32_t code = unzFirstEntry(archive); code == unzOk && names.size() < archive->entryCount;
       code = unzNextEntry(archive)) {
    if (unzReadEntryRecord(archive, nullptr, nullptr, name, sizeof name) != unzOk) break;
    names.emplace_back(name);
  }
  unzCloseArchive(archive);
  return names;
}

TEST(ZipFuzzFindings, DamagedArchivesEndCleanlyOrInADWFException) {
  struct Row {
    const char* what;
    const char* hex;
    bool opened;
    uint32_t entries;
    uint64_t streamBytes;
    uint32_t exceptions;
  };
  const Row rows[] = {
      // Entry "a", deflated "hello", with 100 as its uncompressed size in both headers: the
      // deflate stream ends first, and the entry reads as its 5 bytes, then as ended.
      {"deflate data ending before the recorded size",
       "504b03041400000008000000210086a6103607000000640000000100000061cb48cdc9c90700504b010214001400000008000000"
       "210086a61036070000006400000001000000000000000000000000000000000061504b050600000000010001002f0000002600"
       "00000000",
       true, 1, 10, 0},
      // Entry "a", deflated "hello world", with 5 as its uncompressed size: no more than the
      // recorded size is ever delivered.
      {"deflate data holding more than the recorded size",
       "504b03041400000008000000210085114a0d0d000000050000000100000061cb48cdc9c95728cf2fca490100504b0102140014"
       "00000008000000210085114a0d0d0000000500000001000000000000000000000000000000000061504b050600000000010001"
       "002f0000002c0000000000",
       true, 1, 10, 0},
      // Three central records, all pointing at one stored 10-byte local entry (the shape of a
      // zip bomb built from overlapping entries): each lookup finds one of them, each read is
      // the 10 bytes.
      {"central records sharing one local entry",
       "504b030414000000000000002100c6c784a60a0000000a000000010000006130313233343536373839504b0102140014000000"
       "000000002100c6c784a60a0000000a00000001000000000000000000000000000000000061504b010214001400000000000000"
       "2100c6c784a60a0000000a00000001000000000000000000000000000000000061504b0102140014000000000000002100c6c7"
       "84a60a0000000a00000001000000000000000000000000000000000061504b050600000000030003008d000000290000000000",
       true, 3, 60, 0},
      // An enciphered stored entry of exactly the 12-byte encryption header: nothing is left
      // for the data, which is empty as recorded.
      {"enciphered entry of only its encryption header",
       "504b030414000100000000002100000000000c000000000000000100000061000000000000000000000000504b010214001400"
       "0100000000002100000000000c0000000000000001000000000000000000000000000000000061504b05060000000001000100"
       "2f0000002b0000000000",
       true, 1, 0, 0},
      // The end record alone, at position 0: nothing can precede it, so no archive is found.
      {"end record at the start of the file", "504b0506000000000000000000000000000000000000", false, 0, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Bytes input = fromHex(row.hex);
    Replay replay;
    try {
      replayReader(input, replay);
      replayDescriptor(input, replay, storedNames(input));
    } catch (const DWFException&) {
      ADD_FAILURE() << "a DWF exception escaped the guarded calls";
    } catch (...) {
      ADD_FAILURE() << "an exception outside the DWF family";
    }
    EXPECT_LT(replay.totalBytes, kOutputBudget);
    EXPECT_EQ(replay.opened, row.opened);
    EXPECT_EQ(replay.entries, row.entries);
    EXPECT_EQ(replay.streamBytes, row.streamBytes);
    EXPECT_EQ(replay.exceptions, row.exceptions);
  }
}

}  // namespace

// A caller that reads while available() is non-zero must stop at the end of an entry whose
// deflate data ends before its recorded size.
TEST(ZipFuzzFindings, ShortDeflateDataEndsAvailableLoops) {
  const Bytes input = fromHex(
      "504b03041400000008000000210086a6103607000000640000000100000061cb48cdc9c90700504b010214001400000008000000"
      "210086a61036070000006400000001000000000000000000000000000000000061504b050600000000010001002f0000002600"
      "00000000");
  DWFBufferInputStream source(input.data(), input.size());
  DWFZipFileDescriptor descriptor(DWFFile(DWFString(u"short.zip")), &source);
  descriptor.open();
  std::unique_ptr<DWFUnzippingInputStream> stream(descriptor.unzip(DWFString(u"a"), DWFString()));
  std::string text;
  int calls = 0;
  while (stream->available() > 0 && calls++ < 100) {
    char buffer[64];
    const uint64_t got = stream->read(buffer, sizeof buffer);
    text.append(buffer, static_cast<std::size_t>(got));
  }
  EXPECT_EQ(text, "hello");
  EXPECT_EQ(stream->available(), 0u);
  EXPECT_LT(calls, 100);
}
