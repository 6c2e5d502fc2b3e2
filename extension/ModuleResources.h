// The module's strings in its resource-only library: the ids it loads and the one handle of the
// library that the module entry keeps while the module is loaded. Everything that loads a module
// string goes through loadModuleString, so the library is named in one place.
#ifndef EXTENSION_MODULERESOURCES_H
#define EXTENSION_MODULERESOURCES_H

#include <string>

#include "platform/windows/Resources.h"

// The string ids of the resource library.
enum ModuleStringId : Win32::UINT {
  kCommandLocalNameString = 1024,  // the local name of the "EPLOTEXT" command
  kCommandMessageString = 1025,    // what the command prints
  kCopyrightKeyString = 1026,      // the localized key of the copyright summary entry
  kProductFormatString = 1027,     // the product text with three text placeholders
  kUnitsKeyString = 1028,          // the localized key of the units summary entry
  kEmbedKeyString = 1029,          // the localized key of the embedded-source summary entry
};

// The loaded resource library, or null when none is loaded. The module entry sets it when it
// loads the library and clears it when it frees it.
Win32::HMODULE moduleResourceLibrary();
void setModuleResourceLibrary(Win32::HMODULE library);

// The string of the id from the resource library, whatever its length; the empty text when it
// does not load. Without a library the host process's own strings are read, as the system does
// for a null module.
std::u16string loadModuleString(Win32::UINT id);

#endif
