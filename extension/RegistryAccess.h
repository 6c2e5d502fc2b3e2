// The module's settings in the system registry: its key below the host product's registry root,
// the two small access classes (read; create and write) that fall back from the machine-wide
// hive to the user's hive, the validation of the values they read, and the default that every
// plot writes for the hyperlink extension of DWF files.
#ifndef EXTENSION_REGISTRYACCESS_H
#define EXTENSION_REGISTRYACCESS_H

#include <memory>
#include <string>

#include "platform/windows/Registry.h"

// The largest value the module reads, in bytes. Settings are short texts and numbers; the cap
// keeps a damaged or hostile user hive (the fallback is writable by any user process) from
// making the module allocate without bound.
inline constexpr Win32::DWORD kMaxSettingBytes = 1u << 20;

// The module's key: the product's registry root key that the host's application services give,
// followed by "\Zembrax". Built on every request, never cached.
std::u16string moduleRegistryKey();

// Reads values of one key. Constructed with a root and a path, it opens them at once (see open);
// its destructor closes the key.
class QxRegistryAccess {
 public:
  QxRegistryAccess(Win32::HKEY root, const Win32::WCHAR* path);
  virtual ~QxRegistryAccess();
  QxRegistryAccess(const QxRegistryAccess&) = delete;
  QxRegistryAccess& operator=(const QxRegistryAccess&) = delete;

  // A null path opens nothing and gives 0. Otherwise closes a key held and opens the path for
  // reading; when that fails with ERROR_FILE_NOT_FOUND under HKEY_LOCAL_MACHINE, the same path
  // under HKEY_CURRENT_USER is tried (a setting may have been stored for the user alone). Any
  // other failure is final. Gives the system's result code; on failure no key is held.
  virtual Win32::LSTATUS open(Win32::HKEY root, const Win32::WCHAR* path);
  // Closes a key held; gives 0.
  virtual Win32::LSTATUS close();

  bool isOpen() const { return _key != nullptr; }

  // The registry type of the value, or 0 (REG_NONE) for a null name or a failed query. The
  // empty name is the key's default value.
  Win32::DWORD valueType(const Win32::WCHAR* name) const;

  // True with a new text holding the string value (REG_SZ, validated as queryValue does); false
  // with a null text for a null name, a missing value, another type or a malformed string.
  bool readString(const Win32::WCHAR* name, std::unique_ptr<Win32::WCHAR[]>& text) const;

  // Reads a REG_DWORD into value. 0 on success, the system's code when the query fails, and
  // ERROR_INVALID_DATA for a value of another type or of a size other than 4 bytes. value is
  // changed only on success.
  Win32::LSTATUS readDword(const Win32::WCHAR* name, Win32::DWORD& value) const;

 protected:
  // Queries a value and validates what it holds. A data buffer without a size is refused with
  // ERROR_INVALID_PARAMETER. Without a buffer only the type and size are asked. A string
  // (REG_SZ, REG_EXPAND_SZ) of 0 bytes is the empty string; one of odd size or without its
  // terminator is refused with ERROR_INVALID_DATA, and so is a multi-string (REG_MULTI_SZ) of odd
  // size, below 2 bytes, or not ending in its two terminators. Values above kMaxSettingBytes
  // are refused with ERROR_INVALID_DATA before anything is read.
  Win32::LSTATUS queryValue(const Win32::WCHAR* name, Win32::DWORD* type, Win32::BYTE* data,
                            Win32::DWORD* size) const;
  void closeKey();

  Win32::HKEY _key = nullptr;
};

// Creates or opens a key for reading and writing.
class QxRegistryWriteAccess : public QxRegistryAccess {
 public:
  QxRegistryWriteAccess(Win32::HKEY root, const Win32::WCHAR* path);
  ~QxRegistryWriteAccess() override;

  // Closes a key held and creates or opens the path with read and write access; when that fails
  // with ERROR_ACCESS_DENIED under HKEY_LOCAL_MACHINE (an ordinary user may not write there),
  // the same path under HKEY_CURRENT_USER is used instead.
  Win32::LSTATUS open(Win32::HKEY root, const Win32::WCHAR* path) override;

  // Stores the text with its terminator under the type (2 bytes per unit). A null name is the
  // default value; a null text is refused with ERROR_INVALID_PARAMETER.
  Win32::LSTATUS writeString(const Win32::WCHAR* name, const Win32::WCHAR* text, Win32::DWORD type);

 private:
  Win32::LSTATUS createOrOpen(Win32::HKEY root, const Win32::WCHAR* path);
};

// The subkey and value of the hyperlink extension of DWF files, and the default the module
// writes there: the host opens a DWF hyperlink target with "%1" the file and "%2" the view.
inline constexpr const Win32::WCHAR* kHyperlinkExtensionsKey = u"Hyperlink Extensions";
inline constexpr const Win32::WCHAR* kDwfExtensionValue = u".dwf";
inline constexpr const Win32::WCHAR* kDwfExtensionDefault = u"%1?namedview=%2";

// At the start of every plot: under the module key's "Hyperlink Extensions" (created under the
// machine hive, or the user's when the machine hive refuses), writes ".dwf" = "%1?namedview=%2"
// when the value is missing, empty or unreadable as a string. A value with any text is kept.
// Nothing is reported when a step fails.
void ensureHyperlinkExtensionDefault() noexcept;

#endif
