// eplot-demo: plots the demo drawing "tower.dwg" the way the host does, with the plot module and
// the facilities publisher loaded as modules and the stand-in's DWF driver writing each sheet's
// outputs into a folder, next to the host's command-line transcript, a dump of the registry and
// the host's resource counters. It is the system's main demonstration: one run shows the module
// marking entities with object nodes in both W2D stream forms and handing over its page object
// definition and end-sheet data.
//
//   eplot-demo --out DIR [--compress] [--omit-hyperlinks] [--omit-layers] [--wide-name]
//              [--module PATH] [--client PATH]
//
// The drawing is plotted twice, each time from a fresh host (HostSim::reset, a new registry, the
// modules loaded anew): first with ASCII W2D streams, then with binary ones. The ASCII plot gives
// every output but the binary streams; the binary plot gives only those, so each of the other
// files has one source:
//
//   <sheet>.w2d, <sheet>.trace.txt          the ASCII stream and what the reader made of it
//   <sheet>.bin.w2d, <sheet>.bin.trace.txt  the binary stream (compressed with --compress) and its
//                                           trace; the two traces agree line for line
//   <sheet>.objdef.xml                      the page object definition, byte for byte
//   <sheet>.objdef.pretty.xml               the same document indented for people
//   <sheet>.endsheet.xml, <sheet>.calls.jsonl, <sheet>.options.txt
//                                           the end-sheet data, the extension-object calls and
//                                           the device options (see DwfDriver.h)
//   transcript.txt, registry.txt            the host's command line and both registry hives
//   counters.txt                            the host's resource counters after both plots, one
//                                           "name value" a line: what is still alive once the
//                                           modules are unloaded and the host objects are gone,
//                                           and the misuses of both plots added up
//
// --compress compresses the binary streams only: the ASCII streams stay text for people to read.
// --wide-name gives the multiline text's node a name that W2D writes as wide text.
//
// The exit status is 0 when both plots ran clean: every module loaded, no exception escaped a
// callback, no sheet reported a problem, every stream read back to its end and every counter is
// 0. Otherwise it is 1 and stderr says why; 2 is a usage error.
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/driver/DwfDriver.h"
#include "platform/host/sim/DemoDrawing.h"
#include "platform/host/sim/HostSim.h"
#include "platform/tools/PrettyXml.h"
#include "platform/windows/Text.h"
#include "platform/windows/WinSim.h"

namespace {

// The module's registry key below the product's root key, where the demo seeds the message the
// module prints for a drawing with unsaved changes.
constexpr const char16_t* kModuleKey = u"Software\\Draftix\\R22\\Zembrax";

int usage() {
  std::fprintf(stderr,
               "usage: eplot-demo --out DIR [--compress] [--omit-hyperlinks] [--omit-layers] [--wide-name]\n"
               "                  [--module PATH] [--client PATH]\n");
  return 2;
}

std::string utf8(const std::u16string& text) { return WinSim::detail::utf8FromUtf16(text); }

struct Arguments {
  std::string outputFolder;
  bool compress = false;
  bool omitHyperlinks = false;
  bool omitLayers = false;
  bool wideName = false;
  std::string module = EPLOTEXT_MODULE;
  std::string client = FACILITIES_PUBLISHER_MODULE;
};

bool parseArguments(int argc, char** argv, Arguments& arguments) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--out" && hasValue) {
      arguments.outputFolder = argv[++i];
    } else if (argument == "--module" && hasValue) {
      arguments.module = argv[++i];
    } else if (argument == "--client" && hasValue) {
      arguments.client = argv[++i];
    } else if (argument == "--compress") {
      arguments.compress = true;
    } else if (argument == "--omit-hyperlinks") {
      arguments.omitHyperlinks = true;
    } else if (argument == "--omit-layers") {
      arguments.omitLayers = true;
    } else if (argument == "--wide-name") {
      arguments.wideName = true;
    } else {
      return false;
    }
  }
  return !arguments.outputFolder.empty();
}

// What one plot left behind. Everything is taken after the modules are unloaded and the drawing,
// the engine and the driver are gone, so that the counters show only what nobody owns any more.
struct PlotRun {
  std::vector<HostSim::SheetOutput> sheets;
  // A module that did not load; the plot did not run.
  std::string loadFailure;
  std::vector<std::string> escapedExceptions;
  std::string transcript;
  std::string registry;
  HostSim::Counters counters;
  int32_t openRegistryKeys = 0;
  int32_t loadedResourceLibraries = 0;
};

