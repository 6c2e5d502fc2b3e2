// Resource libraries loaded as data files, resource strings by id, and the module file of an
// address, in the Windows services stand-in.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/windows/ClassLibrary.h"
#include "platform/windows/Resources.h"
#include "platform/windows/WinSim.h"

namespace {

using namespace Win32;

// Copies byte by byte without decoding, so it is right for ASCII alone. That is enough for the
// temporary paths used here.
std::u16string widen(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// Gives each test a folder of its own for resource files, removes it afterwards, and checks that
// the test freed the libraries it loaded.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's final name over the X characters, so this must be an array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/winsim-resources-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    _folder = pattern;
    _loadedBefore = WinSim::loadedDataFileCount();
    // Process strings are shared by the whole program, so those of an earlier test must go before
    // a null module is read.
    WinSim::clearProcessStrings();
  }
  void TearDown() override {
    // The files have to go first, because rmdir removes just empty folders.
    for (const std::string& file : _files) std::remove(file.c_str());
    rmdir(_folder.c_str());
    EXPECT_EQ(WinSim::loadedDataFileCount(), _loadedBefore);
  }
  // Writes a resource file and returns its full path.
  std::u16string write(const std::string& name, const std::string& bytes) {
    // The path is built as a full one because LoadLibraryExW refuses relative names.
    std::string path = _folder + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    // TearDown deletes what is listed here; a file made in another way would keep the folder from
    // being removed.
    _files.push_back(path);
    return widen(path);
  }
  std::string _folder;
  std::vector<std::string> _files;
  int32_t _loadedBefore = 0;
};

// A line holds a decimal id, a tab and the text; blank lines and those starting with # are
// skipped. In the file a doubled backslash stands for one and \n for a line break. The line for
// 1026 ends in CR LF, and the CR must not end up in the string.
const char kModuleStrings[] =
    "# the module's strings\n"
    "1024\tEPLOTEXT\n"
    "1025\tPlot metadata extension loaded. 100% \\\\ ready\\n\n"
    "\n"
    "1026\tcopyright=\r\n"
    "1027\t%ls %ls (%ls)\n"
    "1028\tdwfunits=\n"
    "1029\tdwfembed=\n"
    "7\tWei\xC3\x9F \xF0\x9F\x98\x80\n";

