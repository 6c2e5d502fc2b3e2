// The cost of the plot module in a whole plot: a generated drawing of 100,000 drawn entities
// (one paper sheet) plotted through the host stand-in's plot engine, with its DWF driver writing
// a binary W2D stream in memory and reading it back through the toolkit's reading loop as it
// always does (it has no switch to leave the read-back out), and counting the calls on its
// extension object without keeping them, in two configurations:
//
//   modules:0  no module loaded
//   modules:1  libeplotext.so and the facilities publisher (its DMM client) loaded, so that
//              most entities get an object node, a name and property sets
//
// The timed region is the plot of every sheet (engine.plot); making the engine and the driver,
// loading and unloading the modules and checking the outputs are outside it (manual time; the
// CPU column covers whole iterations). The "ratio" counter of modules:1 is its mean time over
// the mean time of every modules:0 run before it in this process ("without_ms"); when none ran
// before it (a filter, random interleaving), it first times a few plots without modules itself.
// Either way only plots without modules made before any plot with modules count: after one,
// the heap is fragmented and a plot without modules comes out half as slow again. The peak resident
// memory of each configuration is measured in a fresh process of this program (a child started
// with DWF_PLOTMODULE_BENCH_PEAK set), so that neither inherits the other's heap; modules:1 also
// reports the difference to modules:0.
//
// A run is refused (SkipWithError) unless the outputs show real work: no exception escaped a
// callback, the driver saw no problem, the stream read back to its end with one drawable per
// drawn entity, and with the modules the stream carries object nodes (none without) and a page
// document was handed over. The stand-in's records that no host keeps (every reactor call, every
// entity touched, every extension object call) are only counted, and the driver reads the page
// document through without keeping a copy, unless DWF_BENCH_STREAMS asks for the outputs.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/KeptStreams.h"
#include "platform/driver/DwfDriver.h"
#include "platform/host/sim/GeneratedDrawing.h"
#include "platform/host/sim/HostSim.h"
#include "platform/windows/WinSim.h"

namespace {

using HostSim::DriverSettings;
using HostSim::DwfDriver;
using HostSim::GeneratedDrawing;
using HostSim::PlotEngine;
using HostSim::SheetOutput;

// Large enough that the per-plot set-up (the header, the sheet's properties, the end-sheet data)
// is lost in the per-entity work, as in a real floor plan. DWF_PLOTMODULE_BENCH_ENTITIES sets
// another count (1 to 10,000,000), to see how the costs grow or to profile a shorter run.
constexpr int32_t kDefaultDrawnEntities = 100000;
constexpr char kEntitiesVariable[] = "DWF_PLOTMODULE_BENCH_ENTITIES";
constexpr char kPeakVariable[] = "DWF_PLOTMODULE_BENCH_PEAK";

int32_t requestedEntities() {
  const char* text = std::getenv(kEntitiesVariable);
  if (text == nullptr) return kDefaultDrawnEntities;
  const long count = std::strtol(text, nullptr, 10);
  return count >= 1 && count <= GeneratedDrawing::kMaxDrawnEntities ? int32_t(count) : kDefaultDrawnEntities;
}

// The count is read once: the peak-memory child gets it through its own variable's value.
int32_t& drawnEntities() {
  static int32_t count = requestedEntities();
  return count;
}

const GeneratedDrawing& drawing() {
  static const GeneratedDrawing made(drawnEntities());
  return made;
}

// Whether the run keeps its streams for digests (DWF_BENCH_STREAMS names a folder).
bool keepsStreams() { return dwfbench::kept_streams_folder() != nullptr; }

// The host's state before any module loads, as the demo sets it up: the host variables, and a
// machine hive that refuses writes, so the module's defaults go to the user's hive.
void prepareHost() {
  std::setlocale(LC_ALL, "C.UTF-8");
  HostSim::reset();
  GeneratedDrawing::applyHostSettings();
  WinSim::resetRegistry();
  WinSim::setHiveWritable(Win32::HKEY_LOCAL_MACHINE, false);
}

// How often the facilities publisher's callback ran since it was loaded; -1 when the
// publisher is not loaded.
int32_t publisherCalls(const char* callback) {
  void* client = dlopen(FACILITIES_PUBLISHER_MODULE, RTLD_NOW | RTLD_NOLOAD);
  if (client == nullptr) return -1;
  auto calls = reinterpret_cast<int32_t (*)(const char*)>(dlsym(client, "facilitiesPublisherCalls"));
  const int32_t count = calls == nullptr ? -1 : calls(callback);
  dlclose(client);
  return count;
}

// One plot's host: an engine on the drawing, set up as the host decides, a driver writing
// binary W2D in memory, and the modules loaded when asked (the client after the plot module).
// Unloads the modules before the driver and the engine go.
class PlotSession {
 public:
  explicit PlotSession(bool withModules) : _engine(drawing().database()), _withModules(withModules) {
    drawing().configure(_engine);
    DriverSettings settings;
    settings.binary = true;
    // The stand-in's extension object would otherwise keep a copy of every call the module
    // makes (several per entity), a cost of the stand-in that a real driver does not have.
    settings.keepCallLog = false;
    // Likewise the engine's list of every reactor call and the entity information's list of
    // every entity touched: records of the stand-in's, kept for tests, that no host keeps.
    _engine.setKeepsCallbacks(false);
    _engine.info().setKeepsTouchedEntities(false);
    // A real driver writes the page document into its package as it reads it; the stand-in's
    // keeps a whole copy for its outputs only when the streams are kept for digests.
    settings.keepObjectDefinition = keepsStreams();
    _driver = std::make_unique<DwfDriver>(_engine, settings);
    if (!withModules) return;
    for (const char* path : {EPLOTEXT_MODULE, FACILITIES_PUBLISHER_MODULE}) {
      std::string reason;
      if (!_engine.loadModule(path, &reason)) {
        _problem = std::string(path) + " does not load: " + reason;
        return;
      }
    }
  }
  ~PlotSession() {
    _engine.unloadModules();
    _driver.reset();
  }
  PlotSession(const PlotSession&) = delete;
  PlotSession& operator=(const PlotSession&) = delete;

