// The class library's wide string and object array, and the C runtime's path splitting, text
// conversions and local-time conversion, in the Windows services stand-in.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <ctime>

#include "platform/windows/ClassLibrary.h"
#include "platform/windows/Crt.h"

namespace {

using namespace Win32;

TEST(ClassLibraryTest, WideStringOperations) {
  CString text(u"  Project=Tower=B \t");
  // Two leading spaces, 15 characters of text, a space and a tab make 19. Trim must take off the
  // tab as well as the spaces.
  EXPECT_EQ(text.GetLength(), 19);
  text.Trim();
  EXPECT_EQ(std::u16string(text), u"Project=Tower=B");
  int equals = text.Find(u'=');
  EXPECT_EQ(equals, 7);
  EXPECT_EQ(std::u16string(text.Left(equals)), u"Project");
  EXPECT_EQ(std::u16string(text.Mid(equals + 1)), u"Tower=B");
  // The search starts at index 8, behind the first sign, and the result still counts from the
  // start of the string: 13, not 5.
  EXPECT_EQ(text.Find(u"=", equals + 1), 13);
  EXPECT_EQ(text.Find(u"missing"), -1);
  // A start beyond the end is an ordinary miss, not an error.
  EXPECT_EQ(text.Find(u"=", 100), -1);
  EXPECT_EQ(std::u16string(text.Right(1)), u"B");

  struct MidRow {
    int first, count;
    std::u16string expected;
  };
  // A negative start counts as 0 and a count that is too large is cut to what is left. Start 15
  // equals the length and gives an empty string, as does 99, which lies beyond it.
  const MidRow mids[] = {{-3, 100, u"Project=Tower=B"}, {0, 3, u"Pro"}, {15, 1, u""}, {99, 1, u""}, {2, 0, u""}};
  for (const MidRow& row : mids) EXPECT_EQ(std::u16string(text.Mid(row.first, row.count)), row.expected);

  CString lower = text;
  lower.MakeLower();
  EXPECT_EQ(std::u16string(lower), u"project=tower=b");
  EXPECT_EQ(std::u16string(text), u"Project=Tower=B");  // copies are independent
  EXPECT_EQ(CString(u"INITIAL").CompareNoCase(u"initial"), 0);
  EXPECT_NE(CString(u"INITIAL").Compare(u"initial"), 0);
  // Ignoring case puts a before B. By plain character codes B (0x42) would come before a (0x61).
  EXPECT_LT(CString(u"a").CompareNoCase(u"B"), 0);

  CString joined = CString(u"Draft") + CString(u"  ");
  joined += u"copy";
  joined += u'!';
  EXPECT_EQ(std::u16string(joined), u"Draft  copy!");
  EXPECT_EQ(joined.GetAt(0), u'D');
  // The joined text has 5 + 2 + 4 + 1 = 12 characters, so index 12 is the first one past the end.
  EXPECT_THROW(joined.GetAt(12), CInvalidArgException);
  EXPECT_EQ(std::u16string(CString(nullptr)), u"");
  EXPECT_EQ(std::u16string(CString(u"abcdef", 3)), u"abc");
  joined.Empty();
  EXPECT_TRUE(joined.IsEmpty());
}

TEST(ClassLibraryTest, ObjectArrayRaisesOnBadIndexes) {
  CObArray array;
  // Both objects live on the stack and the array holds just their addresses, so removing an entry
  // must not delete the object.
  CObject first, second;
  EXPECT_EQ(array.Add(&first), 0);
  EXPECT_EQ(array.Add(&second), 1);
  EXPECT_EQ(array.GetSize(), 2);
  EXPECT_EQ(array.GetAt(1), &second);
  EXPECT_THROW(array.GetAt(2), CInvalidArgException);
  EXPECT_THROW(array.GetAt(-1), CInvalidArgException);
  // Removal closes the gap: the second object moves down to index 0.
  array.RemoveAt(0);
  EXPECT_EQ(array.GetAt(0), &second);
  array.RemoveAll();
  EXPECT_TRUE(array.IsEmpty());
  // SetAt does not grow the array, so index 0 of an empty one is already out of range.
  EXPECT_THROW(array.SetAt(0, &first), CInvalidArgException);

  try {
    throw CHResultException(E_INVALIDARG);
  } catch (const CException& exception) {
    // Catching by reference keeps the thrown type, so the cast back succeeds and the status can be
    // read. A catch by value would have cut it down to the base class.
    EXPECT_EQ(dynamic_cast<const CHResultException&>(exception).status(), E_INVALIDARG);
  }
  EXPECT_EQ(static_cast<uint32_t>(E_FAIL), 0x80004005u);
}

TEST(CrtTest, SplitPathGivesTheFourParts) {
  struct Row {
    std::u16string path, drive, dir, name, ext;
  };
  // The same splits as Python's ntpath (splitdrive, split, splitext) for these paths.
  const Row rows[] = {
      {u"C:\\dir one\\a b.dwg", u"C:", u"\\dir one\\", u"a b", u".dwg"},
      {u"/home/user/tower.dwg", u"", u"/home/user/", u"tower", u".dwg"},
      {u"tower", u"", u"", u"tower", u""},
      {u"archive.tar.gz", u"", u"", u"archive.tar", u".gz"},
      {u"C:\\dir.d\\noext", u"C:", u"\\dir.d\\", u"noext", u""},
      {u"", u"", u"", u"", u""},
  };
  // The extension starts at the last dot of the final path part and keeps the dot:
  // "archive.tar.gz" gives ".gz", while the dot in "dir.d" belongs to the folder. Both kinds of
  // slash end a folder, and the folder keeps its closing slash.
  for (const Row& row : rows) {
    WCHAR drive[256], dir[256], name[256], ext[256];
    ASSERT_EQ(_wsplitpath_s(row.path.c_str(), drive, 256, dir, 256, name, 256, ext, 256), 0);
    EXPECT_EQ(std::u16string(drive), row.drive);
    EXPECT_EQ(std::u16string(dir), row.dir);
    EXPECT_EQ(std::u16string(name), row.name);
    EXPECT_EQ(std::u16string(ext), row.ext);
  }
  WCHAR name[4], ext[256];
  // A null buffer with size 0 skips that part. "long name" needs ten characters with its
  // terminator and gets four, and then the extension is emptied too, though it would have fitted.
  EXPECT_EQ(_wsplitpath_s(u"C:\\long name.dwg", nullptr, 0, nullptr, 0, name, 4, ext, 256), ERANGE);
  EXPECT_EQ(name[0], 0);
  EXPECT_EQ(ext[0], 0);
  EXPECT_EQ(_wsplitpath_s(nullptr, nullptr, 0, nullptr, 0, name, 4, ext, 256), EINVAL);
  // Size 0 is accepted together with a null buffer but not with a real one, which could not even
  // hold the terminator.
  EXPECT_EQ(_wsplitpath_s(u"a.b", nullptr, 0, nullptr, 0, name, 0, ext, 256), EINVAL);
}

TEST(CrtTest, TextConversionsFollowTheLocaleWithinTheirLimits) {
  // The conversions follow LC_CTYPE, so without a UTF-8 locale the byte counts below would not
  // hold. The setting covers the whole process and is put back to "C" at the end.
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  size_t converted = 0;
  char narrow[16];
  // Measuring first gives the size that fits: "Ü" needs two bytes.
  ASSERT_EQ(wcstombs_s(&converted, nullptr, 0, u"Notizen Ü", 0), 0);
  // Eight ASCII bytes, two for the last letter and one for the terminator.
  EXPECT_EQ(converted, 11u);
  ASSERT_EQ(wcstombs_s(&converted, narrow, 11, u"Notizen Ü", 11), 0);
  EXPECT_EQ(std::string(narrow), "Notizen \xC3\x9C");
  EXPECT_EQ(converted, 11u);
  // A buffer of length + 1 with the same limit is too small for the two-byte letter.
  EXPECT_EQ(wcstombs_s(&converted, narrow, 10, u"Notizen Ü", 10), ERANGE);
  EXPECT_EQ(narrow[0], 0);
  // A limit below the text length stops the conversion without an error; the terminator comes on
  // top of the three bytes.
  EXPECT_EQ(wcstombs_s(&converted, narrow, 16, u"abcdef", 3), 0);
  EXPECT_EQ(std::string(narrow), "abc");
  // With _TRUNCATE the buffer size sets the cut: four bytes hold three letters and the terminator,
  // and the result is 0 instead of ERANGE.
  EXPECT_EQ(wcstombs_s(&converted, narrow, 4, u"abcdef", _TRUNCATE), 0);
  EXPECT_EQ(std::string(narrow), "abc");
  // 0xD800 is the first half of a surrogate pair. Without its second half it has no UTF-8 form,
  // while the full pair below becomes four bytes.
  const WCHAR lone[] = {u'a', 0xD800, 0};
  EXPECT_EQ(wcstombs_s(&converted, narrow, 16, lone, 16), EILSEQ);
  ASSERT_EQ(wcstombs_s(&converted, narrow, 16, u"\U0001F600", 16), 0);
  EXPECT_EQ(std::string(narrow), "\xF0\x9F\x98\x80");

  WCHAR wide[16];
  ASSERT_EQ(mbstowcs_s(&converted, wide, 16, "Wei\xC3\x9F \xF0\x9F\x98\x80", 16), 0);
  EXPECT_EQ(std::u16string(wide), u"Weiß \U0001F600");
  // Five characters up to the space, two units for the surrogate pair and the terminator.
  EXPECT_EQ(converted, 8u);
  EXPECT_EQ(mbstowcs_s(&converted, wide, 3, "abc", 3), ERANGE);
  // 0xC3 opens a two-byte sequence, but 0x28 can't continue one.
  EXPECT_EQ(mbstowcs_s(&converted, wide, 16, "\xC3\x28", 16), EILSEQ);
  std::setlocale(LC_CTYPE, "C");
}

TEST(CrtTest, LocalTimeConversionUnderUtc) {
  const char* previous = std::getenv("TZ");
  // The text is copied because the setenv below may overwrite or free what getenv points to.
  std::string saved = previous == nullptr ? "" : previous;
  setenv("TZ", "UTC", 1);
  tzset();
  struct Row {
    int year, month, day, hour, minute, second;
    int64_t expected;
  };
  // The second row is one day and six hours: 86400 + 21600 = 108000.
  const Row rows[] = {{1970, 1, 1, 0, 0, 0, 0},
                      {1970, 1, 2, 6, 0, 0, 108000},
                      {2000, 1, 1, 12, 0, 0, 946728000},
                      {1969, 12, 31, 23, 59, 59, -1},  // a legal time; glibc gives it back as it is
                      {2100, 1, 1, 0, 0, 0, 4102444800}};
  for (const Row& row : rows) {
    std::tm time{};
    // tm_year counts from 1900 and tm_mon from 0, while the rows hold calendar values.
    time.tm_year = row.year - 1900;
    time.tm_mon = row.month - 1;
    time.tm_mday = row.day;
    time.tm_hour = row.hour;
    time.tm_min = row.minute;
    time.tm_sec = row.second;
    time.tm_isdst = -1;
    EXPECT_EQ(_mktime64(&time), row.expected) << row.year;
  }
  // A null pointer gives the same -1 as the last second of 1969, so the result alone can't tell an
  // error from that time.
  EXPECT_EQ(_mktime64(nullptr), -1);
  // An unset TZ and an empty one are different states, so a variable that was absent is removed
  // instead of set to "".
  if (previous == nullptr) {
    unsetenv("TZ");
  } else {
    setenv("TZ", saved.c_str(), 1);
  }
  tzset();
}

}  // namespace
