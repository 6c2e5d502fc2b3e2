// The system registry, in-process: two hives (the machine's and the user's) of keys with
// case-insensitive names and typed values kept as raw bytes, behind the system's registry
// calls with their result codes. Tests set values byte by byte (malformed strings included) and
// can refuse every write to a hive.
#ifndef PLATFORM_WINDOWS_REGISTRY_H
#define PLATFORM_WINDOWS_REGISTRY_H

#include "platform/windows/Types.h"

namespace Win32 {

struct HKEY__;
using HKEY = HKEY__*;

// The predefined roots.
WIN32SIM_API extern HKEY const HKEY_LOCAL_MACHINE;
WIN32SIM_API extern HKEY const HKEY_CURRENT_USER;

// Value types.
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;

// Access rights. A key opened without KEY_SET_VALUE takes no values.
inline constexpr REGSAM KEY_QUERY_VALUE = 0x1;
inline constexpr REGSAM KEY_SET_VALUE = 0x2;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x4;
inline constexpr REGSAM KEY_READ = KEY_QUERY_VALUE;
inline constexpr REGSAM KEY_WRITE = KEY_SET_VALUE | KEY_CREATE_SUB_KEY;
inline constexpr REGSAM KEY_ALL_ACCESS = KEY_READ | KEY_WRITE;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Limits of names and data. A key name component holds at most 255 units and a value name at
// most 16383, as the system allows; a value's data is cut at 1 MiB, far above any setting.
inline constexpr DWORD kMaxKeyNameLength = 255;
inline constexpr DWORD kMaxValueNameLength = 16383;
inline constexpr DWORD kMaxValueDataSize = 1u << 20;

// Opens a key below the root (a path of names separated by backslashes; null or empty opens
// the root itself). ERROR_FILE_NOT_FOUND when a key of the path is missing, ERROR_ACCESS_DENIED
// when write access is asked of a hive that refuses writes, ERROR_INVALID_PARAMETER for a
// malformed path or a null result, ERROR_INVALID_HANDLE for a root that is not a key.
WIN32SIM_API LSTATUS RegOpenKeyExW(HKEY root, const WCHAR* subKey, DWORD options, REGSAM access, HKEY* result);

// Opens the key, creating every missing key of the path. ERROR_ACCESS_DENIED when the hive
// refuses writes. The class and the security attributes are ignored.
WIN32SIM_API LSTATUS RegCreateKeyExW(HKEY root, const WCHAR* subKey, DWORD reserved, WCHAR* keyClass,
                                     DWORD options, REGSAM access, const void* security, HKEY* result,
                                     DWORD* disposition);

// Reads a value as stored (a null or empty name reads the key's default value). Without a data
// buffer the type and size are given; with one, the size must be given too (else
// ERROR_INVALID_PARAMETER) and large enough (else ERROR_MORE_DATA, with the size needed).
// ERROR_FILE_NOT_FOUND for a missing value.
WIN32SIM_API LSTATUS RegQueryValueExW(HKEY key, const WCHAR* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                                      DWORD* size);

// Stores the bytes as given under the type. ERROR_ACCESS_DENIED for a key opened without
// KEY_SET_VALUE or in a hive that refuses writes.
WIN32SIM_API LSTATUS RegSetValueExW(HKEY key, const WCHAR* valueName, DWORD reserved, DWORD type,
                                    const BYTE* data, DWORD size);

WIN32SIM_API LSTATUS RegCloseKey(HKEY key);

}  // namespace Win32

#endif
