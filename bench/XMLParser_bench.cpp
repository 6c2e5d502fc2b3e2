// Cost of the XML reader: the document of the writer's benchmark (100,000 small elements with
// string and number attributes, made here by DWFXMLSerializer) parsed by DWFXMLParser into a
// callback that does nothing, next to Expat alone fed the same bytes in the same chunk size
// with empty handlers. The difference is what the driver adds: the stream reads, the
// trailing-zero rule and the handlers' guarded calls into the callback.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "dwfcore/BufferInputStream.h"
#include "dwfcore/UUID.h"
#include "dwfcore/XMLCallback.h"
#include "dwfcore/XMLParser.h"
#include "dwfcore/XMLSerializer.h"

using namespace DWFCore;

namespace {

using dwfbench::Element_Count;

// The writer benchmark's document, element for element.
const std::string& documentBytes() {
  static const std::string made = [] {
    dwfbench::MemorySink sink;
    DWFUUID uuids;
    DWFXMLSerializer serializer(uuids);
    dwfbench::writeItemsDocument(serializer, sink);
    return sink.bytes;
  }();
  return made;
}

void BM_DWFXMLParser(benchmark::State& state) {
  const std::string& document = documentBytes();
  dwfbench::CountingCallback callback;
  for (auto _ : state) {
    callback.elements = 0;
    DWFBufferInputStream stream(document.data(), document.size());
    DWFXMLParser parser(callback);
    parser.parseDocument(stream);
    if (callback.elements != Element_Count + 1) {
      state.SkipWithError("parse lost elements");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * Element_Count);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size()));
}
BENCHMARK(BM_DWFXMLParser)->Unit(benchmark::kMillisecond);

void XMLCALL countStart(void* elements, const XML_Char*, const XML_Char**) { ++*static_cast<int64_t*>(elements); }
void XMLCALL ignoreEnd(void*, const XML_Char*) {}
void XMLCALL ignoreText(void*, const XML_Char*, int) {}

// Expat alone, in the parser's chunk size, with handlers as empty as the callback's.
void BM_RawExpat(benchmark::State& state) {
  const std::string& document = documentBytes();
  constexpr std::size_t chunk = DWFXMLParser::kWorkBufferBytes;
  for (auto _ : state) {
    int64_t elements = 0;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &elements);
    XML_SetElementHandler(parser, countStart, ignoreEnd);
    XML_SetCharacterDataHandler(parser, ignoreText);
    bool parsed = true;
    for (std::size_t at = 0; parsed && at < document.size(); at += chunk) {
      const std::size_t count = std::min(chunk, document.size() - at);
      parsed = XML_Parse(parser, document.data() + at, static_cast<int>(count), XML_FALSE) == XML_STATUS_OK;
    }
    parsed = parsed && XML_Parse(parser, nullptr, 0, XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    if (!parsed || elements != Element_Count + 1) {
      state.SkipWithError("raw parse failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * Element_Count);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size()));
}
BENCHMARK(BM_RawExpat)->Unit(benchmark::kMillisecond);

}  // namespace
