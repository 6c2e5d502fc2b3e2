// The module's registry access over the stand-in's registry: the fallback from the machine hive
// to the user's hive for reading and for writing, the validation of values read, the
// hyperlink-extension default, and the feedback object's setting readers.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "extension/Feedback.h"
#include "extension/RegistryAccess.h"
#include "platform/host/Variables.h"
#include "platform/host/sim/HostSim.h"
#include "platform/windows/WinSim.h"

namespace {

using namespace Win32;

// The product root that the tests run under plus the module's own name; the first test holds it
// against moduleRegistryKey. kExtensionsKey is computed from it during start-up, so this
// definition has to stay above that one.
const std::u16string kModuleKey = u"Software\\Draftix\\R22\\Zembrax";
const std::u16string kExtensionsKey = kModuleKey + u"\\Hyperlink Extensions";

// Encodes text as the registry stores strings, low byte first whatever the machine's own order.
// "ab" becomes 61 00 62 00 and, when terminated, a further 00 00, six bytes in all. The
// unterminated form serves to make malformed values.
std::vector<uint8_t> utf16le(const std::u16string& text, bool terminated = true) {
  std::vector<uint8_t> bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  if (terminated) bytes.insert(bytes.end(), {0, 0});
  return bytes;
}

// Exposes the validated query for the rows that expect its result code.
class ProbeAccess : public QxRegistryAccess {
 public:
  using QxRegistryAccess::QxRegistryAccess;
  using QxRegistryAccess::queryValue;
};

// Every test here doubles as a leak check. The access objects live inside the test bodies and are
// destroyed before TearDown runs, so a destructor or a reopen that forgets to close its key shows
// up as a higher open count.
class RegistryAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostSim::reset();
    WinSim::resetRegistry();
    _openBefore = WinSim::openKeyCount();
  }
  void TearDown() override {
    WinSim::resetRegistry();
    EXPECT_EQ(WinSim::openKeyCount(), _openBefore) << "a registry key was left open";
  }
  int32_t _openBefore = 0;
};

// The key is worked out from the host's root at each call, so a changed root shows at once. The
// last line puts back the root that kModuleKey is written for.
TEST_F(RegistryAccessTest, ModuleKeyFollowsTheProductRoot) {
  EXPECT_EQ(moduleRegistryKey(), kModuleKey);
  qxApplicationServices()->setProductRegistryRootKey(u"Software\\Other\\R1");
  EXPECT_EQ(moduleRegistryKey(), u"Software\\Other\\R1\\Zembrax");
  qxApplicationServices()->setProductRegistryRootKey(u"Software\\Draftix\\R22");
}

