// eplot-demo: plots the demo drawing "tower.dwg" the way the host does, with the plot module and
// the facilities publisher loaded as modules and the stand-in's DWF driver writing each sheet's
// outputs into a folder, next to the host's command-line transcript and a dump of the registry.
//
//   eplot-demo --out DIR [--binary] [--compress] [--omit-hyperlinks] [--omit-layers]
//              [--wide-name] [--module PATH] [--client PATH]
#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/driver/DwfDriver.h"
#include "platform/host/sim/DemoDrawing.h"
#include "platform/host/sim/HostSim.h"
#include "platform/windows/WinSim.h"

namespace {

// The module's registry key below the product's root key, where the demo seeds the message the
// module prints for a drawing with unsaved changes.
constexpr const char16_t* kModuleKey = u"Software\\Draftix\\R22\\Zembrax";

int usage() {
  std::fprintf(stderr,
               "usage: eplot-demo --out DIR [--binary] [--compress] [--omit-hyperlinks] [--omit-layers]\n"
               "                  [--wide-name] [--module PATH] [--client PATH]\n");
  return 2;
}

std::string utf8(const std::u16string& text) {
  std::string out;
  for (char16_t unit : text) {
    if (unit < 0x80) {
      out.push_back(static_cast<char>(unit));
    } else if (unit < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (unit >> 6)));
      out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
      out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  HostSim::DriverSettings settings;
  HostSim::DemoOptions options;
  std::string module = EPLOTEXT_MODULE;
  std::string client = FACILITIES_PUBLISHER_MODULE;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--out" && hasValue) {
      settings.outputFolder = argv[++i];
    } else if (argument == "--module" && hasValue) {
      module = argv[++i];
    } else if (argument == "--client" && hasValue) {
      client = argv[++i];
    } else if (argument == "--binary") {
      settings.binary = true;
    } else if (argument == "--compress") {
      settings.compress = true;
    } else if (argument == "--omit-hyperlinks") {
      settings.omitHyperlinks = true;
    } else if (argument == "--omit-layers") {
      settings.omitLayers = true;
    } else if (argument == "--wide-name") {
      options.wideNodeName = true;
    } else {
      return usage();
    }
  }
  if (settings.outputFolder.empty()) return usage();
  // Narrow texts of the module and the host go through the locale: UTF-8 throughout.
  std::setlocale(LC_ALL, "C.UTF-8");

  HostSim::reset();
  HostSim::DemoDrawing::applyHostSettings();
  WinSim::resetRegistry();
  WinSim::setStringValue(Win32::HKEY_LOCAL_MACHINE, kModuleKey, u"FileNotSavedMessage",
                         u"The drawing has changes that are not saved.");
  WinSim::setStringValue(Win32::HKEY_LOCAL_MACHINE, kModuleKey, u"FileNotSavedComment", u"Unsaved drawing");
  // The machine hive refuses writes, so the module's defaults go to the user's hive.
  WinSim::setHiveWritable(Win32::HKEY_LOCAL_MACHINE, false);

  HostSim::DemoDrawing demo(options);
  HostSim::PlotEngine engine(demo.database());
  demo.configure(engine);
  int status = 0;
  {
    HostSim::DwfDriver driver(engine, settings);
    for (const std::string& path : {module, client}) {
      std::string reason;
      if (!engine.loadModule(path, &reason)) {
        std::fprintf(stderr, "eplot-demo: %s does not load: %s\n", path.c_str(), reason.c_str());
        return 1;
      }
    }
    HostSim::invokeCommand(u"EPLOTEXT");
    engine.plot(demo.sheets());
    engine.unloadModules();
    for (const std::string& escaped : engine.escapedExceptions()) {
      std::fprintf(stderr, "eplot-demo: an exception escaped %s\n", escaped.c_str());
      status = 1;
    }
    for (const HostSim::SheetOutput& sheet : driver.sheets()) {
      for (const std::string& problem : sheet.problems) {
        std::fprintf(stderr, "eplot-demo: %s: %s\n", sheet.fileName.c_str(), problem.c_str());
        status = 1;
      }
      std::printf("%s: %d drawables, %zu nodes, %s\n", sheet.fileName.c_str(), sheet.trace.drawableCount,
                  sheet.trace.nodes.size(), sheet.trace.reachedEnd ? "read to its end" : sheet.trace.failure.c_str());
    }
  }
  const std::filesystem::path folder(settings.outputFolder);
  std::ofstream(folder / "transcript.txt", std::ios::binary) << utf8(HostSim::transcript());
  std::ofstream(folder / "registry.txt", std::ios::binary) << WinSim::dumpRegistry();
  return status;
}
