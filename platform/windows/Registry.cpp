// The in-process system registry of the Windows services stand-in.
#include "platform/windows/Registry.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/windows/Text.h"
#include "platform/windows/WinSim.h"

namespace Win32 {
// Has no content, because a handle is only compared and looked up, not read through. Defining it
// lets the two root objects below exist.
struct HKEY__ {};
}  // namespace Win32

namespace {

using namespace Win32;
using WinSim::detail::upperAscii;

// One value as stored: type and bytes are kept as given, with no check that they match. The name
// keeps the caller's spelling for the dump, while lookups use the upper-cased map key.
struct Value {
  std::u16string name;
  DWORD type = REG_NONE;
  std::vector<uint8_t> data;
};

// A node of the tree. It holds its children by shared_ptr and has no link to its parent, so a
// subtree can outlive the hive it came from.
struct Key {
  std::u16string name;
  // Keyed by the upper-cased name: names compare ignoring case, as the system's do.
  std::map<std::u16string, std::shared_ptr<Key>> subkeys;
  std::map<std::u16string, Value> values;
};

struct Hive {
  std::shared_ptr<Key> root = std::make_shared<Key>();
  // Checked at each write as well as on opening, so a change also affects keys that are already
  // open.
  bool writable = true;
};

// An open key. It keeps its key alive, so a reset of the hives never leaves it dangling.
struct OpenKey {
  std::shared_ptr<Key> key;
  // The predefined root the key was reached from, or null once resetRegistry has cut it off; with
  // null, reads go on working and writes are denied.
  HKEY hive;
  bool canWrite;
};

// Only the addresses of these two objects matter: they are the predefined handles, which hiveOf
// recognises by comparison.
HKEY__ g_machineRoot;
HKEY__ g_userRoot;

// The whole state behind the functions below. The public functions take the mutex before they
// touch it, and helpers such as resolve and walk rely on their caller holding it.
struct Registry {
  std::recursive_mutex mutex;
  Hive machine;
  Hive user;
  // Open keys by handle. A handle is a number never given out before (a multiple of 4, as the
  // system's are), not the address of its record: a closed handle stays invalid even when a
  // later key's record is allocated where the closed one's was.
  std::map<HKEY, OpenKey> open;
  // The number given out last. It starts at 0 and grows by 4, so the handles are 4, 8, 12 and so
  // on, and none is null. Resetting the hives does not turn it back.
  uintptr_t lastHandle = 0;
};

Registry& registry() {
  // Never destroyed: a module's static destructors may still close keys at exit.
  static Registry* const instance = new Registry();
  return *instance;
}

// Null for any handle that is not a predefined root, including an opened key and the null hive
// left by a reset; callers use that to refuse writes.
Hive* hiveOf(HKEY root) {
  if (root == &g_machineRoot) return &registry().machine;
  if (root == &g_userRoot) return &registry().user;
  return nullptr;
}

// The key a handle names and the hive it lies in; false for a handle that is not a key.
bool resolve(HKEY handle, std::shared_ptr<Key>& key, HKEY& hive, bool& canWrite) {
  // The roots are not in the open table, so they are tried first; they need no opening and carry
  // the right to write.
  if (Hive* h = hiveOf(handle)) {
    key = h->root;
    hive = handle;
    canWrite = true;
    return true;
  }
  auto found = registry().open.find(handle);
  if (found == registry().open.end()) return false;
  key = found->second.key;
  hive = found->second.hive;
  canWrite = found->second.canWrite;
  return true;
}

// Splits a path at backslashes; a trailing backslash is allowed, empty or overlong names are not.
bool splitPath(const WCHAR* path, std::vector<std::u16string>& names) {
  names.clear();
  // No path means the base key itself: the list stays empty and walk returns the key it started
  // from.
  if (path == nullptr || *path == 0) return true;
  std::u16string current;
  for (const WCHAR* p = path;; ++p) {
    if (*p == u'\\' || *p == 0) {
      // An empty name is accepted only at the very end after at least one name: "A\B\" gives A and
      // B, while "\A", "A\\B" and "A\\" are refused.
      if (current.empty()) {
        if (*p == 0 && !names.empty()) return true;
        return false;
      }
      if (current.size() > kMaxKeyNameLength) return false;
      names.push_back(current);
      current.clear();
      if (*p == 0) return true;
    } else {
      current.push_back(*p);
    }
  }
}

// Follows the names down from key. With create, missing levels are added and *created is set if at
// least one was new; without it, the first missing level gives null and the tree is left as it
// was.
std::shared_ptr<Key> walk(std::shared_ptr<Key> key, const std::vector<std::u16string>& names, bool create,
                          bool* created) {
  if (created != nullptr) *created = false;
  for (const auto& name : names) {
    auto& slot = key->subkeys[upperAscii(name)];
    if (!slot) {
      if (!create) {
        // The lookup above has just inserted an empty entry. Left there, it would be a null child
        // that dumpKey would dereference.
        key->subkeys.erase(upperAscii(name));
        return nullptr;
      }
      slot = std::make_shared<Key>();
      // The spelling from the first creation stays; opening the key later with other capitals does
      // not change it.
      slot->name = name;
      if (created != nullptr) *created = true;
    }
    key = slot;
  }
  return key;
}

// The common part of opening and creating: resolve the base, split the path, check the right to
// write, walk, then register a handle. *result is nulled first, so the caller gets no stale handle
// on failure.
LSTATUS openKey(HKEY root, const WCHAR* subKey, REGSAM access, bool create, HKEY* result, DWORD* disposition) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::lock_guard<std::recursive_mutex> lock(registry().mutex);
  std::shared_ptr<Key> base;
  HKEY hive = nullptr;
  bool baseCanWrite = false;
  if (!resolve(root, base, hive, baseCanWrite)) return ERROR_INVALID_HANDLE;
  std::vector<std::u16string> names;
  if (!splitPath(subKey, names)) return ERROR_INVALID_PARAMETER;
  Hive* h = hiveOf(hive);
  bool wantsWrite = create || (access & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY)) != 0;
  // Decided before the walk, so a hive that is not writable gets no new keys; asking to write to a
  // missing key there gives ERROR_ACCESS_DENIED, not ERROR_FILE_NOT_FOUND.
  if (wantsWrite && (h == nullptr || !h->writable)) return ERROR_ACCESS_DENIED;
  bool created = false;
  std::shared_ptr<Key> key = walk(base, names, create, &created);
  if (!key) return ERROR_FILE_NOT_FOUND;
  const HKEY handle = reinterpret_cast<HKEY>(registry().lastHandle + 4);
  // Only KEY_SET_VALUE gives the handle the right to set values; KEY_CREATE_SUB_KEY alone does
  // not. The counter moves after the insertion has succeeded.
  registry().open.emplace(handle, OpenKey{key, hive, (access & KEY_SET_VALUE) != 0});
  registry().lastHandle += 4;
  *result = handle;
  if (disposition != nullptr) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