// Only a missing key sends the search on to the user hive. Once the machine hive has the key, its
// values alone count, even when the wanted one is absent there. An invalid path is reported at
// once, although the user hive holds the setting under the proper key.
TEST_F(RegistryAccessTest, OpeningForReadingFallsBackToTheUserHiveOnlyForAMissingKey) {
  struct Row {
    const char* what;
    std::function<void()> setUp;
    const WCHAR* path;
    LSTATUS expectedStatus;
    std::u16string expectedText;  // of "Setting"; "-" when it must not be readable
  };
  const std::u16string path = kModuleKey;
  const Row rows[] = {
      {"a key only under the user hive is found",
       [] { WinSim::setStringValue(HKEY_CURRENT_USER, kModuleKey, u"Setting", u"user"); }, path.c_str(),
       ERROR_SUCCESS, u"user"},
      {"the machine hive's key wins",
       [] {
         WinSim::setStringValue(HKEY_LOCAL_MACHINE, kModuleKey, u"Setting", u"machine");
         WinSim::setStringValue(HKEY_CURRENT_USER, kModuleKey, u"Setting", u"user");
       },
       path.c_str(), ERROR_SUCCESS, u"machine"},
      {"a machine key without the value is not looked for under the user hive",
       [] {
         WinSim::setStringValue(HKEY_LOCAL_MACHINE, kModuleKey, u"Other", u"x");
         WinSim::setStringValue(HKEY_CURRENT_USER, kModuleKey, u"Setting", u"user");
       },
       path.c_str(), ERROR_SUCCESS, u"-"},
      {"a machine hive that refuses writes is still read",
       [] {
         WinSim::setStringValue(HKEY_LOCAL_MACHINE, kModuleKey, u"Setting", u"machine");
         WinSim::setHiveWritable(HKEY_LOCAL_MACHINE, false);
       },
       path.c_str(), ERROR_SUCCESS, u"machine"},
      {"no key in either hive", [] {}, path.c_str(), ERROR_FILE_NOT_FOUND, u"-"},
      {"a malformed path is final", [] { WinSim::setStringValue(HKEY_CURRENT_USER, kModuleKey, u"Setting", u"u"); },
       u"Software\\\\Draftix", ERROR_INVALID_PARAMETER, u"-"},
      {"a null path opens nothing and succeeds", [] {}, nullptr, ERROR_SUCCESS, u"-"},
  };
  for (const Row& row : rows) {
    WinSim::resetRegistry();
    row.setUp();
    // Constructed with a null path, the object starts without a key, so the open call on the next
    // line is the one being measured.
    ProbeAccess access(HKEY_LOCAL_MACHINE, nullptr);
    EXPECT_EQ(access.open(HKEY_LOCAL_MACHINE, row.path), row.expectedStatus) << row.what;
    std::unique_ptr<WCHAR[]> text;
    bool read = access.readString(u"Setting", text);
    if (row.expectedText == u"-") {
      EXPECT_FALSE(read) << row.what;
      EXPECT_EQ(text, nullptr) << row.what;
    } else {
      ASSERT_TRUE(read) << row.what;
      EXPECT_EQ(std::u16string(text.get()), row.expectedText) << row.what;
    }
    // Success alone does not imply an open key: with a null path, open reports ERROR_SUCCESS yet
    // nothing is open. The close below must succeed in that case and after a failed open as well.
    EXPECT_EQ(access.isOpen(), row.path != nullptr && row.expectedStatus == ERROR_SUCCESS) << row.what;
    EXPECT_EQ(access.close(), ERROR_SUCCESS) << row.what;
    EXPECT_FALSE(access.isOpen()) << row.what;
  }
}

