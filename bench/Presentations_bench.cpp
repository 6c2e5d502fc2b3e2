// Reading a large presentations document: 100,000 nodes (and twice that, to show the time
// grows in proportion) in ten views, half of them reference nodes binding a property reference
// to a URI, each view with 1,000 property references, read into a presentation document. Beside
// it, the same bytes parsed with a callback that does nothing: the least any reader of this
// document must spend, and the yardstick for the toolkit's overhead.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "dwf/presentation/ContentPresentationDocument.h"
#include "dwfcore/BufferInputStream.h"
#include "dwfcore/XMLCallback.h"
#include "dwfcore/XMLParser.h"

namespace {

constexpr int kViews = 10;
constexpr int kReferencesPerView = 1000;

// Nodes come in groups: a node holding four children, every other one a reference node.
std::string document(int nodes) {
  std::string text = "<ContentPresentation version=\"1.0\"><Presentations><Presentation id=\"P\" label=\"Plan\"><Views>";
  const int perView = nodes / kViews;
  int id = 0;
  for (int v = 0; v < kViews; ++v) {
    text += "<View id=\"V" + std::to_string(v) + "\" setId=\"S\"><PropertyReferences>";
    for (int r = 0; r < kReferencesPerView; ++r) {
      text += "<PropertyReference id=\"R" + std::to_string(v) + "_" + std::to_string(r) +
              "\" name=\"Width\" category=\"Size\" label=\"W\"/>";
    }
    text += "</PropertyReferences><Nodes>";
    for (int n = 0; n < perView; n += 5) {
      text += "<Node id=\"N" + std::to_string(id++) + "\" label=\"Group\"><Nodes>";
      for (int c = 1; c < 5 && n + c < perView; ++c) {
        if (c % 2 == 1) {
          text += "<ReferenceNode id=\"N" + std::to_string(id++) +
                  "\" label=\"Door\" contentElementRefs=\"e1 \" resourceURI=\"resource=r\"><PropertyReferenceURIs>"
                  "<PropertyReferenceURI propertyReferenceID=\"R0_1\" uri=\"u\"/></PropertyReferenceURIs>"
                  "</ReferenceNode>";
        } else {
          text += "<Node id=\"N" + std::to_string(id++) + "\" label=\"Window\"/>";
        }
      }
      text += "</Nodes></Node>";
    }
    text += "</Nodes></View>";
  }
  return text + "</Views></Presentation></Presentations></ContentPresentation>";
}

const std::string& documentOf(int nodes) {
  static const std::string hundred = document(100000);
  static const std::string twoHundred = document(200000);
  return nodes == 100000 ? hundred : twoHundred;
}

void BM_EmptyCallbackParse(benchmark::State& state) {
  const std::string& text = documentOf(int(state.range(0)));
  for (auto _ : state) {
    dwfbench::EmptyCallback callback;
    DWFCore::DWFBufferInputStream input(text.data(), text.size());
    DWFCore::DWFXMLParser parser(callback);
    parser.parseDocument(input);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_EmptyCallbackParse)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_ReadPresentations(benchmark::State& state) {
  const std::string& text = documentOf(int(state.range(0)));
  for (auto _ : state) {
    // Made and freed inside the run: freeing the tree is part of reading it.
    DWFToolkit::DWFContentPresentationDocument presentations;
    DWFCore::DWFBufferInputStream input(text.data(), text.size());
    DWFCore::DWFXMLParser parser(presentations);
    parser.parseDocument(input);
    benchmark::DoNotOptimize(presentations.findNode(u"N1"));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ReadPresentations)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
