// Files, file descriptors and file streams: seek results of both descriptors, the available
// count of the input stream, sizes, names with characters outside the BMP as the system sees
// them, exclusive creation, and the error of every misuse.
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dwfcore/Exception.h"
#include "dwfcore/File.h"
#include "dwfcore/FileDescriptor.h"
#include "dwfcore/FileInputStream.h"
#include "dwfcore/FileOutputStream.h"
#include "dwfcore/posix/StandardFileDescriptor.h"
#include "dwfcore/posix/StreamFileDescriptor.h"
#include "tests/support/TestSupport.h"

using namespace DWFCore;
using dwftest::runPython;
using dwftest::TempFolder;
using dwftest::thrownMessage;
using dwftest::toHex;

namespace {

// Turns each byte into one UTF-16 unit, which is correct for ASCII alone; the two bytes of a UTF-8
// "é" would become two characters.
std::u16string Widen(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

DWFFile FileNamed(const std::string& asciiPath) { return DWFFile(DWFString(Widen(asciiPath).c_str())); }

// Counts the entries of /proc/self/fd, so it needs Linux. Reading that directory takes a handle
// itself, which is included in the result; as every call has the same extra, compare two results
// rather than rely on one.
int OpenHandleCount() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}

enum class Kind { kStdio, kHandle };

// Returns a descriptor that is not yet open; the caller opens it. The same test body can then run
// over both implementations.
std::unique_ptr<DWFFileDescriptor> ReadingDescriptor(Kind kind, const DWFFile& file) {
  if (kind == Kind::kStdio) return std::make_unique<DWFStreamFileDescriptor>(file, DWFString(u"rb"));
  return std::make_unique<DWFStandardFileDescriptor>(file, DWFStandardFileDescriptor::kAccessRead,
                                                     DWFStandardFileDescriptor::kOpenExisting);
}

}  // namespace

// The stdio descriptor answers a seek with the position before the move, the handle descriptor
// with the position after it; the stream's available count follows the position either way and
// stays within 0..size.
TEST(FileInputStream, SeekResultsAndAvailable) {
  // The rows run in order on one stream and each starts where the one before ended, so they cannot
  // be moved or run alone. After seek (0, 10) the position is 10; seek (1, 50) then gives 10 from
  // stdio and 60 from the handle, with 1000 - 60 = 940 left. The results are not looked at in read
  // rows.
  struct Row {
    const char* shows;
    int origin;
    int32_t offset;  // 0 with read > 0: a read of that many bytes instead of a seek
    uint64_t read;
    uint32_t stdioResult;
    uint32_t handleResult;
    uint64_t available;
  } rows[] = {
      {"read 100 bytes", 0, 0, 100, 0, 0, 900},
      {"seek (0, 10)", SEEK_SET, 10, 0, 100, 10, 990},
      {"seek (1, 50)", SEEK_CUR, 50, 0, 10, 60, 940},
      {"seek (2, -4)", SEEK_END, -4, 0, 60, 996, 4},
      {"read past the end gives what is left", 0, 0, 100, 0, 0, 0},
      {"seek (0, 50) back near the start", SEEK_SET, 50, 0, 1000, 50, 950},
      {"seek (1, -50) to the start", SEEK_CUR, -50, 0, 50, 0, 1000},
      {"seek past the end leaves nothing, not a wrapped count", SEEK_SET, 5000, 0, 0, 5000, 0},
      {"seek (2, 0)", SEEK_END, 0, 0, 5000, 1000, 0},
  };
  TempFolder folder("dwf-files-test");
  folder.write("data.bin", std::string(1000, 'x'));
  for (Kind kind : {Kind::kStdio, Kind::kHandle}) {
    auto descriptor = ReadingDescriptor(kind, FileNamed(folder.file("data.bin")));
    descriptor->open();
    DWFFileInputStream stream;
    // attach returns the size of the file and by default takes ownership, which is why the pointer
    // is released here.
    EXPECT_EQ(stream.attach(descriptor.release()), 1000u);
    EXPECT_EQ(stream.available(), 1000u);
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.shows) + (kind == Kind::kStdio ? " (stdio)" : " (handle)"));
      if (row.read > 0) {
        std::vector<char> buffer(row.read);
        stream.read(buffer.data(), row.read);
      } else {
        EXPECT_EQ(stream.seek(row.origin, row.offset), kind == Kind::kStdio ? row.stdioResult : row.handleResult);
      }
      // After the seek to 5000, 1000 - 5000 in unsigned arithmetic would be a huge count, so it
      // has to stop at 0. The position itself is not clamped: the next stdio seek returns 5000.
      EXPECT_EQ(stream.available(), row.available);
    }
  }
}

