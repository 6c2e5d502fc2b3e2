// The module's entry point: the host calls it once when it loads the module and once when it
// unloads it. Loading registers the plot reactor, the module's service and its one command and
// opens the module's resource library; unloading takes them away again in the reverse order.
#include <string>

#include "extension/ModuleExport.h"
#include "extension/ModuleResources.h"
#include "extension/PlotReactor.h"
#include "platform/host/Commands.h"
#include "platform/host/Output.h"
#include "platform/host/Runtime.h"
#include "platform/host/graphics/Options.h"
#include "platform/windows/Resources.h"

extern "C" EPLOTEXT_API int32_t qxrxEntryPoint(int32_t message, void* appHandle);

// The graphics system's per-module global; the graphics system builds and destroys it itself.
EPLOTEXT_API Tavex_Global TAVEX;

namespace {

constexpr int32_t kLoadMessage = 1;
constexpr int32_t kUnloadMessage = 2;

// The resource library lies beside the module; it is opened by its full path only, never
// searched for, because its strings become the command's name and message.
constexpr const QxWChar* kResourceLibraryName = u"ZembraxRes.dll";
// Long enough for any path the loader gives; a longer one is cut and then fails to open.
constexpr Win32::DWORD kModulePathUnits = 4096;

// The names handed to the host stay valid while the host holds them: they are the module's.
std::u16string serviceName;
std::u16string commandGroupName;
std::u16string commandGlobalName;
std::u16string commandLocalName;

PlotReactor* plotReactor = nullptr;

template <class T>
T* systemRegistryEntry(const QxWChar* name) {
  QxRxDictionary* registry = qxrxSysRegistry();
  return registry != nullptr ? dynamic_cast<T*>(registry->at(name)) : nullptr;
}

void eplotextCommand() {
  std::u16string message = loadModuleString(kCommandMessageString);
  // The message is printed as it stands: text from a replaceable file is never a format.
  if (!message.empty()) qxutPrintf(u"%ls", message.c_str());
}

// The full path of the resource library in the folder of the module that holds this code; empty
// when the module's own path cannot be found. The address asked about is a function local to
// the module, which no other image can interpose.
std::u16string resourceLibraryPath() {
  Win32::HMODULE self = nullptr;
  if (!Win32::GetModuleHandleExW(
          Win32::GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | Win32::GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<const void*>(&eplotextCommand), &self))
    return {};
  std::u16string path(kModulePathUnits, u'\0');
  Win32::DWORD units = Win32::GetModuleFileNameW(self, path.data(), kModulePathUnits);
  if (units == 0 || units >= kModulePathUnits) return {};
  path.resize(units);
  size_t slash = path.find_last_of(u"/\\");
  if (slash == std::u16string::npos) return {};
  path.resize(slash + 1);
  return path + kResourceLibraryName;
}

void loadModule(void* appHandle) {
  if (auto* linker = systemRegistryEntry<QxRxDynamicLinker>(u"DynamicLinker"); linker != nullptr) {
    linker->registerModuleHandle(appHandle);
    linker->registerModuleDocumentAware(appHandle);
  }
  if (plotReactor == nullptr) {
    try {
      plotReactor = new PlotReactor();
    } catch (...) {
      plotReactor = nullptr;
    }
  }
  if (moduleResourceLibrary() == nullptr) {
    std::u16string path = resourceLibraryPath();
    if (!path.empty())
      setModuleResourceLibrary(Win32::LoadLibraryExW(path.c_str(), nullptr, Win32::LOAD_LIBRARY_AS_DATAFILE));
  }
  qxrxBuildClassHierarchy();
  serviceName = u"QxEPlotExtService";
  qxrxRegisterService(serviceName.c_str());
  commandGroupName = u"DRFX_EPLOTEXT";
  commandGlobalName = u"EPLOTEXT";
  commandLocalName = loadModuleString(kCommandLocalNameString);
  if (auto* commands = systemRegistryEntry<QxEdCommandStack>(u"DRFX_REGISTERED_COMMANDS"); commands != nullptr) {
    commands->addCommand(commandGroupName.c_str(), commandGlobalName.c_str(), commandLocalName.c_str(), 0,
                         &eplotextCommand, nullptr, -1, QxRxResourceInstance::empty(), nullptr);
  }
}

void unloadModule() {
  if (auto* commands = systemRegistryEntry<QxEdCommandStack>(u"DRFX_REGISTERED_COMMANDS"); commands != nullptr)
    commands->removeGroup(u"DRFX_EPLOTEXT");
  if (auto* services = systemRegistryEntry<QxRxDictionary>(u"ServiceDictionary"); services != nullptr) {
    QxRxObject* removed = services->remove(serviceName.c_str());
    delete removed;
  }
  if (Win32::HMODULE library = moduleResourceLibrary(); library != nullptr) {
    Win32::FreeLibrary(library);
    setModuleResourceLibrary(nullptr);
  }
  delete plotReactor;
  plotReactor = nullptr;
}

}  // namespace

// No message reports a failure to the host, and nothing thrown reaches its frames.
extern "C" EPLOTEXT_API int32_t qxrxEntryPoint(int32_t message, void* appHandle) {
  try {
    if (message == kLoadMessage) loadModule(appHandle);
    else if (message == kUnloadMessage) unloadModule();
  } catch (...) {
  }
  return 0;
}