// The map key of a value name; null and "" both mean the key's unnamed value.
std::u16string valueKey(const WCHAR* name) { return upperAscii(name == nullptr ? std::u16string() : name); }

}  // namespace

namespace Win32 {

// Initialised from constant addresses, so both handles are already valid when static constructors
// of other files run.
HKEY const HKEY_LOCAL_MACHINE = &g_machineRoot;
HKEY const HKEY_CURRENT_USER = &g_userRoot;

LSTATUS RegOpenKeyExW(HKEY root, const WCHAR* subKey, DWORD, REGSAM access, HKEY* result) {
  return openKey(root, subKey, access, false, result, nullptr);
}

LSTATUS RegCreateKeyExW(HKEY root, const WCHAR* subKey, DWORD, WCHAR*, DWORD, REGSAM access, const void*,
                        HKEY* result, DWORD* disposition) {
  // Creating requires a path, unlike opening, where null reopens the base. An empty path passes
  // and reports REG_OPENED_EXISTING_KEY.
  if (subKey == nullptr) return ERROR_INVALID_PARAMETER;
  return openKey(root, subKey, access, true, result, disposition);
}

// With null data it reports type and size only, so a caller can ask for the size, allocate and
// call again. With size null as well, it only tests that the value exists.
LSTATUS RegQueryValueExW(HKEY handle, const WCHAR* valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size) {
  if (reserved != nullptr) return ERROR_INVALID_PARAMETER;
  if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::recursive_mutex> lock(registry().mutex);
  std::shared_ptr<Key> key;
  HKEY hive = nullptr;
  bool canWrite = false;
  if (!resolve(handle, key, hive, canWrite)) return ERROR_INVALID_HANDLE;
  auto found = key->values.find(valueKey(valueName));
  if (found == key->values.end()) return ERROR_FILE_NOT_FOUND;
  const Value& value = found->second;
  if (type != nullptr) *type = value.type;
  auto needed = static_cast<DWORD>(value.data.size());
  if (data != nullptr) {
    // The type and the needed size are reported even though no data is copied: for 10 stored bytes
    // and a buffer of 4, *size becomes 10.
    if (*size < needed) {
      *size = needed;
      return ERROR_MORE_DATA;
    }
    if (needed > 0) std::memcpy(data, value.data.data(), needed);
  }
  if (size != nullptr) *size = needed;
  return ERROR_SUCCESS;
}

LSTATUS RegSetValueExW(HKEY handle, const WCHAR* valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
  if (reserved != 0 || (data == nullptr && size != 0) || size > kMaxValueDataSize) return ERROR_INVALID_PARAMETER;
  if (valueName != nullptr && DWFCore::DWFWCharLength(valueName) > kMaxValueNameLength) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::recursive_mutex> lock(registry().mutex);
  std::shared_ptr<Key> key;
  HKEY hive = nullptr;
  bool canWrite = false;
  if (!resolve(handle, key, hive, canWrite)) return ERROR_INVALID_HANDLE;
  Hive* h = hiveOf(hive);
  // Comes before the lookup below, which inserts a missing value, so a denied write leaves no
  // empty value behind.
  if (!canWrite || h == nullptr || !h->writable) return ERROR_ACCESS_DENIED;
  Value& value = key->values[valueKey(valueName)];
  // Unlike a key's name, a value's takes the spelling of the latest write.
  value.name = valueName == nullptr ? std::u16string() : std::u16string(valueName);
  value.type = type;
  value.data.assign(data, data + size);
  return ERROR_SUCCESS;
}

// Closing a predefined root succeeds and changes nothing. Closing an opened key twice gives
// ERROR_INVALID_HANDLE the second time, since its number is not given out again.
LSTATUS RegCloseKey(HKEY handle) {
  std::lock_guard<std::recursive_mutex> lock(registry().mutex);
  if (hiveOf(handle) != nullptr) return ERROR_SUCCESS;
  if (registry().open.erase(handle) == 0) return ERROR_INVALID_HANDLE;
  return ERROR_SUCCESS;
}

}  // namespace Win32