TEST(FileDescriptor, SeekBeforeTheStartFailsAndKeepsThePosition) {
  TempFolder folder("dwf-files-test");
  folder.write("data.bin", "0123456789");
  for (Kind kind : {Kind::kStdio, Kind::kHandle}) {
    auto descriptor = ReadingDescriptor(kind, FileNamed(folder.file("data.bin")));
    descriptor->open();
    // From 4, a move of -5 would lead to -1. Each digit in the file equals its own offset, so
    // reading '4' afterwards proves that the failed seek left the position alone.
    descriptor->seek(SEEK_SET, 4);
    EXPECT_EQ(thrownMessage<DWFIOException>([&] { descriptor->seek(SEEK_CUR, -5); }), u"Failed to seek");
    char byte = 0;
    EXPECT_EQ(descriptor->read(&byte, 1), 1u);
    EXPECT_EQ(byte, '4');
  }
}

TEST(FileDescriptor, ReadAtTheEndGivesZero) {
  TempFolder folder("dwf-files-test");
  folder.write("data.bin", "abc");
  for (Kind kind : {Kind::kStdio, Kind::kHandle}) {
    auto descriptor = ReadingDescriptor(kind, FileNamed(folder.file("data.bin")));
    descriptor->open();
    char buffer[8];
    EXPECT_EQ(descriptor->read(buffer, sizeof buffer), 3u);
    EXPECT_EQ(descriptor->read(buffer, sizeof buffer), 0u);
    // The second read at the end shows that the state is stable: zero means the end of the file
    // each time and does not turn into an error.
    EXPECT_EQ(descriptor->read(buffer, sizeof buffer), 0u);
  }
}

// A request of 4 GiB or more reads what is there; it is not cut to a 32-bit count of 0. The
// buffer is a reserved (never touched) mapping, so the request is honest.
TEST(FileDescriptor, HugeReadCountsAreNotCutTo32Bits) {
  TempFolder folder("dwf-files-test");
  folder.write("data.bin", "0123456789");
  // 4 GiB plus one page is more than the largest request below, 4 GiB + 5, so the buffer really
  // has the size the reads are told.
  const std::size_t mapped = (std::size_t(1) << 32) + 4096;
  void* space = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(space, MAP_FAILED);
  char* buffer = static_cast<char*>(space);
  // Cut to 32 bits, the first count would be 0 and the second 5, while the third would be negative
  // as a signed number. All three must return the 10 bytes there are.
  for (uint64_t count : {uint64_t(1) << 32, (uint64_t(1) << 32) + 5, uint64_t(0x80000001)}) {
    for (Kind kind : {Kind::kStdio, Kind::kHandle}) {
      auto descriptor = ReadingDescriptor(kind, FileNamed(folder.file("data.bin")));
      descriptor->open();
      // Catching here turns an exception into a test failure, so the other counts and descriptors
      // still run and the mapping is released at the end.
      try {
        EXPECT_EQ(descriptor->read(buffer, count), 10u) << count;
      } catch (const DWFException& e) {
        ADD_FAILURE() << std::string(e.function()) << " threw for " << count;
      }
      EXPECT_EQ(std::string(buffer, 10), "0123456789");
    }
  }
  ::munmap(space, mapped);
}

