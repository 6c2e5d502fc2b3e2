// Temporary files: where and how they are created (private mode, exclusive, inside the
// temporary folder), delete-or-keep, the switch from writing to reading, and independent readers.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dwfcore/Exception.h"
#include "dwfcore/TempFile.h"
#include "tests/support/TestSupport.h"

using namespace DWFCore;
using dwftest::readAll;

namespace {

std::string Narrow(const DWFFile& file) {
  std::string path;
  EXPECT_TRUE(file.systemName(path));
  return path;
}

// Points TMPDIR at a fresh folder for the test's lifetime and puts the old value back after.
class TemporaryFolderOverride {
 public:
  explicit TemporaryFolderOverride(const std::string& leaf = "") {
    const char* old = std::getenv("TMPDIR");
    if (old != nullptr) _previous = old;
    _folder = _root.path();
    if (!leaf.empty()) {
      _folder += "/" + leaf;
      EXPECT_EQ(::mkdir(_folder.c_str(), 0700), 0);
    }
    ::setenv("TMPDIR", _folder.c_str(), 1);
  }
  ~TemporaryFolderOverride() {
    if (_previous) {
      ::setenv("TMPDIR", _previous->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  const std::string& folder() const { return _folder; }

  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    DIR* directory = ::opendir(_folder.c_str());
    if (directory == nullptr) return names;
    while (const dirent* entry = ::readdir(directory)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(directory);
    return names;
  }

 private:
  std::optional<std::string> _previous;
  // Made in the temporary folder in force before the override, and removed after it ends.
  dwftest::TempFolder _root{"dwf-tempfile-test"};
  std::string _folder;
};

void WriteAll(DWFOutputStream& stream, const std::string& bytes) {
  EXPECT_EQ(stream.write(bytes.data(), bytes.size()), bytes.size());
}

}  // namespace

// The file is made in the temporary folder under the prefix, owner-only whatever the umask,
// and each Create makes a file of its own.
TEST(TempFile, CreatesPrivateFilesInTheTemporaryFolder) {
  TemporaryFolderOverride override;
  const mode_t previousMask = ::umask(0);
  std::vector<std::unique_ptr<DWFTempFile>> files;
  std::set<std::string> names;
  for (int i = 0; i < 50; ++i) {
    files.emplace_back(DWFTempFile::Create(DWFString(u"TKOPCXMLTempStream"), true));
    const std::string path = Narrow(files.back()->file());
    names.insert(path);
    EXPECT_EQ(path.rfind(override.folder() + "/TKOPCXMLTempStream", 0), 0u) << path;
    struct stat status;
    ASSERT_EQ(::lstat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0600u) << path;
  }
  ::umask(previousMask);
  EXPECT_EQ(names.size(), 50u);
  EXPECT_EQ(override.entries().size(), 50u);
}

// Separators in the prefix cannot lead out of the temporary folder.
TEST(TempFile, PrefixNeverLeavesTheFolder) {
  TemporaryFolderOverride override("inner");
  std::unique_ptr<DWFTempFile> file(DWFTempFile::Create(DWFString(u"../escape/x"), true));
  const std::filesystem::path path(Narrow(file->file()));
  EXPECT_EQ(path.parent_path().string(), override.folder());
  EXPECT_EQ(path.filename().string().rfind(".._escape_x", 0), 0u) << path;
}

// A zero unit ends a file name, so the prefix is cut there and the random suffix still follows:
// files made with such a prefix keep names of their own.
TEST(TempFile, PrefixEndsAtAZeroUnit) {
  TemporaryFolderOverride override;
  const DWFString prefix(u"cut\0away", 8 * sizeof(DWFWChar));
  ASSERT_EQ(prefix.chars(), 8u);
  std::unique_ptr<DWFTempFile> first(DWFTempFile::Create(prefix, true));
  std::unique_ptr<DWFTempFile> second(DWFTempFile::Create(prefix, true));
  const std::filesystem::path one(Narrow(first->file()));
  const std::filesystem::path two(Narrow(second->file()));
  EXPECT_EQ(one.parent_path().string(), override.folder());
  EXPECT_EQ(one.filename().string().rfind("cut", 0), 0u) << one;
  EXPECT_EQ(one.filename().string().size(), 3u + 12u) << one;  // the prefix and the suffix
  EXPECT_EQ(one.filename().string().find("away"), std::string::npos) << one;
  EXPECT_NE(one, two);
  EXPECT_EQ(override.entries().size(), 2u);
}

TEST(TempFile, FolderNamesOutsideTheBMPAreKept) {
  TemporaryFolderOverride override("tmp-\xF0\x9F\x98\x80-\xC3\xA9");
  std::unique_ptr<DWFTempFile> file(DWFTempFile::Create(DWFString(u"p\U0001F600"), false));
  const std::vector<std::string> entries = override.entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].rfind("p\xF0\x9F\x98\x80", 0), 0u);
  EXPECT_EQ(Narrow(file->file()), override.folder() + "/" + entries[0]);
}

TEST(TempFile, UnusableFolderFailsToOpen) {
  TemporaryFolderOverride override;
  ::setenv("TMPDIR", (override.folder() + "/missing").c_str(), 1);
  try {
    delete DWFTempFile::Create(DWFString(u"x"), true);
    ADD_FAILURE() << "nothing thrown";
  } catch (const DWFIOException& e) {
    EXPECT_EQ(std::u16string(e.message()), u"Failed to open file");
  }
}

TEST(TempFile, DeletesOrKeepsAsAsked) {
  struct Row {
    bool deleteOnDestroy;
    bool readFirst;
    bool remains;
  } rows[] = {{true, false, false}, {true, true, false}, {false, false, true}, {false, true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "delete " << row.deleteOnDestroy << " read " << row.readFirst);
    TemporaryFolderOverride override;
    std::string path;
    {
      std::unique_ptr<DWFTempFile> file(DWFTempFile::Create(DWFString(u"keep"), row.deleteOnDestroy));
      path = Narrow(file->file());
      WriteAll(file->getOutputStream(), "written, never flushed by the caller");
      if (row.readFirst) {
        std::unique_ptr<DWFFileInputStream> reader(file->getInputStream());
        EXPECT_EQ(readAll<std::string>(*reader), "written, never flushed by the caller");
      }
    }
    EXPECT_EQ(std::filesystem::exists(path), row.remains);
    if (row.remains) {
      EXPECT_EQ(std::filesystem::file_size(path), 36u);
    }
  }
}

TEST(TempFile, OutputAfterInputThrows) {
  TemporaryFolderOverride override;
  std::unique_ptr<DWFTempFile> file(DWFTempFile::Create(DWFString(u"x"), true));
  EXPECT_EQ(&file->getOutputStream(), &file->getOutputStream());
  delete file->getInputStream();
  try {
    file->getOutputStream();
    ADD_FAILURE() << "nothing thrown";
  } catch (const DWFIOException& e) {
    EXPECT_EQ(std::u16string(e.message()), u"No valid output stream is available");
    EXPECT_STREQ(e.function(), "DWFCore::DWFTempFile::getOutputStream");
  }
}

// Each reader starts at the beginning and moves on its own; readers outlive the temporary file
// (the removed file's content stays reachable through open handles).
TEST(TempFile, ReadersAreIndependent) {
  TemporaryFolderOverride override;
  std::string content;
  for (int i = 0; i < 5000; ++i) content += std::to_string(i) + ",";
  std::unique_ptr<DWFFileInputStream> first;
  std::unique_ptr<DWFFileInputStream> second;
  {
    std::unique_ptr<DWFTempFile> file(DWFTempFile::Create(DWFString(u"readers"), true));
    DWFFileOutputStream& output = file->getOutputStream();
    WriteAll(output, content.substr(0, 1000));
    WriteAll(output, content.substr(1000));
    first.reset(file->getInputStream());
    EXPECT_EQ(first->available(), content.size());
    char head[10];
    ASSERT_EQ(first->read(head, sizeof head), sizeof head);
    EXPECT_EQ(std::string(head, sizeof head), content.substr(0, 10));
    second.reset(file->getInputStream());
    EXPECT_EQ(second->available(), content.size());
    EXPECT_EQ(readAll<std::string>(*second), content);
  }
  EXPECT_TRUE(override.entries().empty());
  EXPECT_EQ(readAll<std::string>(*first), content.substr(10));
  EXPECT_EQ(first->available(), 0u);
}
