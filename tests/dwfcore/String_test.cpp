// DWFString as a value: null versus empty text, the chunk chain and the buffer capacity rules,
// short texts kept in the string itself, assignment from the string's own text, comparison,
// search, substring, UTF-8 output and the exact exception of every failure.
#include "dwfcore/String.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "dwfcore/Exception.h"
#include "tests/support/TestSupport.h"

using namespace DWFCore;
using dwftest::expectThrow;

namespace {

std::u16string text(const DWFString& s) {
  const DWFWChar* p = s;
  return p == nullptr ? std::u16string() : std::u16string(p, s.chars());
}

std::u16string units(std::size_t count, char16_t first = u'a') {
  std::u16string out;
  for (std::size_t i = 0; i < count; ++i) out.push_back(static_cast<char16_t>(first + i % 26));
  return out;
}

// A string whose buffer has exactly the given capacity (a text of capacity - 1 units).
DWFString withCapacity(std::size_t capacity) {
  DWFString s(units(capacity - 1).c_str());
  EXPECT_EQ(s.capacity(), capacity);
  return s;
}

}  // namespace

TEST(String, NullVersusEmptyText) {
  struct Row {
    const char* what;
    std::function<DWFString()> make;
    bool nullPointer;
  } rows[] = {
      {"default", [] { return DWFString(); }, true},
      {"null UTF-8", [] { return DWFString(static_cast<const char*>(nullptr)); }, true},
      {"empty UTF-8", [] { return DWFString(""); }, true},
      {"UTF-8 with zero count", [] { return DWFString("abc", 0); }, true},
      {"null wide", [] { return DWFString(static_cast<const DWFWChar*>(nullptr)); }, true},
      {"empty wide", [] { return DWFString(u""); }, true},
      {"wide with zero bytes", [] { return DWFString(u"abc", 0); }, true},
      {"cleared", [] { DWFString s(u"abc"); s.clear(); return s; }, true},
      {"assigned empty", [] { DWFString s(u"abc"); s = u""; return s; }, true},
      {"assigned null UTF-8", [] { DWFString s(u"abc"); s = static_cast<const char*>(nullptr); return s; }, true},
      {"assigned empty string", [] { DWFString s(u"abc"); s = DWFString(); return s; }, true},
      {"empty wide appended", [] { DWFString s; s.append(u""); return s; }, false},
      {"empty UTF-8 appended", [] { DWFString s; s.append(""); return s; }, false},
      {"null appended", [] { DWFString s; s.append(static_cast<const DWFWChar*>(nullptr)); return s; }, true},
      {"empty string appended", [] { DWFString s; s.append(DWFString()); return s; }, true},
  };
  for (const Row& row : rows) {
    DWFString s = row.make();
    const DWFWChar* p = s;
    EXPECT_TRUE(s.empty()) << row.what;
    EXPECT_EQ(s.chars(), 0u) << row.what;
    EXPECT_EQ(p == nullptr, row.nullPointer) << row.what;
    if (!row.nullPointer) {
      EXPECT_EQ(p[0], 0) << row.what;
      EXPECT_EQ(s.capacity(), 1u) << row.what;
    }
    // An empty string equals only a null pointer, never a non-null empty text.
    EXPECT_TRUE(s == static_cast<const DWFWChar*>(nullptr)) << row.what;
    EXPECT_TRUE(s != u"") << row.what;
    EXPECT_TRUE(s == DWFString()) << row.what;
    EXPECT_FALSE(s < DWFString()) << row.what;
    EXPECT_TRUE(s < DWFString(u"a")) << row.what;
  }
}

TEST(String, ChunksJoinOnTheNextRead) {
  DWFString s;
  s.append(u"a");
  EXPECT_EQ(s.capacity(), 2u);
  s.append(u"b");
  s.append("c");
  EXPECT_EQ(s.capacity(), 2u);  // still pending
  EXPECT_FALSE(s.empty());
  EXPECT_EQ(s.chars(), 3u);
  EXPECT_EQ(s.capacity(), 4u);
  EXPECT_EQ(text(s), u"abc");
}

