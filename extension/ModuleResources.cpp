// The module's resource library handle and string loading.
#include "extension/ModuleResources.h"

#include "platform/windows/ClassLibrary.h"

namespace {
Win32::HMODULE resourceLibrary = nullptr;
}  // namespace

Win32::HMODULE moduleResourceLibrary() { return resourceLibrary; }

// Stores the handle without loading or freeing anything; the library stays open until its owner
// calls FreeLibrary, so overwriting a live handle here would leak it.
void setModuleResourceLibrary(Win32::HMODULE library) { resourceLibrary = library; }

std::u16string loadModuleString(Win32::UINT id) {
  CString text;
  if (!text.LoadString(resourceLibrary, id)) return std::u16string();
  return std::u16string(text.GetString());
}