// One stored value goes through readers of different strictness. The query checks the form of the
// string types, readString also insists on REG_SZ, and readDword wants a REG_DWORD of four bytes.
// So a well-formed REG_EXPAND_SZ passes the query but not readString, and a number of two or eight
// bytes passes the query but not readDword.
TEST_F(RegistryAccessTest, ValuesReadAreValidated) {
  struct Row {
    const char* what;
    DWORD type;
    std::vector<uint8_t> bytes;
    LSTATUS query;          // the validated query into a buffer large enough
    bool stringRead;        // readString
    std::u16string text;    // its text when read
    LSTATUS dword;          // readDword
  };
  // A string needs an even byte count and a closing zero unit, though zero bytes pass as empty
  // text. A multi-string needs two closing zero units; a lone one stands for the empty list, and
  // zero bytes are refused. The explicit length 4 keeps the embedded zeros, where a plain literal
  // would end at the first; with the added terminator that row has ten bytes.
  const Row rows[] = {
      {"a well-formed string", REG_SZ, utf16le(u"ab"), ERROR_SUCCESS, true, u"ab", ERROR_INVALID_DATA},
      {"a string of zero bytes is the empty string", REG_SZ, {}, ERROR_SUCCESS, true, u"", ERROR_INVALID_DATA},
      {"a lone terminator", REG_SZ, {0, 0}, ERROR_SUCCESS, true, u"", ERROR_INVALID_DATA},
      {"a string of odd size", REG_SZ, {'a', 0, 'b'}, ERROR_INVALID_DATA, false, u"", ERROR_INVALID_DATA},
      {"a string without its terminator", REG_SZ, utf16le(u"ab", false), ERROR_INVALID_DATA, false, u"",
       ERROR_INVALID_DATA},
      {"an expandable string is validated too", REG_EXPAND_SZ, {'a', 0, 0}, ERROR_INVALID_DATA, false, u"",
       ERROR_INVALID_DATA},
      {"an expandable string is no plain string", REG_EXPAND_SZ, utf16le(u"%x%"), ERROR_SUCCESS, false, u"",
       ERROR_INVALID_DATA},
      {"a multi-string with its two terminators", REG_MULTI_SZ, utf16le(std::u16string(u"a\0b\0", 4)), ERROR_SUCCESS,
       false, u"", ERROR_INVALID_DATA},
      {"an empty multi-string", REG_MULTI_SZ, {0, 0}, ERROR_SUCCESS, false, u"", ERROR_INVALID_DATA},
      {"a multi-string of zero bytes", REG_MULTI_SZ, {}, ERROR_INVALID_DATA, false, u"", ERROR_INVALID_DATA},
      {"a multi-string of odd size", REG_MULTI_SZ, {'a', 0, 0, 0, 0}, ERROR_INVALID_DATA, false, u"",
       ERROR_INVALID_DATA},
      {"a multi-string with one terminator", REG_MULTI_SZ, utf16le(u"a"), ERROR_INVALID_DATA, false, u"",
       ERROR_INVALID_DATA},
      {"a multi-string without terminators", REG_MULTI_SZ, utf16le(u"ab", false), ERROR_INVALID_DATA, false, u"",
       ERROR_INVALID_DATA},
      {"a 32-bit number", REG_DWORD, {0x78, 0x56, 0x34, 0x12}, ERROR_SUCCESS, false, u"", ERROR_SUCCESS},
      {"a 32-bit number of two bytes", REG_DWORD, {0x78, 0x56}, ERROR_SUCCESS, false, u"", ERROR_INVALID_DATA},
      {"a 32-bit number of eight bytes", REG_DWORD, {1, 2, 3, 4, 5, 6, 7, 8}, ERROR_SUCCESS, false, u"",
       ERROR_INVALID_DATA},
      {"binary data of odd size is not checked", REG_BINARY, {1, 2, 3}, ERROR_SUCCESS, false, u"",
       ERROR_INVALID_DATA},
      {"a value above the cap", REG_SZ, std::vector<uint8_t>(kMaxSettingBytes + 2, 0), ERROR_INVALID_DATA, false,
       u"", ERROR_INVALID_DATA},
  };
  for (const Row& row : rows) {
    WinSim::resetRegistry();
    WinSim::setRawValue(HKEY_LOCAL_MACHINE, kModuleKey, u"Value", row.type, row.bytes);
    ProbeAccess access(HKEY_LOCAL_MACHINE, kModuleKey.c_str());
    ASSERT_TRUE(access.isOpen()) << row.what;
    // A value over the cap reports REG_NONE although it exists, while smaller malformed values
    // still give their type. The oversized row is even in length and ends in zeros, so only its
    // size can be the reason for refusal.
    EXPECT_EQ(access.valueType(u"Value"), row.bytes.size() > kMaxSettingBytes ? REG_NONE : row.type) << row.what;

    // Sixteen spare bytes rule out a short buffer as the cause of a failure, and the 0xCC filling
    // keeps a terminator from being found by chance behind the data.
    std::vector<uint8_t> buffer(row.bytes.size() + 16, 0xCC);
    DWORD type = REG_NONE;
    DWORD size = static_cast<DWORD>(buffer.size());
    EXPECT_EQ(access.queryValue(u"Value", &type, buffer.data(), &size), row.query) << row.what;

    std::unique_ptr<WCHAR[]> text;
    EXPECT_EQ(access.readString(u"Value", text), row.stringRead) << row.what;
    if (row.stringRead) {
      ASSERT_NE(text, nullptr) << row.what;
      EXPECT_EQ(std::u16string(text.get()), row.text) << row.what;
    } else {
      EXPECT_EQ(text, nullptr) << row.what;
    }

    // The marker shows whether a failed read touched the variable. The single row that succeeds
    // stores 78 56 34 12, low byte first, which reads as 0x12345678.
    DWORD number = 0xDEADBEEF;
    EXPECT_EQ(access.readDword(u"Value", number), row.dword) << row.what;
    EXPECT_EQ(number, row.dword == ERROR_SUCCESS ? 0x12345678u : 0xDEADBEEFu)
        << row.what << ": changed only on success";
  }
}