TEST_F(ResourcesTest, StringsLoadById) {
  HMODULE module = LoadLibraryExW(write("ZembraxRes.dll", kModuleStrings).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(WinSim::loadedDataFileCount(), _loadedBefore + 1);
  struct Row {
    UINT id;
    std::u16string expected;
  };
  const Row rows[] = {{1024, u"EPLOTEXT"},
                      {1025, u"Plot metadata extension loaded. 100% \\ ready\n"},
                      {1026, u"copyright="},
                      {1027, u"%ls %ls (%ls)"},
                      {1028, u"dwfunits="},
                      {1029, u"dwfembed="},
                      {7, u"Weiß \U0001F600"}};
  for (const Row& row : rows) {
    WCHAR buffer[128];
    int length = LoadStringW(module, row.id, buffer, 128);
    // The returned length leaves out the terminator. The text is checked once by that length and
    // once up to the terminator, so an error in either shows.
    EXPECT_EQ(std::u16string(buffer, static_cast<size_t>(length)), row.expected) << row.id;
    EXPECT_EQ(std::u16string(buffer), row.expected) << row.id;
  }
  WCHAR small[5];
  // Five units hold four characters and the terminator. The text is cut without an error, and the
  // result is the length copied, not the full 8.
  EXPECT_EQ(LoadStringW(module, 1024, small, 5), 4);
  EXPECT_EQ(std::u16string(small), u"EPLO");
  EXPECT_EQ(LoadStringW(module, 9999, small, 5), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  // The buffer still held "EPLO" from the call before, so this shows that a missing id empties it.
  EXPECT_EQ(small[0], 0);
  EXPECT_EQ(LoadStringW(module, 1024, nullptr, 5), 0);

  CString text;
  EXPECT_TRUE(text.LoadString(module, 1024));
  EXPECT_EQ(std::u16string(text), u"EPLOTEXT");
  // A failed load also clears the string, which held "EPLOTEXT" until now.
  EXPECT_FALSE(text.LoadString(module, 1));
  EXPECT_TRUE(text.IsEmpty());

  // FreeLibrary gives nonzero for success, the opposite of the registry calls, where 0 is success.
  EXPECT_NE(FreeLibrary(module), 0);
  EXPECT_EQ(FreeLibrary(module), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(LoadStringW(module, 1024, small, 5), 0);  // a freed handle is refused, not read

  // A library loaded after it gets a handle of its own, though its record may be allocated
  // where the freed one's was: the freed handle stays refused.
  HMODULE again = LoadLibraryExW(write("Other.dll", "1024\tOTHER\n").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, module);
  // The new library has a string 1024 as well, so a handle that reached the wrong record would
  // return text here instead of 0.
  EXPECT_EQ(LoadStringW(module, 1024, small, 5), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(LoadStringW(again, 1024, small, 5), 4);
  // Freeing the old handle again must leave the new library loaded, which the successful call
  // after it confirms.
  EXPECT_EQ(FreeLibrary(module), 0);
  EXPECT_NE(FreeLibrary(again), 0);
}

TEST_F(ResourcesTest, LongStringsLoadWhole) {
  // The string is far longer than the usual small buffers, so LoadString must fetch it at full
  // length rather than cut it.
  std::string longText(3000, 'x');
  HMODULE module = LoadLibraryExW(write("long.dll", "1\t" + longText + "\n").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  CString text;
  ASSERT_TRUE(text.LoadString(module, 1));
  EXPECT_EQ(text.GetLength(), 3000);
  FreeLibrary(module);
}

TEST_F(ResourcesTest, OnlyFullPathsOfWellFormedDataFilesLoad) {
  std::u16string good = write("good.dll", "1\tone\n");
  struct Row {
    const char* what;
    std::u16string path;
    DWORD flags;
    LSTATUS error;
  };
  // The write() calls run while the table is built, so the files exist before the loop starts. Id
  // 000001 has the value 1 and is refused for its six digits. The bytes C0 AF are a two-byte form
  // of a one-byte character, ED A0 80 encodes half a surrogate pair, and E2 82 lacks its third
  // byte. The oversized file is one long # line, so its size alone is wrong.
  const Row rows[] = {
      {"bare name", u"ZembraxRes.dll", LOAD_LIBRARY_AS_DATAFILE, ERROR_INVALID_PARAMETER},
      {"relative path", u"./good.dll", LOAD_LIBRARY_AS_DATAFILE, ERROR_INVALID_PARAMETER},
      {"empty name", u"", LOAD_LIBRARY_AS_DATAFILE, ERROR_INVALID_PARAMETER},
      {"code, not data", good, 0, ERROR_NOT_SUPPORTED},
      {"missing file", widen(_folder + "/missing.dll"), LOAD_LIBRARY_AS_DATAFILE, ERROR_FILE_NOT_FOUND},
      {"id with a letter", write("a.dll", "10a\tx\n"), LOAD_LIBRARY_AS_DATAFILE, ERROR_INVALID_DATA},
      {"id above 65535", write("b.dll", "65536\tx\n"), LOAD_LIBRARY_AS_DATAFILE, ERROR_INVALID_DATA},
      {"id of six digits", write("c.dll", "000001\tx\n"), LOAD_LIBRARY_AS_DATAFILE, ERROR_INVALID_DATA},
      {"no tab", write("d.dll", "1 x\n"), LOAD_LIBRARY_AS_DATAFILE, ERROR_INVALID_DATA},
      {"id twice", write("e.dll", "1\tx\n1\ty\n"), LOAD_LIBRARY_AS_DATAFILE, ERROR_INVALID_DATA},
      {"unknown escape", write("f.dll", "1\tx\\q\n"), LOAD_LIBRARY_AS_DATAFILE, ERROR_INVALID_DATA},
      {"backslash at the end", write("g.dll", "1\tx\\\n"), LOAD_LIBRARY_AS_DATAFILE, ERROR_INVALID_DATA},
      {"invalid UTF-8", write("h.dll", "1\t\xC3\x28\n"), LOAD_LIBRARY_AS_DATAFILE, ERROR_INVALID_DATA},
      {"overlong UTF-8", write("i.dll", "1\t\xC0\xAF\n"), LOAD_LIBRARY_AS_DATAFILE, ERROR_INVALID_DATA},
      {"encoded surrogate", write("j.dll", "1\t\xED\xA0\x80\n"), LOAD_LIBRARY_AS_DATAFILE, ERROR_INVALID_DATA},
      {"cut UTF-8", write("k.dll", "1\tx\xE2\x82"), LOAD_LIBRARY_AS_DATAFILE, ERROR_INVALID_DATA},
      {"file above 1 MiB", write("l.dll", std::string(kMaxResourceFileSize + 1, '#')), LOAD_LIBRARY_AS_DATAFILE,
       ERROR_INVALID_DATA},
  };
  for (const Row& row : rows) {
    // Cleared first, so an error code left by the row before can't pass for this row's.
    SetLastError(0);
    EXPECT_EQ(LoadLibraryExW(row.path.c_str(), nullptr, row.flags), nullptr) << row.what;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(row.error)) << row.what;
  }
  int reserved = 0;
  EXPECT_EQ(LoadLibraryExW(good.c_str(), &reserved, LOAD_LIBRARY_AS_DATAFILE), nullptr);
  EXPECT_EQ(LoadLibraryExW(nullptr, nullptr, LOAD_LIBRARY_AS_DATAFILE), nullptr);
  // The same file now loads, so the refusals above came from the flags and the reserved argument,
  // not from its contents.
  HMODULE module = LoadLibraryExW(good.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  FreeLibrary(module);
}

TEST_F(ResourcesTest, NullModuleReadsTheProcessStrings) {
  WCHAR buffer[32];
  // SetUp cleared the process strings, so the id can't be found yet.
  EXPECT_EQ(LoadStringW(nullptr, 1025, buffer, 32), 0);
  WinSim::setProcessString(1025, u"host message");
  EXPECT_EQ(LoadStringW(nullptr, 1025, buffer, 32), 12);
  EXPECT_EQ(std::u16string(buffer), u"host message");
  WinSim::clearProcessStrings();
}

TEST_F(ResourcesTest, ModuleFileOfAnAddressNamesTheLibraryThatHoldsIt) {
  // An address inside the stand-in's own shared library, the way a module finds its own file.
  HMODULE library = nullptr;
  // The address of a function picks the shared library that contains it. The flag for an unchanged
  // count means that no reference is taken, so there is nothing to free afterwards.
  ASSERT_NE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               reinterpret_cast<const void*>(&LoadStringW), &library),
            0);
  WCHAR path[4096];
  DWORD length = GetModuleFileNameW(library, path, 4096);
  ASSERT_GT(length, 0u);
  std::u16string libraryPath(path, length);
  EXPECT_EQ(libraryPath[0], u'/');
  EXPECT_NE(libraryPath.find(u"libwinsvc.so"), std::u16string::npos);

  // The program itself: the same path as /proc/self/exe, and for a null module too.
  HMODULE program = nullptr;
  // Static, so that it lies in the program's own image. A local variable would be on the stack,
  // which belongs to no module.
  static int inProgram = 0;
  ASSERT_NE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, &inProgram, &program), 0);
  char self[4096];
  // readlink writes no terminator, so the string below is built from the returned length.
  ssize_t selfLength = readlink("/proc/self/exe", self, sizeof self);
  ASSERT_GT(selfLength, 0);
  std::u16string expected = widen(std::string(self, static_cast<size_t>(selfLength)));
  length = GetModuleFileNameW(program, path, 4096);
  EXPECT_EQ(std::u16string(path, length), expected);
  length = GetModuleFileNameW(nullptr, path, 4096);
  EXPECT_EQ(std::u16string(path, length), expected);

  // Too small a buffer is cut and says so.
  WCHAR small[4];
  // The result is the buffer size, 4, not the three characters that fit in front of the
  // terminator. Together with the error code it tells a cut path from a whole one.
  EXPECT_EQ(GetModuleFileNameW(library, small, 4), 4u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(small[3], 0);
  // Without the flag for addresses the call fails, although the address is the one that worked
  // above.
  EXPECT_EQ(GetModuleHandleExW(0, &inProgram, &program), 0);

  // A data file's handle names its file.
  std::u16string file = write("ZembraxRes.dll", "1\tx\n");
  HMODULE data = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  length = GetModuleFileNameW(data, path, 4096);
  EXPECT_EQ(std::u16string(path, length), file);
  FreeLibrary(data);
  // Once the library is freed its handle no longer names a file, and the length is 0.
  EXPECT_EQ(GetModuleFileNameW(data, path, 4096), 0u);
}

}  // namespace
