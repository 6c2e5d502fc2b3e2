// The module's entry point through the built shared library, loaded by the host's plot engine:
// load, unload and load again register the plot reactor, the service and the command once each,
// and the command prints the resource library's message. The tests that vary the resource library
// load a copy of the module from a folder of their own, so the library beside the build's module,
// which other tests and the demo read, never changes under them.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host/Commands.h"
#include "platform/host/Runtime.h"
#include "platform/host/plot/Reactors.h"
#include "platform/host/sim/HostSim.h"
#include "platform/host/sim/PlotEngine.h"

namespace {

// The test program lies in <build>/tests/extension, the module in <build>/extension.
std::string buildFolder() {
  char exe[PATH_MAX] = {};
  ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
  if (n <= 0) return {};
  std::string path(exe, static_cast<size_t>(n));
  for (int up = 0; up < 3; ++up) path = path.substr(0, path.find_last_of('/'));
  return path;
}

std::string modulePath() { return buildFolder() + "/extension/libeplotext.so"; }

// A copy of the built module in a new temporary folder, removed with the object. The module
// names its resource library after its own file, so the copy reads the library of that folder.
class ModuleCopy {
 public:
  ModuleCopy() {
    std::string pattern = (std::filesystem::temp_directory_path() / "eplotext-entry-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    _folder = pattern;
    std::error_code error;
    std::filesystem::copy_file(modulePath(), _folder / "libeplotext.so", error);
    if (error) _folder.clear();
  }
  ~ModuleCopy() {
    std::error_code error;
    if (!_folder.empty()) std::filesystem::remove_all(_folder, error);
  }
  ModuleCopy(const ModuleCopy&) = delete;
  ModuleCopy& operator=(const ModuleCopy&) = delete;

  bool made() const { return !_folder.empty(); }
  std::string libraryPath() const { return (_folder / "libeplotext.so").string(); }
  void writeResources(const std::string& text) const {
    std::ofstream file(_folder / "ZembraxRes.dll", std::ios::binary | std::ios::trunc);
    file << text;
  }

 private:
  std::filesystem::path _folder;
};

constexpr const QxWChar* kService = u"QxEPlotExtService";
constexpr const QxWChar* kGroup = u"DRFX_EPLOTEXT";
constexpr const QxWChar* kCommand = u"EPLOTEXT";

bool serviceRegistered() {
  auto* services = dynamic_cast<QxRxDictionary*>(qxrxSysRegistry()->at(u"ServiceDictionary"));
  return services != nullptr && services->has(kService);
}

class ModuleEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostSim::reset();
    ASSERT_EQ(access(modulePath().c_str(), R_OK), 0) << "build the eplotext target first: " << modulePath();
  }
};

TEST_F(ModuleEntryTest, LoadUnloadAndLoadAgainRegisterEverythingOnce) {
  const ModuleCopy copy;
  ASSERT_TRUE(copy.made()) << "copying " << modulePath() << " into a temporary folder failed";
  HostSim::PlotEngine engine(nullptr);
  {
    // Without the library the command has no local name and prints nothing.
    std::string reason;
    ASSERT_TRUE(engine.loadModule(copy.libraryPath(), &reason)) << reason;
    ASSERT_TRUE(HostSim::commandStack()->hasCommand(kGroup, kCommand));
    EXPECT_EQ(std::u16string(HostSim::commandStack()->localName(kGroup, kCommand)), u"");
    EXPECT_TRUE(HostSim::invokeCommand(kCommand));
    EXPECT_EQ(HostSim::transcript(), u"");
    engine.unloadModule();
    HostSim::reset();
  }

  copy.writeResources("1024\teplotext\n1025\tPlot metadata extension, 100% loaded %s\\n\n");
  struct Step {
    const char* name;
    bool load;
    size_t plotReactors;
    bool registered;
  };
  const Step steps[] = {{"load", true, 1, true}, {"unload", false, 0, false}, {"load again", true, 1, true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.load) {
      std::string reason;
      ASSERT_TRUE(engine.loadModule(copy.libraryPath(), &reason)) << reason;
    } else {
      engine.unloadModule();
    }
    EXPECT_EQ(qxDocManagerPtr()->plotReactors().size(), step.plotReactors);
    EXPECT_EQ(serviceRegistered(), step.registered);
    QxEdCommandStack* commands = HostSim::commandStack();
    ASSERT_NE(commands, nullptr);
    EXPECT_EQ(commands->hasCommand(kGroup, kCommand), step.registered);
    EXPECT_EQ(commands->commandCount(), step.registered ? 1 : 0);
    if (step.registered) {
      const QxWChar* local = commands->localName(kGroup, kCommand);
      ASSERT_NE(local, nullptr);
      EXPECT_EQ(std::u16string(local), u"eplotext");
    }
  }
  // Each load tells the dynamic linker about the module, the earlier operation first.
  auto linker = HostSim::dynamicLinkerCalls();
  ASSERT_EQ(linker.size(), 4u);
  EXPECT_EQ(linker[0].first, 1);
  EXPECT_EQ(linker[1].first, 2);
  EXPECT_EQ(HostSim::buildClassHierarchyCalls(), 2);

  // The message is printed exactly as stored, percent signs included, once per run.
  EXPECT_TRUE(HostSim::invokeCommand(kCommand));
  EXPECT_EQ(HostSim::transcript(), u"Plot metadata extension, 100% loaded %s\n");
  EXPECT_TRUE(HostSim::invokeCommand(kCommand));
  EXPECT_EQ(HostSim::transcript(), u"Plot metadata extension, 100% loaded %s\nPlot metadata extension, 100% loaded %s\n");
  engine.unloadModule();
  EXPECT_FALSE(HostSim::invokeCommand(kCommand));
}

TEST_F(ModuleEntryTest, ASecondLoadAddsNothingAndOtherMessagesDoNothing) {
  void* module = dlopen(modulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  auto entry = reinterpret_cast<HostSim::ModuleEntryPoint>(dlsym(module, "qxrxEntryPoint"));
  ASSERT_NE(entry, nullptr);
  int handle = 0;
  struct Row {
    int32_t message;
    size_t plotReactors;
    int32_t commands;
  };
  // Unload before any load changes nothing; a second load keeps one reactor and one command.
  const Row rows[] = {{2, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {3, 1, 1}, {-1, 1, 1}, {2, 0, 0}, {2, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    EXPECT_EQ(entry(row.message, &handle), 0);
    EXPECT_EQ(qxDocManagerPtr()->plotReactors().size(), row.plotReactors);
    EXPECT_EQ(HostSim::commandStack()->commandCount(), row.commands);
    EXPECT_EQ(serviceRegistered(), row.commands == 1);
  }
  EXPECT_EQ(dlclose(module), 0);
}

}  // namespace