// A null name is refused, but the empty name is a real one: it addresses the key's default value,
// stored in the first line as a string and therefore reported as REG_SZ. A failed readDword leaves
// the caller's 7 in place.
TEST_F(RegistryAccessTest, QueriesRefuseWhatTheyCannotAnswer) {
  WinSim::setStringValue(HKEY_LOCAL_MACHINE, kModuleKey, u"", u"default");
  ProbeAccess access(HKEY_LOCAL_MACHINE, kModuleKey.c_str());
  BYTE buffer[8];
  DWORD type = 0;
  EXPECT_EQ(access.queryValue(u"", &type, buffer, nullptr), ERROR_INVALID_PARAMETER) << "a buffer without a size";
  EXPECT_EQ(access.valueType(nullptr), REG_NONE) << "a null name";
  EXPECT_EQ(access.valueType(u"Missing"), REG_NONE) << "a missing value";
  EXPECT_EQ(access.valueType(u""), REG_SZ) << "the empty name is the default value";
  std::unique_ptr<WCHAR[]> text;
  EXPECT_FALSE(access.readString(nullptr, text));
  DWORD number = 7;
  EXPECT_EQ(access.readDword(u"Missing", number), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(number, 7u);

  // Without a key readDword answers ERROR_INVALID_HANDLE, distinct from the ERROR_FILE_NOT_FOUND
  // of an open key that lacks the value. The default value stored above must not be reached
  // through this object.
  ProbeAccess closed(HKEY_LOCAL_MACHINE, nullptr);
  EXPECT_FALSE(closed.readString(u"", text));
  EXPECT_EQ(closed.readDword(u"", number), ERROR_INVALID_HANDLE);
}

// The default's bytes as an independent tool encodes them.
std::vector<uint8_t> defaultBytesFromPython() {
  std::vector<uint8_t> bytes;
  // Needs python3 on the machine that runs the tests. The program encodes the text with its
  // terminator and prints the bytes as hex digits; if it cannot run, the vector comes back empty
  // and the caller's size check stops the test.
  FILE* pipe = popen("python3 -c \"import sys; sys.stdout.write(('%1?namedview=%2'+'\\0').encode('utf-16-le').hex())\"",
                     "r");
  if (pipe == nullptr) return bytes;
  // Room for the two digits of one byte and a terminator that fread never overwrites, because
  // stoul expects a terminated string. The loop ends at the first read that yields fewer than two
  // digits.
  char hex[3] = {};
  while (std::fread(hex, 1, 2, pipe) == 2) bytes.push_back(static_cast<uint8_t>(std::stoul(hex, nullptr, 16)));
  pclose(pipe);
  return bytes;
}

// The default goes wherever usable text is lacking: to the machine hive, or to the user hive if
// the machine hive refuses. Text that is already present in the hive finally opened is left alone,
// whatever program it names.
TEST_F(RegistryAccessTest, HyperlinkExtensionDefaultIsWrittenWhenEmptyOrMissing) {
  const std::vector<uint8_t> written = defaultBytesFromPython();
  // Fifteen characters and the terminator, at two bytes each, make 32. Stopping here also keeps an
  // empty result from being taken in the table for a value that must not exist.
  ASSERT_EQ(written.size(), 32u);
  const std::vector<uint8_t> kept = utf16le(u"viewer.exe %1");
  const std::vector<uint8_t> absent;
  struct Row {
    const char* what;
    std::function<void()> setUp;
    std::vector<uint8_t> machine;  // the value under the machine hive afterwards; empty: none
    std::vector<uint8_t> user;     // and under the user hive
  };
  const Row rows[] = {
      {"nothing yet: the key is made under the machine hive", [] {}, written, absent},
      {"an empty value is replaced",
       [] { WinSim::setStringValue(HKEY_LOCAL_MACHINE, kExtensionsKey, u".dwf", u""); }, written, absent},
      {"a value with text is kept",
       [] { WinSim::setStringValue(HKEY_LOCAL_MACHINE, kExtensionsKey, u".dwf", u"viewer.exe %1"); }, kept, absent},
      {"a value of another type is replaced",
       [] { WinSim::setDwordValue(HKEY_LOCAL_MACHINE, kExtensionsKey, u".dwf", 1); }, written, absent},
      {"a malformed string is replaced",
       [] { WinSim::setRawValue(HKEY_LOCAL_MACHINE, kExtensionsKey, u".dwf", REG_SZ, {'x', 0, 'y'}); }, written,
       absent},
      {"a refused machine hive: the key is made under the user hive",
       [] { WinSim::setHiveWritable(HKEY_LOCAL_MACHINE, false); }, absent, written},
      {"a refused machine hive keeps the user's text",
       [] {
         WinSim::setHiveWritable(HKEY_LOCAL_MACHINE, false);
         WinSim::setStringValue(HKEY_CURRENT_USER, kExtensionsKey, u".dwf", u"viewer.exe %1");
       },
       absent, kept},
      {"a refused machine hive's own text does not count for the user hive",
       [] {
         // The text stays in the machine hive, which can still be read but not written. It does
         // not hold back the default, because the check is made on the user hive's key, where the
         // value is missing.
         WinSim::setStringValue(HKEY_LOCAL_MACHINE, kExtensionsKey, u".dwf", u"viewer.exe %1");
         WinSim::setHiveWritable(HKEY_LOCAL_MACHINE, false);
       },
       kept, written},
      {"both hives refused: nothing is written and nothing is reported",
       [] {
         WinSim::setHiveWritable(HKEY_LOCAL_MACHINE, false);
         WinSim::setHiveWritable(HKEY_CURRENT_USER, false);
       },
       absent, absent},
  };
  for (const Row& row : rows) {
    WinSim::resetRegistry();
    row.setUp();
    ensureHyperlinkExtensionDefault();
    for (HKEY hive : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
      const std::vector<uint8_t>& expected = hive == HKEY_LOCAL_MACHINE ? row.machine : row.user;
      auto value = WinSim::rawValue(hive, kExtensionsKey, u".dwf");
      // An empty vector means that the value must not exist at all, not that it exists with zero
      // bytes. Examining both hives also catches a default written to the wrong one.
      if (expected.empty()) {
        EXPECT_FALSE(value.has_value()) << row.what;
      } else {
        ASSERT_TRUE(value.has_value()) << row.what;
        EXPECT_EQ(value->type, REG_SZ) << row.what;
        EXPECT_EQ(value->bytes, expected) << row.what;
      }
    }
  }
}

// With the machine hive refusing, the constructor creates the key under the user hive and leaves
// no key behind in the machine hive. The stored type is the one passed in, and the ten bytes of
// "text" include the terminator.
TEST_F(RegistryAccessTest, WriteAccessCreatesWithTheFallback) {
  WinSim::setHiveWritable(HKEY_LOCAL_MACHINE, false);
  QxRegistryWriteAccess access(HKEY_LOCAL_MACHINE, kModuleKey.c_str());
  ASSERT_TRUE(access.isOpen());
  EXPECT_EQ(access.writeString(u"Name", u"text", REG_EXPAND_SZ), ERROR_SUCCESS);
  // Refused without touching what is stored: the value checked further down still has the text and
  // type of the call above.
  EXPECT_EQ(access.writeString(u"Name", nullptr, REG_SZ), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(WinSim::keyExists(HKEY_LOCAL_MACHINE, kModuleKey));
  auto value = WinSim::rawValue(HKEY_CURRENT_USER, kModuleKey, u"Name");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(value->type, REG_EXPAND_SZ);
  EXPECT_EQ(value->bytes, utf16le(u"text"));
  // Reopening another path closes the first key; the user hive refused too is final.
  WinSim::setHiveWritable(HKEY_CURRENT_USER, false);
  // The failed open does not leave the object on its former key, so a later write cannot land
  // there by mistake.
  EXPECT_EQ(access.open(HKEY_LOCAL_MACHINE, (kModuleKey + u"\\Sub").c_str()), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(access.isOpen());
}

TEST_F(RegistryAccessTest, FeedbackReadsStringSettings) {
  // Eight marks and the terminator fill the nine-unit buffer of the loop exactly, so an untouched
  // buffer can be recognised after the call.
  const QxWChar kUnchanged[] = u"########";
  struct Row {
    const char* what;
    std::function<void()> setUp;
    const QxWChar* subKey;
    const QxWChar* valueName;
    int32_t bufferLength;
    bool found;
    std::u16string buffer;  // the buffer's text afterwards
  };
  // Length 5 leaves room for four characters, so 0123456789 arrives as 0123 plus a terminator, and
  // the call still returns true with no sign of the cut. Length 0 also returns true but writes
  // nothing, not even a terminator. A failed read leaves the marks in place.
  const Row rows[] = {
      {"a value of ten characters into five units keeps four and the terminator",
       [] { WinSim::setStringValue(HKEY_LOCAL_MACHINE, kModuleKey, u"Title", u"0123456789"); }, nullptr, u"Title", 5,
       true, u"0123"},
      {"a value that fits is copied whole",
       [] { WinSim::setStringValue(HKEY_LOCAL_MACHINE, kModuleKey, u"Title", u"0123"); }, nullptr, u"Title", 9, true,
       u"0123"},
      {"the empty name reads the key's default value",
       [] { WinSim::setStringValue(HKEY_LOCAL_MACHINE, kModuleKey, u"", u"dflt"); }, nullptr, u"", 9, true, u"dflt"},
      {"a subkey below the module key",
       [] { WinSim::setStringValue(HKEY_LOCAL_MACHINE, kModuleKey + u"\\Driver", u"Mode", u"fast"); }, u"Driver",
       u"Mode", 9, true, u"fast"},
      {"a key only under the user hive",
       [] { WinSim::setStringValue(HKEY_CURRENT_USER, kModuleKey, u"Title", u"mine"); }, nullptr, u"Title", 9, true,
       u"mine"},
      {"a buffer length of 0 copies nothing",
       [] { WinSim::setStringValue(HKEY_LOCAL_MACHINE, kModuleKey, u"Title", u"0123"); }, nullptr, u"Title", 0, true,
       kUnchanged},
      {"a missing value is not found and leaves the buffer alone",
       [] { WinSim::setStringValue(HKEY_LOCAL_MACHINE, kModuleKey, u"Other", u"x"); }, nullptr, u"Title", 9, false,
       kUnchanged},
      {"a missing default value is not found either",
       [] { WinSim::setStringValue(HKEY_LOCAL_MACHINE, kModuleKey, u"Other", u"x"); }, nullptr, u"", 9, false,
       kUnchanged},
      {"a number is no string setting",
       [] { WinSim::setDwordValue(HKEY_LOCAL_MACHINE, kModuleKey, u"Title", 5); }, nullptr, u"Title", 9, false,
       kUnchanged},
      {"a malformed string is no setting",
       [] { WinSim::setRawValue(HKEY_LOCAL_MACHINE, kModuleKey, u"Title", REG_SZ, {'a', 0, 'b', 0}); }, nullptr,
       u"Title", 9, false, kUnchanged},
      {"no module key", [] {}, nullptr, u"Title", 9, false, kUnchanged},
      {"a null value name", [] { WinSim::setStringValue(HKEY_LOCAL_MACHINE, kModuleKey, u"", u"dflt"); }, nullptr,
       nullptr, 9, false, kUnchanged},
  };
  for (const Row& row : rows) {
    WinSim::resetRegistry();
    row.setUp();
    QxWChar buffer[9];
    std::copy(std::begin(kUnchanged), std::end(kUnchanged), buffer);
    MyFeedback feedback;
    QxApPlotFeedbackObject& asDriverSeesIt = feedback;
    EXPECT_EQ(asDriverSeesIt.readStringSetting(row.subKey, row.valueName, buffer, row.bufferLength), row.found)
        << row.what;
    // Compares up to the first terminator only; after a shortened copy the old marks behind it are
    // not looked at.
    EXPECT_EQ(std::u16string(buffer), row.buffer) << row.what;
  }
}

TEST_F(RegistryAccessTest, FeedbackReadsNumberSettings) {
  struct Row {
    const char* what;
    std::function<void()> setUp;
    const QxWChar* subKey;
    const QxWChar* valueName;
    bool found;
    uint32_t value;  // afterwards
  };
  constexpr uint32_t kUnchanged = 0xA5A5A5A5u;
  // A number setting must be a REG_DWORD of exactly four bytes: the string "42" is not parsed and
  // two bytes are not widened. In both cases the call returns false and the marker survives. The
  // empty name again means the default value, and a subkey present only in the user hive is
  // reached through the same fallback as for strings.
  const Row rows[] = {
      {"a 32-bit number", [] { WinSim::setDwordValue(HKEY_LOCAL_MACHINE, kModuleKey, u"Flags", 42); }, nullptr,
       u"Flags", true, 42},
      {"a 32-bit default value", [] { WinSim::setDwordValue(HKEY_LOCAL_MACHINE, kModuleKey, u"", 3); }, nullptr, u"",
       true, 3},
      {"under a subkey of the user hive",
       [] { WinSim::setDwordValue(HKEY_CURRENT_USER, kModuleKey + u"\\Driver", u"Flags", 9); }, u"Driver", u"Flags",
       true, 9},
      {"a string is no number setting and leaves the destination alone",
       [] { WinSim::setStringValue(HKEY_LOCAL_MACHINE, kModuleKey, u"Flags", u"42"); }, nullptr, u"Flags", false,
       kUnchanged},
      {"a number of two bytes",
       [] { WinSim::setRawValue(HKEY_LOCAL_MACHINE, kModuleKey, u"Flags", REG_DWORD, {1, 0}); }, nullptr, u"Flags",
       false, kUnchanged},
      {"a missing value", [] { WinSim::setDwordValue(HKEY_LOCAL_MACHINE, kModuleKey, u"Other", 1); }, nullptr,
       u"Flags", false, kUnchanged},
      {"no module key", [] {}, nullptr, u"Flags", false, kUnchanged},
  };
  for (const Row& row : rows) {
    WinSim::resetRegistry();
    row.setUp();
    // Preset anew for each row; otherwise a failed read would be judged by the number the row
    // before had left.
    uint32_t value = kUnchanged;
    MyFeedback feedback;
    EXPECT_EQ(feedback.readDwordSetting(row.subKey, row.valueName, &value), row.found) << row.what;
    EXPECT_EQ(value, row.value) << row.what;
  }
  MyFeedback feedback;
  EXPECT_FALSE(feedback.readDwordSetting(nullptr, u"Flags", nullptr));
}

}  // namespace
