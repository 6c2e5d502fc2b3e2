// The module's registry access: opening with the fallback from the machine hive to the user's,
// validated reads, string writes and the hyperlink-extension default.
#include "extension/RegistryAccess.h"

#include <cstring>
#include <new>

#include "dwfcore/Core.h"
#include "platform/host/Variables.h"

using namespace Win32;

namespace {

// The unit at a byte offset of registry data, which carries no alignment promise.
char16_t unitAt(const BYTE* data, DWORD offset) {
  char16_t unit = 0;
  std::memcpy(&unit, data + offset, sizeof(unit));
  return unit;
}

// The checks read the last units of the data, so the order of tests matters: sizes are unsigned
// and are tested before anything is subtracted from them. The text "ab" takes 6 bytes, and the
// unit at offset 4 must be 0. Types other than the three string types pass unchecked.
LSTATUS validateText(DWORD type, const BYTE* data, DWORD size) {
  if (type == REG_SZ || type == REG_EXPAND_SZ) {
    // Without this exit, size - 2 would wrap around for an empty value.
    if (size == 0) return ERROR_SUCCESS;
    if (size % 2 != 0 || unitAt(data, size - 2) != 0) return ERROR_INVALID_DATA;
    return ERROR_SUCCESS;
  }
  if (type == REG_MULTI_SZ) {
    // A multi-string ends with the terminator of its last string and the empty string's.
    if (size % 2 != 0 || size < 2 || unitAt(data, size - 2) != 0) return ERROR_INVALID_DATA;
    // A size of 2 is accepted as the empty list: one terminator alone, with no unit at size - 4 to
    // look at.
    if (size > 3 && unitAt(data, size - 4) != 0) return ERROR_INVALID_DATA;
  }
  return ERROR_SUCCESS;
}

}  // namespace

std::u16string moduleRegistryKey() {
  QxApplicationServices* services = qxApplicationServices();
  const QxWChar* root = services != nullptr ? services->productRegistryRootKey() : nullptr;
  std::u16string key = root != nullptr ? root : u"";
  key += u"\\Zembrax";
  return key;
}

// The result code is dropped here, so a caller learns of a failure through isOpen().
QxRegistryAccess::QxRegistryAccess(HKEY root, const WCHAR* path) { QxRegistryAccess::open(root, path); }

QxRegistryAccess::~QxRegistryAccess() { closeKey(); }

LSTATUS QxRegistryAccess::open(HKEY root, const WCHAR* path) {
  // This return comes before closeKey, so a null path leaves a key already held open.
  if (path == nullptr) return ERROR_SUCCESS;
  closeKey();
  HKEY key = nullptr;
  LSTATUS status = RegOpenKeyExW(root, path, 0, KEY_READ, &key);
  if (status == ERROR_FILE_NOT_FOUND && root == HKEY_LOCAL_MACHINE) {
    status = RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
  }
  // closeKey has already set _key to null, so after a failure isOpen() is false.
  if (status == ERROR_SUCCESS) _key = key;
  return status;
}

LSTATUS QxRegistryAccess::close() {
  closeKey();
  return ERROR_SUCCESS;
}

void QxRegistryAccess::closeKey() {
  if (_key == nullptr) return;
  RegCloseKey(_key);
  // Clearing the handle lets the destructor run after close() without closing the key twice.
  _key = nullptr;
}

LSTATUS QxRegistryAccess::queryValue(const WCHAR* name, DWORD* type, BYTE* data, DWORD* size) const {
  if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
  DWORD valueType = REG_NONE;
  DWORD valueSize = size != nullptr ? *size : 0;
  LSTATUS status = RegQueryValueExW(_key, name, nullptr, &valueType, data, &valueSize);
  // Type and size are handed out before the status is looked at, so they are set on failure too.
  if (type != nullptr) *type = valueType;
  if (size != nullptr) *size = valueSize;
  // readString asks for the size through this test first, which limits its buffer to 1048576
  // bytes.
  if (status == ERROR_SUCCESS && valueSize > kMaxSettingBytes) return ERROR_INVALID_DATA;
  if (status != ERROR_SUCCESS || data == nullptr) return status;
  return validateText(valueType, data, valueSize);
}

DWORD QxRegistryAccess::valueType(const WCHAR* name) const {
  if (name == nullptr) return REG_NONE;
  DWORD type = REG_NONE;
  if (queryValue(name, &type, nullptr, nullptr) != ERROR_SUCCESS) return REG_NONE;
  return type;
}

