// Cost of the XML writer: a document of 100,000 small elements, each with a few string and
// number attributes, written through DWFXMLSerializer, next to the floor of writing the very
// bytes it produced with one fwrite per element. Both go to /dev/null through the C library's
// buffered stream, so the difference is the serializer's own work. Two more runs place it: a
// hand-written writer that formats the same number texts itself (the least any writer with
// these number forms pays), and the serializer writing into memory, without system calls.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "dwfcore/OutputStream.h"
#include "dwfcore/String.h"
#include "dwfcore/UUID.h"
#include "dwfcore/XMLSerializer.h"

using namespace DWFCore;

namespace {

using dwfbench::Element_Count;
using dwfbench::MemorySink;

// Writes into a C stream, as a file target of the serializer would.
class FileSink : public DWFOutputStream {
 public:
  explicit FileSink(std::FILE* file) noexcept : _file(file) {}
  void flush() override { std::fflush(_file); }
  uint64_t write(const void* bytes, uint64_t count) override {
    return std::fwrite(bytes, 1, static_cast<std::size_t>(count), _file);
  }

 private:
  std::FILE* _file;
};

// The serializer's output, cut before every '<': the declaration, the root's start tag, one
// piece per element and the root's end tag. Escaped values hold no '<', so each cut is a tag.
const std::vector<std::string>& elementPieces() {
  static const std::vector<std::string> pieces = [] {
    MemorySink sink;
    DWFUUID uuids;
    DWFXMLSerializer serializer(uuids);
    dwfbench::writeItemsDocument(serializer, sink);
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t at = 1; at <= sink.bytes.size(); ++at) {
      if (at == sink.bytes.size() || sink.bytes[at] == '<') {
        out.push_back(sink.bytes.substr(start, at - start));
        start = at;
      }
    }
    return out;
  }();
  return pieces;
}

std::size_t documentBytes() {
  std::size_t total = 0;
  for (const std::string& piece : elementPieces()) total += piece.size();
  return total;
}

std::FILE* openDevNull(benchmark::State& state) {
  std::FILE* file = std::fopen("/dev/null", "wb");
  if (file == nullptr) state.SkipWithError("cannot open /dev/null");
  return file;
}

void BM_XMLSerializer_DevNull(benchmark::State& state) {
  std::FILE* file = openDevNull(state);
  if (file == nullptr) return;
  FileSink sink(file);
  DWFUUID uuids;
  for (auto _ : state) {
    DWFXMLSerializer serializer(uuids);
    dwfbench::writeItemsDocument(serializer, sink);
  }
  std::fclose(file);
  state.SetItemsProcessed(state.iterations() * Element_Count);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * documentBytes()));
}
BENCHMARK(BM_XMLSerializer_DevNull)->Unit(benchmark::kMillisecond);

// The floor: the same bytes, one fwrite per element.
void BM_PlainFwrite_DevNull(benchmark::State& state) {
  const std::vector<std::string>& pieces = elementPieces();
  std::FILE* file = openDevNull(state);
  if (file == nullptr) return;
  for (auto _ : state) {
    for (const std::string& piece : pieces) std::fwrite(piece.data(), 1, piece.size(), file);
    std::fflush(file);
  }
  std::fclose(file);
  state.SetItemsProcessed(state.iterations() * Element_Count);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * documentBytes()));
}
BENCHMARK(BM_PlainFwrite_DevNull)->Unit(benchmark::kMillisecond);

// Appends one number as the serializer forms it: "%d", or "%.<precision>g" of the value
// widened to double.
void appendInt(std::string& out, int32_t value) {
  char text[16];
  out.append(text, static_cast<std::size_t>(std::to_chars(text, text + sizeof text, value).ptr - text));
}
void appendGeneral(std::string& out, double value, int precision) {
  char text[64];
  const std::to_chars_result result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision);
  out.append(text, static_cast<std::size_t>(result.ptr - text));
}

// One element made by hand: the name and the escaped layer ready as UTF-8, the numbers
// formatted on the spot.
void makeElement(std::string& element, int32_t i, const std::vector<std::string>& names) {
  static const std::string layers[] = {"Walls", "Doors &amp; Windows", "Furniture", "Electrical"};
  element.assign("<Item name=\"");
  element += names[static_cast<std::size_t>(i)];
  element += "\" layer=\"";
  element += layers[i % 4];
  element += "\" index=\"";
  appendInt(element, i);
  element += "\" x=\"";
  appendGeneral(element, i * 0.5, 17);
  element += "\" y=\"";
  appendGeneral(element, i / 3.0, 17);
  element += "\" scale=\"";
  appendGeneral(element, static_cast<float>(i % 100) / 8.0f, 9);
  element += "\"/>";
}

// The same document made by hand, one fwrite per element.
void BM_PlainFormatAndFwrite_DevNull(benchmark::State& state) {
  const std::vector<std::string>& pieces = elementPieces();
  std::vector<std::string> names;
  names.reserve(Element_Count);
  for (int32_t i = 0; i < Element_Count; ++i) names.push_back("part-" + std::to_string(i));
  std::string element;
  element.reserve(256);
  // The hand-made text must be the serializer's, byte for byte, or the comparison means nothing.
  for (int32_t i = 0; i < Element_Count; ++i) {
    makeElement(element, i, names);
    if (element != pieces[static_cast<std::size_t>(i) + 2]) {
      state.SkipWithError("hand-made element differs from the serializer's");
      return;
    }
  }
  std::FILE* file = openDevNull(state);
  if (file == nullptr) return;
  for (auto _ : state) {
    std::fwrite(pieces[0].data(), 1, pieces[0].size(), file);
    std::fwrite(pieces[1].data(), 1, pieces[1].size(), file);
    for (int32_t i = 0; i < Element_Count; ++i) {
      makeElement(element, i, names);
      std::fwrite(element.data(), 1, element.size(), file);
    }
    std::fwrite(pieces.back().data(), 1, pieces.back().size(), file);
    std::fflush(file);
  }
  std::fclose(file);
  state.SetItemsProcessed(state.iterations() * Element_Count);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * documentBytes()));
}
BENCHMARK(BM_PlainFormatAndFwrite_DevNull)->Unit(benchmark::kMillisecond);

void BM_XMLSerializer_Memory(benchmark::State& state) {
  MemorySink sink;
  sink.bytes.reserve(documentBytes());
  DWFUUID uuids;
  for (auto _ : state) {
    sink.bytes.clear();
    DWFXMLSerializer serializer(uuids);
    dwfbench::writeItemsDocument(serializer, sink);
    benchmark::DoNotOptimize(sink.bytes.data());
  }
  state.SetItemsProcessed(state.iterations() * Element_Count);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * documentBytes()));
}
BENCHMARK(BM_XMLSerializer_Memory)->Unit(benchmark::kMillisecond);

}  // namespace
