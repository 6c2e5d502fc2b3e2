// The in-process system registry of the Windows services stand-in: result codes, the hive that
// refuses writes, raw values and the dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/windows/Registry.h"
#include "platform/windows/WinSim.h"

namespace {

using namespace Win32;

// Starts each test with a reset registry and checks at the end that the test closed the keys it
// opened. A new test must close its handles, also the ones it opens just to look at a status.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WinSim::resetRegistry();
    // A reset leaves open handles alone, so the count is taken as a starting value rather than
    // assumed to be zero.
    _openBefore = WinSim::openKeyCount();
  }
  void TearDown() override { EXPECT_EQ(WinSim::openKeyCount(), _openBefore); }
  int32_t _openBefore = 0;
};

const WCHAR* const kModuleKey = u"Software\\Draftix\\R22\\Zembrax";

TEST_F(RegistryTest, OpenAndCreateGiveTheSystemsCodes) {
  WinSim::setHiveWritable(HKEY_LOCAL_MACHINE, false);
  // Setting a value creates the keys on its path, which is what the rows for the user hive open.
  WinSim::setStringValue(HKEY_CURRENT_USER, kModuleKey, u"FileNotSavedMessage", u"Not saved");
  // The address of a local variable serves twice: as a root that is no key, and as a non-null
  // start value for the result handle.
  int anchor = 0;
  struct Row {
    const char* what;
    HKEY root;
    const WCHAR* path;
    bool create;
    REGSAM access;
    LSTATUS expected;
  };
  // An empty path opens the root itself. In the refusing hive that works for reading and fails for
  // writing, so the access asked for decides and not just whether a key would be created. Names
  // match in any case, and one backslash may end a path but not start it or follow another.
  const Row rows[] = {
      {"missing key under the machine hive", HKEY_LOCAL_MACHINE, kModuleKey, false, KEY_READ, ERROR_FILE_NOT_FOUND},
      {"key of the user hive", HKEY_CURRENT_USER, kModuleKey, false, KEY_READ, ERROR_SUCCESS},
      {"names compare ignoring case", HKEY_CURRENT_USER, u"SOFTWARE\\draftix\\r22\\zEMBRAX", false, KEY_READ,
       ERROR_SUCCESS},
      {"a trailing backslash is allowed", HKEY_CURRENT_USER, u"Software\\", false, KEY_READ, ERROR_SUCCESS},
      {"create in a hive that refuses writes", HKEY_LOCAL_MACHINE, kModuleKey, true, KEY_ALL_ACCESS,
       ERROR_ACCESS_DENIED},
      {"write access to a hive that refuses writes", HKEY_LOCAL_MACHINE, u"", false, KEY_WRITE, ERROR_ACCESS_DENIED},
      {"read access to that hive", HKEY_LOCAL_MACHINE, u"", false, KEY_READ, ERROR_SUCCESS},
      {"create in the user hive", HKEY_CURRENT_USER, u"Software\\Draftix\\R22\\Zembrax\\Hyperlink Extensions", true,
       KEY_ALL_ACCESS, ERROR_SUCCESS},
      {"leading backslash", HKEY_CURRENT_USER, u"\\Software", false, KEY_READ, ERROR_INVALID_PARAMETER},
      {"empty name inside the path", HKEY_CURRENT_USER, u"Software\\\\Draftix", false, KEY_READ,
       ERROR_INVALID_PARAMETER},
      {"root that is no key", reinterpret_cast<HKEY>(&anchor), u"Software", false, KEY_READ, ERROR_INVALID_HANDLE},
  };
  for (const Row& row : rows) {
    // Starting from a non-null value makes the check after a failure mean something: the call
    // itself must have set the handle to null.
    HKEY key = reinterpret_cast<HKEY>(&anchor);
    DWORD disposition = 0;
    LSTATUS status = row.create ? RegCreateKeyExW(row.root, row.path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                                  row.access, nullptr, &key, &disposition)
                                : RegOpenKeyExW(row.root, row.path, 0, row.access, &key);
    EXPECT_EQ(status, row.expected) << row.what;
    if (status == ERROR_SUCCESS) {
      // Successful rows are closed at once, or the count checked in TearDown would be off.
      EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS) << row.what;
    } else {
      EXPECT_EQ(key, nullptr) << row.what;
    }
  }
  // Windows allows 255 characters in a key name, so 256 is the shortest name that is too long.
  std::u16string longName(256, u'k');
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, longName.c_str(), 0, KEY_READ, &key), ERROR_INVALID_PARAMETER);
  // This key exists by now, so the missing result pointer is the reason for the refusal.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, CreateReportsWhetherTheKeyIsNew) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  // The machine hive accepts this right after the reset in SetUp; the test does not switch writing
  // on itself.
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kModuleKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  RegCloseKey(key);
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kModuleKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  // The same call on the same path now finds the key, which outlived the closing of its first
  // handle.
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(key);
  // Creating the deep key also created the keys above it. The user hive must stay without them.
  EXPECT_TRUE(WinSim::keyExists(HKEY_LOCAL_MACHINE, u"software\\draftix"));
  EXPECT_FALSE(WinSim::keyExists(HKEY_CURRENT_USER, u"Software"));
}

