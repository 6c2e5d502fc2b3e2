// Building and writing many properties: 100,000 properties in 100 containers under one root,
// serialized as an object definition document into a counting sink, with the memory manager
// paging property contents out (the core's strategy and limits over its SQLite page store) and
// without paging. The time gives properties per second; the peak resident memory of each mode
// is measured in a fresh process of this program (a child started with DWF_PROPERTIES_BENCH_PEAK
// set), so that neither mode inherits the other's heap.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "dwf/package/Property.h"
#include "dwf/package/XML.h"
#include "dwf/package/XMLSerializable.h"
#include "dwf/package/utility/PropertyContainer.h"
#include "dwfcore/MemoryManager.h"
#include "dwfcore/OutputStream.h"
#include "dwfcore/UUID.h"
#include "dwfcore/XMLSerializer.h"
#include "dwfcore/paging/SqliteAdapter.h"


namespace {

using namespace DWFToolkit;
using DWFCore::DWFString;

constexpr int kContainers = 100;
constexpr int kPropertiesPerContainer = 1000;
constexpr int kProperties = kContainers * kPropertiesPerContainer;
constexpr char kPeakVariable[] = "DWF_PROPERTIES_BENCH_PEAK";

class CountingSink : public DWFCore::DWFOutputStream {
 public:
  uint64_t bytes = 0;
  void flush() override {}
  uint64_t write(const void*, uint64_t count) override {
    bytes += count;
    return count;
  }
};

// The process strategy cannot be re-attached once replaced, so the paging mode uses a strategy
// of its own with the same limits over a store of its own; both live as long as the process.
void setPaging(bool enabled) {
  static DWFCore::DWFMemoryManager& manager = DWFCore::DWFMemoryManager::instance();
  static DWFCore::DWFNruStrategy* const strategy = [] {
    auto* store = new DWFCore::DWFSqliteAdapter();
    return new DWFCore::DWFNruStrategy(manager.highWater(), manager.lowWater(), store);
  }();
  manager.attachStrategy(enabled ? strategy : nullptr);
}

std::unique_ptr<DWFPropertyContainer> build() {
  const DWFXMLNamespace source(u"x", u"urn:bench");
  auto root = std::make_unique<DWFPropertyContainer>(u"root");
  char text[64];
  for (int c = 0; c < kContainers; ++c) {
    std::snprintf(text, sizeof text, "set-%d", c);
    auto* container = new DWFPropertyContainer(DWFString(text));
    root->addPropertyContainer(container);
    for (int p = 0; p < kPropertiesPerContainer; ++p) {
      char name[32];
      char category[32];
      std::snprintf(name, sizeof name, "Property %d", p);
      std::snprintf(category, sizeof category, "Category %d", p % 16);
      std::snprintf(text, sizeof text, "%d", c * kPropertiesPerContainer + p);
      DWFProperty* property = container->addProperty(DWFString(name), DWFString(text), DWFString(category),
                                                     DWFString("string"), DWFString(p % 4 == 0 ? "mm" : ""));
      if (p % 10 == 0) property->addXMLAttribute(source, u"source", u"bench");
    }
  }
  return root;
}

uint64_t serialize(DWFPropertyContainer& root) {
  CountingSink sink;
  DWFCore::DWFUUID provider;
  DWFCore::DWFXMLSerializer serializer(provider);
  serializer.attach(sink);
  root.getSerializable().serializeXML(serializer, eObjectDefinitionDocument);
  serializer.detachOutput();
  return sink.bytes;
}

// In the child: one build and write in the mode asked for, then the resident memory before it
// and at its peak, in KiB. Runs before main, so the benchmark framework never starts.
const bool kRanAsPeakChild = [] {
  const char* mode = std::getenv(kPeakVariable);
  if (mode == nullptr) return false;
  setPaging(std::strcmp(mode, "paging") == 0);
  const long before = dwfbench::statusKiB("VmRSS:");
  {
    std::unique_ptr<DWFPropertyContainer> root = build();
    benchmark::DoNotOptimize(serialize(*root));
  }
  std::printf("%ld %ld\n", before, dwfbench::statusKiB("VmHWM:"));
  std::fflush(stdout);
  _exit(0);
  return true;
}();

// Starts this program again in peak mode; false when the child could not be run.
bool measurePeak(bool paging, long& beforeKiB, long& peakKiB) {
  std::string output;
  if (!dwfbench::runSelfAsChild(kPeakVariable, paging ? "paging" : "resident", "Properties_bench", output)) {
    return false;
  }
  return std::sscanf(output.c_str(), "%ld %ld", &beforeKiB, &peakKiB) == 2;
}

void BM_BuildAndSerialize(benchmark::State& state) {
  const bool paging = state.range(0) != 0;
  setPaging(paging);
  uint64_t bytes = 0;
  for (auto _ : state) {
    std::unique_ptr<DWFPropertyContainer> root = build();
    bytes = serialize(*root);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kProperties);
  state.counters["document_MiB"] = double(bytes) / (1024.0 * 1024.0);
  long before = 0;
  long peak = 0;
  if (measurePeak(paging, before, peak)) {
    state.counters["peak_RSS_MiB"] = double(peak) / 1024.0;
    state.counters["workload_RSS_MiB"] = double(peak - before) / 1024.0;
  } else {
    state.SkipWithError("the peak-memory child could not be run");
  }
}

BENCHMARK(BM_BuildAndSerialize)->ArgName("paging")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