PlotRun plotDemo(const HostSim::DriverSettings& settings, const HostSim::DemoOptions& options,
                 const Arguments& arguments) {
  HostSim::reset();
  HostSim::DemoDrawing::applyHostSettings();
  WinSim::resetRegistry();
  WinSim::setStringValue(Win32::HKEY_LOCAL_MACHINE, kModuleKey, u"FileNotSavedMessage",
                         u"The drawing has changes that are not saved.");
  WinSim::setStringValue(Win32::HKEY_LOCAL_MACHINE, kModuleKey, u"FileNotSavedComment", u"Unsaved drawing");
  // The machine hive refuses writes, so the module's defaults go to the user's hive.
  WinSim::setHiveWritable(Win32::HKEY_LOCAL_MACHINE, false);

  PlotRun run;
  {
    HostSim::DemoDrawing demo(options);
    HostSim::PlotEngine engine(demo.database());
    demo.configure(engine);
    HostSim::DwfDriver driver(engine, settings);
    for (const std::string& path : {arguments.module, arguments.client}) {
      std::string reason;
      if (!engine.loadModule(path, &reason)) {
        run.loadFailure = path + " does not load: " + reason;
        break;
      }
    }
    if (run.loadFailure.empty()) {
      HostSim::invokeCommand(u"EPLOTEXT");
      engine.plot(demo.sheets());
    }
    engine.unloadModules();
    run.escapedExceptions = engine.escapedExceptions();
    run.sheets = driver.sheets();
  }
  run.transcript = utf8(HostSim::transcript());
  run.registry = WinSim::dumpRegistry();
  run.counters = HostSim::counters();
  run.openRegistryKeys = WinSim::openKeyCount();
  run.loadedResourceLibraries = WinSim::loadedDataFileCount();
  return run;
}

// The counters of both plots: live counts as the second plot left them (a reset does not touch
// them, so anything the first plot leaked is still counted), misuse counts of both added up (a
// reset zeroes them). The host's reactor lists are left out: the DMM manager holds its list until
// the module's statics are destroyed, and the system loader keeps a library whose thread-local
// objects still await their destructors, so that happens only when the process ends.
std::vector<std::pair<std::string, int64_t>> counterLines(const PlotRun& first, const PlotRun& second) {
  const HostSim::Counters& live = second.counters;
  const auto misuses = [&](int32_t HostSim::Counters::*member) {
    return static_cast<int64_t>(first.counters.*member) + second.counters.*member;
  };
  return {
      {"openObjects", live.openObjects},
      {"outBuffers", live.outBuffers},
      {"reactorIterators", live.reactorIterators},
      {"hyperlinkCollections", live.hyperlinkCollections},
      {"summaryInfos", live.summaryInfos},
      {"tableIterators", live.tableIterators},
      {"optionValues", live.optionValues},
      {"openRegistryKeys", second.openRegistryKeys},
      {"loadedResourceLibraries", second.loadedResourceLibraries},
      {"badDelBuffers", misuses(&HostSim::Counters::badDelBuffers)},
      {"badCloses", misuses(&HostSim::Counters::badCloses)},
  };
}

class OutputFolder {
 public:
  explicit OutputFolder(std::filesystem::path folder) : _folder(std::move(folder)) {}

  // Writes the bytes; a file that cannot be written is reported and fails the run.
  void write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path file = _folder / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) fail("writing " + file.string() + " failed");
  }
  bool holds(const std::string& name) const { return std::filesystem::exists(_folder / name); }
  void fail(const std::string& problem) {
    std::fprintf(stderr, "eplot-demo: %s\n", problem.c_str());
    _failed = true;
  }
  bool failed() const { return _failed; }

 private:
  std::filesystem::path _folder;
  bool _failed = false;
};

// Reports what went wrong in a plot: a module that did not load, an exception that escaped a
// callback, a problem a sheet reported, a stream that did not read back to its end.
void reportPlot(const PlotRun& run, const char* form, OutputFolder& folder) {
  if (!run.loadFailure.empty()) folder.fail(std::string(form) + " plot: " + run.loadFailure);
  for (const std::string& escaped : run.escapedExceptions)
    folder.fail(std::string(form) + " plot: an exception escaped " + escaped);
  for (const HostSim::SheetOutput& sheet : run.sheets) {
    for (const std::string& problem : sheet.problems) folder.fail(sheet.fileName + " (" + form + "): " + problem);
    // A sheet without a stream (the device had no "DWF WT_File Pointer") has nothing to read back.
    if (!sheet.w2d.empty() && !sheet.trace.reachedEnd)
      folder.fail(sheet.fileName + " (" + form + "): the W2D stream does not read back: " + sheet.trace.failure);
  }
}

