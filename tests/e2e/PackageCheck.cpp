// e2e-package-check: reads a DWF 6 package made from the plot demo's sheet outputs through the
// zip package reader and compares it with those outputs: the ePlot section's object definition
// with the object definition document read directly, the W2D resource's bytes with the stream
// file, and what the toolkit's reading loop makes of those bytes with the demo's trace.
//
//   e2e-package-check PACKAGE OBJDEF.xml STREAM.w2d TRACE.txt
//   e2e-package-check --write FOLDER
//
// The second form writes the package's manifest.xml and descriptor.xml into FOLDER as the
// toolkit's own serializeXML writes them, for a package made from the same sheet outputs.
//
// Prints one line per difference; the exit status is 0 when there is none, 1 otherwise.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dwf/package/EPlotSection.h"
#include "dwf/package/GraphicResource.h"
#include "dwf/package/Interface.h"
#include "dwf/package/Manifest.h"
#include "dwf/package/ObjectDefinition.h"
#include "dwf/package/reader/ZipFilePackageReader.h"
#include "dwf/package/utility/ResourceContainer.h"
#include "dwfcore/BufferInputStream.h"
#include "dwfcore/Exception.h"
#include "dwfcore/File.h"
#include "dwfcore/XMLParser.h"
#include "platform/driver/W2dTrace.h"
#include "tests/dwf/package/ObjectDefinitionTestSupport.h"

using namespace DWFToolkit;
using DWFCore::DWFString;

namespace {

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string streamBytes(DWFCore::DWFInputStream& stream) {
  std::string bytes;
  char buffer[4096];
  for (uint64_t got; (got = stream.read(buffer, sizeof buffer)) != 0;) bytes.append(buffer, std::size_t(got));
  return bytes;
}

int differences = 0;

void differ(const std::string& what) {
  std::printf("%s\n", what.c_str());
  ++differences;
}

void compareLines(const std::vector<std::string>& found, const std::vector<std::string>& expected,
                  const std::string& what) {
  if (found == expected) return;
  differ(what + ": " + std::to_string(found.size()) + " lines, expected " + std::to_string(expected.size()));
  for (std::size_t i = 0; i < found.size() || i < expected.size(); ++i) {
    const std::string a = i < found.size() ? found[i] : "(none)", b = i < expected.size() ? expected[i] : "(none)";
    if (a != b) std::printf("  %zu: %s\n  %zu expected: %s\n", i, a.c_str(), i, b.c_str());
  }
}

void check(const char* package, const std::string& objdefPath, const std::string& w2dPath,
           const std::string& tracePath) {
  DWFZipFilePackageReader reader{DWFCore::DWFFile(DWFString(package)), DWFString()};
  DWFManifest* manifest = reader.getManifest();
  std::unique_ptr<DWFManifest::SectionIterator> sections(manifest->getSections());
  if (!sections || !sections->hasCurrent()) return differ("the manifest has no section");
  auto* section = dynamic_cast<DWFEPlotSection*>(sections->get());
  if (section == nullptr) return differ("the first section is not an ePlot section");
  section->readDescriptor(nullptr);
  if (section->paper() == nullptr) differ("the ePlot section has no paper");

  // The object definition through the section, and the document read on its own.
  std::unique_ptr<DWFObjectDefinition> packaged(section->getObjectDefinition());
  const std::string document = fileBytes(objdefPath);
  DWFObjectDefinition direct(nullptr);
  DWFCore::DWFBufferInputStream documentStream(document.data(), document.size());
  DWFCore::DWFXMLParser parser(direct);
  parser.parseDocument(documentStream);
  if (!packaged) {
    differ("the section gives no object definition");
  } else {
    compareLines(object_definition_test::describe(*packaged), object_definition_test::describe(direct),
                 "object definition");
  }

  // The W2D resource: its bytes, and what the reading loop makes of them.
  std::unique_ptr<DWFResourceContainer::ResourceIterator> graphics(section->findResourcesByRole(DWFString(u"2d streaming graphics")));
  if (!graphics || !graphics->hasCurrent()) return differ("the section has no 2d streaming graphics resource");
  std::unique_ptr<DWFCore::DWFInputStream> stream(graphics->get()->getInputStream());
  if (!stream) return differ("the W2D resource opens no stream");
  const std::string bytes = streamBytes(*stream);
  if (bytes != fileBytes(w2dPath)) differ("the W2D resource's bytes differ from " + w2dPath);
  const std::string trace = HostSim::traceText(HostSim::traceW2dStream(bytes));
  if (trace != fileBytes(tracePath)) differ("the W2D resource's trace differs from " + tracePath + ":\n" + trace);
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string written(DWFXMLSerializable& element, uint32_t flags) {
  package_test::StringOutputStream target;
  DWFCore::DWFUUID ids;
  DWFCore::DWFXMLSerializer serializer(ids);
  serializer.attach(target);
  serializer.emitXMLHeader();
  element.serializeXML(serializer, flags);
  serializer.detachOutput();
  return target.bytes;
}

// Sheet A1 as the toolkit models it: an ePlot section with paper, its descriptor, the W2D
// graphic resource and the object definition resource; the manifest holds it.
void writeToolkitParts(const std::string& folder) {
  DWFManifest manifest(nullptr);
  manifest.provideInterface(std::make_unique<DWFInterface>(DWFString(u"ePlot"), DWFString(u"ePlot"),
                                                           DWFString(u"715941D4-1AC2-4545-8185-BC40E053B551")));
  auto section = std::make_unique<DWFEPlotSection>(DWFString(u"A1"), DWFString(u"Sheet A1"), nullptr);
  DWFPaper paper;
  paper.setUnits(DWFPaper::eMillimeters);
  paper.setSize(841, 594);
  section->setPaper(&paper);
  auto* descriptor = new DWFResource(DWFString(), DWFString(u"descriptor"), DWFString(u"text/xml"),
                                     DWFString(u"A1/descriptor.xml"));
  section->addResource(descriptor, true);
  auto* graphics = new DWFGraphicResource(nullptr);
  const char* graphicAttributes[] = {"role", "2d streaming graphics", "mime", "application/x-w2d",
                                     "href", "A1/A1.w2d", "objectId", "G1", nullptr};
  graphics->parseAttributeList(graphicAttributes);
  section->addResource(graphics, true);
  section->addResource(new DWFResource(DWFString(), DWFString(u"object definition"), DWFString(u"text/xml"),
                                       DWFString(u"A1/objdef.xml")),
                       true);
  DWFEPlotSection& sheet = *section;
  manifest.provideSection(std::move(section));
  // The manifest gives the resources their places in the package, which the descriptor names.
  writeFile(folder + "/manifest.xml", written(manifest, eManifestForm));
  writeFile(folder + "/descriptor.xml", written(sheet, eDescriptorForm));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--write") {
    try {
      writeToolkitParts(argv[2]);
    } catch (const DWFCore::DWFException& e) {
      std::printf("exception %s\n", dwftest::ascii(e.message()).c_str());
      return 1;
    }
    return 0;
  }
  if (argc != 5) {
    std::fprintf(stderr, "usage: e2e-package-check PACKAGE OBJDEF.xml STREAM.w2d TRACE.txt\n");
    return 2;
  }
  try {
    check(argv[1], argv[2], argv[3], argv[4]);
  } catch (const DWFCore::DWFException& e) {
    differ(std::string("exception ") + dwftest::ascii(e.message()));
  }
  return differences == 0 ? 0 : 1;
}