namespace WinSim {

// Fresh hives are also writable again, whatever setHiveWritable had set. Open handles stay in the
// table and still count in openKeyCount until they are closed.
void resetRegistry() {
  std::lock_guard<std::recursive_mutex> lock(registry().mutex);
  registry().machine = Hive();
  registry().user = Hive();
  // Keys opened before stay alive for their handles, but lie in no hive any more.
  for (auto& entry : registry().open) entry.second.hive = nullptr;
}

void setHiveWritable(HKEY root, bool writable) {
  std::lock_guard<std::recursive_mutex> lock(registry().mutex);
  if (Hive* h = hiveOf(root)) h->writable = writable;
}

// Sets up state directly: it ignores the writable flag, creates missing keys and accepts bytes
// that do not fit the type. The root has to be a predefined one; another handle or a malformed
// path is ignored without a report.
void setRawValue(HKEY root, const std::u16string& path, const std::u16string& name, DWORD type,
                 const std::vector<uint8_t>& bytes) {
  std::lock_guard<std::recursive_mutex> lock(registry().mutex);
  Hive* h = hiveOf(root);
  std::vector<std::u16string> names;
  if (h == nullptr || !splitPath(path.c_str(), names)) return;
  std::shared_ptr<Key> key = walk(h->root, names, true, nullptr);
  Value& value = key->values[upperAscii(name)];
  value.name = name;
  value.type = type;
  value.data = bytes;
}

void setStringValue(HKEY root, const std::u16string& path, const std::u16string& name, const std::u16string& text) {
  std::vector<uint8_t> bytes;
  // Low byte first, as the registry stores UTF-16: "A" becomes 41 00, and the terminator adds 00
  // 00.
  for (char16_t unit : text) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  setRawValue(root, path, name, REG_SZ, bytes);
}

// Little-endian whatever the host's byte order: 0x12345678 is stored as 78 56 34 12.
void setDwordValue(HKEY root, const std::u16string& path, const std::u16string& name, uint32_t value) {
  setRawValue(root, path, name, REG_DWORD,
              {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
               static_cast<uint8_t>(value >> 24)});
}

// Returns a copy that later writes do not affect. A value with no bytes gives an empty RawValue,
// while a missing key or value gives nullopt.
std::optional<RawValue> rawValue(HKEY root, const std::u16string& path, const std::u16string& name) {
  std::lock_guard<std::recursive_mutex> lock(registry().mutex);
  Hive* h = hiveOf(root);
  std::vector<std::u16string> names;
  if (h == nullptr || !splitPath(path.c_str(), names)) return std::nullopt;
  std::shared_ptr<Key> key = walk(h->root, names, false, nullptr);
  if (!key) return std::nullopt;
  auto found = key->values.find(upperAscii(name));
  if (found == key->values.end()) return std::nullopt;
  return RawValue{found->second.type, found->second.data};
}

// An empty path names the root itself and gives true.
bool keyExists(HKEY root, const std::u16string& path) {
  std::lock_guard<std::recursive_mutex> lock(registry().mutex);
  Hive* h = hiveOf(root);
  std::vector<std::u16string> names;
  if (h == nullptr || !splitPath(path.c_str(), names)) return false;
  return walk(h->root, names, false, nullptr) != nullptr;
}

namespace {

const char* typeName(DWORD type) {
  switch (type) {
    case REG_NONE: return "REG_NONE";
    case REG_SZ: return "REG_SZ";
    case REG_EXPAND_SZ: return "REG_EXPAND_SZ";
    case REG_BINARY: return "REG_BINARY";
    case REG_DWORD: return "REG_DWORD";
    case REG_MULTI_SZ: return "REG_MULTI_SZ";
    default: return "REG_OTHER";
  }
}

std::string valueText(const Value& value) {
  const auto& d = value.data;
  // Shown as text only when the bytes are whole units ending in a zero unit with no other zero
  // inside. Anything else falls through to hex, so a missing terminator or an odd length shows up
  // in a dump.
  if ((value.type == REG_SZ || value.type == REG_EXPAND_SZ) && d.size() >= 2 && d.size() % 2 == 0 &&
      d[d.size() - 1] == 0 && d[d.size() - 2] == 0) {
    std::u16string text;
    // The bound leaves out the terminator: the four bytes of "A" give one unit, at i = 0.
    for (size_t i = 0; i + 2 < d.size(); i += 2) text.push_back(static_cast<char16_t>(d[i] | (d[i + 1] << 8)));
    if (text.find(u'\0') == std::u16string::npos) return "\"" + WinSim::detail::utf8FromUtf16(text) + "\"";
  }
  if (value.type == REG_DWORD && d.size() == 4) {
    // The top byte is widened to uint32_t first, because shifting it as an int could reach the
    // sign bit.
    return std::to_string(static_cast<uint32_t>(d[0] | (d[1] << 8) | (d[2] << 16) | (uint32_t(d[3]) << 24)));
  }
  static const char digits[] = "0123456789abcdef";
  std::string hex = "hex:";
  for (uint8_t byte : d) {
    hex.push_back(digits[byte >> 4]);
    hex.push_back(digits[byte & 0xF]);
  }
  return hex;
}

// Writes the key's path, then its values, then each subkey by recursion. The maps are sorted by
// upper-cased name, so the text does not depend on the order in which entries were made.
void dumpKey(const Key& key, const std::string& path, std::string& out) {
  out += path + "\n";
  for (const auto& entry : key.values) {
    out += "  \"" + WinSim::detail::utf8FromUtf16(entry.second.name) + "\" " + typeName(entry.second.type) + " " +
           valueText(entry.second) + "\n";
  }
  for (const auto& entry : key.subkeys) {
    dumpKey(*entry.second, path + "\\" + WinSim::detail::utf8FromUtf16(entry.second->name), out);
  }
}

}  // namespace

std::string dumpRegistry() {
  std::lock_guard<std::recursive_mutex> lock(registry().mutex);
  std::string out;
  dumpKey(*registry().machine.root, "HKEY_LOCAL_MACHINE", out);
  dumpKey(*registry().user.root, "HKEY_CURRENT_USER", out);
  return out;
}

// Counts opened handles, not distinct keys: the same key opened twice counts as two, and the
// predefined roots are not included.
int32_t openKeyCount() {
  std::lock_guard<std::recursive_mutex> lock(registry().mutex);
  return static_cast<int32_t>(registry().open.size());
}

}  // namespace WinSim
