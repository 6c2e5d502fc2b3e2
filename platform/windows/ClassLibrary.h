// The classes of the compiler's class library that the module uses: the common object base, the
// array of object pointers, the wide string, and the exceptions the library raises.
#ifndef PLATFORM_WINDOWS_CLASSLIBRARY_H
#define PLATFORM_WINDOWS_CLASSLIBRARY_H

#include <string>
#include <vector>

#include "platform/windows/Resources.h"

// The base of the library's objects: a virtual table and nothing else, so a record deriving
// from it starts with 8 bytes of table pointer.
class WIN32SIM_API CObject {
 public:
  CObject() = default;
  virtual ~CObject();
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

static_assert(sizeof(CObject) == 8, "CObject is only its virtual table pointer");

class WIN32SIM_API CException : public CObject {
 public:
  ~CException() override;
};

// Raised for an index outside an array.
class WIN32SIM_API CInvalidArgException : public CException {
 public:
  ~CInvalidArgException() override;
};

// Raised with a failure status (E_FAIL, E_INVALIDARG and the like).
class WIN32SIM_API CHResultException : public CException {
 public:
  explicit CHResultException(Win32::HRESULT status) : _status(status) {}
  ~CHResultException() override;
  Win32::HRESULT status() const { return _status; }

 private:
  Win32::HRESULT _status;
};

// An array of object pointers, which it does not own.
class WIN32SIM_API CObArray : public CObject {
 public:
  CObArray() = default;
  ~CObArray() override;

  int64_t GetSize() const { return static_cast<int64_t>(_items.size()); }
  int64_t GetCount() const { return GetSize(); }
  bool IsEmpty() const { return _items.empty(); }
  // Appends and returns the new element's index.
  int64_t Add(CObject* object);
  // CInvalidArgException for an index outside the array.
  CObject* GetAt(int64_t index) const;
  void SetAt(int64_t index, CObject* object);
  void RemoveAt(int64_t index);
  void RemoveAll() { _items.clear(); }

 private:
  void check(int64_t index) const;
  std::vector<CObject*> _items;
};

// The library's wide string. Case operations fold ASCII letters only; white space is space,
// tab, line feed, vertical tab, form feed and carriage return.
class WIN32SIM_API CString {
 public:
  CString() = default;
  CString(const Win32::WCHAR* text);  // NOLINT: converts like the library's own class
  CString(const Win32::WCHAR* text, int length);
  CString(const CString& other) = default;
  CString(CString&& other) noexcept = default;
  ~CString();
  CString& operator=(const CString& other) = default;
  CString& operator=(CString&& other) noexcept = default;
  CString& operator=(const Win32::WCHAR* text);

  int GetLength() const { return static_cast<int>(_text.size()); }
  bool IsEmpty() const { return _text.empty(); }
  void Empty() { _text.clear(); }
  const Win32::WCHAR* GetString() const { return _text.c_str(); }
  operator const Win32::WCHAR*() const { return _text.c_str(); }  // NOLINT: as the library's
  // CInvalidArgException for an index outside the string.
  Win32::WCHAR GetAt(int index) const;

  CString& operator+=(const CString& other);
  CString& operator+=(const Win32::WCHAR* text);
  CString& operator+=(Win32::WCHAR unit);
  friend WIN32SIM_API CString operator+(const CString& a, const CString& b);
  bool operator==(const CString& other) const { return _text == other._text; }
  bool operator!=(const CString& other) const { return _text != other._text; }
  int Compare(const Win32::WCHAR* other) const;
  // Compares folding ASCII case: negative, 0 or positive.
  int CompareNoCase(const Win32::WCHAR* other) const;

  // The part from index first (a negative first counts as 0, one past the end gives "") and of
  // at most count units.
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;
  // The index of the first match at or after start, or -1.
  int Find(Win32::WCHAR unit, int start = 0) const;
  int Find(const Win32::WCHAR* text, int start = 0) const;

  CString& MakeLower();
  CString& MakeUpper();
  CString& Trim();
  CString& TrimLeft();
  CString& TrimRight();

  // Loads string id of the module (null: the host process's strings) whatever its length; false
  // and the empty string when it does not exist.
  bool LoadString(Win32::HMODULE module, Win32::UINT id);

 private:
  std::u16string _text;
};

#endif
