// Basic types and result codes of the Windows services stand-in, in its own namespace so that
// they meet no other declaration of these names.
#ifndef PLATFORM_WINDOWS_TYPES_H
#define PLATFORM_WINDOWS_TYPES_H

#include <cstdint>

#include "dwfcore/Core.h"

// Every symbol of the stand-in is visible to the module, which links it as a shared library.
#define WIN32SIM_API __attribute__((visibility("default")))

namespace Win32 {

using WCHAR = DWFCore::DWFWChar;
using DWORD = uint32_t;
using LSTATUS = int32_t;
using REGSAM = uint32_t;
using BOOL = int32_t;
using UINT = uint32_t;
using BYTE = uint8_t;
using HANDLE = void*;
using HRESULT = int32_t;

// The system's result codes that the module tests, and the few more the stand-in gives.
inline constexpr LSTATUS ERROR_SUCCESS = 0;
inline constexpr LSTATUS ERROR_FILE_NOT_FOUND = 2;
inline constexpr LSTATUS ERROR_ACCESS_DENIED = 5;
inline constexpr LSTATUS ERROR_INVALID_HANDLE = 6;
inline constexpr LSTATUS ERROR_INVALID_DATA = 13;
inline constexpr LSTATUS ERROR_NOT_SUPPORTED = 50;
inline constexpr LSTATUS ERROR_INVALID_PARAMETER = 87;
inline constexpr LSTATUS ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr LSTATUS ERROR_MORE_DATA = 234;
inline constexpr LSTATUS ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

// The two failure statuses the module's date conversion raises.
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

}  // namespace Win32

#endif