bool QxRegistryAccess::readString(const WCHAR* name, std::unique_ptr<WCHAR[]>& text) const {
  // Resetting first means that each false return below leaves the text null.
  text.reset();
  if (name == nullptr) return false;
  DWORD type = REG_NONE;
  DWORD size = 0;
  if (queryValue(name, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ) return false;
  // A valid string holds its terminator within size / 2 units; the empty value still needs one.
  DWORD units = size / 2 > 0 ? size / 2 : 1;
  // The buffer is zero-filled, so a value of 0 bytes becomes one unit holding the terminator.
  std::unique_ptr<WCHAR[]> buffer(new (std::nothrow) WCHAR[units]());
  if (!buffer) return false;
  DWORD capacity = units * static_cast<DWORD>(sizeof(WCHAR));
  // The value may change between the two queries, so type and content are checked again. An odd
  // size fails here: 7 bytes give 3 units, a capacity of 6, and the system reports more data.
  if (queryValue(name, &type, reinterpret_cast<BYTE*>(buffer.get()), &capacity) != ERROR_SUCCESS ||
      type != REG_SZ) {
    return false;
  }
  text = std::move(buffer);
  return true;
}

LSTATUS QxRegistryAccess::readDword(const WCHAR* name, DWORD& value) const {
  DWORD type = REG_NONE;
  BYTE bytes[sizeof(DWORD)] = {};
  DWORD size = sizeof(bytes);
  LSTATUS status = queryValue(name, &type, bytes, &size);
  // A value that does not fit four bytes is no 32-bit number, whatever its type says.
  if (status == ERROR_MORE_DATA) return ERROR_INVALID_DATA;
  if (status != ERROR_SUCCESS) return status;
  if (type != REG_DWORD || size != sizeof(bytes)) return ERROR_INVALID_DATA;
  std::memcpy(&value, bytes, sizeof(value));
  return ERROR_SUCCESS;
}

// The base gets a null path so that it opens nothing for reading; the key is then opened once,
// with write access.
QxRegistryWriteAccess::QxRegistryWriteAccess(HKEY root, const WCHAR* path) : QxRegistryAccess(root, nullptr) {
  createOrOpen(root, path);
}

QxRegistryWriteAccess::~QxRegistryWriteAccess() = default;

LSTATUS QxRegistryWriteAccess::open(HKEY root, const WCHAR* path) { return createOrOpen(root, path); }

LSTATUS QxRegistryWriteAccess::createOrOpen(HKEY root, const WCHAR* path) {
  closeKey();
  HKEY key = nullptr;
  LSTATUS status =
      RegCreateKeyExW(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (status == ERROR_ACCESS_DENIED && root == HKEY_LOCAL_MACHINE) {
    status = RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                             &key, nullptr);
  }
  if (status == ERROR_SUCCESS) _key = key;
  return status;
}

LSTATUS QxRegistryWriteAccess::writeString(const WCHAR* name, const WCHAR* text, DWORD type) {
  if (text == nullptr) return ERROR_INVALID_PARAMETER;
  size_t units = DWFCore::DWFWCharLength(text) + 1;
  // At most 524287 units and the terminator fit, the same cap as for reading, so a stored text is
  // not refused for its size later. It also keeps the cast to DWORD exact.
  if (units > kMaxSettingBytes / sizeof(WCHAR)) return ERROR_INVALID_PARAMETER;
  auto bytes = static_cast<DWORD>(units * sizeof(WCHAR));
  return RegSetValueExW(_key, name, 0, type, reinterpret_cast<const BYTE*>(text), bytes);
}

void ensureHyperlinkExtensionDefault() noexcept {
  try {
    std::u16string path = moduleRegistryKey() + u"\\" + kHyperlinkExtensionsKey;
    QxRegistryWriteAccess access(HKEY_LOCAL_MACHINE, path.c_str());
    if (!access.isOpen()) return;
    std::unique_ptr<WCHAR[]> text;
    // text[0] is read only after readString succeeded, when the buffer holds at least one unit.
    if (!access.readString(kDwfExtensionValue, text) || text[0] == 0) {
      access.writeString(kDwfExtensionValue, kDwfExtensionDefault, REG_SZ);
    }
  } catch (...) {
    // Building the path can only fail for memory; the default is then written at the next plot.
  }
}