  // The plot of every sheet, in seconds.
  double plot() {
    const auto start = std::chrono::steady_clock::now();
    _engine.plot(drawing().sheets());
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - start).count();
  }

  // Empty when the plot did the work it is meant to measure; otherwise what went wrong.
  std::string check() {
    if (!_problem.empty()) return _problem;
    if (!_engine.escapedExceptions().empty())
      return "an exception escaped " + _engine.escapedExceptions().front();
    if (_driver->sheets().size() != 1) return "the driver kept " + std::to_string(_driver->sheets().size()) + " sheets";
    const SheetOutput& sheet = _driver->sheets().front();
    if (!sheet.problems.empty()) return "driver: " + sheet.problems.front();
    if (!sheet.trace.reachedEnd) return "the stream did not read back to its end: " + sheet.trace.failure;
    // The toolkit moves the origin of binary coordinates now and then; that draws nothing.
    const auto origins = sheet.trace.drawables.find("WT_Origin");
    const int32_t drawables =
        sheet.trace.drawableCount - (origins == sheet.trace.drawables.end() ? 0 : origins->second);
    if (drawables != drawnEntities()) return "the stream holds " + std::to_string(drawables) + " drawables";
    if (_withModules && sheet.trace.nodes.empty()) return "the module wrote no object nodes";
    if (_withModules && sheet.objectDefinitionBytes == 0) return "the module handed over no page document";
    if (!_withModules && !sheet.trace.nodes.empty()) return "object nodes without the module";
    if (_withModules && publisherCalls("onBeginEntity") <= 0) return "the publisher saw no entity";
    return {};
  }

  const SheetOutput& sheet() const { return _driver->sheets().front(); }

 private:
  PlotEngine _engine;
  std::unique_ptr<DwfDriver> _driver;
  bool _withModules;
  std::string _problem;
};

// In the child: one plot in the configuration asked for, then the resident memory before the
// plot (drawing made, modules loaded) and the peak, in KiB. Runs before main, so the benchmark
// framework never starts.
const bool kRanAsPeakChild = [] {
  // "<none|modules> <drawn entities>"
  const char* mode = std::getenv(kPeakVariable);
  if (mode == nullptr) return false;
  char configuration[16] = {};
  long count = 0;
  if (std::sscanf(mode, "%15s %ld", configuration, &count) != 2 || count < 1 ||
      count > GeneratedDrawing::kMaxDrawnEntities)
    _exit(2);
  drawnEntities() = int32_t(count);
  prepareHost();
  drawing();
  long before = 0;
  std::string problem;
  {
    PlotSession session(std::strcmp(configuration, "modules") == 0);
    before = dwfbench::statusKiB("VmRSS:");
    session.plot();
    problem = session.check();
  }
  if (!problem.empty()) {
    std::fprintf(stderr, "PlotModule_bench: %s\n", problem.c_str());
    _exit(1);
  }
  std::printf("%ld %ld\n", before, dwfbench::statusKiB("VmHWM:"));
  std::fflush(stdout);
  _exit(0);
  return true;
}();

