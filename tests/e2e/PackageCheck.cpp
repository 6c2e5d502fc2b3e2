// e2e-package-check: reads a DWF 6 package made from the plot demo's sheet outputs through the
// zip package reader and compares it with those outputs: the ePlot section's object definition
// with the object definition document read directly, the W2D resource's bytes with the stream
// file, and what the toolkit's reading loop makes of those bytes with the demo's trace.
//
//   e2e-package-check PACKAGE OBJDEF.xml STREAM.w2d TRACE.txt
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

}  // namespace

int main(int argc, char** argv) {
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
