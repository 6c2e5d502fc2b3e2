// String816 and the date conversions.
#include "extension/ModuleStrings.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <new>

#include "extension/RegistryAccess.h"
#include "platform/host/EscapedText.h"
#include "platform/host/db/Database.h"
#include "platform/windows/ClassLibrary.h"
#include "platform/windows/Crt.h"

using DWFCore::DWFWChar;

namespace {

// Gives a failed conversion an owned one-unit array, so the destructor's delete[] fits it and the
// non-null pointer stops later retries.
DWFWChar* newEmptyWide() {
  DWFWChar* text = new (std::nothrow) DWFWChar[1];
  if (text != nullptr) text[0] = 0;
  return text;
}

char* newEmptyNarrow() {
  char* text = new (std::nothrow) char[1];
  if (text != nullptr) text[0] = 0;
  return text;
}

}  // namespace

// The const_cast only lets both forms share one member type; the given text is never written, and
// it must outlive the holder.
String816::String816(const DWFWChar* wide) : _wide(const_cast<DWFWChar*>(wide)), _wideGiven(true) {}

String816::String816(const char* narrow) : _narrow(const_cast<char*>(narrow)), _wideGiven(false) {}

String816::~String816() {
  if (_wideGiven) {
    delete[] _narrow;
  } else {
    delete[] _wide;
  }
}

const char* String816::narrow() {
  if (_narrow != nullptr || !_wideGiven || _wide == nullptr) return _narrow;
  // Measured rather than one byte per unit: in a multibyte locale such as UTF-8 every
  // character above 127 takes two to four bytes and would not fit.
  size_t needed = 0;
  // The measured size counts the terminator: in UTF-8 a single é needs 3 bytes. Text the locale
  // cannot express becomes the empty form, which is kept.
  if (Win32::wcstombs_s(&needed, nullptr, 0, _wide, 0) != 0 || needed == 0) {
    _narrow = newEmptyNarrow();
    return _narrow;
  }
  char* text = new (std::nothrow) char[needed];
  if (text == nullptr) return nullptr;
  size_t converted = 0;
  if (Win32::wcstombs_s(&converted, text, needed, _wide, needed - 1) != 0) text[0] = 0;
  _narrow = text;
  return _narrow;
}

const DWFWChar* String816::wide() {
  if (_wide != nullptr || _wideGiven || _narrow == nullptr) return _wide;
  size_t length = std::strlen(_narrow);
  // No locale needs more UTF-16 units than bytes, so length + 1 units always hold the text.
  DWFWChar* text = new (std::nothrow) DWFWChar[length + 1];
  if (text == nullptr) return nullptr;
  size_t converted = 0;
  if (Win32::mbstowcs_s(&converted, text, length + 1, _narrow, length + 1) != 0) text[0] = 0;
  _wide = text;
  return _wide;
}

String816CIF::~String816CIF() = default;

// Only this direction decodes escapes: a holder created from wide text still makes its narrow form
// through the inherited locale conversion.
const DWFWChar* String816CIF::wide() {
  if (_wide != nullptr || _wideGiven || _narrow == nullptr) return _wide;
  int32_t length = mbCIFstrlen(_narrow);
  // Eight units per character and eight more, as the host sizes its decoder's output; the
  // decoder takes the size as a 32-bit count.
  if (length < 0 || static_cast<int64_t>(length) * 8 + 8 > std::numeric_limits<int32_t>::max()) {
    // Reached from 268435455 characters on, where 8 units each plus 8 gives 2147483648, one more
    // than the 32-bit maximum; a negative length also ends here.
    _wide = newEmptyWide();
    return _wide;
  }
  int32_t units = length * 8 + 8;
  DWFWChar* text = new (std::nothrow) DWFWChar[static_cast<size_t>(units)];
  if (text == nullptr) return nullptr;
  if (MultiByteCIFToWideChar(0, 0, _narrow, -1, text, units) == 0) text[0] = 0;
  _wide = text;
  return _wide;
}

std::u16string readRegistryString(const QxRegistryAccess& access, const QxWChar* name) {
  std::unique_ptr<Win32::WCHAR[]> text;
  if (!access.readString(name, text)) return std::u16string();
  return std::u16string(text.get());
}

int64_t dateToTime(int year, int month, int day, int hour, int minute, int second) {
  // Only the year is raised: 31 December 1969 becomes 31 December 1970, not the first day of 1970.
  if (year < 1970) year = 1970;
  // Day 31 passes for every month; the C runtime then carries the surplus over, so 30 February
  // 2023 becomes 2 March.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59) {
    throw CHResultException(Win32::E_FAIL);
  }
  std::tm fields{};
  // The C runtime counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  fields.tm_isdst = -1;
  int64_t seconds = Win32::_mktime64(&fields);
  if (seconds == -1) throw CHResultException(Win32::E_INVALIDARG);
  return seconds;
}

DrawingDate::DrawingDate(double julian) : julianDate(julian), seconds(0) {
  QxDbDate date;
  date.setJulianFraction(julian);
  seconds = dateToTime(date.year(), date.month(), date.day(), date.hour(), date.minute(), date.second());
}

void freeHostText(QxWChar*& text) {
  // Clearing the caller's pointer makes a repeated call harmless, since free ignores null; text
  // allocated with new must not come here.
  std::free(text);
  text = nullptr;
}
