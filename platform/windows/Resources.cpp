// Resource libraries, resource strings and module files of the Windows services stand-in.
#include "platform/windows/Resources.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/windows/Text.h"
#include "platform/windows/WinSim.h"

namespace Win32 {
// Loads resource text files as modules, finds the module that holds an address, and serves strings
// and paths by handle. A data file is read and parsed in full before it enters the shared table,
// so a malformed one leaves nothing behind. Lookups match a handle against the table before
// touching a record, so an unknown or freed handle ends in ERROR_INVALID_HANDLE instead of a bad
// read. One mutex guards the table for all threads, while the last error belongs to each thread.
struct HINSTANCE__ {
  bool isDataFile = false;
  std::u16string path;
  std::map<UINT, std::u16string> strings;
};
}  // namespace Win32

namespace {

using namespace Win32;

thread_local DWORD t_lastError = 0;

struct Modules {
  std::mutex mutex;
  // Loaded data files by handle. A handle is a number never given out before (a multiple of 4),
  // not the address of its record: a freed handle stays invalid even when a later library's
  // record is allocated where the freed one's was. Code modules are never freed, so their
  // records' addresses serve as their handles.
  std::map<HMODULE, std::unique_ptr<HINSTANCE__>> dataFiles;
  // Grows by 4 with each successful load and never goes back: the first handle is 4, the next 8,
  // and zero stays free to mean no module.
  uintptr_t lastHandle = 0;
  // Keyed by file path, so two addresses in the same image give the same handle.
  std::map<std::u16string, std::unique_ptr<HINSTANCE__>> codeModules;
  std::map<UINT, std::u16string> processStrings;
};

Modules& modules() {
  // Never destroyed: handles may be freed from static destructors at exit.
  static Modules* const instance = new Modules();
  return *instance;
}

// Decodes the escapes of one string's text; false for an unknown escape.
bool unescape(const std::u16string& text, std::u16string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\\') {
      out.push_back(text[i]);
      continue;
    }
    // A backslash at the very end has nothing to escape, so the text is refused.
    if (++i == text.size()) return false;
    switch (text[i]) {
      case u'\\': out.push_back(u'\\'); break;
      case u'n': out.push_back(u'\n'); break;
      case u'r': out.push_back(u'\r'); break;
      case u't': out.push_back(u'\t'); break;
      default: return false;
    }
  }
  return true;
}

// Parses a resource file's bytes into its strings; false when any line is malformed.
bool parseResourceFile(const std::string& bytes, std::map<UINT, std::u16string>& strings) {
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    // Without a final line feed, end is the size of the file, so start passes it and the loop
    // stops after this line.
    start = end + 1;
    // Measured before the carriage return is dropped, so with CRLF endings that byte counts
    // towards the limit.
    if (line.size() > kMaxResourceLineSize) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    size_t tab = line.find('\t');
    // An id of 1 to 5 decimal digits, at most 65535, then the tab.
    if (tab == std::string::npos || tab == 0 || tab > 5) return false;
    // Five digits reach 99999 at most, so the sum cannot overflow; the check after the loop then
    // refuses 65536 and above.
    UINT id = 0;
    for (size_t i = 0; i < tab; ++i) {
      if (line[i] < '0' || line[i] > '9') return false;
      id = id * 10 + static_cast<UINT>(line[i] - '0');
    }
    // Leading zeros are accepted, so 7 and 007 are the same id and the second of them makes the
    // whole file invalid.
    if (id > 65535 || strings.count(id) != 0) return false;
    // Only the first tab separates; later ones stay in the text. Escapes are decoded after the
    // conversion, on whole UTF-16 units.
    auto text = WinSim::detail::utf16FromUtf8(line.substr(tab + 1));
    std::u16string decoded;
    if (!text || !unescape(*text, decoded)) return false;
    strings[id] = decoded;
  }
  return true;
}

HMODULE fail(DWORD error) {
  t_lastError = error;
  return nullptr;
}

std::u16string programPath() {
  char path[PATH_MAX];
  // readlink writes no terminator, so the string is built from the length it returns.
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return std::u16string();
  return WinSim::detail::utf16FromUtf8(std::string(path, static_cast<size_t>(length))).value_or(u"");
}

}  // namespace

namespace Win32 {

HMODULE LoadLibraryExW(const WCHAR* fileName, HANDLE reserved, DWORD flags) {
  if (fileName == nullptr || reserved != nullptr) return fail(ERROR_INVALID_PARAMETER);
  if ((flags & LOAD_LIBRARY_AS_DATAFILE) == 0) return fail(ERROR_NOT_SUPPORTED);
  std::u16string path(fileName);
  if (path.empty() || path[0] != u'/') return fail(ERROR_INVALID_PARAMETER);
  std::string narrowPath = WinSim::detail::utf8FromUtf16(path);
  FILE* file = std::fopen(narrowPath.c_str(), "rb");
  if (file == nullptr) return fail(ERROR_FILE_NOT_FOUND);
  std::string bytes;
  char chunk[4096];
  size_t got = 0;
  bool tooLarge = false;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    // Tested before the append, so the bytes held in memory never exceed the limit, however large
    // the file is.
    if (bytes.size() + got > kMaxResourceFileSize) {
      tooLarge = true;
      break;
    }
    bytes.append(chunk, got);
  }
  // The error flag has to be read before fclose, after which the stream may no longer be used.
  bool readError = std::ferror(file) != 0;
  std::fclose(file);
  if (readError) return fail(ERROR_FILE_NOT_FOUND);
  auto module = std::make_unique<HINSTANCE__>();
  if (tooLarge || !parseResourceFile(bytes, module->strings)) return fail(ERROR_INVALID_DATA);
  module->isDataFile = true;
  module->path = path;
  // Taken only now, so reading and parsing a file does not hold up other threads.
  std::lock_guard<std::mutex> lock(modules().mutex);
  const HMODULE handle = reinterpret_cast<HMODULE>(modules().lastHandle + 4);
  modules().dataFiles.emplace(handle, std::move(module));
  modules().lastHandle += 4;
  t_lastError = ERROR_SUCCESS;
  return handle;
}