TEST(String, AssignmentReusesOnlySmallBuffers) {
  struct Row {
    std::size_t capacity;  // of the buffer before
    std::size_t units;     // of the text assigned
    std::size_t expected;  // capacity after
  } rows[] = {
      {100, 10, 11},  // large buffers are released
      {40, 10, 40},   {64, 10, 64}, {65, 10, 11},
      {40, 39, 40},   // the text and its terminator fill the buffer
      {40, 40, 41},   // no room for the terminator
      {2, 1, 2},      {12, 3, 12},
  };
  for (const Row& row : rows) {
    for (int form = 0; form < 3; ++form) {
      DWFString s = withCapacity(row.capacity);
      const std::u16string assigned = units(row.units, u'A');
      const std::string narrow(assigned.begin(), assigned.end());
      if (form == 0) s = assigned.c_str();
      if (form == 1) s = narrow.c_str();
      if (form == 2) s.assign(assigned.c_str(), assigned.size() * 2);
      EXPECT_EQ(s.capacity(), row.expected) << row.capacity << " " << row.units << " form " << form;
      EXPECT_EQ(text(s), assigned);
      // The units after the text are zero, so later in-place appends need no terminator.
      const DWFWChar* p = s;
      for (std::size_t i = row.units; i < s.capacity(); ++i) EXPECT_EQ(p[i], 0) << i;
    }
  }
}

TEST(String, AppendsGoInPlaceWhileTwoUnitsAreLeft) {
  struct Row {
    std::size_t capacity;
    std::size_t before;  // units of text in that buffer
    std::size_t appended;
    std::size_t capacityBeforeRead;
    std::size_t capacityAfterRead;
  } rows[] = {
      {40, 5, 33, 40, 40},  // 5 + 33 + 2 = 40: in place
      {40, 5, 35, 40, 41},  // a chunk, joined into 41 units
      {40, 5, 0, 40, 40},
      {6, 5, 1, 6, 7},  // a full buffer never takes an append
  };
  for (const Row& row : rows) {
    DWFString s = withCapacity(row.capacity);
    s = units(row.before).c_str();
    ASSERT_EQ(s.capacity(), row.capacity);
    const std::u16string piece = units(row.appended, u'A');
    s.append(piece.c_str());
    EXPECT_EQ(s.capacity(), row.capacityBeforeRead) << row.appended;
    EXPECT_EQ(text(s), units(row.before) + piece);
    EXPECT_EQ(s.capacity(), row.capacityAfterRead) << row.appended;
  }
}

TEST(String, ManyAppendsEqualTheConcatenation) {
  std::mt19937 random(7);
  DWFString s;
  std::u16string expected;
  for (int i = 0; i < 3000; ++i) {
    std::u16string piece;
    const int length = random() % 40;
    for (int k = 0; k < length; ++k) piece.push_back(static_cast<char16_t>(1 + random() % 0xFFFE));
    switch (random() % 5) {
      case 0: s.append(piece.c_str()); break;
      case 4: s.append(piece.c_str(), piece.size() * 2); break;
      case 1: s.append(DWFString(piece.c_str())); break;
      case 2: {
        std::string ascii;
        for (char16_t& c : piece) {
          c = static_cast<char16_t>(0x20 + c % 0x5F);
          ascii.push_back(static_cast<char>(c));
        }
        s.append(ascii.c_str(), ascii.size());
        break;
      }
      default: s.append(piece.c_str()); (void)s.chars(); break;  // a read in between
    }
    expected += piece;
  }
  EXPECT_EQ(text(s), expected);
  EXPECT_EQ(s.bytes(), expected.size() * 2);
  EXPECT_EQ(s.capacity(), expected.size() + 1);
}

TEST(String, AssignmentFromItsOwnText) {
  for (std::size_t length : {5u, 63u, 64u, 200u}) {
    const std::u16string original = units(length);
    struct Row {
      const char* what;
      std::function<void(DWFString&)> act;
      std::u16string expected;
    } rows[] = {
        {"self", [](DWFString& s) { s = s; }, original},
        {"self assign", [](DWFString& s) { s.assign(s); }, original},
        {"own pointer", [](DWFString& s) { s = static_cast<const DWFWChar*>(s); }, original},
        {"own tail", [](DWFString& s) { s = static_cast<const DWFWChar*>(s) + 3; }, original.substr(3)},
        {"own middle by bytes",
         [](DWFString& s) { s.assign(static_cast<const DWFWChar*>(s) + 1, 2 * 2); }, original.substr(1, 2)},
        // An odd byte count: the last unit keeps its low byte (the whole letter here).
        {"own middle by odd bytes",
         [](DWFString& s) { s.assign(static_cast<const DWFWChar*>(s) + 1, 5); }, original.substr(1, 3)},
        {"own pointer after a pending append",
         [](DWFString& s) {
           const DWFWChar* p = s;
           s.append(u"XY");
           s = p;
         },
         original},
        {"own substring", [](DWFString& s) { s = s.substring(2, 3); }, original.substr(2, 3)},
        {"append itself", [](DWFString& s) { s.append(s); }, original + original},
        {"append own pointer", [](DWFString& s) { s.append(static_cast<const DWFWChar*>(s)); }, original + original},
    };
    for (const Row& row : rows) {
      DWFString s(original.c_str());
      row.act(s);
      EXPECT_EQ(text(s), row.expected) << row.what << " " << length;
    }
  }
}

