// Modules and resource strings: loading a resource-only library as a data file by its full
// path, reading its strings by id, and finding the file of the module that holds an address,
// so that a module can name the resource library that lies next to it.
//
// A resource library here is a UTF-8 text file, one string per line:
//   <id><TAB><text>
// with ids from 0 to 65535, each at most once, in any order. In the text, \\ \n \r and \t stand
// for a backslash, a line feed, a carriage return and a tab; any other backslash is refused.
// Empty lines and lines that begin with # are skipped.
#ifndef PLATFORM_WINDOWS_RESOURCES_H
#define PLATFORM_WINDOWS_RESOURCES_H

#include "platform/windows/Types.h"

namespace Win32 {

struct HINSTANCE__;
using HMODULE = HINSTANCE__*;

inline constexpr DWORD LOAD_LIBRARY_AS_DATAFILE = 0x2;
inline constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 0x2;
inline constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 0x4;

// Limits of a resource library: the file is at most 1 MiB and a line at most 64 KiB, far above
// a module's string table; larger files are refused as invalid data.
inline constexpr size_t kMaxResourceFileSize = 1u << 20;
inline constexpr size_t kMaxResourceLineSize = 1u << 16;

// Loads a resource library as data. Only LOAD_LIBRARY_AS_DATAFILE is supported, and only a full
// path: a bare or relative name is refused (ERROR_INVALID_PARAMETER) instead of being searched
// for in folders that others may control. ERROR_FILE_NOT_FOUND for a file that does not open,
// ERROR_INVALID_DATA for a malformed one; each failure gives null and sets the last error.
WIN32SIM_API HMODULE LoadLibraryExW(const WCHAR* fileName, HANDLE reserved, DWORD flags);
WIN32SIM_API BOOL FreeLibrary(HMODULE module);

// Copies string id of the module (null: the host process's own strings) into the buffer
// (size in units, terminator included), cut to fit. Returns the units copied, 0 when the string
// does not exist (ERROR_RESOURCE_NAME_NOT_FOUND) or the buffer is missing.
WIN32SIM_API int LoadStringW(HMODULE module, UINT id, WCHAR* buffer, int bufferMax);

// With GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS: the module (program or shared library) whose
// image holds the address. The handle needs no freeing.
WIN32SIM_API BOOL GetModuleHandleExW(DWORD flags, const void* address, HMODULE* module);
// The full path of the module (null: the program), cut to fit the buffer; returns the units
// copied without the terminator, or the size with ERROR_INSUFFICIENT_BUFFER when cut.
WIN32SIM_API DWORD GetModuleFileNameW(HMODULE module, WCHAR* buffer, DWORD size);

// The calling thread's last error.
WIN32SIM_API DWORD GetLastError();
WIN32SIM_API void SetLastError(DWORD error);

}  // namespace Win32

#endif