// Erases by number and never follows the handle, so freeing null, or the same handle twice, just
// fails. A code module's handle is not in this map and is refused too.
BOOL FreeLibrary(HMODULE module) {
  std::lock_guard<std::mutex> lock(modules().mutex);
  if (modules().dataFiles.erase(module) == 0) {
    t_lastError = ERROR_INVALID_HANDLE;
    return 0;
  }
  return 1;
}

int LoadStringW(HMODULE module, UINT id, WCHAR* buffer, int bufferMax) {
  if (buffer == nullptr || bufferMax <= 0) {
    t_lastError = ERROR_INVALID_PARAMETER;
    return 0;
  }
  // Terminated before the lookups, so a bad handle or a missing id leaves an empty string in the
  // buffer.
  buffer[0] = 0;
  std::lock_guard<std::mutex> lock(modules().mutex);
  const std::map<UINT, std::u16string>* strings = nullptr;
  if (module == nullptr) {
    strings = &modules().processStrings;
  } else if (auto file = modules().dataFiles.find(module); file != modules().dataFiles.end()) {
    strings = &file->second->strings;
  } else {
    bool isCode = false;
    // Compares addresses only; the handle is not followed until a record is known to match it.
    for (const auto& entry : modules().codeModules) isCode = isCode || entry.second.get() == module;
    if (!isCode) {
      t_lastError = ERROR_INVALID_HANDLE;
      return 0;
    }
    strings = &module->strings;
  }
  auto found = strings->find(id);
  if (found == strings->end()) {
    t_lastError = ERROR_RESOURCE_NAME_NOT_FOUND;
    return 0;
  }
  // One unit is kept for the terminator: a string of 10 units in a buffer of 4 gives 3 units and
  // returns 3. An existing but empty string returns 0 without setting the last error, so a caller
  // must clear that first to tell it from a missing one.
  size_t count = std::min(found->second.size(), static_cast<size_t>(bufferMax - 1));
  found->second.copy(buffer, count);
  buffer[count] = 0;
  return static_cast<int>(count);
}

BOOL GetModuleHandleExW(DWORD flags, const void* address, HMODULE* module) {
  if (module == nullptr || (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) == 0 || address == nullptr) {
    t_lastError = ERROR_INVALID_PARAMETER;
    return 0;
  }
  *module = nullptr;
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
    t_lastError = ERROR_INVALID_PARAMETER;
    return 0;
  }
  std::u16string path;
  char resolved[PATH_MAX];
  // realpath makes the name absolute and resolves links, so a library reached by different names
  // still gets one record.
  if (info.dli_fname[0] != 0 && realpath(info.dli_fname, resolved) != nullptr) {
    path = WinSim::detail::utf16FromUtf8(resolved).value_or(u"");
  }
  // The program itself may be reported without a usable name.
  if (path.empty()) path = programPath();
  std::lock_guard<std::mutex> lock(modules().mutex);
  // The first request for a path inserts an empty pointer, filled just below; later ones find the
  // same record and so return the same handle.
  auto& record = modules().codeModules[path];
  if (!record) {
    record = std::make_unique<HINSTANCE__>();
    record->path = path;
  }
  *module = record.get();
  return 1;
}

DWORD GetModuleFileNameW(HMODULE module, WCHAR* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) {
    t_lastError = ERROR_INSUFFICIENT_BUFFER;
    return 0;
  }
  std::u16string path;
  if (module == nullptr) {
    path = programPath();
  } else {
    // Held only while the path is copied out, so the caller's buffer is filled without the lock.
    std::lock_guard<std::mutex> lock(modules().mutex);
    const HINSTANCE__* record = nullptr;
    if (auto file = modules().dataFiles.find(module); file != modules().dataFiles.end()) record = file->second.get();
    for (const auto& entry : modules().codeModules) {
      if (entry.second.get() == module) record = module;
    }
    if (record == nullptr) {
      t_lastError = ERROR_INVALID_HANDLE;
      return 0;
    }
    path = record->path;
  }
  // The terminator needs room too: a path of 10 units fits a size of 11. With a size of 5, 4 units
  // and the terminator are written and 5 is returned.
  if (path.size() + 1 > size) {
    path.copy(buffer, size - 1);
    buffer[size - 1] = 0;
    t_lastError = ERROR_INSUFFICIENT_BUFFER;
    return size;
  }
  path.copy(buffer, path.size());
  buffer[path.size()] = 0;
  t_lastError = ERROR_SUCCESS;
  return static_cast<DWORD>(path.size());
}

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD error) { t_lastError = error; }

}  // namespace Win32

namespace WinSim {

void setProcessString(Win32::UINT id, const std::u16string& text) {
  std::lock_guard<std::mutex> lock(modules().mutex);
  modules().processStrings[id] = text;
}
void clearProcessStrings() {
  std::lock_guard<std::mutex> lock(modules().mutex);
  modules().processStrings.clear();
}
// Code modules are left out, since they are never freed; a count that does not return to its
// earlier value shows a data file still loaded.
int32_t loadedDataFileCount() {
  std::lock_guard<std::mutex> lock(modules().mutex);
  return static_cast<int32_t>(modules().dataFiles.size());
}

}  // namespace WinSim