struct Peak {
  long beforeKiB = 0;
  long peakKiB = 0;
};

// Starts this program again in peak mode, once per configuration and process.
std::optional<Peak> measurePeak(bool withModules) {
  static std::optional<Peak> measured[2];
  static bool tried[2] = {false, false};
  if (tried[withModules]) return measured[withModules];
  tried[withModules] = true;
  std::string output;
  Peak peak;
  const std::string value = std::string(withModules ? "modules " : "none ") + std::to_string(drawnEntities());
  if (dwfbench::runSelfAsChild(kPeakVariable, value, "PlotModule_bench", output) &&
      std::sscanf(output.c_str(), "%ld %ld", &peak.beforeKiB, &peak.peakKiB) == 2)
    measured[withModules] = peak;
  return measured[withModules];
}

// The plots without modules timed so far in this process: the modules:0 runs, or the plots that
// modules:1 makes for itself when none ran before it. Closed from the first plot with modules
// on, since later plots without them meet a fragmented heap.
struct Baseline {
  double seconds = 0;
  int64_t plots = 0;
  bool closed = false;
};
Baseline& baseline() {
  static Baseline times;
  return times;
}

// Plots without modules, each timed alone; an empty text when they did their work.
std::string plotBaseline(int plots) {
  for (int i = 0; i < plots; ++i) {
    PlotSession session(false);
    baseline().seconds += session.plot();
    ++baseline().plots;
    if (std::string problem = session.check(); !problem.empty()) return problem;
  }
  return {};
}

void BM_WholePlot(benchmark::State& state) {
  const bool withModules = state.range(0) != 0;
  prepareHost();
  drawing();
  // Enough plots that one slow one does not decide the ratio.
  constexpr int kOwnBaselinePlots = 3;
  // A failed check ends the run; the framework then runs no (further) iteration.
  if (withModules && baseline().plots == 0) {
    if (std::string problem = plotBaseline(kOwnBaselinePlots); !problem.empty()) state.SkipWithError(problem.c_str());
  }
  if (withModules) baseline().closed = true;
  double plotSeconds = 0;
  size_t nodes = 0;
  int64_t extensionCalls = 0;
  for (auto _ : state) {
    PlotSession session(withModules);
    const double seconds = session.plot();
    state.SetIterationTime(seconds);
    plotSeconds += seconds;
    if (std::string problem = session.check(); !problem.empty()) {
      state.SkipWithError(problem.c_str());
      break;
    }
    nodes = session.sheet().trace.nodes.size();
    extensionCalls = session.sheet().callCount;
    // The last plot's stream and object definition document, for digests across changes.
    const SheetOutput& sheet = session.sheet();
    const std::string name = withModules ? "PlotModule_modules1" : "PlotModule_modules0";
    dwfbench::keep_stream((name + "_w2d").c_str(), sheet.w2d.data(), sheet.w2d.size());
    if (withModules)
      dwfbench::keep_stream((name + "_objdef").c_str(), sheet.objectDefinition.data(), sheet.objectDefinition.size());
  }
  if (state.error_occurred()) return;
  state.SetItemsProcessed(int64_t(state.iterations()) * drawnEntities());
  // Object nodes in the stream, and the calls the module made on the driver's extension object.
  state.counters["nodes"] = double(nodes);
  state.counters["extension_calls"] = double(extensionCalls);
  if (!withModules) {
    // A run after a plot with modules still reports its own time; only the baseline leaves it out.
    if (!baseline().closed) {
      baseline().seconds += plotSeconds;
      baseline().plots += int64_t(state.iterations());
    }
  } else {
    const double withoutSeconds = baseline().seconds / double(baseline().plots);
    state.counters["without_ms"] = 1000.0 * withoutSeconds;
    state.counters["ratio"] = plotSeconds / double(state.iterations()) / withoutSeconds;
  }
  const std::optional<Peak> peak = measurePeak(withModules);
  if (!peak) {
    state.SkipWithError("the peak-memory child could not be run");
    return;
  }
  state.counters["peak_RSS_MiB"] = double(peak->peakKiB) / 1024.0;
  state.counters["plot_RSS_MiB"] = double(peak->peakKiB - peak->beforeKiB) / 1024.0;
  if (withModules) {
    if (const std::optional<Peak> without = measurePeak(false))
      state.counters["peak_diff_MiB"] = double(peak->peakKiB - without->peakKiB) / 1024.0;
  }
}

BENCHMARK(BM_WholePlot)->ArgName("modules")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
