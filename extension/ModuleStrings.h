// The module's small text and date conversions: String816, which holds a text in a narrow form
// (the current locale's multibyte text) and a wide form and makes either from the other on
// demand; String816CIF, whose narrow text is in the host's escape notation; the reading of a
// registry string; and the conversion of a host Julian date to seconds since 1970.
#ifndef EXTENSION_MODULESTRINGS_H
#define EXTENSION_MODULESTRINGS_H

#include <cstdint>
#include <string>

#include "dwfcore/Core.h"
#include "platform/host/Export.h"

class QxRegistryAccess;

// A text around one host call. The form given by the creator is borrowed and never freed; the
// form made from it is owned and freed with the holder. A made form is empty when the text
// cannot be expressed in it, and null only when memory runs out (callers treat null as no
// text).
class String816 {
 public:
  explicit String816(const DWFCore::DWFWChar* wide);
  explicit String816(const char* narrow);
  virtual ~String816();
  String816(const String816&) = delete;
  String816& operator=(const String816&) = delete;

  // The narrow form in the current locale; made from the wide form on first use, sized by
  // measuring the conversion so that characters taking several bytes fit.
  virtual const char* narrow();
  // The wide form; made from the narrow form on first use.
  virtual const DWFCore::DWFWChar* wide();

 protected:
  char* _narrow = nullptr;
  DWFCore::DWFWChar* _wide = nullptr;
  // True: the wide form is the given one and the narrow form, once made, is owned. False: the
  // other way round.
  bool _wideGiven;
};

// A String816 whose narrow text is in the host's escape notation: its wide form is decoded
// with the host's escape decoder.
class String816CIF : public String816 {
 public:
  using String816::String816;
  ~String816CIF() override;
  const DWFCore::DWFWChar* wide() override;
};

// The string value of an open registry key, or the empty text when it cannot be read as text.
std::u16string readRegistryString(const QxRegistryAccess& access, const QxWChar* name);

// Seconds since 1970-01-01 00:00 UTC of a local calendar time (daylight saving as the C runtime
// decides). A year before 1970 counts as 1970. A month outside 1 to 12, a day outside 1 to 31,
// an hour outside 0 to 23 or a minute or second outside 0 to 59 raises CHResultException with
// E_FAIL; a time the C runtime cannot express (its result -1) raises it with E_INVALIDARG.
int64_t dateToTime(int year, int month, int day, int hour, int minute, int second);

// A drawing date for the header record: the host's Julian date, the same moment in seconds
// since 1970, and its text, which the header step fills. Construction raises what dateToTime
// raises.
struct DrawingDate {
  explicit DrawingDate(double julian);

  double julianDate;
  int64_t seconds;
  std::u16string text;
};

// Frees a text the host returned as a result (layer names, multiline text contents) with the C
// runtime's free, and forgets it.
void freeHostText(QxWChar*& text);

#endif
