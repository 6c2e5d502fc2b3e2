// The C runtime functions of the Windows services stand-in.
#include "platform/windows/Crt.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <cuchar>
#include <string>

namespace Win32 {

namespace {

// Copies one part of the path with a terminator; false means it does not fit. A null buffer counts
// as success, so an unwanted part cannot make the split fail.
bool copyPart(const WCHAR* begin, const WCHAR* end, WCHAR* buffer, size_t size) {
  if (buffer == nullptr) return true;
  auto length = static_cast<size_t>(end - begin);
  if (length + 1 > size) return false;
  std::memcpy(buffer, begin, length * sizeof(WCHAR));
  buffer[length] = 0;
  return true;
}

void clear(WCHAR* buffer, size_t size) {
  if (buffer != nullptr && size > 0) buffer[0] = 0;
}

}  // namespace

// Finds three cut points (after the drive, after the last separator, at the last dot of the name)
// and copies the four pieces between them. "C:\a.b\file.tar.gz" gives "C:", "\a.b\", "file.tar"
// and ".gz".
errno_t _wsplitpath_s(const WCHAR* path, WCHAR* drive, size_t driveSize, WCHAR* dir, size_t dirSize, WCHAR* fname,
                      size_t fnameSize, WCHAR* ext, size_t extSize) {
  if (path == nullptr || (drive != nullptr && driveSize == 0) || (dir != nullptr && dirSize == 0) ||
      (fname != nullptr && fnameSize == 0) || (ext != nullptr && extSize == 0)) {
    clear(drive, driveSize);
    clear(dir, dirSize);
    clear(fname, fnameSize);
    clear(ext, extSize);
    return EINVAL;
  }
  const WCHAR* end = path + DWFCore::DWFWCharLength(path);
  const WCHAR* p = path;
  const WCHAR* driveEnd = (end - p >= 2 && p[1] == u':') ? p + 2 : p;
  const WCHAR* nameStart = driveEnd;
  for (const WCHAR* q = driveEnd; q < end; ++q) {
    if (*q == u'\\' || *q == u'/') nameStart = q + 1;
  }
  const WCHAR* extStart = end;
  // Searches backwards and stops at nameStart, so a dot in a folder name does not start an
  // extension. A name such as ".profile" is wholly extension, with an empty file name.
  for (const WCHAR* q = end; q > nameStart;) {
    --q;
    if (*q == u'.') {
      extStart = q;
      break;
    }
  }
  if (!copyPart(p, driveEnd, drive, driveSize) || !copyPart(driveEnd, nameStart, dir, dirSize) ||
      !copyPart(nameStart, extStart, fname, fnameSize) || !copyPart(extStart, end, ext, extSize)) {
    // Parts before the failing one are already copied, so they are emptied as well.
    clear(drive, driveSize);
    clear(dir, dirSize);
    clear(fname, fnameSize);
    clear(ext, extSize);
    return ERANGE;
  }
  return 0;
}

// Collects the text in out and copies it to dest only after the loop, so a failure midway leaves
// "" and a converted count of 0, not half a text.
errno_t wcstombs_s(size_t* converted, char* dest, size_t destSize, const WCHAR* source, size_t count) {
  if (converted != nullptr) *converted = 0;
  if (source == nullptr || (dest == nullptr && destSize != 0) || (dest != nullptr && destSize == 0)) {
    if (dest != nullptr && destSize > 0) dest[0] = 0;
    return EINVAL;
  }
  bool measuring = dest == nullptr;
  // One byte is kept for the terminator. With "hello", destSize 4 and count 10 the limit is 3 and
  // the fourth letter gives ERANGE; with count 3 the result is "hel" and *converted is 4.
  // Measuring ignores count.
  size_t limit = measuring ? SIZE_MAX : std::min(count, destSize - 1);
  std::mbstate_t state{};
  std::string out;
  char bytes[MB_LEN_MAX];
  for (const WCHAR* p = source; *p != 0; ++p) {
    char32_t code = *p;
    // Joins a surrogate pair into one code point: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 =
    // 0x1F600. Reading p[1] stays within the text, since at worst it is the terminator, which
    // fails the range test.
    if (code >= 0xD800 && code <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (p[1] - 0xDC00);
      ++p;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      if (dest != nullptr) dest[0] = 0;
      return EILSEQ;
    }
    size_t length = std::c32rtomb(bytes, code, &state);
    if (length == static_cast<size_t>(-1)) {
      if (dest != nullptr) dest[0] = 0;
      return EILSEQ;
    }
    // Tested for the whole character, so a multibyte sequence is not cut in the middle.
    if (out.size() + length > limit) {
      // The count cuts the text on purpose; the buffer cutting it is an error.
      bool cutByCount = count == _TRUNCATE || count <= destSize - 1;
      if (!cutByCount) {
        dest[0] = 0;
        return ERANGE;
      }
      break;
    }
    out.append(bytes, length);
  }
  if (measuring) {
    if (converted != nullptr) *converted = out.size() + 1;
    return 0;
  }
  std::memcpy(dest, out.data(), out.size());
  dest[out.size()] = 0;
  if (converted != nullptr) *converted = out.size() + 1;
  return 0;
}

// The mirror of wcstombs_s, with the limit counted in UTF-16 units; the text is likewise built
// apart from dest and copied last.
errno_t mbstowcs_s(size_t* converted, WCHAR* dest, size_t destSize, const char* source, size_t count) {
  if (converted != nullptr) *converted = 0;
  if (source == nullptr || (dest == nullptr && destSize != 0) || (dest != nullptr && destSize == 0)) {
    if (dest != nullptr && destSize > 0) dest[0] = 0;
    return EINVAL;
  }
  bool measuring = dest == nullptr;
  size_t limit = measuring ? SIZE_MAX : std::min(count, destSize - 1);
  std::mbstate_t state{};
  std::u16string out;
  const char* p = source;
  const char* end = source + std::strlen(source);
  while (p < end) {
    char32_t code = 0;
    size_t length = std::mbrtoc32(&code, p, static_cast<size_t>(end - p), &state);
    // -1 is an invalid sequence and -2 one that the text ends in the middle of. A length of 0
    // would keep p from advancing.
    if (length == static_cast<size_t>(-1) || length == static_cast<size_t>(-2) || length == 0) {
      if (dest != nullptr) dest[0] = 0;
      return EILSEQ;
    }
    // Both halves of a surrogate pair have to fit together, so a cut never leaves a lone half.
    size_t units = code >= 0x10000 ? 2 : 1;
    if (out.size() + units > limit) {
      // The count cuts the text on purpose; the buffer cutting it is an error.
      bool cutByCount = count == _TRUNCATE || count <= destSize - 1;
      if (!cutByCount) {
        dest[0] = 0;
        return ERANGE;
      }
      break;
    }
    if (units == 2) {
      // Splits the code point: for 0x1F600 the offset is 0xF600, whose top bits 0x3D give 0xD83D
      // and whose low ten bits 0x200 give 0xDE00.
      out.push_back(static_cast<WCHAR>(0xD800 + ((code - 0x10000) >> 10)));
      out.push_back(static_cast<WCHAR>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<WCHAR>(code));
    }
    p += length;
  }
  if (measuring) {
    if (converted != nullptr) *converted = out.size() + 1;
    return 0;
  }
  std::memcpy(dest, out.data(), out.size() * sizeof(WCHAR));
  dest[out.size()] = 0;
  if (converted != nullptr) *converted = out.size() + 1;
  return 0;
}

// Reads the fields in the process's local time zone, and mktime rewrites *time with the normalised
// values. Null gives the same -1 as a time that cannot be expressed.
int64_t _mktime64(std::tm* time) {
  if (time == nullptr) return -1;
  std::time_t result = std::mktime(time);
  return static_cast<int64_t>(result);
}

}  // namespace Win32
