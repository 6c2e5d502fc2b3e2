// The built module, libeplotext.so: it loads with every reference resolved, and it exports only
// its entry point, its DMM API and the graphics-system global, nothing of the toolkits or the
// standard library it carries inside; and it stays in memory once loaded.
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The names the module may export: C names as they are, C++ names demangled up to their
// argument list or scope.
const std::set<std::string> kExportedNames = {
    "qxrxEntryPoint",   "TAVEX",         "GetDMMReactorMgr",       "GetDMMHelperObj",
    "QxGlobAddDMMReactor", "QxGlobRemoveDMMReactor", "QxGlobalClearCache", "Set3dDwfPublisher",
    // The type information of the public classes whose virtual operations the module defines.
    "typeinfo for DMMHelper", "typeinfo name for DMMHelper", "typeinfo for DWFToolkit::DWFProperty",
    "typeinfo name for DWFToolkit::DWFProperty",
};
const char* const kExportedScopes[] = {"QxDMMReactorManagerWrapper::", "QxDMMReactorManagerInfoWrapper::"};

std::string demangled(const std::string& name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status), std::free);
  return status == 0 && text ? std::string(text.get()) : name;
}

bool isAllowed(const std::string& name) {
  std::string readable = demangled(name);
  std::string head = readable.substr(0, readable.find('('));
  if (kExportedNames.count(head) != 0) return true;
  for (const char* scope : kExportedScopes) {
    if (readable.rfind(scope, 0) == 0) return true;
  }
  return false;
}

// The dynamic symbols the module defines, as nm lists them.
std::vector<std::string> definedDynamicSymbols(const std::string& path) {
  std::vector<std::string> names;
  FILE* pipe = popen(("nm -D --defined-only --format=posix '" + path + "'").c_str(), "r");
  if (pipe == nullptr) return names;
  char line[4096];
  while (std::fgets(line, sizeof(line), pipe) != nullptr) {
    std::string text(line);
    names.push_back(text.substr(0, text.find(' ')));
  }
  EXPECT_EQ(pclose(pipe), 0) << "nm failed";
  return names;
}

TEST(ModuleLibraryTest, LoadsWithEveryReferenceResolved) {
  void* module = dlopen(EPLOTEXT_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  EXPECT_EQ(dlsym(module, "_ZN16CObjectNodeCache5resetEv"), nullptr) << "internal classes stay inside";
  EXPECT_EQ(dlclose(module), 0);
  // The module stays resident after the host unloads it: its process-wide toolkit state and the
  // code of objects it handed over must outlive the unload.
  void* again = dlopen(EPLOTEXT_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD);
  EXPECT_NE(again, nullptr) << "the module left memory at dlclose";
  if (again != nullptr) dlclose(again);
}

TEST(ModuleLibraryTest, ExportsOnlyItsInterface) {
  std::vector<std::string> names = definedDynamicSymbols(EPLOTEXT_MODULE_PATH);
  for (const std::string& name : names) {
    // The linker's own markers of the image's sections.
    if (name == "_init" || name == "_fini" || name == "__bss_start" || name == "_edata" || name == "_end") continue;
    EXPECT_TRUE(isAllowed(name)) << "exported: " << demangled(name);
  }
}

}  // namespace
