// A whole DWF 6 package of 500 sheets (each an ePlot descriptor listing ten resources and an
// object definition of 200 objects with their instances) read through the package reader: the
// manifest (getManifest), then each section's readDescriptor and getObjectDefinition. Next to it,
// the same XML parts (manifest, descriptors, object definitions) unzipped from the same archive
// and parsed with empty callbacks. The aim is that reading the model costs within 2 times the
// bare parse. The package is made once by Python's zipfile in a temporary folder. Run each on
// its own (--benchmark_filter) to see its peak memory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/KeptStreams.h"
#include "dwf/package/DefinedObject.h"
#include "dwf/package/DefinedObjectInstance.h"
#include "dwf/package/Manifest.h"
#include "dwf/package/ObjectDefinition.h"
#include "dwf/package/Section.h"
#include "dwf/package/reader/ZipFilePackageReader.h"
#include "dwfcore/BufferOutputStream.h"
#include "dwfcore/File.h"
#include "dwfcore/String.h"
#include "dwfcore/UUID.h"
#include "dwfcore/UnzippingInputStream.h"
#include "dwfcore/XMLCallback.h"
#include "dwfcore/XMLParser.h"
#include "dwfcore/XMLSerializer.h"
#include "dwfcore/ZipFileDescriptor.h"

using namespace DWFToolkit;
using DWFCore::DWFString;