TEST_F(RegistryTest, QueriesReturnRawBytesWithSizeCodes) {
  // A string of 5 bytes: odd, so malformed; the registry keeps it as it is.
  WinSim::setRawValue(HKEY_LOCAL_MACHINE, kModuleKey, u"Odd", REG_SZ, {'a', 0, 'b', 0, 'c'});
  // An empty name sets the key's default value, which is read back further down with a null name.
  WinSim::setStringValue(HKEY_LOCAL_MACHINE, kModuleKey, u"", u"default");
  WinSim::setDwordValue(HKEY_LOCAL_MACHINE, kModuleKey, u"Count", 0x01020304);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kModuleKey, 0, KEY_READ, &key), ERROR_SUCCESS);

  DWORD type = 0, size = 0;
  BYTE data[64];
  // A null data pointer with a size pointer just asks for type and size. The name is found
  // although its case differs.
  ASSERT_EQ(RegQueryValueExW(key, u"odd", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 5u);
  // The size goes in as the room available and comes out as the size of the value: 4 goes in, 5
  // comes out with ERROR_MORE_DATA. It must therefore be set again before each call that reads
  // data.
  size = 4;
  EXPECT_EQ(RegQueryValueExW(key, u"Odd", nullptr, &type, data, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 5u);
  size = sizeof data;
  ASSERT_EQ(RegQueryValueExW(key, u"Odd", nullptr, &type, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 5u);
  // The length is given explicitly because the bytes contain zeros and end without a terminator;
  // the registry must not add one.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), 5), std::string("a\0b\0c", 5));
  // Without a size pointer the call can't know how much room the buffer has.
  EXPECT_EQ(RegQueryValueExW(key, u"Odd", nullptr, &type, data, nullptr), ERROR_INVALID_PARAMETER);
  DWORD reserved = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"Odd", &reserved, &type, nullptr, &size), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueExW(key, u"Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);

  // A null or empty name reads the default value.
  size = sizeof data;
  ASSERT_EQ(RegQueryValueExW(key, nullptr, nullptr, &type, data, &size), ERROR_SUCCESS);
  // "default" has seven characters; with the terminator that is eight, at two bytes each.
  EXPECT_EQ(size, 16u);
  size = sizeof data;
  ASSERT_EQ(RegQueryValueExW(key, u"Count", nullptr, &type, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(size, 4u);
  // The number is stored with its low byte first, so 0x01020304 starts with 0x04.
  EXPECT_EQ(data[0], 0x04);

  // Writes need a key opened for them.
  EXPECT_EQ(RegSetValueExW(key, u"New", 0, REG_SZ, data, 2), ERROR_ACCESS_DENIED);
  RegCloseKey(key);
  // Closing twice must give an error code and must not count as a second close.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegQueryValueExW(key, u"Odd", nullptr, &type, nullptr, &size), ERROR_INVALID_HANDLE);

  // A key opened after it gets a handle of its own, though its record may be allocated where the
  // closed one's was: the closed handle stays refused.
  HKEY again = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kModuleKey, 0, KEY_READ, &again), ERROR_SUCCESS);
  EXPECT_NE(again, key);
  EXPECT_EQ(RegQueryValueExW(key, u"Odd", nullptr, &type, nullptr, &size), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegQueryValueExW(again, u"Odd", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(again), ERROR_SUCCESS);
}

TEST_F(RegistryTest, WritesStoreTheBytesGivenAndRespectTheRefusingHive) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Draftix\\R22\\Zembrax\\Hyperlink Extensions", 0, nullptr,
                            0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  std::u16string text = u"%1?namedview=%2";
  // The size is in bytes and includes the terminator: (15 + 1) * 2 = 32. The registry stores just
  // what it is given, so a size without the terminator would leave it out.
  ASSERT_EQ(RegSetValueExW(key, u".dwf", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                           static_cast<DWORD>((text.size() + 1) * 2)),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExW(key, u"x", 1, REG_SZ, nullptr, 0), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegSetValueExW(key, u"x", 0, REG_SZ, nullptr, 4), ERROR_INVALID_PARAMETER);
  // The size claimed is far larger than the text behind the pointer, so the call has to refuse it
  // before it reads any data.
  EXPECT_EQ(RegSetValueExW(key, u"x", 0, REG_BINARY, reinterpret_cast<const BYTE*>(text.c_str()), kMaxValueDataSize + 1),
            ERROR_INVALID_PARAMETER);
  // The key was opened with full access while the hive still took writes. The hive is checked
  // again at the write, so the open handle does not get round the refusal.
  WinSim::setHiveWritable(HKEY_CURRENT_USER, false);
  EXPECT_EQ(RegSetValueExW(key, u"Later", 0, REG_SZ, reinterpret_cast<const BYTE*>(u""), 2), ERROR_ACCESS_DENIED);
  RegCloseKey(key);

  // The stored bytes are UTF-16LE with the terminator, as Python encodes them.
  auto stored = WinSim::rawValue(HKEY_CURRENT_USER, u"software\\DRAFTIX\\R22\\Zembrax\\Hyperlink Extensions", u".DWF");
  // The lookup spells key and value in another case than the write did. The result is an optional,
  // so it must hold something before the lines below use it.
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->type, REG_SZ);
  std::string hex;
  for (uint8_t byte : stored->bytes) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", byte);
    hex += two;
  }
  // Python encodes the text and a zero character on its own, which gives an independent check of
  // byte order and terminator. print ends its line with a newline, hence the one added to hex in
  // the comparison.
  FILE* python = popen("python3 -c \"print(('%1?namedview=%2'+chr(0)).encode('utf-16-le').hex())\"", "r");
  ASSERT_NE(python, nullptr);
  char line[256] = {0};
  ASSERT_NE(std::fgets(line, sizeof line, python), nullptr);
  pclose(python);
  EXPECT_EQ(hex + "\n", std::string(line));
  EXPECT_EQ(stored->bytes.size(), 32u);
}