TEST(String, CopiesAndMovesAreIndependent) {
  DWFString a(u"abc");
  a.append(u"def");  // pending
  DWFString b(a);
  DWFString c(std::move(a));
  EXPECT_EQ(text(b), u"abcdef");
  EXPECT_EQ(text(c), u"abcdef");
  EXPECT_TRUE(a.empty());
  b.append(u"!");
  c = std::move(b);
  EXPECT_EQ(text(c), u"abcdef!");
  a = c;
  c.clear();
  EXPECT_EQ(text(a), u"abcdef!");
}

TEST(String, ConstructionForms) {
  const DWFWChar odd[] = {0x4241, 0x4443, 0};
  struct Row {
    const char* what;
    DWFString value;
    std::u16string expected;
    std::size_t bytes;
    bool fixedASCII;
  } rows[] = {
      {"UTF-8", DWFString("h\xC3\xA9!"), u"h\u00E9!", 6, false},
      {"UTF-8 by count", DWFString("h\xC3\xA9!", 3), u"h\u00E9", 4, false},
      {"UTF-8 with a zero inside", DWFString("a\0b", 3), std::u16string(u"a\0b", 3), 6, false},
      {"wide by bytes", DWFString(u"abcdef", 6), u"abc", 6, false},
      // An odd byte count gives a last unit whose high byte is zero.
      {"wide by odd bytes", DWFString(odd, 3), u"\x4241\x0043", 4, false},
      {"fixed ASCII", DWFString("Pass\x80", 5, true), u"Pass\x0080", 5, true},
      {"8-bit decoded", DWFString("h\xC3\xA9", 3, false), u"h\u00E9", 4, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(text(row.value), row.expected) << row.what;
    EXPECT_EQ(row.value.bytes(), row.bytes) << row.what;
    EXPECT_EQ(row.value.isFixedASCII(), row.fixedASCII) << row.what;
  }
  // Appending wide text by its byte count, an odd count included.
  DWFString counted(u"ab");
  counted.append(u"cdef", 4);
  counted.append(odd, 3);
  EXPECT_EQ(text(counted), u"abcd\x4241\x0043");
  counted.append(static_cast<const DWFWChar*>(nullptr), 4);
  EXPECT_EQ(counted.chars(), 6u);

  DWFString copy(rows[5].value);
  EXPECT_TRUE(copy.isFixedASCII());
  copy.append(u"x");
  EXPECT_FALSE(copy.isFixedASCII());
  EXPECT_EQ(copy.bytes(), 12u);
}

TEST(String, Ordering) {
  struct Row {
    const char16_t* left;
    const char16_t* right;
    bool equal;
    bool less;
  } rows[] = {
      {u"", u"", true, false},       {u"", u"a", false, true},       {u"a", u"", false, false},
      {u"abc", u"abc", true, false}, {u"ab", u"abc", false, true},   {u"abc", u"ab", false, false},
      {u"B", u"a", false, true},     {u"a\u00E9", u"a\uFFFF", false, true},
      // Units compare as unsigned 16-bit values, not as code points: a supplementary
      // character (its high surrogate) sorts below U+E000.
      {u"\xD83D\xDE00", u"\uE000", false, true},
  };
  for (const Row& row : rows) {
    DWFString left(row.left);
    DWFString right(row.right);
    EXPECT_EQ(left == right, row.equal) << std::string(left.chars(), '.');
    EXPECT_EQ(left != right, !row.equal);
    EXPECT_EQ(left < right, row.less);
    if (!left.empty()) {
      EXPECT_TRUE(left == row.left);
      EXPECT_FALSE(left == static_cast<const DWFWChar*>(nullptr));
    }
  }
  // A zero inside the string ends the other text early: unequal, and nothing is read past it.
  DWFString withZero(u"a\0b", 6);
  const DWFWChar shortText[] = {u'a', 0};
  EXPECT_FALSE(withZero == shortText);
  EXPECT_FALSE(DWFString(u"ab") == u"abc");
}

TEST(String, Find) {
  struct Row {
    const char16_t* text;
    char16_t ch;
    off_t offset;
    bool reverse;
    off_t expected;
  } rows[] = {
      {u"axbx", u'x', 0, false, 1}, {u"axbx", u'x', 2, false, 3}, {u"axbx", u'x', 4, false, -1},
      {u"axbx", u'x', 0, true, 3},  {u"axbx", u'x', 1, true, 1},  {u"axbx", u'x', 3, true, -1},
      {u"axbx", u'x', 9, true, -1}, {u"axbx", u'q', 0, false, -1}, {u"", u'x', 0, false, -1},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(DWFString::Find(row.text, row.ch, row.offset, row.reverse), row.expected)
        << row.offset << row.reverse;
    EXPECT_EQ(DWFString(row.text).find(row.ch, row.offset, row.reverse), row.expected);
  }
  EXPECT_EQ(DWFString::Find(nullptr, u'x'), -1);
  EXPECT_EQ(DWFString(u"axbx").findReverse(u'x'), 3);
  EXPECT_EQ(DWFString(u"axbx").findReverse(u'a'), 0);
  EXPECT_EQ(DWFString().findReverse(u'a'), -1);

  struct SubRow {
    const char16_t* text;
    const char16_t* sub;
    off_t offset;
    off_t expected;
  } subRows[] = {
      {u"abcabc", u"bc", 0, 1}, {u"abcabc", u"bc", 2, 4},  {u"abcabc", u"bc", 5, -1},
      {u"abcab", u"abc", 1, -1},  // the next "a" has too few units after it
      {u"aab", u"ab", 0, 1},    {u"abc", u"abc", 0, 0},    {u"ab", u"abc", 0, -1},
      {u"abc", u"", 0, -1},     {u"abc", nullptr, 0, -1},  {u"abc", u"c", 100, -1},
  };
  for (const SubRow& row : subRows) {
    EXPECT_EQ(DWFString::Find(row.text, row.sub, row.offset), row.expected) << row.offset;
    EXPECT_EQ(DWFString(row.text).find(row.sub, row.offset), row.expected);
  }
  EXPECT_EQ(DWFString::Find(nullptr, u"a", 0), -1);
}

TEST(String, Substring) {
  struct Row {
    const char16_t* text;
    std::size_t textUnits;
    std::size_t start;
    std::size_t count;
    std::u16string expected;
  } rows[] = {
      {u"abcd", 4, 2, DWFString::kRest, u"cd"},
      {u"abcd", 4, 0, 2, u"ab"},
      {u"abcd", 4, 3, 1, u"d"},
      {u"abcd", 4, 1, 0, u""},
      {u"abcd", 4, 1, 100, u"bcd"},
      // Counts near the top of size_t must not wrap when the terminator is added.
      {u"abcd", 4, 1, ~std::size_t(0) - 1, u"bcd"},
      {u"abcd", 4, 3, ~std::size_t(0) - 2, u"d"},
      // The result ends at the first zero of the range.
      {u"ab\0cd", 5, 1, DWFString::kRest, u"b"},
      {u"ab\0cd", 5, 2, DWFString::kRest, u""},
  };
  for (const Row& row : rows) {
    DWFString s(row.text, row.textUnits * 2);
    DWFString part = s.substring(row.start, row.count);
    EXPECT_EQ(text(part), row.expected) << row.start << " " << row.count;
    if (!row.expected.empty()) {
      EXPECT_EQ(part.capacity(), row.expected.size() + 1);
    }
  }
}

TEST(String, UTF8Output) {
  DWFString s(u"a\u00E9\u20AC\xD83D\xDE00");
  char out[32];
  std::memset(out, 'x', sizeof out);
  const std::size_t written = s.getUTF8(out, sizeof out);
  const char expected[] = "a\xC3\xA9\xE2\x82\xAC\xED\xA0\xBD\xED\xB8\x80";
  EXPECT_EQ(written, sizeof expected - 1);
  EXPECT_EQ(std::memcmp(out, expected, sizeof expected), 0);

  char* allocated = nullptr;
  EXPECT_EQ(s.getUTF8(&allocated), written);
  EXPECT_EQ(std::memcmp(allocated, expected, sizeof expected), 0);
  for (std::size_t i = written; i < 6 * s.chars() + 1; ++i) EXPECT_EQ(allocated[i], 0) << i;
  delete[] allocated;

  // An empty string writes nothing, not even the terminator.
  std::memset(out, 'x', sizeof out);
  EXPECT_EQ(DWFString().getUTF8(out, sizeof out), 0u);
  EXPECT_EQ(DWFString().getUTF8(nullptr, 0), 0u);
  EXPECT_EQ(out[0], 'x');
  allocated = nullptr;
  EXPECT_EQ(DWFString().getUTF8(&allocated), 0u);
  ASSERT_NE(allocated, nullptr);
  EXPECT_EQ(allocated[0], 0);
  delete[] allocated;

  // Pending appends are joined first.
  DWFString pending("a");
  pending.append(u"\u00E9");
  pending.append("\xE2\x82\xAC");
  EXPECT_EQ(pending.getUTF8(out, sizeof out), 6u);
  EXPECT_STREQ(out, "a\xC3\xA9\xE2\x82\xAC");

  // A capacity that fits exactly, and one byte less.
  char exact[sizeof expected];
  EXPECT_EQ(s.getUTF8(exact, sizeof exact), written);
  EXPECT_THROW(s.getUTF8(exact, sizeof exact - 1), DWFOverflowException);
}

TEST(String, FailuresThrowTheirMessage) {
  const char* substring = "DWFCore::DWFString::substring";
  const char* getUTF8 = "DWFCore::DWFString::getUTF8";
  const char* find = "DWFCore::DWFString::find";
  const char* Find = "DWFCore::DWFString::Find";
  const char* store = "DWFCore::DWFString::_store";
  static const char16_t kLongText[] = u"abc";
  expectThrow<DWFInvalidArgumentException>([] { (void)DWFString().substring(0); }, u"Invalid starting position",
                                            substring, "substring of empty");
  expectThrow<DWFInvalidArgumentException>([] { (void)DWFString(u"abc").substring(3, 1); },
                                            u"Invalid starting position", substring, "substring at the end");
  expectThrow<DWFInvalidArgumentException>([] { (void)DWFString(u"abc").getUTF8(nullptr, 10); },
                                            u"No output buffer provided", getUTF8, "null output");
  expectThrow<DWFInvalidArgumentException>(
      [] {
        char out[4];
        (void)DWFString(u"abc").getUTF8(out, 0);
      },
      u"No output buffer provided", getUTF8, "zero capacity");
  expectThrow<DWFInvalidArgumentException>([] { (void)DWFString(u"abc").getUTF8(static_cast<char**>(nullptr)); },
                                            u"No output buffer provided", getUTF8, "null output pointer");
  expectThrow<DWFInvalidArgumentException>([] { (void)DWFString(u"abc").find(u'a', -1); },
                                            u"iOffset must be greater than or equal to zero.", find, "find char");
  expectThrow<DWFInvalidArgumentException>([] { (void)DWFString(u"abc").find(u"a", -1); },
                                            u"iOffset must be greater than or equal to zero.", find, "find sub");
  expectThrow<DWFInvalidArgumentException>([] { (void)DWFString::Find(nullptr, u'a', -2, true); },
                                            u"iOffset must be greater than or equal to zero.", Find, "Find char");
  expectThrow<DWFInvalidArgumentException>([] { (void)DWFString::Find(u"a", u"a", -1); },
                                            u"iOffset must be greater than or equal to zero.", Find, "Find sub");
  // Sizes no allocation can meet are refused before anything is read from the source.
  expectThrow<DWFMemoryException>([] { DWFString s("abc", ~std::size_t(0)); }, u"Failed to allocate decoding buffer",
                                  store, "decoding array");
  DWFString keep(u"kept");
  expectThrow<DWFMemoryException>([&] { keep.append("abc", ~std::size_t(0)); }, u"Failed to allocate decoding buffer",
                                  "DWFCore::DWFString::_append", "decoding array on append");
  EXPECT_EQ(text(keep), u"kept");  // unchanged
  expectThrow<DWFMemoryException>([&] { keep.assign(kLongText, ~std::size_t(0) - 1); },
                                  u"Failed to allocate new heap buffer", store, "new buffer");
  EXPECT_TRUE(keep.empty());  // a failed replacement leaves the string empty
}

namespace {

// What a string must show whatever form it keeps its text in: the text, its counts, the zeros
// after the text up to the capacity, and the form itself (in place exactly when the buffer's
// capacity is at most kInlineUnits, which a buffer of a given text and history has either way).
void expectState(const DWFString& s, const std::u16string& expected, const std::string& what) {
  EXPECT_EQ(text(s), expected) << what;
  const std::size_t capacity = s.capacity();
  EXPECT_EQ(s.chars(), expected.size()) << what;
  EXPECT_EQ(s.empty(), expected.empty()) << what;
  const DWFWChar* p = s;
  if (p == nullptr) return;
  ASSERT_GT(capacity, expected.size()) << what;
  for (std::size_t i = expected.size(); i < capacity; ++i) EXPECT_EQ(p[i], 0) << what << " unit " << i;
  EXPECT_EQ(s.isInline(), capacity <= DWFString::kInlineUnits) << what;
  // A text kept in place is the string's own memory; a heap text never is.
  const auto* self = reinterpret_cast<const unsigned char*>(&s);
  const auto* at = reinterpret_cast<const unsigned char*>(p);
  EXPECT_EQ(at >= self && at < self + sizeof s, s.isInline()) << what;
}

}  // namespace

TEST(String, ShortTextsAreKeptInTheStringAtEveryLengthAndForm) {
  // Every way of making a text, at every length around the limit: seven units and their
  // terminator fill the room in place, eight go to the heap.
  for (std::size_t length = 0; length <= DWFString::kInlineUnits + 2; ++length) {
    const std::u16string wide = units(length);
    const std::string narrow(wide.begin(), wide.end());
    const std::u16string longer = u"xyz" + wide;
    struct Row {
      const char* what;
      std::function<DWFString()> make;
      bool fixedASCII;
    } rows[] = {
        {"wide", [&] { return DWFString(wide.c_str()); }, false},
        {"wide by bytes", [&] { return DWFString(wide.c_str(), wide.size() * 2); }, false},
        {"UTF-8", [&] { return DWFString(narrow.c_str()); }, false},
        {"fixed ASCII", [&] { return DWFString(narrow.c_str(), narrow.size(), true); }, true},
        {"substring", [&] { return DWFString(longer.c_str()).substring(3); }, false},
        {"copy of a heap text's substring", [&] { return DWFString(DWFString(longer.c_str()).substring(3)); }, false},
        {"assigned over a long text",
         [&] {
           DWFString s(units(100).c_str());
           s = wide.c_str();
           return s;
         },
         false},
        {"joined from pieces",
         [&] {
           DWFString s(wide.substr(0, length / 2).c_str());
           s.append(wide.substr(length / 2).c_str());
           (void)s.chars();
           return s;
         },
         false},
    };
    for (const Row& row : rows) {
      const std::string what = std::string(row.what) + " of " + std::to_string(length);
      if (length == 0 && std::strstr(row.what, "substring") != nullptr) continue;  // no empty substring
      DWFString s = row.make();
      const std::u16string expected = wide;
      if (expected.empty() && s.capacity() == 0) {
        EXPECT_TRUE(s.empty()) << what;
        continue;
      }
      expectState(s, expected, what);
      EXPECT_EQ(s.isFixedASCII(), row.fixedASCII && length > 0) << what;
      EXPECT_EQ(s.bytes(), row.fixedASCII ? length : 2 * length) << what;
      EXPECT_TRUE(s == DWFString(wide.c_str())) << what;
      if (length > 0) {
        EXPECT_TRUE(s == wide.c_str()) << what;
        char utf8[32];
        EXPECT_EQ(s.getUTF8(utf8, sizeof utf8), length) << what;
        EXPECT_EQ(std::string(utf8), narrow) << what;
      }
    }
  }
}

TEST(String, CopiesAndMovesBetweenTheForms) {
  const std::u16string shortText = u"12345";
  const std::u16string longText = units(30);
  for (const std::u16string* source : {&shortText, &longText}) {
    for (const std::u16string* target : {&shortText, &longText}) {
      const std::string what = std::to_string(source->size()) + " over " + std::to_string(target->size());
      DWFString from(source->c_str());
      DWFString copied(target->c_str());
      copied = from;
      expectState(copied, *source, "copy-assigned " + what);
      expectState(from, *source, "copied from " + what);
      DWFString moved(target->c_str());
      moved = std::move(from);
      expectState(moved, *source, "move-assigned " + what);
      EXPECT_TRUE(from.empty()) << what;
      EXPECT_EQ(static_cast<const DWFWChar*>(from), nullptr) << what;
      DWFString constructed(std::move(moved));
      expectState(constructed, *source, "move-constructed " + what);
      EXPECT_TRUE(moved.empty()) << what;
      // The moved-from strings are usable again.
      from = target->c_str();
      moved.append(target->c_str());
      expectState(from, *target, "reused " + what);
      expectState(moved, *target, "appended after move " + what);
      // A copy is independent of its source in either form.
      DWFString copy(constructed);
      constructed.append(u"!");
      expectState(copy, *source, "copy after source changed " + what);
      expectState(constructed, *source + u"!", "source after its copy " + what);
      DWFString& self = constructed;
      constructed = self;
      constructed = std::move(self);
      expectState(constructed, *source + u"!", "self-assigned " + what);
    }
  }
  // Strings kept in a vector move as it grows, and keep their texts.
  std::vector<DWFString> many;
  for (int i = 0; i < 200; ++i) many.emplace_back(std::to_string(i * 37).c_str());
  for (int i = 0; i < 200; ++i) {
    const std::string expected = std::to_string(i * 37);
    expectState(many[std::size_t(i)], std::u16string(expected.begin(), expected.end()), "vector " + expected);
  }
}

// A copy of a short text, made or assigned, is the string that storing its units would give:
// the same text, form, capacity and fixed-ASCII flag, whatever the target held before.
TEST(String, CopiesOfShortTextsAreTheStoredForm) {
  struct Source {
    const char* what;
    std::function<DWFString()> make;
  } sources[] = {
      {"one unit", [] { return DWFString(u"x"); }},
      {"seven units", [] { return DWFString(units(7).c_str()); }},
      {"fixed ASCII", [] { return DWFString("abc", 3, true); }},
      {"short over a wider buffer", [] {
         DWFString s = withCapacity(8);
         s = u"ab";
         return s;
       }},
      {"short after a heap text", [] {
         DWFString s(units(30).c_str());
         s = u"abc";
         return s;
       }},
      {"shortened in place", [] {
         DWFString s(u"abcdef");
         s = u"ab";
         return s;
       }},
      {"odd bytes", [] {
         const DWFWChar odd[] = {0x4241, 0x4443, 0x4645, 0};
         return DWFString(odd, 5);
       }},
  };
  struct Target {
    const char* what;
    std::function<DWFString()> make;
  } targets[] = {
      {"empty", [] { return DWFString(); }},
      {"cleared", [] {
         DWFString s(units(30).c_str());
         s.clear();
         return s;
       }},
      {"short", [] { return DWFString(u"pq"); }},
      {"full in place", [] { return withCapacity(8); }},
      {"heap", [] { return DWFString(units(30).c_str()); }},
  };
  for (const Source& source : sources) {
    const DWFString from = source.make();
    const std::u16string expected = text(from);
    const DWFString constructed(from);
    DWFString stored;
    stored.assign(static_cast<const DWFWChar*>(from), from.chars() * sizeof(DWFWChar));
    expectState(constructed, expected, std::string("constructed from ") + source.what);
    EXPECT_EQ(constructed.capacity(), stored.capacity()) << source.what;
    EXPECT_EQ(constructed.isFixedASCII(), from.isFixedASCII()) << source.what;
    // The copy grows in place from what it was given: nothing of the source shows past its text.
    DWFString grown(from);
    grown.append(u"!");
    (void)grown.chars();
    expectState(grown, expected + u"!", std::string("grown copy of ") + source.what);
    for (const Target& target : targets) {
      const std::string what = std::string(source.what) + " over " + target.what;
      DWFString assigned = target.make();
      assigned = from;
      DWFString byUnits = target.make();
      byUnits.assign(static_cast<const DWFWChar*>(from), from.chars() * sizeof(DWFWChar));
      expectState(assigned, expected, what);
      EXPECT_EQ(assigned.capacity(), byUnits.capacity()) << what;
      EXPECT_EQ(assigned.isInline(), byUnits.isInline()) << what;
      EXPECT_EQ(assigned.isFixedASCII(), from.isFixedASCII()) << what;
      // Independent of the source afterwards.
      assigned.append(u"!");
      EXPECT_EQ(text(from), expected) << what;
      EXPECT_EQ(text(assigned), expected + u"!") << what;
    }
  }
}

TEST(String, AppendsAcrossTheLimit) {
  struct Row {
    std::u16string first;
    std::vector<std::u16string> pieces;
    bool readBetween;
  } rows[] = {
      {u"a", {u"b"}, false},                       // capacity 2: a chunk, then joined in place
      {u"abc", {u"d", u"e", u"f", u"g"}, false},   // reaches seven units through chunks
      {u"abc", {u"d", u"e", u"f", u"g", u"h"}, true},  // one past: the join goes to the heap
      {u"abcdefg", {u"h"}, false},                 // a full string's append leaves it
      {u"", {u"abcdef", u"g"}, true},              // from a terminator-only buffer
      {units(20), {u"x"}, false},                  // a heap string stays on the heap
  };
  for (const Row& row : rows) {
    DWFString s(row.first.c_str());
    if (row.first.empty()) s.append(u"");
    std::u16string expected = row.first;
    for (const std::u16string& piece : row.pieces) {
      expected += piece;
      s.append(piece.c_str());
      if (row.readBetween) expectState(s, expected, "read between");
    }
    expectState(s, expected, "joined");
    // Appending the string to itself doubles it, in place or through a chunk.
    s.append(s);
    expectState(s, expected + expected, "doubled");
  }
  // Until the next read, a pointer taken before an append to a chunk still gives the string's
  // own operations the text as it was, wherever the text went: after every prefix of each row.
  for (const Row& row : rows) {
    for (std::size_t taken = 0; taken < row.pieces.size(); ++taken) {
      for (int form = 0; form < 3; ++form) {
        DWFString s(row.first.c_str());
        if (row.first.empty()) s.append(u"");
        std::u16string held = row.first;
        for (std::size_t k = 0; k < taken; ++k) {
          s.append(row.pieces[k].c_str());
          held += row.pieces[k];
          if (row.readBetween) (void)s.chars();
        }
        const DWFWChar* before = s;
        if (held.empty() || s.empty()) continue;
        s.append(row.pieces[taken].c_str());
        if (form == 0) s = before;
        if (form == 1) s.assign(before, held.size() * 2);
        if (form == 2) s.append(before);
        expectState(s, form == 2 ? held + row.pieces[taken] + held : held, "taken before piece " + std::to_string(taken));
      }
    }
  }
}

TEST(String, RandomOperationsMatchAModelAroundTheLimit) {
  // A model of text and fixed-ASCII form beside two strings, driven by random operations whose
  // lengths cluster around the room in place; every step checks the whole state.
  std::mt19937 random(46);
  auto pick = [&](std::size_t below) { return std::size_t(random() % below); };
  auto piece = [&] {
    std::u16string out;
    const std::size_t length = pick(3) == 0 ? pick(20) : pick(DWFString::kInlineUnits + 2);
    for (std::size_t i = 0; i < length; ++i) out.push_back(static_cast<char16_t>(u'A' + pick(26)));
    return out;
  };
  DWFString strings[2];
  std::u16string model[2];
  bool fixed[2] = {false, false};
  for (int step = 0; step < 4000; ++step) {
    const std::size_t i = pick(2);
    const std::size_t other = 1 - i;
    DWFString& s = strings[i];
    const std::u16string value = piece();
    const std::string ascii(value.begin(), value.end());
    switch (pick(11)) {
      case 0: s = value.c_str(); model[i] = value; fixed[i] = false; break;
      case 1: s = ascii.c_str(); model[i] = value; fixed[i] = false; break;
      case 2: s = DWFString(ascii.c_str(), ascii.size(), true); model[i] = value; fixed[i] = true; break;
      case 3: s.append(value.c_str()); model[i] += value; fixed[i] = false; break;
      case 4:
        // A string without a buffer appends nothing; into an empty string the form comes along.
        if (static_cast<const DWFWChar*>(strings[other]) != nullptr) fixed[i] = s.empty() ? fixed[other] : fixed[i] && fixed[other];
        s.append(strings[other]);
        model[i] += model[other];
        break;
      case 5: s = strings[other]; model[i] = model[other]; fixed[i] = fixed[other]; break;
      case 6: {
        DWFString taken(std::move(strings[other]));
        s = std::move(taken);
        model[i] = model[other];
        fixed[i] = fixed[other];
        model[other].clear();
        fixed[other] = false;
        break;
      }
      case 7:
        if (!model[i].empty()) {
          const std::size_t start = pick(model[i].size());
          const std::size_t count = pick(DWFString::kInlineUnits + 2) + 1;
          s = s.substring(start, count);
          model[i] = model[i].substr(start, count);
          fixed[i] = false;
        }
        break;
      case 8: s.clear(); model[i].clear(); fixed[i] = false; break;
      case 9: (void)s.chars(); break;
      default:
        if (!model[i].empty()) {
          // From its own text: the tail, or all of it.
          const std::size_t start = pick(model[i].size());
          s = static_cast<const DWFWChar*>(s) + start;
          model[i] = model[i].substr(start);
          fixed[i] = false;
        }
        break;
    }
    for (std::size_t k = 0; k < 2; ++k) {
      expectState(strings[k], model[k], "step " + std::to_string(step));
      EXPECT_EQ(strings[k].isFixedASCII(), fixed[k]) << "step " << step;
    }
    EXPECT_EQ(strings[0] == strings[1], model[0] == model[1]) << "step " << step;
    EXPECT_EQ(strings[0] < strings[1], model[0] < model[1]) << "step " << step;
  }
}

TEST(String, ShortTextsReadTheSameFromManyThreads) {
  // Reading never changes a string without pending chunks, in place or on the heap, so shared
  // strings may be read from any number of threads at once.
  const DWFString shortText(u"84682");
  const DWFString longText(units(40).c_str());
  std::vector<std::thread> readers;
  std::atomic<int> mismatches{0};
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        if (!(shortText == DWFString(u"84682")) || shortText.chars() != 5 || shortText.find(u'6') != 2 ||
            longText.chars() != 40 || DWFString(shortText) != shortText) {
          ++mismatches;
        }
      }
    });
  }
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(mismatches.load(), 0);
}