size_t objectsWithPropertySets(const std::string& objectDefinition) {
  size_t count = 0;
  for (size_t at = objectDefinition.find("<Object "); at != std::string::npos;
       at = objectDefinition.find("<Object ", at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments arguments;
  if (!parseArguments(argc, argv, arguments)) return usage();
  // Narrow texts of the module and the host go through the locale: UTF-8 throughout.
  std::setlocale(LC_ALL, "C.UTF-8");
  std::error_code error;
  std::filesystem::create_directories(arguments.outputFolder, error);
  if (error) {
    std::fprintf(stderr, "eplot-demo: %s cannot be made: %s\n", arguments.outputFolder.c_str(), error.message().c_str());
    return 1;
  }
  OutputFolder folder(arguments.outputFolder);

  HostSim::DemoOptions options;
  options.wideNodeName = arguments.wideName;
  HostSim::DriverSettings settings;
  settings.omitHyperlinks = arguments.omitHyperlinks;
  settings.omitLayers = arguments.omitLayers;
  settings.outputFolder = arguments.outputFolder;
  const PlotRun ascii = plotDemo(settings, options, arguments);
  reportPlot(ascii, "ASCII", folder);
  if (!ascii.loadFailure.empty()) return 1;

  // The binary plot's streams are written here under their own names; its other outputs stay
  // in memory, so that each file in the folder comes from one plot.
  settings.binary = true;
  settings.compress = arguments.compress;
  settings.outputFolder.clear();
  const PlotRun binary = plotDemo(settings, options, arguments);
  reportPlot(binary, "binary", folder);
  if (binary.sheets.size() != ascii.sheets.size())
    folder.fail("the binary plot made " + std::to_string(binary.sheets.size()) + " sheets, the ASCII plot " +
                std::to_string(ascii.sheets.size()));

  for (size_t i = 0; i < ascii.sheets.size(); ++i) {
    const HostSim::SheetOutput& sheet = ascii.sheets[i];
    if (!sheet.objectDefinition.empty())
      folder.write(sheet.fileName + ".objdef.pretty.xml", indentXml(sheet.objectDefinition));
    if (i < binary.sheets.size()) {
      const HostSim::SheetOutput& binarySheet = binary.sheets[i];
      if (binarySheet.fileName != sheet.fileName)
        folder.fail("the binary plot's sheet " + binarySheet.fileName + " is the ASCII plot's " + sheet.fileName);
      if (!binarySheet.w2d.empty()) {
        folder.write(sheet.fileName + ".bin.w2d", binarySheet.w2d);
        folder.write(sheet.fileName + ".bin.trace.txt", HostSim::traceText(binarySheet.trace));
      }
      if (binarySheet.trace.lines != sheet.trace.lines)
        folder.fail(sheet.fileName + ": the binary stream's trace differs from the ASCII stream's");
    }
  }
  folder.write("transcript.txt", ascii.transcript);
  folder.write("registry.txt", ascii.registry);
  std::string counters;
  std::string nonZero;
  for (const auto& [name, value] : counterLines(ascii, binary)) {
    counters += name + " " + std::to_string(value) + "\n";
    if (value != 0) nonZero += (nonZero.empty() ? "" : ", ") + name + " " + std::to_string(value);
  }
  folder.write("counters.txt", counters);
  if (!nonZero.empty()) folder.fail("host counters not zero after the plots: " + nonZero);

  static const char* const kSheetFiles[] = {".w2d",        ".trace.txt",         ".bin.w2d",      ".bin.trace.txt",
                                            ".objdef.xml", ".objdef.pretty.xml", ".endsheet.xml", ".calls.jsonl",
                                            ".options.txt"};
  std::printf("eplot-demo: outputs in %s\n", arguments.outputFolder.c_str());
  for (const HostSim::SheetOutput& sheet : ascii.sheets) {
    std::string files;
    for (const char* suffix : kSheetFiles) {
      if (folder.holds(sheet.fileName + suffix)) files += " " + sheet.fileName + suffix;
    }
    std::printf("%s:%s\n  %d drawables, %zu nodes, %zu objects with property sets\n", sheet.fileName.c_str(),
                files.c_str(), sheet.trace.drawableCount, sheet.trace.nodes.size(),
                objectsWithPropertySets(sheet.objectDefinition));
  }
  std::printf("transcript.txt registry.txt counters.txt: host counters %s\n",
              nonZero.empty() ? "all zero" : "NOT all zero");
  return folder.failed() ? 1 : 0;
}
