// Helpers shared by the benchmarks: a sink that keeps what the XML writer produces, the document
// of 100,000 small elements that the XML writer and reader benchmarks both measure, a UTF-8
// encoder for the plain baselines, and the way a benchmark measures peak memory in a fresh
// process of its own program. Header-only, so that each benchmark stays a single source.
#ifndef BENCH_BENCHSUPPORT_H
#define BENCH_BENCHSUPPORT_H

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "dwfcore/OutputStream.h"
#include "dwfcore/String.h"
#include "dwfcore/XMLCallback.h"
#include "dwfcore/XMLSerializer.h"

namespace dwfbench {

// Appends into a string whose capacity is kept between runs, so that no run pays for growth.
class MemorySink : public DWFCore::DWFOutputStream {
 public:
  std::string bytes;
  void flush() override {}
  uint64_t write(const void* data, uint64_t count) override {
    bytes.append(static_cast<const char*>(data), static_cast<std::size_t>(count));
    return count;
  }
};

// ---------------------------------------------------------------------------------------------
// The XML benchmarks' document: a root "Items" holding this many "Item" elements, each with a
// name, a layer, an index and three numbers: enough that the writer's and the parser's 16 KB
// buffers turn over hundreds of times and the set-up is lost in the run.
constexpr int32_t Element_Count = 100000;

// The attribute values, made once, so that the runs measure writing and not the making of
// strings. One layer name needs an escape, as real layer names often do.
struct ItemValues {
  std::vector<DWFCore::DWFString> names;
  std::vector<DWFCore::DWFString> layers;
  ItemValues() {
    const char* const layerNames[] = {"Walls", "Doors & Windows", "Furniture", "Electrical"};
    for (const char* layer : layerNames) layers.emplace_back(layer);
    names.reserve(Element_Count);
    for (int32_t i = 0; i < Element_Count; ++i) names.emplace_back(("part-" + std::to_string(i)).c_str());
  }
};

inline const ItemValues& itemValues() {
  static const ItemValues made;
  return made;
}

// Writes the whole document, declaration included, through serializer into target and
// detaches the target at the end.
inline void writeItemsDocument(DWFCore::DWFXMLSerializer& serializer, DWFCore::DWFOutputStream& target) {
  static const DWFCore::DWFString root(u"Items"), item(u"Item"), name(u"name"), layer(u"layer"), index(u"index"),
      x(u"x"), y(u"y"), scale(u"scale");
  const ItemValues& values = itemValues();
  serializer.attach(target);
  serializer.emitXMLHeader();
  serializer.startElement(root);
  for (int32_t i = 0; i < Element_Count; ++i) {
    serializer.startElement(item);
    serializer.addAttribute(name, values.names[static_cast<std::size_t>(i)]);
    serializer.addAttribute(layer, values.layers[static_cast<std::size_t>(i) % values.layers.size()]);
    serializer.addAttribute(index, i);
    // One short and one full-length double text, and a float.
    const double across = i * 0.5;
    const double down = i / 3.0;
    const float factor = static_cast<float>(i % 100) / 8.0f;
    serializer.addAttribute(x, across);
    serializer.addAttribute(y, down);
    serializer.addAttribute(scale, factor);
    serializer.endElement();
  }
  serializer.endElement();
  serializer.detachOutput();
}

// ---------------------------------------------------------------------------------------------
// Text

// Writes the UTF-8 of code point c at out and returns the end of it: one to four bytes, with a
// surrogate code point taking three like any other. The caller provides the room (four bytes).
inline char* putUTF8(char* out, std::uint32_t c) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// Hears every element and keeps nothing: the parser's own cost, the reading benchmarks' yardstick.
class EmptyCallback : public DWFCore::DWFXMLCallback {
 public:
  void onStartElement(const char*, const char**) override {}
  void onEndElement(const char*) override {}
  void onStartNamespace(const char*, const char*) override {}
  void onEndNamespace(const char*) override {}
  void onCharacterData(const char*, int) override {}
};

// ---------------------------------------------------------------------------------------------
// Peak memory in a fresh process

// A field of /proc/self/status in KiB ("VmRSS:", "VmHWM:"); -1 when it is not there.
inline long statusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t length = std::strlen(field);
  while (std::getline(status, line)) {
    if (line.compare(0, length, field) == 0) return std::strtol(line.c_str() + length + 1, nullptr, 10);
  }
  return -1;
}

// Starts this program again with only variable=value in its environment and collects what the
// child writes to its standard output. The child's own start-up code sees the variable, does
// its one measurement and exits before the benchmark framework starts, so that no measurement
// inherits the heap of another. programName becomes the child's argv[0]. False when the child
// could not be run or did not exit with 0.
inline bool runSelfAsChild(const char* variable, const std::string& value, const char* programName,
                           std::string& output) {
  int channel[2];
  if (pipe(channel) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, channel[0]);
  std::string assignment = std::string(variable) + "=" + value;
  char* arguments[] = {const_cast<char*>(programName), nullptr};
  char* environment[] = {assignment.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, arguments, environment);
  posix_spawn_file_actions_destroy(&actions);
  close(channel[1]);
  output.clear();
  char chunk[256];
  ssize_t got;
  while (spawned == 0 && (got = read(channel[0], chunk, sizeof chunk)) > 0) output.append(chunk, std::size_t(got));
  close(channel[0]);
  int status = 0;
  return spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Counts the elements, so that a parse that stopped early cannot pass for a fast one.
class CountingCallback : public DWFCore::DWFXMLCallback {
 public:
  int64_t elements = 0;
  void onStartElement(const char*, const char**) override { ++elements; }
  void onEndElement(const char*) override {}
  void onStartNamespace(const char*, const char*) override {}
  void onEndNamespace(const char*) override {}
  void onCharacterData(const char*, int) override {}
};

// The process's own peak resident set (a generator run as a child is not counted), MB.
inline double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

// Runs a Python script that writes a fixture; false when it fails.
inline bool runPython(const std::string& script) {
  const std::string command = "python3 -c \"$(cat <<'PY'\n" + script + "PY\n)\"";
  return std::system(command.c_str()) == 0;
}

}  // namespace dwfbench

#endif
