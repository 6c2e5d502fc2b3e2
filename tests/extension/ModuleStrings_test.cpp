// The module's text holder in its narrow, wide and escaped forms, the registry string reader,
// and the conversion of host Julian dates to seconds since 1970 (under TZ=UTC, so that local
// time is UTC, except where a row names another zone).
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "extension/ModuleStrings.h"
#include "extension/RegistryAccess.h"
#include "platform/host/sim/HostSim.h"
#include "platform/windows/ClassLibrary.h"
#include "platform/windows/WinSim.h"

namespace {

using namespace Win32;

// Sets the time zone for a test and puts the earlier one back.
class ZoneScope {
 public:
  // The earlier value is copied before setenv runs, because the pointer getenv returns may no
  // longer be valid once the environment changes. tzset then makes the C runtime take up the new
  // zone.
  explicit ZoneScope(const char* zone) {
    const char* old = std::getenv("TZ");
    if (old != nullptr) _old = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneScope() {
    // A TZ that was unset is removed again rather than set to an empty text, since an empty TZ
    // selects UTC while an unset one selects the system's zone.
    if (_old) {
      setenv("TZ", _old->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> _old;
};

// Sets the C runtime's locale for a test and puts "C" back.
class LocaleScope {
 public:
  // setlocale returns null and leaves the locale alone when the system lacks the named one, so
  // tests that depend on UTF-8 assert isSet() first.
  explicit LocaleScope(const char* name) { _set = std::setlocale(LC_ALL, name) != nullptr; }
  // This goes back to "C" and not to whatever was set before, so an inner scope would also end the
  // effect of an outer one.
  ~LocaleScope() { std::setlocale(LC_ALL, "C"); }
  bool isSet() const { return _set; }

 private:
  bool _set;
};

TEST(ModuleStringsTest, WideTextGivesItsNarrowForm) {
  LocaleScope utf8("C.UTF-8");
  ASSERT_TRUE(utf8.isSet());
  struct Row {
    const char* what;
    const char16_t* wide;
    const char* narrow;
  };
  const Row rows[] = {
      {"ASCII", u"abc", "abc"},
      {"the empty text", u"", ""},
      {"Latin letters above 127 take two bytes each", u"Gr\u00FC\u00DFe", "Gr\xC3\xBC\xC3\x9F" "e"},
      {"a character of three bytes", u"10 \u20AC", "10 \xE2\x82\xAC"},
      {"a surrogate pair becomes one four-byte character", u"\U0001D11E!", "\xF0\x9D\x84\x9E!"},
      {"a text of only wide characters", u"\u65E5\u672C", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {"a lone surrogate cannot be expressed", u"a\xD800z", ""},
  };
  for (const Row& row : rows) {
    String816 text(row.wide);
    // Both sides are pointers, so this compares addresses: the holder gives back the very text it
    // was built from, which must therefore outlive it.
    EXPECT_EQ(text.wide(), row.wide) << row.what << ": the given form comes back unchanged";
    const char* narrow = text.narrow();
    ASSERT_NE(narrow, nullptr) << row.what;
    EXPECT_STREQ(narrow, row.narrow) << row.what;
    // The same address on a second call shows that the converted text is kept and not built anew.
    EXPECT_EQ(text.narrow(), narrow) << row.what << ": made once";
  }
}

TEST(ModuleStringsTest, NarrowTextGivesItsWideForm) {
  LocaleScope utf8("C.UTF-8");
  ASSERT_TRUE(utf8.isSet());
  struct Row {
    const char* what;
    const char* narrow;
    std::u16string wide;
  };
  const Row rows[] = {
      {"ASCII", "abc", u"abc"},
      {"the empty text", "", u""},
      {"two-byte characters", "Gr\xC3\xBC\xC3\x9F" "e", u"Gr\u00FC\u00DFe"},
      {"a four-byte character becomes a surrogate pair", "\xF0\x9D\x84\x9E", u"\U0001D11E"},
      {"bytes the locale cannot read give the empty text", "a\xFFz", u""},
  };
  for (const Row& row : rows) {
    String816 text(row.narrow);
    EXPECT_EQ(text.narrow(), row.narrow) << row.what;
    const char16_t* wide = text.wide();
    // Building a std::u16string from a null pointer is undefined, so the test stops here on null;
    // leaving the body still restores the locale.
    ASSERT_NE(wide, nullptr) << row.what;
    EXPECT_EQ(std::u16string(wide), row.wide) << row.what;
  }
}

TEST(ModuleStringsTest, TheCLocaleCannotExpressCharactersAbove127) {
  // The same holder converts by whatever locale is current, so an accented text that works under
  // UTF-8 comes out empty here, yet not null.
  LocaleScope c("C");
  String816 ascii(u"plain");
  EXPECT_STREQ(ascii.narrow(), "plain");
  String816 accented(u"caf\u00E9");
  ASSERT_NE(accented.narrow(), nullptr);
  EXPECT_STREQ(accented.narrow(), "");
}

TEST(ModuleStringsTest, NullTextsStayNull) {
  // The cast picks the constructor, as a bare nullptr would fit both pointer types. Null in gives
  // null out in either form, which keeps "no text" apart from the empty text of a failed
  // conversion.
  String816 fromWide(static_cast<const char16_t*>(nullptr));
  EXPECT_EQ(fromWide.wide(), nullptr);
  EXPECT_EQ(fromWide.narrow(), nullptr);
  String816 fromNarrow(static_cast<const char*>(nullptr));
  EXPECT_EQ(fromNarrow.narrow(), nullptr);
  EXPECT_EQ(fromNarrow.wide(), nullptr);
}

TEST(ModuleStringsTest, EscapedNarrowTextIsDecodedByTheHostNotation) {
  LocaleScope utf8("C.UTF-8");
  ASSERT_TRUE(utf8.isSet());
  struct Row {
    const char* what;
    const char* narrow;
    std::u16string wide;
  };
  // In the third row the first two bytes are read through the locale and the escape through its
  // four digits, and both give U+00E9. With only two digits, nothing is decoded.
  const Row rows[] = {
      {"no escape", "door", u"door"},
      {"an escape of four digits", "x\\U+20ACy", u"x\u20ACy"},
      {"escapes next to multibyte characters", "\xC3\xA9\\U+00E9", u"\u00E9\u00E9"},
      {"an unfinished escape stays as text", "\\U+20", u"\\U+20"},
      {"bytes the locale cannot read give the empty text", "\xFF", u""},
  };
  for (const Row& row : rows) {
    String816CIF text(row.narrow);
    // Reading through the base type checks that code which knows only String816 still gets the
    // decoded text.
    String816& base = text;
    const char16_t* wide = base.wide();
    ASSERT_NE(wide, nullptr) << row.what;
    EXPECT_EQ(std::u16string(wide), row.wide) << row.what;
  }
  String816CIF given(u"kept");
  EXPECT_EQ(std::u16string(given.wide()), u"kept");
  EXPECT_STREQ(given.narrow(), "kept");
}

TEST(ModuleStringsTest, RegistryStringsReadAsTextOrEmpty) {
  // The simulated registry is shared by the whole process, so it is emptied before and after to
  // keep values from passing between tests.
  WinSim::resetRegistry();
  const std::u16string key = u"Software\\Draftix\\R22\\Zembrax";
  WinSim::setStringValue(HKEY_LOCAL_MACHINE, key, u"FileNotSavedMessage", u"Drawing not saved");
  WinSim::setDwordValue(HKEY_LOCAL_MACHINE, key, u"Number", 3);
  QxRegistryAccess access(HKEY_LOCAL_MACHINE, key.c_str());
  EXPECT_EQ(readRegistryString(access, u"FileNotSavedMessage"), u"Drawing not saved");
  EXPECT_EQ(readRegistryString(access, u"FileNotSavedComment"), u"") << "a missing value";
  // The number 3 is not turned into "3". A caller cannot tell a wrong type, a missing value and an
  // unopened key apart.
  EXPECT_EQ(readRegistryString(access, u"Number"), u"") << "a value of another type";
  QxRegistryAccess closed(HKEY_LOCAL_MACHINE, u"Software\\Missing");
  EXPECT_EQ(readRegistryString(closed, u"FileNotSavedMessage"), u"") << "a key that did not open";
  WinSim::resetRegistry();
}

TEST(ModuleStringsTest, CalendarTimesBecomeSecondsSince1970) {
  ZoneScope utc("UTC");
  struct Row {
    const char* what;
    int year, month, day, hour, minute, second;
    int64_t seconds;  // from Python's calendar.timegm; -2 for E_FAIL
  };
  // 15 June is 165 days after 1 January: 165 * 86400 + 45000 = 14301000. The day is checked
  // against 1 to 31 only, so 31 February becomes 3 March, 61 * 86400 = 5270400. The 2038 row is
  // 2^31, one more than a signed 32-bit value holds.
  const Row rows[] = {
      {"the epoch", 1970, 1, 1, 0, 0, 0, 0},
      {"a summer afternoon of 1970", 1970, 6, 15, 12, 30, 0, 14301000},
      {"a year before 1970 counts as 1970", 1965, 6, 15, 12, 30, 0, 14301000},
      {"the year 1", 1, 1, 1, 0, 0, 0, 0},
      {"the last second of 1970", 1970, 12, 31, 23, 59, 59, 31535999},
      {"the moment 32-bit time runs out", 2038, 1, 19, 3, 14, 8, 2147483648},
      {"day 31 of February runs on into March", 1970, 2, 31, 0, 0, 0, 5270400},
      {"month 13", 2000, 13, 1, 0, 0, 0, -2},
      {"month 0", 2000, 0, 1, 0, 0, 0, -2},
      {"day 0", 2000, 1, 0, 0, 0, 0, -2},
      {"day 32", 2000, 1, 32, 0, 0, 0, -2},
      {"hour 24", 2000, 1, 1, 24, 0, 0, -2},
      {"hour -1", 2000, 1, 1, -1, 0, 0, -2},
      {"minute 60", 2000, 1, 1, 0, 60, 0, -2},
      {"second 60", 2000, 1, 1, 0, 0, 60, -2},
  };
  for (const Row& row : rows) {
    if (row.seconds == -2) {
      try {
        dateToTime(row.year, row.month, row.day, row.hour, row.minute, row.second);
        // ADD_FAILURE records the miss and lets the remaining rows run.
        ADD_FAILURE() << row.what << ": no exception";
      } catch (const CHResultException& error) {
        EXPECT_EQ(error.status(), E_FAIL) << row.what;
      }
    } else {
      EXPECT_EQ(dateToTime(row.year, row.month, row.day, row.hour, row.minute, row.second), row.seconds) << row.what;
    }
  }
}

TEST(ModuleStringsTest, ATimeTheRuntimeGivesAsMinusOneIsRefused) {
  // One hour east of UTC, 1970-01-01 00:59:59 local is one second before the epoch: the
  // runtime's failure value, which the conversion refuses as invalid.
  ZoneScope east("UTC-1");
  try {
    dateToTime(1970, 1, 1, 0, 59, 59);
    ADD_FAILURE() << "no exception";
  } catch (const CHResultException& error) {
    // The status differs from the E_FAIL given for a field out of range.
    EXPECT_EQ(error.status(), E_INVALIDARG);
  }
  // One second later the result is 3600 - 3600 = 0, which is a valid time and must not be taken
  // for a failure.
  EXPECT_EQ(dateToTime(1970, 1, 1, 1, 0, 0), 0);
}

TEST(ModuleStringsTest, JulianDatesBecomeDrawingDates) {
  ZoneScope utc("UTC");
  struct Row {
    const char* what;
    double julian;
    int64_t seconds;
  };
  // Julian days begin at noon, so midnight ends in .5. The second row is 1.25 days past the epoch,
  // 1.25 * 86400 = 108000.
  const Row rows[] = {
      {"the epoch", 2440587.5, 0},
      {"a day and six hours later", 2440588.75, 108000},
      {"noon of 2000-01-01", 2451545.0, 946728000},
      {"1965-06-15 12:30 counts as the same moment of 1970", 2438927.0208333335, 14301000},
      {"a Julian date below the host's range is day 0, noon of 4713 BC, which counts as noon of 1970", -5.0,
       43200},
  };
  for (const Row& row : rows) {
    DrawingDate date(row.julian);
    // The given Julian date is kept as it is, even where the seconds were worked out from an
    // adjusted one: -5.0 stays -5.0.
    EXPECT_EQ(date.julianDate, row.julian) << row.what;
    EXPECT_EQ(date.seconds, row.seconds) << row.what;
    EXPECT_TRUE(date.text.empty()) << row.what;
  }
}

TEST(ModuleStringsTest, HostResultTextsAreFreedAndForgotten) {
  // Four units hold the three letters and the terminating zero.
  auto* text = static_cast<QxWChar*>(std::malloc(4 * sizeof(QxWChar)));
  ASSERT_NE(text, nullptr);
  std::memcpy(text, u"abc", 4 * sizeof(QxWChar));
  freeHostText(text);
  EXPECT_EQ(text, nullptr);
  // The first call set the caller's pointer to null, so a repeated call must accept null and do
  // nothing; a pointer left in place would be freed twice.
  freeHostText(text);
  EXPECT_EQ(text, nullptr);
}

}  // namespace
