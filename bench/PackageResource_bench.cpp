// A 50 MB resource of a DWF 6 package read to its end through the package reader
// (DWFResource::getInputStream over DWFZipFilePackageReader), next to the same entry read through
// DWFZipFileDescriptor directly. The package (text and semi-random bytes, deflated) is made once
// by Python's zipfile in a temporary folder. Run each on its own (--benchmark_filter) to see its
// peak memory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "dwf/package/Resource.h"
#include "dwf/package/reader/ZipFilePackageReader.h"
#include "dwfcore/File.h"
#include "dwfcore/String.h"
#include "dwfcore/UnzippingInputStream.h"
#include "dwfcore/ZipFileDescriptor.h"

using namespace DWFToolkit;
using DWFCore::DWFString;

namespace {

// Two benchmarks unpack the same large zip entry to its end, once as a package resource and once
// straight from the archive, so the difference is the cost of the package layer. packagePath
// writes the package on its first call and returns the same path afterwards, or an empty one if
// the script failed, which makes both benchmarks skip. Both open the file anew in each iteration
// and pass their stream to drain, which reads into one shared buffer.
const std::string& packagePath() {
  static const std::string path = [] {
    const std::string file = "/tmp/dwf-bench-resource-" + std::to_string(::getpid()) + ".dwf";
    // The fixed seed makes the same data in each run. Every third piece is 48 random bytes, the
    // two between are 57-byte text lines, so about 30 percent of the data hardly deflates. The
    // last piece is cut to give exactly 52,428,800 bytes.
    const std::string script =
        "import random, zipfile, io\n"
        "random.seed(7)\n"
        "line = b'<Object id=\"%08d\" name=\"sheet object\" value=\"0.25\"/>\\n'\n"
        "parts = []\n"
        "size = 0\n"
        "n = 0\n"
        "while size < 50 * 1024 * 1024:\n"
        "    piece = (line % n) if n % 3 else bytes(random.getrandbits(8) for _ in range(48))\n"
        "    parts.append(piece); size += len(piece); n += 1\n"
        "data = b''.join(parts)[:50 * 1024 * 1024]\n"
        "buffer = io.BytesIO()\n"
        "with zipfile.ZipFile(buffer, 'w', zipfile.ZIP_DEFLATED) as z:\n"
        "    z.writestr('manifest.xml', b'<dwf:Manifest xmlns:dwf=\"DWF-Manifest:6.0\" version=\"6.0\"/>')\n"
        "    z.writestr('S1/big.bin', data)\n"
        "open('" + file + "', 'wb').write(b'(DWF V06.00)' + buffer.getvalue())\n";
    if (!dwfbench::runPython(script)) return std::string();
    std::atexit([] { std::remove(packagePath().c_str()); });
    return file;
  }();
  return path;
}

unsigned char g_buffer[65536];

uint64_t drain(DWFCore::DWFInputStream& stream) {
  uint64_t total = 0;
  // A read of 0 bytes ends the loop, and a short read just adds what it got. With full buffers the
  // entry takes 800 reads and a last one that returns 0.
  for (uint64_t got; (got = stream.read(g_buffer, sizeof g_buffer)) != 0;) total += got;
  return total;
}

void BM_ResourceThroughPackageReader(benchmark::State& state) {
  const std::string& path = packagePath();
  if (path.empty()) return state.SkipWithError("no package");
  for (auto _ : state) {
    DWFZipFilePackageReader reader{DWFCore::DWFFile(DWFString(path.c_str())), DWFString()};
    DWFResource resource(&reader);
    // The manifest in this package lists no sections, so the resource is described by hand: names
    // and values in turn, closed by a null pointer.
    const char* attributes[] = {"role", "graphics", "mime", "application/octet-stream", "href", "S1/big.bin", nullptr};
    resource.parseAttributeList(attributes);
    std::unique_ptr<DWFCore::DWFInputStream> stream(resource.getInputStream());
    benchmark::DoNotOptimize(drain(*stream));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 50 * 1024 * 1024);
  state.counters["peak_rss_MB"] = dwfbench::peakMegabytes();
}

void BM_ZipFileDescriptorDirect(benchmark::State& state) {
  const std::string& path = packagePath();
  if (path.empty()) return state.SkipWithError("no package");
  for (auto _ : state) {
    DWFCore::DWFZipFileDescriptor descriptor{DWFCore::DWFFile(DWFString(path.c_str()))};
    descriptor.open();
    std::unique_ptr<DWFCore::DWFInputStream> stream(descriptor.unzip(DWFString(u"S1/big.bin"), DWFString()));
    benchmark::DoNotOptimize(drain(*stream));
  }
  // Throughput counts unpacked bytes, not the smaller deflated size in the file.
  state.SetBytesProcessed(int64_t(state.iterations()) * 50 * 1024 * 1024);
  state.counters["peak_rss_MB"] = dwfbench::peakMegabytes();
}

}  // namespace

BENCHMARK(BM_ResourceThroughPackageReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZipFileDescriptorDirect)->Unit(benchmark::kMillisecond);
