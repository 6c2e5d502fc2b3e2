// Writing and reading a large page object definition: 100,000 defined objects, each with one instance,
// referring to 1,000 shared property sets of four properties (the shape the plot module gives
// a busy sheet), serialized by getInputStream into the resource's in-memory document. Beside
// it, a plain writer appends the same bytes to a std::string from ready-made UTF-8 texts: the
// least any writer of this document must do, and the yardstick for the toolkit's overhead.
//
// The peak resident memory of each (building the data and writing the document once) is
// measured in a fresh process of this program, started with DWF_OBJECTDEFINITION_BENCH_PEAK
// set, so that neither inherits the other's heap.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/KeptStreams.h"
#include "dwf/package/DefinedObject.h"
#include "dwf/package/DefinedObjectInstance.h"
#include "dwf/package/ObjectDefinition.h"
#include "dwf/package/ObjectDefinitionResource.h"
#include "dwf/package/utility/PropertyContainer.h"
#include "dwfcore/BufferInputStream.h"
#include "dwfcore/InputStream.h"
#include "dwfcore/XMLCallback.h"
#include "dwfcore/XMLParser.h"

namespace {

using namespace DWFToolkit;
using DWFCore::DWFString;

constexpr int kNodes = 100000;
// Below the memory manager's high water of 4,094 records, so that no property is paged out
// and the time is the writer's alone.
constexpr int kSets = 1000;
constexpr int kPropertiesPerSet = 4;
constexpr char kPeakVariable[] = "DWF_OBJECTDEFINITION_BENCH_PEAK";

// Each node refers to two sets, so that most sets are shared by 200 nodes.
int firstSet(int node) { return node % kSets; }
int secondSet(int node) { return (node * 7 + 3) % kSets; }

std::unique_ptr<DWFObjectDefinitionResource> buildResource() {
  auto resource = std::make_unique<DWFObjectDefinitionResource>(u"PageObjectDefinition", u"object definition");
  resource->addNamespace(u"x", u"http://example.invalid/x");
  const DWFXMLNamespace source(u"x", u"http://example.invalid/x");
  std::vector<DWFPropertyContainer*> sets;
  char text[64];
  for (int s = 0; s < kSets; ++s) {
    std::snprintf(text, sizeof text, "Set %d", s);
    auto* set = new DWFPropertyContainer(DWFString(text));
    for (int p = 0; p < kPropertiesPerSet; ++p) {
      char name[32];
      std::snprintf(name, sizeof name, "Property %d", p);
      std::snprintf(text, sizeof text, "%d", s * kPropertiesPerSet + p);
      DWFProperty* property = set->addProperty(DWFString(name), DWFString(text), DWFString(u"General"));
      if (p == 0) property->addXMLAttribute(source, u"source", u"db");
    }
    resource->addPropertyContainer(set);
    sets.push_back(set);
  }
  for (int node = 1; node <= kNodes; ++node) {
    std::snprintf(text, sizeof text, "%d", node);
    const DWFString number(text);
    auto* object = new DWFDefinedObject(number);
    object->referencePropertyContainer(sets[std::size_t(firstSet(node))]);
    object->referencePropertyContainer(sets[std::size_t(secondSet(node))]);
    resource->insertObject(object, 0);
    resource->insertInstance(new DWFDefinedObjectInstance(object, number), 0);
  }
  return resource;
}

uint64_t serialize(DWFObjectDefinitionResource& resource) {
  std::unique_ptr<DWFCore::DWFInputStream> stream(resource.getInputStream());
  return stream->available();
}

// The document in ready-made UTF-8: what a plain writer starts from.
struct PlainPage {
  struct Set {
    std::string id;
    std::vector<std::string> names, values;
  };
  struct Node {
    std::string number, containerId, instanceId;
    int first, second;
  };
  std::vector<Set> sets;
  std::vector<Node> nodes;
};

// With a toolkit document, its generated ids, so that both write the same bytes; without one,
// made-up ids of the same length (for measuring the plain writer's memory on its own).
PlainPage plainPage(const std::string& document) {
  PlainPage page;
  page.sets.resize(kSets);
  char text[64];
  for (int s = 0; s < kSets; ++s) {
    std::snprintf(text, sizeof text, "Set %d", s);
    page.sets[std::size_t(s)].id = text;
    for (int p = 0; p < kPropertiesPerSet; ++p) {
      std::snprintf(text, sizeof text, "Property %d", p);
      page.sets[std::size_t(s)].names.push_back(text);
      std::snprintf(text, sizeof text, "%d", s * kPropertiesPerSet + p);
      page.sets[std::size_t(s)].values.push_back(text);
    }
  }
  auto take = [&](std::size_t& at, const char* marker) {
    at = document.find(marker, at) + std::strlen(marker);
    const std::size_t end = document.find('"', at);
    std::string id = document.substr(at, end - at);
    at = end;
    return id;
  };
  std::size_t objectsAt = document.find("<Objects>");
  std::size_t instancesAt = document.find("<Instances>");
  for (int node = 1; node <= kNodes; ++node) {
    PlainPage::Node entry;
    entry.number = std::to_string(node);
    entry.first = firstSet(node);
    entry.second = secondSet(node);
    if (document.empty()) {
      std::snprintf(text, sizeof text, "C%021d", node);
      entry.containerId = text;
      std::snprintf(text, sizeof text, "I%021d", node);
      entry.instanceId = text;
    } else {
      take(objectsAt, "<Object id=\"");
      entry.containerId = take(objectsAt, "<Properties id=\"");
      entry.instanceId = take(instancesAt, "<Instance id=\"");
    }
    page.nodes.push_back(std::move(entry));
  }
  return page;
}

std::string writePlain(const PlainPage& page) {
  std::string out;
  out += "<PageObjectDefinition xmlns:x=\"http://example.invalid/x\">";
  for (const PlainPage::Set& set : page.sets) {
    out += "<Properties id=\"";
    out += set.id;
    out += "\">";
    for (std::size_t p = 0; p < set.names.size(); ++p) {
      out += "<Property name=\"";
      out += set.names[p];
      out += "\" value=\"";
      out += set.values[p];
      out += "\" category=\"General\"";
      if (p == 0) out += " x:source=\"db\"";
      out += "/>";
    }
    out += "</Properties>";
  }
  out += "<Objects>";
  for (const PlainPage::Node& node : page.nodes) {
    out += "<Object id=\"";
    out += node.number;
    out += "\"><Properties id=\"";
    out += node.containerId;
    out += "\" refs=\"";
    out += page.sets[std::size_t(node.first)].id;
    out += ' ';
    out += page.sets[std::size_t(node.second)].id;
    out += " \"/></Object>";
  }
  out += "</Objects><Instances>";
  for (const PlainPage::Node& node : page.nodes) {
    out += "<Instance id=\"";
    out += node.instanceId;
    out += "\" object=\"";
    out += node.number;
    out += "\" nodes=\"";
    out += node.number;
    out += "\"/>";
  }
  out += "</Instances></PageObjectDefinition>";
  return out;
}

std::string documentOf(DWFObjectDefinitionResource& resource) {
  std::unique_ptr<DWFCore::DWFInputStream> stream(resource.getInputStream());
  std::string bytes(std::size_t(stream->available()), '\0');
  bytes.resize(std::size_t(stream->read(bytes.data(), bytes.size())));
  return bytes;
}

long statusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t length = std::strlen(field);
  while (std::getline(status, line)) {
    if (line.compare(0, length, field) == 0) return std::strtol(line.c_str() + length + 1, nullptr, 10);
  }
  return -1;
}

