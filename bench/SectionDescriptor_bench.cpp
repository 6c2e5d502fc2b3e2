// Reading a large ePlot section descriptor: 100,000 resources with two properties each, read
// through the ePlot descriptor reader into a DWFSection (the section's element builder face
// builds the resources, the section keeps them), beside the XML parser alone with a callback
// that keeps nothing, over the same bytes.
//
// The aim: reading into the section takes at most 4 times the parse alone. The section
// benchmark times a parse alone next to each of its own rounds, so that both see the same load
// of the machine, and reports the quotient as ratio_to_parse. The peak resident memory of each
// is measured in a fresh process of this program (DWF_SECTIONDESCRIPTOR_BENCH_PEAK set), so that
// neither inherits the other's heap: peak_MiB is what the section read adds on top of the
// document, parse_peak_MiB what the parse alone adds, and peak_ratio their quotient. The reader
// alone (every resource built and freed again) shows what building the resources costs
// without keeping them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "dwf/package/EPlotSectionDescriptorReader.h"
#include "dwf/package/Property.h"
#include "dwf/package/Resource.h"
#include "dwf/package/Section.h"
#include "dwfcore/BufferInputStream.h"
#include "dwfcore/XMLParser.h"

namespace {

using namespace DWFToolkit;

constexpr int kResources = 100000;
constexpr char kPeakVariable[] = "DWF_SECTIONDESCRIPTOR_BENCH_PEAK";

std::string descriptor() {
  std::string document =
      R"(<?xml version="1.0" encoding="UTF-8"?><ePlot:Page xmlns:ePlot="DWF-ePlot:1.2" version="1.2")"
      R"( objectId="3B8CFA1D" name="Sheet" plotOrder="1" color="255 255 255"><ePlot:Resources>)";
  char entry[512];
  for (int i = 0; i < kResources; ++i) {
    std::snprintf(entry, sizeof entry,
                  R"(<ePlot:Resource role="thumbnail" mime="image/png" href="com.example.dwf.ePlot_1\%08d.png")"
                  R"( title="Thumbnail %d" objectId="%08X-0000-0000-0000-000000000000"><ePlot:Properties>)"
                  R"(<ePlot:Property name="Width" value="%d" category="Image"/>)"
                  R"(<ePlot:Property name="Height" value="%d" category="Image"/></ePlot:Properties></ePlot:Resource>)",
                  i, i, unsigned(i), 100 + i % 50, 80 + i % 30);
    document += entry;
  }
  document += "</ePlot:Resources></ePlot:Page>";
  return document;
}

const std::string& sharedDescriptor() {
  static const std::string document = descriptor();
  return document;
}

// A section that reads its descriptor as the typed sections do: the reader builds through the
// section's element builder face and the section keeps every resource.
class SectionReader : public DWFEPlotSectionDescriptorReader {
 public:
  SectionReader() : DWFEPlotSectionDescriptorReader(nullptr), section(u"com.example.dwf.ePlot", u"s", u"t", nullptr) {
    setElementBuilder(&section);
  }
  std::unique_ptr<DWFResource> provideResource(std::unique_ptr<DWFResource> resource) override {
    section.addResource(resource.release(), true, true, true);
    return nullptr;
  }
  DWFSection section;
};

std::size_t readIntoSection(const std::string& document) {
  SectionReader reader;
  DWFCore::DWFBufferInputStream input(document.data(), document.size());
  DWFCore::DWFXMLParser parser(reader);
  parser.parseDocument(input);
  return reader.section.resourceCount();
}

// The reader on its own: every resource is built and freed again.
void readAlone(const std::string& document) {
  DWFEPlotSectionDescriptorReader reader(nullptr);
  DWFCore::DWFBufferInputStream input(document.data(), document.size());
  DWFCore::DWFXMLParser parser(reader);
  parser.parseDocument(input);
}

void parseOnly(const std::string& document) {
  dwfbench::EmptyCallback callback;
  DWFCore::DWFBufferInputStream input(document.data(), document.size());
  DWFCore::DWFXMLParser parser(callback);
  parser.parseDocument(input);
}

// In the child: the document is made, then read once in the mode asked for ("section" or
// "parse"); the resident memory after the document and at the peak, in KiB.
const bool kRanAsPeakChild = [] {
  const char* mode = std::getenv(kPeakVariable);
  if (mode == nullptr) return false;
  const std::string document = descriptor();
  const long built = dwfbench::statusKiB("VmRSS:");
  if (std::strcmp(mode, "section") == 0) {
    benchmark::DoNotOptimize(readIntoSection(document));
  } else {
    parseOnly(document);
  }
  std::printf("%ld %ld\n", built, dwfbench::statusKiB("VmHWM:"));
  std::fflush(stdout);
  _exit(0);
  return true;
}();

// What the read in the given mode ("section" or "parse") adds at its peak on top of the
// document, in MiB; negative when the child could not be run.
double peakMiB(const char* mode) {
  std::string output;
  long built = 0;
  long peak = 0;
  if (!dwfbench::runSelfAsChild(kPeakVariable, mode, "SectionDescriptor_bench", output) ||
      std::sscanf(output.c_str(), "%ld %ld", &built, &peak) != 2) {
    return -1.0;
  }
  return double(peak - built) / 1024.0;
}

bool reportPeak(benchmark::State& state, const char* mode, const char* counter) {
  const double peak = peakMiB(mode);
  if (peak < 0) {
    state.SkipWithError("the peak-memory child could not be run");
    return false;
  }
  state.counters[counter] = peak;
  return true;
}

template <class Read>
double secondsOf(Read read) {
  const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  read();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_EPlotDescriptorIntoSection(benchmark::State& state) {
  const std::string& document = sharedDescriptor();
  std::size_t kept = 0;
  double sectionSeconds = 0;
  double parseSeconds = 0;
  for (auto _ : state) {
    sectionSeconds += secondsOf([&] { kept = readIntoSection(document); });
    // The yardstick, timed beside every round and outside the benchmark's own clock.
    state.PauseTiming();
    parseSeconds += secondsOf([&] { parseOnly(document); });
    state.ResumeTiming();
  }
  if (kept != std::size_t(kResources)) state.SkipWithError("the section did not keep every resource");
  state.SetItemsProcessed(int64_t(state.iterations()) * kResources);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(document.size()));
  state.counters["document_MiB"] = double(document.size()) / (1024.0 * 1024.0);
  state.counters["ratio_to_parse"] = parseSeconds > 0 ? sectionSeconds / parseSeconds : 0.0;
  if (!reportPeak(state, "section", "peak_MiB") || !reportPeak(state, "parse", "parse_peak_MiB")) return;
  const double parsePeak = state.counters["parse_peak_MiB"];
  state.counters["peak_ratio"] = parsePeak > 0 ? state.counters["peak_MiB"] / parsePeak : 0.0;
}

void BM_EPlotDescriptorReaderAlone(benchmark::State& state) {
  const std::string& document = sharedDescriptor();
  for (auto _ : state) readAlone(document);
  state.SetItemsProcessed(int64_t(state.iterations()) * kResources);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(document.size()));
}

void BM_ParserOnly(benchmark::State& state) {
  const std::string& document = sharedDescriptor();
  for (auto _ : state) parseOnly(document);
  state.SetItemsProcessed(int64_t(state.iterations()) * kResources);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(document.size()));
  reportPeak(state, "parse", "peak_MiB");
}

}  // namespace

BENCHMARK(BM_EPlotDescriptorIntoSection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EPlotDescriptorReaderAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParserOnly)->Unit(benchmark::kMillisecond);
