// Cost of reading zip entries: an archive of about 50 MB, deflated by Info-ZIP zip from
// generated text and semi-random bytes, read entry by entry through DWFZipFileDescriptor and
// DWFUnzippingInputStream in 64 KB requests (from the file and from memory), next to zlib alone
// inflating the same entries' deflate data from memory and to `unzip -p` extracting the whole
// archive to /dev/null. The gap to zlib is what the reader adds: header checks, the 16 KB
// fetches through the source stream and the stream layers; `unzip -p` is the everyday tool a
// user would compare with.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dwfcore/BufferInputStream.h"
#include "dwfcore/File.h"
#include "dwfcore/String.h"
#include "dwfcore/UnzippingInputStream.h"
#include "dwfcore/ZipFileDescriptor.h"

using namespace DWFCore;

namespace {

// Entry readers of the package layers ask for 64 KB at a time.
constexpr std::size_t kRequestSize = 65536;
// Text compresses about fivefold and the semi-random bytes about 1.3-fold; these sizes give an
// archive of about 50 MB, big enough that the file cache and not the set-up dominates.
constexpr std::size_t kTextEntryBytes = 24u << 20;
constexpr std::size_t kNoiseEntryBytes = 12u << 20;
constexpr int kTextEntries = 3;
constexpr int kNoiseEntries = 3;

typedef std::vector<unsigned char> Bytes;

struct Entry {
  std::string name;
  uint32_t uncompressedSize = 0;
  // The raw deflate data, read from the archive once, for the zlib-only benchmark.
  Bytes deflated;
};

// A fixed-seed generator so that every run benchmarks the same archive.
class Draws {
 public:
  uint32_t next() noexcept {
    _state ^= _state << 13;
    _state ^= _state >> 7;
    _state ^= _state << 17;
    return static_cast<uint32_t>(_state);
  }

 private:
  uint64_t _state = 0x9E3779B97F4A7C15ull;
};

// Log-like lines: words from a small vocabulary and numbers, as XML and text parts have.
Bytes makeText(std::size_t bytes, Draws& draws) {
  static const char* const words[] = {"section", "layer", "viewport", "<Property", "name=\"", "value=\"", "/>",
                                      "contour", "polyline", "colour", "0.5",     "units",  "mm",      "drawing"};
  Bytes out;
  out.reserve(bytes + 64);
  char number[16];
  while (out.size() < bytes) {
    const int count = 4 + static_cast<int>(draws.next() % 8);
    for (int i = 0; i < count; ++i) {
      const char* word = words[draws.next() % (sizeof words / sizeof words[0])];
      out.insert(out.end(), word, word + std::strlen(word));
      const int n = std::snprintf(number, sizeof number, " %u ", draws.next() % 100000);
      out.insert(out.end(), number, number + n);
    }
    out.push_back('\n');
  }
  out.resize(bytes);
  return out;
}

// Bytes from a skewed distribution with short repeats, like raster and geometry data: deflate
// finds some redundancy but much less than in text.
Bytes makeNoise(std::size_t bytes, Draws& draws) {
  Bytes out;
  out.reserve(bytes);
  while (out.size() < bytes) {
    const uint32_t draw = draws.next();
    if ((draw & 15) == 0 && out.size() > 64) {
      const std::size_t back = 1 + (draw >> 4) % 64;
      const std::size_t length = 3 + (draw >> 12) % 12;
      for (std::size_t i = 0; i < length; ++i) out.push_back(out[out.size() - back]);
    } else {
      out.push_back(static_cast<unsigned char>((draw >> 8) % 160 + (draw >> 24) % 64));
    }
  }
  out.resize(bytes);
  return out;
}

uint32_t le16(const unsigned char* p) { return p[0] | (uint32_t(p[1]) << 8); }
uint32_t le32(const unsigned char* p) { return le16(p) | (le16(p + 2) << 16); }

// Made once: the archive in a temporary folder, its bytes, and its entries. The folder is
// removed at exit.
struct Fixture {
  std::string folder;
  std::string archive;
  Bytes archiveBytes;
  std::vector<Entry> entries;
  uint64_t uncompressedTotal = 0;

  Fixture() {
    char pattern[] = "/tmp/dwfzipbench.XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder = pattern;
    archive = folder + "/bench.zip";
    Draws draws;
    std::string names;
    for (int i = 0; i < kTextEntries + kNoiseEntries; ++i) {
      const bool text = i < kTextEntries;
      const std::string name = text ? "text" + std::to_string(i) + ".txt" : "noise" + std::to_string(i) + ".bin";
      const Bytes data = text ? makeText(kTextEntryBytes, draws) : makeNoise(kNoiseEntryBytes, draws);
      std::ofstream(folder + "/" + name, std::ios::binary)
          .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
      names += " " + name;
    }
    const std::string command = "cd '" + folder + "' && zip -q -X -6 bench.zip" + names + " && rm" + names;
    if (std::system(command.c_str()) != 0) throw std::runtime_error("zip failed");
    std::ifstream in(archive, std::ios::binary);
    archiveBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    readDirectory();
  }

