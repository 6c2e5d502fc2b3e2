// Loading a large content document into a DWFContent through a package reader held in memory:
// 100,000 elements (and twice that, to show the growth), where every entity names one hub
// entity in its "entityRefs" (so that one entity gathers every referring entity), objects nest
// three deep, groups name objects and every top-level object references a shared property set.
// The elements carry no properties of their own: tens of thousands of properties kept at once
// go to the memory manager's paging store, whose cost would hide the content's.
// Beside it, the XML parser alone with a callback that keeps nothing, over the same bytes: the
// yardstick. The peak resident memory of each is measured in a fresh process of this program
// (DWF_CONTENT_BENCH_PEAK set), so that neither inherits the other's heap.
//
// The aim: a load (BM_ContentLoad, the freeing not counted) within 4 times the parse of the same
// bytes, growing linearly: twice the document, twice the time. BM_ContentLoad reports the ratio
// as "x_parse", the median of rounds that alternate one load and one parse, so that a machine
// busy with other work slows both alike; BM_ContentLoadAndFree reports the peak memory of a
// load beside the parser's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "dwf/package/Content.h"
#include "dwf/package/reader/PackageReader.h"
#include "dwfcore/BufferInputStream.h"
#include "dwfcore/File.h"
#include "dwfcore/XMLParser.h"

namespace {

using namespace DWFToolkit;

constexpr char kPeakVariable[] = "DWF_CONTENT_BENCH_PEAK";

// The element counts of one document of about scale * 100,000 elements.
struct Shape {
  int classes, features, entities, trees, groups, shared;
  explicit Shape(int scale)
      : classes(500 * scale),
        features(400 * scale),
        entities(10000 * scale),
        trees(28000 * scale),
        groups(5000 * scale),
        shared(100 * scale) {}
  int elements() const { return classes + features + entities + trees * 3 + groups + shared; }
};

std::string document(int scale) {
  const Shape shape(scale);
  std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                     R"(<dwf:Content xmlns:dwf="DWF-Content:1.0" version="1.0"><dwf:SharedProperties>)";
  char entry[512];
  for (int i = 0; i < shape.shared; ++i) {
    std::snprintf(entry, sizeof entry,
                  R"(<dwf:Properties id="s%d" label="Shared"><Property name="Material" value="M%d"/></dwf:Properties>)",
                  i, i);
    text += entry;
  }
  text += "</dwf:SharedProperties><dwf:Classes>";
  for (int i = 0; i < shape.classes; ++i) {
    std::snprintf(entry, sizeof entry, R"(<dwf:Class id="c%d" classRefs="c%d "/>)", i, (i + 1) % shape.classes);
    text += entry;
  }
  text += "</dwf:Classes><dwf:Features>";
  for (int i = 0; i < shape.features; ++i) {
    std::snprintf(entry, sizeof entry, R"(<dwf:Feature id="f%d" classRefs="c%d "/>)", i, i % shape.classes);
    text += entry;
  }
  text += R"(</dwf:Features><dwf:Entities><dwf:Entity id="hub"/>)";
  for (int i = 1; i < shape.entities; ++i) {
    std::snprintf(entry, sizeof entry, R"(<dwf:Entity id="e%d" entityRefs="hub " classRefs="c%d " featureRefs="f%d "/>)",
                  i, i % shape.classes, i % shape.features);
    text += entry;
  }
  text += "</dwf:Entities><dwf:Objects>";
  for (int i = 0; i < shape.trees; ++i) {
    const int entity = 1 + i % (shape.entities - 1);
    std::snprintf(entry, sizeof entry,
                  R"(<dwf:Object id="o%d" entityRef="e%d" refs="s%d ">)"
                  R"(<dwf:Object id="o%d.1" entityRef="e%d"><dwf:Object id="o%d.2" entityRef="e%d"/></dwf:Object>)"
                  R"(</dwf:Object>)",
                  i, entity, i % shape.shared, i, entity, i, entity);
    text += entry;
  }
  text += "</dwf:Objects><dwf:Groups>";
  for (int i = 0; i < shape.groups; ++i) {
    const int first = (i * 5) % shape.trees;
    std::snprintf(entry, sizeof entry, R"(<dwf:Group id="g%d" contentElementRefs="o%d o%d.1 o%d.2 e%d "/>)", i, first,
                  first, first, 1 + i % (shape.entities - 1));
    text += entry;
  }
  return text + "</dwf:Groups></dwf:Content>";
}

const std::string& sharedDocument(int scale) {
  static std::map<int, std::string> made;
  std::string& text = made[scale];
  if (text.empty()) text = document(scale);
  return text;
}

class MemoryPackage : public DWFPackageReader {
 public:
  explicit MemoryPackage(const std::string& bytes)
      : DWFPackageReader(DWFCore::DWFFile(DWFCore::DWFString(u"bench")), DWFCore::DWFString()), _bytes(bytes) {}
  DWFCore::DWFInputStream* openEntryStream(const DWFCore::DWFString&, bool) override {
    return new DWFCore::DWFBufferInputStream(_bytes.data(), _bytes.size());
  }
  DWFCore::DWFZipFileDescriptor* openArchive() override { return nullptr; }