TEST_F(RegistryTest, DumpListsBothHivesAsText) {
  WinSim::setStringValue(HKEY_LOCAL_MACHINE, kModuleKey, u"FileNotSavedComment", u"Draft copy");
  // Three bytes are no whole number of UTF-16 units, so the dump has to show them as hex instead
  // of text.
  WinSim::setRawValue(HKEY_LOCAL_MACHINE, kModuleKey, u"Broken", REG_SZ, {0x41, 0x00, 0x42});
  WinSim::setDwordValue(HKEY_CURRENT_USER, u"Software", u"Flags", 3);
  // The machine hive comes first, and a key is listed before the keys under it. "Broken" stands
  // before "FileNotSavedComment" although it was stored later, so the output does not follow the
  // order of writing.
  EXPECT_EQ(WinSim::dumpRegistry(),
            "HKEY_LOCAL_MACHINE\n"
            "HKEY_LOCAL_MACHINE\\Software\n"
            "HKEY_LOCAL_MACHINE\\Software\\Draftix\n"
            "HKEY_LOCAL_MACHINE\\Software\\Draftix\\R22\n"
            "HKEY_LOCAL_MACHINE\\Software\\Draftix\\R22\\Zembrax\n"
            "  \"Broken\" REG_SZ hex:410042\n"
            "  \"FileNotSavedComment\" REG_SZ \"Draft copy\"\n"
            "HKEY_CURRENT_USER\n"
            "HKEY_CURRENT_USER\\Software\n"
            "  \"Flags\" REG_DWORD 3\n");
}

TEST_F(RegistryTest, HandlesOutliveAReset) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kModuleKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // The reset removes the keys while this handle is still open.
  WinSim::resetRegistry();
  DWORD size = 0;
  // The handle is still accepted, since the code is not ERROR_INVALID_HANDLE, but there is no
  // value left to find.
  EXPECT_EQ(RegQueryValueExW(key, u"x", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // A write through the old handle must be refused and must not bring the key back, as the last
  // check of the test confirms.
  EXPECT_EQ(RegSetValueExW(key, u"x", 0, REG_SZ, reinterpret_cast<const BYTE*>(u""), 2), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_FALSE(WinSim::keyExists(HKEY_LOCAL_MACHINE, kModuleKey));
}

}  // namespace