// Reads the document into a definition (keepAll) or through the empty callback; the number of
// objects kept.
std::size_t readDocument(const std::string& document, bool keepAll) {
  DWFCore::DWFBufferInputStream input(document.data(), document.size());
  if (!keepAll) {
    dwfbench::EmptyCallback callback;
    DWFCore::DWFXMLParser parser(callback);
    parser.parseDocument(input);
    return 0;
  }
  DWFObjectDefinition definition(nullptr);
  DWFCore::DWFXMLParser parser(definition);
  parser.parseDocument(input);
  return definition.objectCount();
}

// In the child: the work of the mode asked for ("plain" or "toolkit" build and write the page
// once; "read" or "parse" read its document), then the resident memory before the data, after
// it and at the peak of the work, in KiB. Runs before main, so the benchmark framework never
// starts.
const bool kRanAsPeakChild = [] {
  const char* mode = std::getenv(kPeakVariable);
  if (mode == nullptr) return false;
  const long before = statusKiB("VmRSS:");
  long built = 0;
  if (std::strcmp(mode, "plain") == 0) {
    const PlainPage page = plainPage(std::string());
    built = statusKiB("VmRSS:");
    benchmark::DoNotOptimize(writePlain(page).size());
  } else if (std::strcmp(mode, "toolkit") == 0) {
    std::unique_ptr<DWFObjectDefinitionResource> resource = buildResource();
    built = statusKiB("VmRSS:");
    benchmark::DoNotOptimize(serialize(*resource));
  } else {
    const std::string document = documentOf(*buildResource());
    built = statusKiB("VmRSS:");
    benchmark::DoNotOptimize(readDocument(document, std::strcmp(mode, "read") == 0));
  }
  std::printf("%ld %ld %ld\n", before, built, statusKiB("VmHWM:"));
  std::fflush(stdout);
  _exit(0);
  return true;
}();