 private:
  const std::string& _bytes;
};

// The number of objects and entities kept, so that a load that stopped early cannot pass.
std::size_t load(const std::string& bytes) {
  MemoryPackage package(bytes);
  DWFContent content(&package, u"bench");
  content.load();
  return content.objects().count() + content.entities().count();
}

// The content reader on its own: every element is built, handed over and freed again.
void readAlone(const std::string& bytes) {
  DWFContentReader reader;
  DWFCore::DWFBufferInputStream input(bytes.data(), bytes.size());
  DWFCore::DWFXMLParser parser(reader);
  parser.parseDocument(input);
}

void parseOnly(const std::string& bytes) {
  dwfbench::EmptyCallback callback;
  DWFCore::DWFBufferInputStream input(bytes.data(), bytes.size());
  DWFCore::DWFXMLParser parser(callback);
  parser.parseDocument(input);
}

// In the child: "load N" or "parse N"; prints the resident memory after making the document and
// at the peak, in KiB.
const bool kRanAsPeakChild = [] {
  const char* mode = std::getenv(kPeakVariable);
  if (mode == nullptr) return false;
  const char* blank = std::strchr(mode, ' ');
  const int scale = blank != nullptr ? std::atoi(blank + 1) : 1;
  const std::string bytes = document(scale);
  const long built = dwfbench::statusKiB("VmRSS:");
  if (std::strncmp(mode, "load", 4) == 0) {
    benchmark::DoNotOptimize(load(bytes));
  } else {
    parseOnly(bytes);
  }
  std::printf("%ld %ld\n", built, dwfbench::statusKiB("VmHWM:"));
  std::fflush(stdout);
  _exit(0);
  return true;
}();

void reportPeak(benchmark::State& state, const char* mode, int scale) {
  std::string output;
  long built = 0;
  long peak = 0;
  if (dwfbench::runSelfAsChild(kPeakVariable, std::string(mode) + " " + std::to_string(scale), "Content_bench",
                               output) &&
      std::sscanf(output.c_str(), "%ld %ld", &built, &peak) == 2) {
    state.counters["peak_MiB"] = double(peak - built) / 1024.0;
  } else {
    state.SkipWithError("the peak-memory child could not be run");
  }
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The load's time over the parse's, each the median of rounds that run one load (its freeing
// not counted) and then one parse of the same bytes.
double loadToParseRatio(MemoryPackage& package, const std::string& bytes) {
  constexpr int kRounds = 5;
  using Clock = std::chrono::steady_clock;
  std::vector<double> loads, parses;
  for (int round = 0; round < kRounds; ++round) {
    auto content = std::make_unique<DWFContent>(&package, u"bench");
    const Clock::time_point start = Clock::now();
    content->load();
    const Clock::time_point loaded = Clock::now();
    content.reset();
    const Clock::time_point parseStart = Clock::now();
    parseOnly(bytes);
    const Clock::time_point parsed = Clock::now();
    loads.push_back(std::chrono::duration<double>(loaded - start).count());
    parses.push_back(std::chrono::duration<double>(parsed - parseStart).count());
  }
  return median(loads) / median(parses);
}

// The load alone: the content is freed outside the timed part.
void BM_ContentLoad(benchmark::State& state) {
  const int scale = int(state.range(0));
  const std::string& bytes = sharedDocument(scale);
  const Shape shape(scale);
  MemoryPackage package(bytes);
  std::size_t kept = 0;
  for (auto _ : state) {
    auto content = std::make_unique<DWFContent>(&package, u"bench");
    content->load();
    kept = content->objects().count() + content->entities().count();
    state.PauseTiming();
    content.reset();
    state.ResumeTiming();
  }
  if (kept != std::size_t(shape.trees * 3 + shape.entities)) state.SkipWithError("the content lost elements");
  state.SetItemsProcessed(int64_t(state.iterations()) * shape.elements());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
  state.counters["x_parse"] = loadToParseRatio(package, bytes);
}
BENCHMARK(BM_ContentLoad)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Loading and freeing the content, as one reading of a package's content costs.
void BM_ContentLoadAndFree(benchmark::State& state) {
  const int scale = int(state.range(0));
  const std::string& bytes = sharedDocument(scale);
  const Shape shape(scale);
  std::size_t kept = 0;
  for (auto _ : state) kept = load(bytes);
  if (kept != std::size_t(shape.trees * 3 + shape.entities)) state.SkipWithError("the content lost elements");
  state.SetItemsProcessed(int64_t(state.iterations()) * shape.elements());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
  state.counters["document_MiB"] = double(bytes.size()) / (1024.0 * 1024.0);
  reportPeak(state, "load", scale);
}
BENCHMARK(BM_ContentLoadAndFree)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ContentReaderAlone(benchmark::State& state) {
  const int scale = int(state.range(0));
  const std::string& bytes = sharedDocument(scale);
  for (auto _ : state) readAlone(bytes);
  state.SetItemsProcessed(int64_t(state.iterations()) * Shape(scale).elements());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_ContentReaderAlone)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ParserOnly(benchmark::State& state) {
  const int scale = int(state.range(0));
  const std::string& bytes = sharedDocument(scale);
  for (auto _ : state) parseOnly(bytes);
  state.SetItemsProcessed(int64_t(state.iterations()) * Shape(scale).elements());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
  reportPeak(state, "parse", scale);
}
BENCHMARK(BM_ParserOnly)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