TEST(StreamFileDescriptor, SizeIsFixedAtOpen) {
  TempFolder folder("dwf-files-test");
  folder.write("data.bin", std::string(10, 'a'));
  DWFStreamFileDescriptor descriptor(FileNamed(folder.file("data.bin")), DWFString(u"r+b"));
  descriptor.open();
  EXPECT_EQ(descriptor.size(), 10u);
  // Appending takes the file to 20 bytes while size() goes on reporting the 10 found at open.
  // Closing and opening again is what refreshes it.
  descriptor.seek(SEEK_END, 0);
  EXPECT_EQ(descriptor.write("0123456789", 10), 10u);
  // Stdio may hold the written bytes in its own buffer, so they must be flushed before the file
  // system is asked for the size.
  descriptor.flush();
  EXPECT_EQ(descriptor.size(), 10u);
  EXPECT_EQ(std::filesystem::file_size(folder.file("data.bin")), 20u);
  descriptor.close();
  descriptor.open();
  EXPECT_EQ(descriptor.size(), 20u);
}

TEST(StandardFileDescriptor, WritesReadBackAndReportsTheCurrentSize) {
  TempFolder folder("dwf-files-test");
  const DWFFile file = FileNamed(folder.file("new.bin"));
  DWFStandardFileDescriptor writer(file, DWFStandardFileDescriptor::kAccessReadWrite,
                                   DWFStandardFileDescriptor::kCreateNew);
  writer.open();
  EXPECT_EQ(writer.size(), 0u);
  const std::string content(70000, 'q');
  EXPECT_EQ(writer.write(content.data(), content.size()), content.size());
  // Unlike the stdio descriptor, this one reports growth at once, without being reopened.
  EXPECT_EQ(writer.size(), content.size());
  EXPECT_EQ(writer.seek(SEEK_SET, 0), 0u);
  std::string back(content.size(), '\0');
  uint64_t total = 0;
  // A read may return fewer bytes than were asked for, so the content is collected in a loop. The
  // assertion stops the test if a read gives nothing; otherwise the loop would never end.
  while (total < back.size()) {
    const uint64_t got = writer.read(&back[total], back.size() - total);
    ASSERT_GT(got, 0u);
    total += got;
  }
  EXPECT_EQ(back, content);
}

// Create-new never takes over an existing file or a planted link, and the file it makes is
// readable and writable by its owner only.
TEST(StandardFileDescriptor, CreateNewIsExclusiveAndPrivate) {
  TempFolder folder("dwf-files-test");
  folder.write("existing.bin", "keep");
  folder.write("target.bin", "target");
  ASSERT_EQ(::symlink(folder.file("target.bin").c_str(), folder.file("link.bin").c_str()), 0);
  // A link to a file that does not exist is the subtle case: an open that followed it would create
  // missing.bin, which is why its absence is checked at the end.
  ASSERT_EQ(::symlink(folder.file("missing.bin").c_str(), folder.file("dangling.bin").c_str()), 0);
  struct Row {
    const char* name;
    bool opens;
  } rows[] = {{"fresh.bin", true}, {"existing.bin", false}, {"link.bin", false}, {"dangling.bin", false}};
  // With the mask cleared, the mode on disk is exactly the one asked for. Under a mask of 077, a
  // file requested with 0666 would also end up as 0600 and hide the mistake. The mask belongs to
  // the whole process, so it is put back after the loop.
  const mode_t previousMask = ::umask(0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DWFStandardFileDescriptor descriptor(FileNamed(folder.file(row.name)),
                                         DWFStandardFileDescriptor::kAccessReadWrite,
                                         DWFStandardFileDescriptor::kCreateNew);
    if (row.opens) {
      descriptor.open();
      EXPECT_EQ(descriptor.openError(), 0);
      struct stat status;
      ASSERT_EQ(::stat(folder.file(row.name).c_str(), &status), 0);
      // The mask drops the file type and keeps the permission bits together with setuid, setgid
      // and sticky, none of which may be set.
      EXPECT_EQ(status.st_mode & 07777, 0600u);
    } else {
      EXPECT_EQ(thrownMessage<DWFIOException>([&] { descriptor.open(); }), u"Failed to open file");
      // EEXIST is expected for the links as well as for the plain file: exclusive creation refuses
      // the name itself, wherever a link at that name leads.
      EXPECT_EQ(descriptor.openError(), EEXIST);
    }
  }
  ::umask(previousMask);
  EXPECT_FALSE(std::filesystem::exists(folder.file("missing.bin")));
  // Reading the target back shows that it was neither truncated nor written through the link. The
  // buffer is zeroed, so the six bytes read end as a C string.
  std::FILE* f = std::fopen(folder.file("target.bin").c_str(), "rb");
  char buffer[16] = {};
  std::fread(buffer, 1, sizeof buffer, f);
  std::fclose(f);
  EXPECT_STREQ(buffer, "target");
}

