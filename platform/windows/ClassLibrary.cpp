// The class library's object base, object array, wide string and exceptions of the stand-in.
#include "platform/windows/ClassLibrary.h"

#include "platform/windows/Text.h"

namespace {
// A fixed set instead of a locale's classification, so trimming gives the same result everywhere;
// a no-break space (U+00A0), for one, is kept.
bool isWhiteSpace(Win32::WCHAR unit) {
  return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\v' || unit == u'\f' || unit == u'\r';
}
}  // namespace

CObject::~CObject() = default;
CException::~CException() = default;
CInvalidArgException::~CInvalidArgException() = default;
CHResultException::~CHResultException() = default;

CObArray::~CObArray() = default;
// The index is signed, so a negative one is refused here before the callers cast it to size_t,
// where it would become a huge position.
void CObArray::check(int64_t index) const {
  if (index < 0 || index >= GetSize()) throw CInvalidArgException();
}
// Null pointers and repeated objects are stored like any other element.
int64_t CObArray::Add(CObject* object) {
  _items.push_back(object);
  return GetSize() - 1;
}
CObject* CObArray::GetAt(int64_t index) const {
  check(index);
  return _items[static_cast<size_t>(index)];
}
// Replaces an existing element only and does not grow the array; the object that was there is not
// deleted.
void CObArray::SetAt(int64_t index, CObject* object) {
  check(index);
  _items[static_cast<size_t>(index)] = object;
}
// Later elements move down by one, so a loop that removes while counting up has to stay at the
// same index after a removal. The object itself is not deleted.
void CObArray::RemoveAt(int64_t index) {
  check(index);
  _items.erase(_items.begin() + index);
}

CString::CString(const Win32::WCHAR* text) : _text(text == nullptr ? u"" : text) {}
// Copies exactly length units, zero units included, so text must have that many readable. A null
// text or a length of 0 or less leaves the string empty.
CString::CString(const Win32::WCHAR* text, int length) {
  if (text != nullptr && length > 0) _text.assign(text, static_cast<size_t>(length));
}
CString::~CString() = default;
CString& CString::operator=(const Win32::WCHAR* text) {
  _text = text == nullptr ? u"" : text;
  return *this;
}

// An index equal to the length is refused too, so the terminator cannot be read this way.
Win32::WCHAR CString::GetAt(int index) const {
  if (index < 0 || index >= GetLength()) throw CInvalidArgException();
  return _text[static_cast<size_t>(index)];
}

CString& CString::operator+=(const CString& other) {
  _text += other._text;
  return *this;
}
CString& CString::operator+=(const Win32::WCHAR* text) {
  if (text != nullptr) _text += text;
  return *this;
}
CString& CString::operator+=(Win32::WCHAR unit) {
  _text.push_back(unit);
  return *this;
}
CString operator+(const CString& a, const CString& b) {
  CString result(a);
  result += b;
  return result;
}

// Orders by UTF-16 code unit, not by language rules; null compares as the empty string.
int CString::Compare(const Win32::WCHAR* other) const {
  return _text.compare(other == nullptr ? u"" : other);
}
// Folding to upper case decides where the characters between 'Z' and 'a' sort: "ab" comes before
// "a_", because 'B' (0x42) is below '_' (0x5F).
int CString::CompareNoCase(const Win32::WCHAR* other) const {
  return WinSim::detail::upperAscii(_text).compare(WinSim::detail::upperAscii(other == nullptr ? u"" : other));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }
// A negative first moves to 0 without shortening count, so on "abcdef" Mid(-2, 3) gives "abc". A
// count past the end is cut by substr: Mid(4, 10) gives "ef".
CString CString::Mid(int first, int count) const {
  if (first < 0) first = 0;
  if (first >= GetLength() || count <= 0) return CString();
  CString result;
  result._text = _text.substr(static_cast<size_t>(first), static_cast<size_t>(count));
  return result;
}
CString CString::Left(int count) const { return Mid(0, count); }
CString CString::Right(int count) const {
  if (count <= 0) return CString();
  if (count >= GetLength()) return *this;
  return Mid(GetLength() - count);
}

int CString::Find(Win32::WCHAR unit, int start) const {
  if (start < 0) start = 0;
  size_t found = _text.find(unit, static_cast<size_t>(start));
  return found == std::u16string::npos ? -1 : static_cast<int>(found);
}
int CString::Find(const Win32::WCHAR* text, int start) const {
  if (text == nullptr) return -1;
  if (start < 0) start = 0;
  // A start equal to the length passes, so an empty text is found there: in "abc" from 3 the
  // result is 3.
  if (start > GetLength()) return -1;
  size_t found = _text.find(text, static_cast<size_t>(start));
  return found == std::u16string::npos ? -1 : static_cast<int>(found);
}

CString& CString::MakeLower() {
  _text = WinSim::detail::lowerAscii(_text);
  return *this;
}
CString& CString::MakeUpper() {
  _text = WinSim::detail::upperAscii(_text);
  return *this;
}
// Trimming the right end first leaves fewer units for TrimLeft to move when it erases at the
// front.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::TrimLeft() {
  size_t first = 0;
  while (first < _text.size() && isWhiteSpace(_text[first])) ++first;
  _text.erase(0, first);
  return *this;
}
CString& CString::TrimRight() {
  while (!_text.empty() && isWhiteSpace(_text.back())) _text.pop_back();
  return *this;
}

bool CString::LoadString(Win32::HMODULE module, Win32::UINT id) {
  _text.clear();
  // Double the buffer until the string fits with room to spare, up to the longest line a
  // resource library may hold.
  for (size_t size = 256; size <= Win32::kMaxResourceLineSize * 2; size *= 2) {
    std::u16string buffer(size, u'\0');
    int copied = Win32::LoadStringW(module, id, buffer.data(), static_cast<int>(size));
    if (copied <= 0) return false;
    // A copy that fills the buffer may have been cut, so it is not accepted: with 256 units, 254
    // copied units are taken, while 255 lead to another try with 512.
    if (static_cast<size_t>(copied) + 1 < size) {
      _text.assign(buffer.data(), static_cast<size_t>(copied));
      return true;
    }
  }
  return false;
}