  ~Fixture() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // The archive has no comment, so the end record is its last 22 bytes.
  void readDirectory() {
    const Bytes& b = archiveBytes;
    if (b.size() < 22 || le32(&b[b.size() - 22]) != 0x06054b50u) throw std::runtime_error("no end record");
    const unsigned char* end = &b[b.size() - 22];
    const uint32_t count = le16(end + 10);
    std::size_t at = le32(end + 16);
    for (uint32_t i = 0; i < count; ++i) {
      const unsigned char* c = &b[at];
      if (le32(c) != 0x02014b50u || le16(c + 10) != 8) throw std::runtime_error("unexpected central record");
      Entry entry;
      const uint32_t nameLength = le16(c + 28);
      entry.name.assign(reinterpret_cast<const char*>(c + 46), nameLength);
      entry.uncompressedSize = le32(c + 24);
      const uint32_t compressedSize = le32(c + 20);
      const unsigned char* local = &b[le32(c + 42)];
      const unsigned char* data = local + 30 + le16(local + 26) + le16(local + 28);
      entry.deflated.assign(data, data + compressedSize);
      uncompressedTotal += entry.uncompressedSize;
      entries.push_back(std::move(entry));
      at += 46 + nameLength + le16(c + 30) + le16(c + 32);
    }
  }
};

const Fixture& fixture() {
  static const Fixture made;
  return made;
}

// Reads every entry of the descriptor's archive in 64 KB requests; returns the bytes read.
uint64_t readAllEntries(DWFZipFileDescriptor& descriptor, unsigned char* buffer) {
  uint64_t total = 0;
  for (const Entry& entry : fixture().entries) {
    std::unique_ptr<DWFUnzippingInputStream> stream(descriptor.unzip(DWFString(entry.name.c_str()), DWFString()));
    for (uint64_t got; (got = stream->read(buffer, kRequestSize)) > 0;) total += got;
  }
  return total;
}

void report(benchmark::State& state) {
  const Fixture& f = fixture();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.uncompressedTotal));
  state.counters["archive_MB"] = static_cast<double>(f.archiveBytes.size()) / (1 << 20);
}

void BM_DescriptorFromFile(benchmark::State& state) {
  const Fixture& f = fixture();
  std::vector<unsigned char> buffer(kRequestSize);
  for (auto _ : state) {
    DWFZipFileDescriptor descriptor{DWFFile(DWFString(f.archive.c_str()))};
    descriptor.open();
    const uint64_t total = readAllEntries(descriptor, buffer.data());
    if (total != f.uncompressedTotal) state.SkipWithError("short read");
    benchmark::DoNotOptimize(buffer.data());
  }
  report(state);
}

void BM_DescriptorFromMemory(benchmark::State& state) {
  const Fixture& f = fixture();
  std::vector<unsigned char> buffer(kRequestSize);
  for (auto _ : state) {
    DWFBufferInputStream source(f.archiveBytes.data(), f.archiveBytes.size());
    DWFZipFileDescriptor descriptor(DWFFile(DWFString(u"bench.zip")), &source);
    descriptor.open();
    const uint64_t total = readAllEntries(descriptor, buffer.data());
    if (total != f.uncompressedTotal) state.SkipWithError("short read");
    benchmark::DoNotOptimize(buffer.data());
  }
  report(state);
}

void BM_ZlibInflateFromMemory(benchmark::State& state) {
  const Fixture& f = fixture();
  std::vector<unsigned char> buffer(kRequestSize);
  z_stream stream{};
  inflateInit2(&stream, -15);
  for (auto _ : state) {
    uint64_t total = 0;
    for (const Entry& entry : f.entries) {
      inflateReset(&stream);
      stream.next_in = const_cast<unsigned char*>(entry.deflated.data());
      stream.avail_in = static_cast<uInt>(entry.deflated.size());
      int result = Z_OK;
      while (result == Z_OK) {
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
        result = inflate(&stream, Z_NO_FLUSH);
        total += buffer.size() - stream.avail_out;
      }
      if (result != Z_STREAM_END) state.SkipWithError("inflate failed");
    }
    if (total != f.uncompressedTotal) state.SkipWithError("short inflate");
    benchmark::DoNotOptimize(buffer.data());
  }
  inflateEnd(&stream);
  report(state);
}

void BM_UnzipCommand(benchmark::State& state) {
  const Fixture& f = fixture();
  const std::string command = "unzip -p '" + f.archive + "' > /dev/null";
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const auto stop = std::chrono::steady_clock::now();
    if (status != 0) state.SkipWithError("unzip failed");
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
  }
  report(state);
}

BENCHMARK(BM_DescriptorFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DescriptorFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflateFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnzipCommand)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