// Names reach the system as UTF-8 with surrogate pairs combined (not six-byte CESU-8 forms),
// checked with readdir and with Python; names that Python makes open in turn.
TEST(File, NamesOutsideTheBMPReachTheSystemAsUTF8) {
  struct Row {
    std::u16string name;
    const char* pythonName;  // the same name as a Python literal
  } rows[] = {
      {u"plain.txt", "'plain.txt'"},
      {u"caf\u00e9 \u4e2d\u6587.bin", "'caf\\u00e9 \\u4e2d\\u6587.bin'"},
      {u"smile-\U0001F600-\U00010348.bin", "'smile-\\U0001F600-\\U00010348.bin'"},
      {u"\U0010FFFF", "'\\U0010FFFF'"},
  };
  TempFolder folder("dwf-files-test");
  const std::size_t rowCount = sizeof rows / sizeof rows[0];
  // The base path is a bytes literal so that os.listdir returns the raw bytes of each name instead
  // of decoded text, and the hex shows what is really stored on disk.
  std::string script = "import os\nbase = b'" + folder.path() + "'\nnames = [";
  for (const Row& row : rows) script += std::string(row.pythonName) + ", ";
  // For each name the script prints the hex of the name found and of the name expected, and then
  // adds a second file ending in ".py". The order matters: listdir()[0] is the right entry only
  // while the folder holds a single file.
  script +=
      "]\n"
      "for i, name in enumerate(names):\n"
      "    folder = base + b'/%d' % i\n"
      "    print(os.listdir(folder)[0].hex(), name.encode('utf-8').hex())\n"
      "    open(folder + b'/' + name.encode('utf-8') + b'.py', 'wb').write(b'made')\n";

  // Each name gets a numbered folder of its own, so the two listings need no way to tell the names
  // apart. For U+1F600 the name on disk must contain the four bytes f0 9f 98 80.
  for (std::size_t i = 0; i < rowCount; ++i) {
    const std::string subfolder = folder.file(std::to_string(i));
    ASSERT_EQ(::mkdir(subfolder.c_str(), 0700), 0);
    const std::u16string path = Widen(subfolder) + u"/" + rows[i].name;
    DWFStandardFileDescriptor descriptor(DWFFile(DWFString(path.c_str())),
                                         DWFStandardFileDescriptor::kAccessReadWrite,
                                         DWFStandardFileDescriptor::kCreateNew);
    descriptor.open();
    descriptor.write("ok", 2);
  }
  const std::string report = runPython(script);

  // Walks through the report one line per row, in the order of the names in the script.
  std::size_t at = 0;
  for (std::size_t i = 0; i < rowCount; ++i) {
    SCOPED_TRACE(rows[i].pythonName);
    const std::size_t end = report.find('\n', at);
    ASSERT_NE(end, std::string::npos);
    const std::string line = report.substr(at, end - at);
    at = end + 1;
    const std::size_t blank = line.find(' ');
    ASSERT_NE(blank, std::string::npos);
    EXPECT_EQ(line.substr(0, blank), line.substr(blank + 1)) << "Python sees another name";

    std::string hex;
    DIR* directory = ::opendir(folder.file(std::to_string(i)).c_str());
    ASSERT_NE(directory, nullptr);
    while (const dirent* entry = ::readdir(directory)) {
      const std::string name = entry->d_name;
      const bool madeByPython = name.size() > 3 && name.compare(name.size() - 3, 3, ".py") == 0;
      // Leaves out the folder's own entries and the file Python added, so what remains should be
      // the one name this test created. Any other entry would lengthen the hex and fail the
      // comparison.
      if (name == "." || name == ".." || madeByPython) continue;
      hex += toHex(name);
    }
    ::closedir(directory);
    EXPECT_EQ(hex, line.substr(blank + 1)) << "readdir sees another name";

    // The opposite direction: Python encoded this name on its own, so opening it proves that the
    // descriptor produces the same bytes for an existing file.
    const std::u16string pythonMade = Widen(folder.file(std::to_string(i))) + u"/" + rows[i].name + u".py";
    DWFStreamFileDescriptor reader(DWFFile(DWFString(pythonMade.c_str())), DWFString(u"rb"));
    reader.open();
    char buffer[8] = {};
    EXPECT_EQ(reader.read(buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "made");
  }
}

TEST(File, NamesWithoutAUTF8FormAreRefused) {
  // A high surrogate needs a low one right after it. The first three arrays break that rule in the
  // middle, with a low one alone, and at the end of the text.
  const DWFWChar loneHigh[] = {u'a', 0xD83D, u'b', 0};
  const DWFWChar loneLow[] = {u'a', 0xDE00, 0};
  const DWFWChar highAtEnd[] = {u'a', 0xD83D, 0};
  const DWFWChar embeddedZero[] = {u'/', u't', u'm', u'p', 0, u'x'};
  // The fourth name is given an explicit size, since it has a zero inside and no terminator. Cut
  // at that zero it would read "/tmp", a different path, so it must be refused rather than
  // shortened.
  const DWFString names[] = {DWFString(loneHigh), DWFString(loneLow), DWFString(highAtEnd),
                             DWFString(embeddedZero, sizeof embeddedZero)};
  for (const DWFString& name : names) {
    std::string out;
    EXPECT_FALSE(DWFFile(name).systemName(out));
    DWFStreamFileDescriptor stdio(DWFFile(name), DWFString(u"rb"));
    // thrownMessage fills this with the name of the throwing function, which shows that the error
    // is raised by open() of each class and not by a helper below it.
    std::string function;
    EXPECT_EQ(thrownMessage<DWFStringException>([&] { stdio.open(); }, &function),
              u"Failed to convert filename using local ANSI code page");
    EXPECT_EQ(function, "DWFCore::DWFStreamFileDescriptor::open");
    DWFStandardFileDescriptor handle(DWFFile(name), DWFStandardFileDescriptor::kAccessRead,
                                     DWFStandardFileDescriptor::kOpenExisting);
    EXPECT_EQ(thrownMessage<DWFStringException>([&] { handle.open(); }, &function),
              u"Failed to convert filename using local ANSI code page");
    EXPECT_EQ(function, "DWFCore::DWFStandardFileDescriptor::open");
  }
}

// Every misuse gets its own error; operations on a closed descriptor name the operation.
TEST(FileDescriptor, MisuseErrors) {
  TempFolder folder("dwf-files-test");
  folder.write("data.bin", "abc");
  for (Kind kind : {Kind::kStdio, Kind::kHandle}) {
    SCOPED_TRACE(kind == Kind::kStdio ? "stdio" : "handle");
    auto closed = ReadingDescriptor(kind, FileNamed(folder.file("data.bin")));
    // Each operation must report its own class and method, so the expected function name is put
    // together from this prefix and the operation in the row.
    const std::string className =
        kind == Kind::kStdio ? "DWFCore::DWFStreamFileDescriptor::" : "DWFCore::DWFStandardFileDescriptor::";
    char buffer[4];
    struct Row {
      const char* operation;
      std::function<void()> call;
    } rows[] = {
        {"size", [&] { closed->size(); }},
        {"read", [&] { closed->read(buffer, 1); }},
        {"seek", [&] { closed->seek(SEEK_SET, 0); }},
        {"write", [&] { closed->write("x", 1); }},
    };
    for (const Row& row : rows) {
      std::string function;
      EXPECT_EQ(thrownMessage<DWFIOException>(row.call, &function), u"No file currently open") << row.operation;
      EXPECT_EQ(function, className + row.operation);
    }
    closed->close();  // closing a closed descriptor is silent
    // The same object can be opened after a failed use and a close; only a second open without a
    // close in between is refused.
    closed->open();
    EXPECT_EQ(thrownMessage<DWFIOException>([&] { closed->open(); }), u"File already open");
    closed->close();
    closed->close();

    auto missing = ReadingDescriptor(kind, FileNamed(folder.file("missing.bin")));
    EXPECT_EQ(thrownMessage<DWFIOException>([&] { missing->open(); }), u"Failed to open file");
    // A failed open leaves the descriptor closed, so later calls report that no file is open
    // instead of working on a bad handle.
    EXPECT_EQ(thrownMessage<DWFIOException>([&] { missing->size(); }), u"No file currently open");
  }
  // flush is tested apart from the rows because the two descriptors differ: stdio refuses it when
  // closed, while the handle version has nothing to do.
  DWFStreamFileDescriptor stdio(FileNamed(folder.file("data.bin")), DWFString(u"rb"));
  EXPECT_EQ(thrownMessage<DWFIOException>([&] { stdio.flush(); }), u"No file currently open");
  DWFStreamFileDescriptor badMode(FileNamed(folder.file("data.bin")), DWFString(u"q"));
  EXPECT_EQ(thrownMessage<DWFIOException>([&] { badMode.open(); }), u"Failed to open file");
  // Access 0 asks for neither reading nor writing, and open() refuses it although the file exists.
  DWFStandardFileDescriptor noAccess(FileNamed(folder.file("data.bin")), 0, DWFStandardFileDescriptor::kOpenExisting);
  EXPECT_EQ(thrownMessage<DWFIOException>([&] { noAccess.open(); }), u"Failed to open file");
  DWFStandardFileDescriptor handle(FileNamed(folder.file("data.bin")), DWFStandardFileDescriptor::kAccessRead,
                                   DWFStandardFileDescriptor::kOpenExisting);
  handle.flush();  // nothing is buffered, so nothing can fail
}

TEST(FileDescriptor, BaseOperationsAreNotImplemented) {
  // Overrides open, close and size and leaves the other four operations to the base class, whose
  // versions do nothing but throw.
  struct Bare : DWFFileDescriptor {
    Bare() : DWFFileDescriptor(DWFFile(DWFString(u"x"))) {}
    void open() override {}
    void close() override {}
    uint64_t size() override { return 0; }
  } bare;
  char buffer[1];
  struct Row {
    std::function<void()> call;
    const char16_t* message;
    const char* function;
  } rows[] = {
      {[&] { bare.read(buffer, 1); }, u"Read operation not implemented for this descriptor", "DWFCore::DWFFileDescriptor::read"},
      {[&] { bare.seek(0, 0); }, u"Seek operation not implemented for this descriptor", "DWFCore::DWFFileDescriptor::seek"},
      {[&] { bare.write("x", 1); }, u"Write operation not implemented for this descriptor", "DWFCore::DWFFileDescriptor::write"},
      {[&] { bare.flush(); }, u"Flush operation not implemented for this descriptor", "DWFCore::DWFFileDescriptor::flush"},
  };
  for (const Row& row : rows) {
    std::string function;
    EXPECT_EQ(thrownMessage<DWFNotImplementedException>(row.call, &function), row.message);
    EXPECT_EQ(function, row.function);
  }
}

TEST(FileStreams, MisuseErrors) {
  DWFFileInputStream input;
  DWFFileOutputStream output;
  char buffer[4];
  // A stream without a descriptor raises DWFInvalidArgumentException, whereas a closed descriptor
  // raises DWFIOException, so callers can tell the two states apart.
  const std::function<void()> unattached[] = {
      [&] { input.available(); }, [&] { input.read(buffer, 1); }, [&] { input.seek(SEEK_SET, 0); },
      [&] { output.write("x", 1); }, [&] { output.flush(); },
  };
  for (const auto& call : unattached) {
    EXPECT_EQ(thrownMessage<DWFInvalidArgumentException>(call), u"No file currently attached");
  }
  EXPECT_EQ(thrownMessage<DWFInvalidArgumentException>([&] { input.attach(nullptr); }), u"No file provided");
  EXPECT_EQ(thrownMessage<DWFInvalidArgumentException>([&] { output.attach(nullptr); }), u"No file provided");

  // A descriptor that is not open makes attach fail with its own error and stays the caller's.
  DWFStreamFileDescriptor closed(DWFFile(DWFString(u"/nonexistent")), DWFString(u"rb"));
  EXPECT_EQ(thrownMessage<DWFIOException>([&] { input.attach(&closed); }), u"No file currently open");
  // The failed attach leaves the stream without a descriptor. Had it kept the pointer, its
  // destructor would go on to delete a local variable.
  EXPECT_EQ(thrownMessage<DWFInvalidArgumentException>([&] { input.available(); }), u"No file currently attached");
}

// An owning stream deletes its descriptor and so closes the file; a non-owning one leaves it.
TEST(FileStreams, OwningStreamsCloseTheirFiles) {
  TempFolder folder("dwf-files-test");
  folder.write("data.bin", "abc");
  const int before = OpenHandleCount();
  {
    // Created with new so that the test decides when the streams are destroyed and can count the
    // handles before and after.
    auto* input = new DWFFileInputStream;
    auto* descriptor = new DWFStreamFileDescriptor(FileNamed(folder.file("data.bin")), DWFString(u"rb"));
    descriptor->open();
    input->attach(descriptor);
    auto* output = new DWFFileOutputStream;
    auto* writer = new DWFStandardFileDescriptor(FileNamed(folder.file("out.bin")),
                                                 DWFStandardFileDescriptor::kAccessReadWrite,
                                                 DWFStandardFileDescriptor::kCreateNew);
    writer->open();
    output->attach(writer);
    // One handle for the input and one for the output. Once both streams are deleted the count
    // must be back at its starting value, as nothing else here closes the files.
    EXPECT_EQ(OpenHandleCount(), before + 2);
    output->write("xyz", 3);
    output->flush();
    delete input;
    delete output;
  }
  EXPECT_EQ(OpenHandleCount(), before);
  EXPECT_EQ(std::filesystem::file_size(folder.file("out.bin")), 3u);

  DWFStreamFileDescriptor kept(FileNamed(folder.file("data.bin")), DWFString(u"rb"));
  kept.open();
  {
    DWFFileInputStream input;
    // False leaves ownership with the caller. The read below runs after the stream is gone and
    // still gets the three bytes, so the file was not closed.
    input.attach(&kept, false);
  }
  char buffer[4] = {};
  EXPECT_EQ(kept.read(buffer, 3), 3u);
}