// Starts this program again in peak mode; false when the child could not be run.
bool measurePeak(const char* mode, long& beforeKiB, long& builtKiB, long& peakKiB) {
  int channel[2];
  if (pipe(channel) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, channel[0]);
  std::string variable = std::string(kPeakVariable) + "=" + mode;
  char* arguments[] = {const_cast<char*>("ObjectDefinition_bench"), nullptr};
  char* environment[] = {variable.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, arguments, environment);
  posix_spawn_file_actions_destroy(&actions);
  close(channel[1]);
  std::string output;
  char chunk[256];
  ssize_t got;
  while (spawned == 0 && (got = read(channel[0], chunk, sizeof chunk)) > 0) output.append(chunk, std::size_t(got));
  close(channel[0]);
  int status = 0;
  if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return false;
  }
  return std::sscanf(output.c_str(), "%ld %ld %ld", &beforeKiB, &builtKiB, &peakKiB) == 3;
}

// data_MiB: what the objects, the plain texts or the document take; peak_MiB: what the write or
// the read adds at its peak on top of them.
void reportPeak(benchmark::State& state, const char* mode) {
  long before = 0;
  long built = 0;
  long peak = 0;
  if (measurePeak(mode, before, built, peak)) {
    state.counters["data_MiB"] = double(built - before) / 1024.0;
    state.counters["peak_MiB"] = double(peak - built) / 1024.0;
  } else {
    state.SkipWithError("the peak-memory child could not be run");
  }
}

// The resource is built once; the first write generates and stores the ids, so every timed
// write produces the same document.
DWFObjectDefinitionResource& sharedResource() {
  static std::unique_ptr<DWFObjectDefinitionResource> resource = [] {
    std::unique_ptr<DWFObjectDefinitionResource> built = buildResource();
    serialize(*built);
    return built;
  }();
  return *resource;
}

void BM_ToolkitWriter(benchmark::State& state) {
  DWFObjectDefinitionResource& resource = sharedResource();
  uint64_t bytes = 0;
  for (auto _ : state) bytes = serialize(resource);
  state.SetItemsProcessed(int64_t(state.iterations()) * kNodes);
  state.SetBytesProcessed(int64_t(state.iterations() * bytes));
  state.counters["document_MiB"] = double(bytes) / (1024.0 * 1024.0);
  const std::string document = documentOf(resource);
  dwfbench::keep_stream("ObjectDefinition_document", document.data(), document.size());
  reportPeak(state, "toolkit");
}

// The first write of a freshly built resource, which generates and keeps the id of every
// instance and of every object's property container (a plot writes its page once), and the
// deletion of the written resource. Building is left out of both times.
void BM_ToolkitFirstWrite(benchmark::State& state) {
  uint64_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<DWFObjectDefinitionResource> resource = buildResource();
    state.ResumeTiming();
    bytes = serialize(*resource);
    state.PauseTiming();
    resource.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kNodes);
  state.SetBytesProcessed(int64_t(state.iterations() * bytes));
}

void BM_ToolkitDeleteWritten(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<DWFObjectDefinitionResource> resource = buildResource();
    serialize(*resource);
    state.ResumeTiming();
    resource.reset();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kNodes);
}

void BM_PlainWriter(benchmark::State& state) {
  const std::string reference = documentOf(sharedResource());
  const PlainPage page = plainPage(reference);
  if (writePlain(page) != reference) {
    state.SkipWithError("the plain writer does not write the toolkit's bytes");
    return;
  }
  uint64_t bytes = 0;
  for (auto _ : state) bytes = writePlain(page).size();
  state.SetItemsProcessed(int64_t(state.iterations()) * kNodes);
  state.SetBytesProcessed(int64_t(state.iterations() * bytes));
  state.counters["document_MiB"] = double(bytes) / (1024.0 * 1024.0);
  reportPeak(state, "plain");
}

// Reading the same document back into a DWFObjectDefinition (every set, object and instance
// kept), beside the parser alone with a callback that keeps nothing.
void BM_ObjectDefinitionReader(benchmark::State& state) {
  const std::string document = documentOf(sharedResource());
  std::size_t objects = 0;
  for (auto _ : state) objects = readDocument(document, true);
  if (objects != std::size_t(kNodes)) state.SkipWithError("the document did not read back whole");
  state.SetItemsProcessed(int64_t(state.iterations()) * kNodes);
  state.SetBytesProcessed(int64_t(state.iterations() * document.size()));
  reportPeak(state, "read");
}

void BM_ParserOnly(benchmark::State& state) {
  const std::string document = documentOf(sharedResource());
  for (auto _ : state) readDocument(document, false);
  state.SetItemsProcessed(int64_t(state.iterations()) * kNodes);
  state.SetBytesProcessed(int64_t(state.iterations() * document.size()));
  reportPeak(state, "parse");
}

BENCHMARK(BM_ToolkitWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToolkitFirstWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToolkitDeleteWritten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjectDefinitionReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParserOnly)->Unit(benchmark::kMillisecond);

}  // namespace
