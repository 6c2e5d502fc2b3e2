// The controls of the Windows services stand-in, for tests and demos: the registry's hives and
// raw values, the host process's own resource strings, and counts of open handles.
#ifndef PLATFORM_WINDOWS_WINSIM_H
#define PLATFORM_WINDOWS_WINSIM_H

#include <optional>
#include <string>
#include <vector>

#include "platform/windows/Registry.h"

namespace WinSim {

// Empties both hives and lets both take writes again. Open handles stay valid (they keep the
// keys they refer to) but no longer belong to either hive.
WIN32SIM_API void resetRegistry();
// A hive that refuses writes answers ERROR_ACCESS_DENIED to every create, write-access open
// and value write.
WIN32SIM_API void setHiveWritable(Win32::HKEY root, bool writable);

// Stores bytes as a value, creating the keys of the path (ignores whether the hive takes writes).
WIN32SIM_API void setRawValue(Win32::HKEY root, const std::u16string& path, const std::u16string& name,
                              Win32::DWORD type, const std::vector<uint8_t>& bytes);
// Stores a string value as the system would: UTF-16LE with its terminator.
WIN32SIM_API void setStringValue(Win32::HKEY root, const std::u16string& path, const std::u16string& name,
                                 const std::u16string& text);
WIN32SIM_API void setDwordValue(Win32::HKEY root, const std::u16string& path, const std::u16string& name,
                                uint32_t value);

struct RawValue {
  Win32::DWORD type = 0;
  std::vector<uint8_t> bytes;
};
WIN32SIM_API std::optional<RawValue> rawValue(Win32::HKEY root, const std::u16string& path, const std::u16string& name);
WIN32SIM_API bool keyExists(Win32::HKEY root, const std::u16string& path);

// Both hives as text, one line per key and per value, sorted ignoring case:
//   HKEY_LOCAL_MACHINE\Software\Key
//     ".dwf" REG_SZ "%1?namedview=%2"
// Strings that are well formed are shown as text, everything else as hexadecimal bytes.
WIN32SIM_API std::string dumpRegistry();

// Registry handles opened and not yet closed.
WIN32SIM_API int32_t openKeyCount();

// Resource strings of the host process itself (LoadStringW with a null module).
WIN32SIM_API void setProcessString(Win32::UINT id, const std::u16string& text);
WIN32SIM_API void clearProcessStrings();
// Data-file modules loaded and not yet freed.
WIN32SIM_API int32_t loadedDataFileCount();

}  // namespace WinSim

#endif