namespace {

// Two benchmarks time the reading of one generated package, first through the model classes and
// then as bare XML parsing of the same parts. packagePath builds the package on first use and
// hands both the same path; an empty path makes a benchmark skip itself. The model benchmark walks
// from the manifest to the sections and their object definitions and compares its totals with the
// constants here. The other opens the archive itself and sends the named parts to one counting
// callback. When streams are to be kept, the model is read once more after the timed loop and
// written to a buffer.
constexpr int Sheet_Count = 500;
// Both counts are pasted into the script and used again in the checks after reading, so a change
// here reaches both ends: 500 sheets of 200 objects make 100,000 objects.
constexpr int Object_Count = 200;

// The static's initializer runs on the first call only, so both benchmarks get the same file. A
// failed script is remembered too: the path stays empty and Python is not started again.
const std::string& packagePath() {
  static const std::string path = [] {
    // The process id keeps two runs at the same time from writing over each other's package.
    const std::string file = "/tmp/dwf-bench-package-" + std::to_string(::getpid()) + ".dwf";
    // Each manifest section lists its descriptor and nothing else; the descriptor names objdef.xml
    // and nine thumbnails, which makes ten resources. The archive is built in memory and written
    // after the 12 bytes of the DWF header, so the offsets stored in the zip count from the end of
    // that header and not from the start of the file. Layer values repeat every seven objects:
    // object 10 gets L3, since 10 % 7 is 3.
    const std::string script =
        "import zipfile, io\n"
        "sheets, objects = " + std::to_string(Sheet_Count) + ", " + std::to_string(Object_Count) + "\n"
        "eplot = 'invalid.dwf-toolkit.dwf.ePlot'\n"
        "m = ['<?xml version=\"1.0\"?><dwf:Manifest xmlns:dwf=\"DWF-Manifest:6.0\" version=\"6.0\" objectId=\"M\">'\n"
        "     '<dwf:Interfaces><dwf:Interface name=\"ePlot\" href=\"ePlot\" objectId=\"715941D4-1AC2-4545-8185-BC40E053B551\"/>'\n"
        "     '</dwf:Interfaces><dwf:Sections>']\n"
        "buffer = io.BytesIO()\n"
        "z = zipfile.ZipFile(buffer, 'w', zipfile.ZIP_DEFLATED)\n"
        "for s in range(sheets):\n"
        "    n = 'S%d' % s\n"
        "    m.append('<dwf:Section type=\"%s\" name=\"%s\" title=\"Sheet %d\"><dwf:Toc>'\n"
        "             '<dwf:Resource role=\"descriptor\" mime=\"text/xml\" href=\"%s/descriptor.xml\"/>'\n"
        "             '</dwf:Toc></dwf:Section>' % (eplot, n, s, n))\n"
        "    d = ['<?xml version=\"1.0\"?><ePlot:Page xmlns:ePlot=\"DWF-ePlot:1.2\" version=\"1.2\" name=\"%s\" objectId=\"P%d\">'\n"
        "         '<ePlot:Paper units=\"mm\" width=\"420\" height=\"297\"/><ePlot:Resources>' % (n, s)]\n"
        "    d.append('<ePlot:Resource role=\"object definition\" mime=\"text/xml\" href=\"%s/objdef.xml\" objectId=\"%s-O\"/>' % (n, n))\n"
        "    for r in range(9):\n"
        "        d.append('<ePlot:Resource role=\"thumbnail\" mime=\"image/png\" href=\"%s/r%d.png\" objectId=\"%s-R%d\" title=\"Resource %d\"/>' % (n, r, n, r, r))\n"
        "        z.writestr('%s/r%d.png' % (n, r), b'\\x89PNG resource %d of %d' % (r, s))\n"
        "    d.append('</ePlot:Resources></ePlot:Page>')\n"
        "    z.writestr(n + '/descriptor.xml', ''.join(d))\n"
        "    o = ['<?xml version=\"1.0\"?><dwf:PageObjectDefinition xmlns:dwf=\"DWF-ObjectDefinition:1.0\" version=\"1.0\"><dwf:Objects>']\n"
        "    for i in range(objects):\n"
        "        o.append('<dwf:Object id=\"%d\"><dwf:Properties id=\"P%d\"><dwf:Property name=\"Layer\" value=\"L%d\" category=\"General\"/>'\n"
        "                 '<dwf:Property name=\"Name\" value=\"object %d\"/></dwf:Properties></dwf:Object>' % (i, i, i % 7, i))\n"
        "    o.append('</dwf:Objects><dwf:Instances>')\n"
        "    for i in range(objects):\n"
        "        o.append('<dwf:Instance id=\"I%d\" object=\"%d\" nodes=\"%d\"/>' % (i, i, i))\n"
        "    o.append('</dwf:Instances></dwf:PageObjectDefinition>')\n"
        "    z.writestr(n + '/objdef.xml', ''.join(o))\n"
        "m.append('</dwf:Sections></dwf:Manifest>')\n"
        "z.writestr('manifest.xml', ''.join(m))\n"
        "z.close()\n"
        "open('" + file + "', 'wb').write(b'(DWF V06.00)' + buffer.getvalue())\n";
    if (!dwfbench::runPython(script)) return std::string();
    std::atexit([] { std::remove(packagePath().c_str()); });
    return file;
  }();
  return path;
}

// With DWF_BENCH_STREAMS set, reads the package once more and keeps what the model writes back:
// the manifest, each section's manifest and descriptor forms, and each object definition's
// objects and instances, each with its properties by name and in write order, so that a change
// meant to keep the model can be checked by digests before and after.
void keepWhatWasRead(const std::string& path) {
  const char* folder = dwfbench::kept_streams_folder();
  if (folder == nullptr) return;
  DWFZipFilePackageReader reader{DWFCore::DWFFile(DWFString(path.c_str())), DWFString()};
  DWFManifest* manifest = reader.getManifest();
  // The provider and the buffer are declared before the serializer that uses them, so they are
  // destroyed after it.
  DWFCore::DWFUUID provider;
  DWFCore::DWFBufferOutputStream out(1 << 20, -1);
  DWFCore::DWFXMLSerializer serializer(provider);
  serializer.attach(out);
  manifest->serializeXML(serializer, eManifestForm);
  // Sorted is written even when the iterator is null or empty, so a container without properties
  // still leaves its mark in the output.
  const auto describe = [&](DWFPropertyContainer& container) {
    std::unique_ptr<DWFPropertyContainer::tSortedIterator> sorted(container.getPropertiesSorted());
    serializer.startElement(DWFString(u"Sorted"));
    for (; sorted && sorted->hasCurrent(); sorted->advance()) {
      serializer.startElement(DWFString(u"P"));
      serializer.addAttribute(DWFString(u"key"), sorted->key());
      serializer.addAttribute(DWFString(u"category"), sorted->value()->getCategory());
      serializer.addAttribute(DWFString(u"value"), sorted->value()->getValue());
      serializer.endElement();
    }
    serializer.endElement();
    container.serializeProperties(serializer, eDescriptorForm);
  };
  std::unique_ptr<DWFManifest::SectionIterator> sections(manifest->getSections());
  for (; sections && sections->hasCurrent(); sections->advance()) {
    DWFSection* section = sections->get();
    // This comes before the section is written, so that what the descriptor brings in is there for
    // the descriptor form and for the lookup of the object definition.
    section->readDescriptor(nullptr);
    section->serializeXML(serializer, eManifestForm);
    section->serializeXML(serializer, eDescriptorForm | ePrefixEPlot);
    std::unique_ptr<DWFObjectDefinition> definition(section->getObjectDefinition());
    // A section without a definition has already written its two forms by now; only the objects
    // and instances are passed over.
    if (!definition) continue;
    std::unique_ptr<tDefinedObjectMap::Iterator> objects(definition->getObjects());
    for (; objects && objects->hasCurrent(); objects->advance()) {
      DWFDefinedObject* object = objects->get();
      object->serializeXML(serializer, eObjectDefinitionDocument);
      describe(*object);
    }
    std::unique_ptr<tDefinedObjectInstanceMap::Iterator> instances(definition->getInstances());
    for (; instances && instances->hasCurrent(); instances->advance()) {
      DWFDefinedObjectInstance* instance = instances->get();
      instance->serializeXML(serializer, eObjectDefinitionDocument);
      describe(*instance);
    }
  }
  serializer.detachOutput();
  dwfbench::keep_stream("PackageThroughReader", out.rawBuffer(), std::size_t(out.bytesWritten()));
}

void BM_PackageThroughReader(benchmark::State& state) {
  const std::string& path = packagePath();
  if (path.empty()) return state.SkipWithError("no package");
  for (auto _ : state) {
    // A new reader per iteration keeps the reading of the manifest inside the measured time.
    DWFZipFilePackageReader reader{DWFCore::DWFFile(DWFString(path.c_str())), DWFString()};
    DWFManifest* manifest = reader.getManifest();
    std::unique_ptr<DWFManifest::SectionIterator> sections(manifest->getSections());
    std::size_t objects = 0;
    int count = 0;
    for (; sections && sections->hasCurrent(); sections->advance(), ++count) {
      DWFSection* section = sections->get();
      // objdef.xml is named in the descriptor and not in the manifest, so the descriptor is read
      // before the definition is asked for.
      section->readDescriptor(nullptr);
      // The unique_ptr deletes each definition at the end of its pass, so the loop does not hold
      // 500 of them at once.
      std::unique_ptr<DWFObjectDefinition> definition(section->getObjectDefinition());
      // A missing definition adds 0, which leaves the total under 100,000 and fails the check
      // below.
      objects += definition ? definition->objectCount() : 0;
    }
    if (count != Sheet_Count || objects != std::size_t(Sheet_Count) * Object_Count) {
      state.SkipWithError("the package read short");
      break;
    }
  }
  state.counters["peak_rss_MB"] = dwfbench::peakMegabytes();
  // This second reading comes after the timed loop and after the peak is taken, so it adds to
  // neither figure of this call.
  keepWhatWasRead(path);
}

void BM_PartsWithEmptyCallbacks(benchmark::State& state) {
  const std::string& path = packagePath();
  if (path.empty()) return state.SkipWithError("no package");
  dwfbench::CountingCallback callback;
  // Each part gets its own stream and parser; the parser is declared last and so is destroyed
  // before the stream it read from.
  const auto parse = [&](DWFCore::DWFZipFileDescriptor& archive, const std::string& name) {
    std::unique_ptr<DWFCore::DWFInputStream> stream(archive.unzip(DWFString(name.c_str()), DWFString()));
    DWFCore::DWFXMLParser parser(callback);
    parser.parseDocument(*stream);
  };
  for (auto _ : state) {
    // One callback serves all parts and iterations. Without this reset, elements from an earlier
    // pass could hide a loss in the current one.
    callback.elements = 0;
    DWFCore::DWFZipFileDescriptor archive{DWFCore::DWFFile(DWFString(path.c_str()))};
    archive.open();
    parse(archive, "manifest.xml");
    for (int s = 0; s < Sheet_Count; ++s) {
      const std::string name = "S" + std::to_string(s);
      parse(archive, name + "/descriptor.xml");
      parse(archive, name + "/objdef.xml");
    }
    // Each object accounts for five elements: Object, Properties, two Property and, further down,
    // its Instance. That gives a floor of 500 * 200 * 5 = 500,000; the manifest, the descriptors
    // and the enclosing elements come on top, hence a lower bound and not an equality.
    if (callback.elements < int64_t(Sheet_Count) * Object_Count * 5) {
      state.SkipWithError("the parse lost elements");
      break;
    }
  }
  state.counters["peak_rss_MB"] = dwfbench::peakMegabytes();
}

}  // namespace

BENCHMARK(BM_PackageThroughReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartsWithEmptyCallbacks)->Unit(benchmark::kMillisecond);
