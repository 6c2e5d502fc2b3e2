// Helpers shared by the core runtime's tests: scratch folders and files, shell commands and the
// Python and xmllint oracles, hex text, independent UTF-8 and UTF-16 forms, streams that hand
// out bytes in pieces or collect them, a recorder of XML parser events, and checks of thrown
// exceptions. Everything is header-only so that each test program stays a single source.
#ifndef TESTS_SUPPORT_TESTSUPPORT_H
#define TESTS_SUPPORT_TESTSUPPORT_H

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "dwfcore/Core.h"
#include "dwfcore/Exception.h"
#include "dwfcore/InputStream.h"
#include "dwfcore/OutputStream.h"
#include "dwfcore/XMLCallback.h"

namespace dwftest {

typedef std::vector<unsigned char> Bytes;

// ---------------------------------------------------------------------------------------------
// Folders and files

// A fresh folder in the system's temporary folder (TMPDIR), removed with everything in it when
// the object goes. path() is empty, and the failure reported, when it cannot be made.
class TempFolder {
 public:
  explicit TempFolder(const std::string& stem = "dwftest") {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / (stem + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr) {
      _path = pattern;
    } else {
      ADD_FAILURE() << "cannot make a temporary folder " << pattern;
    }
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return _path; }
  std::string file(const std::string& name) const { return _path + "/" + name; }

  // Writes a file of the folder and returns its path; a failure to write it is reported.
  std::string write(const std::string& name, const std::string& bytes) const;

 private:
  std::string _path;
};

// Writes bytes to path, replacing what was there; false when they cannot all be written.
inline bool writeFile(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

inline std::string TempFolder::write(const std::string& name, const std::string& bytes) const {
  const std::string path = file(name);
  EXPECT_TRUE(writeFile(path, bytes)) << "cannot write " << path;
  return path;
}

// The whole content of a file; empty when it cannot be read.
inline Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---------------------------------------------------------------------------------------------
// Commands and oracles

// Runs command through the shell and returns what it wrote to its standard output. status,
// when given, receives pclose's status, or -1 when the command could not be started.
inline std::string runCommand(const std::string& command, int* status = nullptr) {
  std::string output;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    if (status != nullptr) *status = -1;
    return output;
  }
  char chunk[4096];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, got);
  const int result = ::pclose(pipe);
  if (status != nullptr) *status = result;
  return output;
}

// The lines of text, without their line ends; a last line without one counts too.
inline std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Runs script with python3, input on its standard input, and returns its standard output.
// status, when given, receives the exit status as runCommand gives it.
inline std::string runPython(const std::string& script, const std::string& input = std::string(),
                             int* status = nullptr) {
  TempFolder folder("dwftest-python");
  if (folder.path().empty()) {
    if (status != nullptr) *status = -1;
    return std::string();
  }
  const std::string scriptPath = folder.write("script.py", script);
  const std::string inputPath = folder.write("input.txt", input);
  return runCommand("python3 '" + scriptPath + "' < '" + inputPath + "'", status);
}

// The output lines of a Python script that must succeed.
inline std::vector<std::string> pythonLines(const std::string& script, const std::string& input = std::string()) {
  int status = -1;
  const std::string output = runPython(script, input, &status);
  EXPECT_EQ(status, 0) << script;
  return splitLines(output);
}

// Everything xmllint says about document, errors included; status receives its exit status.
// xmllint exits 0 on some namespace errors, so callers that must see no message at all check
// the text as well.
inline std::string xmllint(const std::string& document, int& status) {
  TempFolder folder("dwftest-xmllint");
  if (folder.path().empty()) {
    status = -1;
    return "no temporary folder";
  }
  return runCommand("xmllint --noout '" + folder.write("document.xml", document) + "' 2>&1", &status);
}

// Whether xmllint takes document (exit status 0); the failure shows its messages and the text.
inline ::testing::AssertionResult xmllintAccepts(const std::string& document) {
  int status = 0;
  const std::string messages = xmllint(document, status);
  if (status == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "xmllint: " << messages << "\ndocument: " << document;
}

// A temporary folder in which a Python script made the fixtures of a test suite (archives from
// Info-ZIP zip and Python's zipfile, raw deflate data, ...). The script runs as make.py with
// the folder as its working directory; its output goes to the test's output.
class FixtureFolder : public TempFolder {
 public:
  FixtureFolder(const std::string& stem, const std::string& script) : TempFolder(stem) {
    if (path().empty()) return;
    write("make.py", script);
    const std::string command = "cd '" + path() + "' && python3 make.py";
    _ready = std::system(command.c_str()) == 0;
  }
  // Whether the script ran to its end.
  bool ready() const { return _ready; }

 private:
  bool _ready = false;
};

// Base of a test suite whose tests share one FixtureFolder, made from Suite::fixtureScript()
// in a folder named after Suite::folderStem() before the first test and removed after the last
// (the fixtures take seconds to make, far longer than the tests that read them). Each test
// stops at once when the script failed.
template <class Suite>
class FixtureFolderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { folder = new FixtureFolder(Suite::folderStem(), Suite::fixtureScript()); }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(folder->ready()) << "fixture script failed"; }

  static inline FixtureFolder* folder = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Hex text

// Two lower-case hex digits per byte, as Python's bytes.hex() writes them.
inline std::string toHex(const void* data, std::size_t count) {
  static const char kDigits[] = "0123456789abcdef";
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  std::string out;
  out.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 15]);
  }
  return out;
}

inline std::string toHex(const std::string& bytes) { return toHex(bytes.data(), bytes.size()); }

// The bytes that pairs of hex digits stand for, as text; a last odd digit is ignored.
inline std::string fromHexString(const std::string& digits) {
  std::string out;
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
    out.push_back(static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  }
  return out;
}

inline Bytes fromHex(const std::string& digits) {
  const std::string bytes = fromHexString(digits);
  return Bytes(bytes.begin(), bytes.end());
}

// ---------------------------------------------------------------------------------------------
// Text forms, made independently of the system's own coders

// Wide text as ASCII for messages and comparisons; units beyond ASCII show as '?'.
inline std::string ascii(const DWFCore::DWFWChar* text) {
  std::string narrow;
  for (; text != nullptr && *text != 0; ++text) narrow += *text < 0x80 ? static_cast<char>(*text) : '?';
  return narrow;
}

// The UTF-8 of well-formed UTF-16 (surrogates only in pairs): what a written text reads back as
// when it holds nothing that the writer replaces.
inline std::string utf8(const std::u16string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The bytes of the units in either byte order, after a byte order mark when asked for one.
inline std::string utf16Bytes(const std::u16string& text, bool bigEndian, bool byteOrderMark = false) {
  std::string out;
  auto put = [&](char16_t unit) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  };
  if (byteOrderMark) put(0xFEFF);
  for (char16_t unit : text) put(unit);
  return out;
}

// ---------------------------------------------------------------------------------------------
// Streams

// Hands out its bytes at most piece bytes per read, as sockets, filters and trickling sources
// do, so that a reader meets every field cut at every byte. Counts its reads, and fails the
// read numbered failAtRead (from 1) with "File read error" when that is set.
class PieceStream : public DWFCore::DWFInputStream {
 public:
  PieceStream(std::string bytes, std::size_t piece) : _bytes(std::move(bytes)), _piece(piece) {}
  PieceStream(const Bytes& bytes, std::size_t piece) : PieceStream(std::string(bytes.begin(), bytes.end()), piece) {}

  uint64_t available() override { return _bytes.size() - _at; }
  uint64_t read(void* buffer, uint64_t wanted) override {
    ++reads;
    if (failAtRead != 0 && reads == failAtRead) _DWFCORE_THROW(DWFCore::DWFIOException, u"File read error");
    std::size_t count = _bytes.size() - _at;
    if (count > _piece) count = _piece;
    if (count > wanted) count = static_cast<std::size_t>(wanted);
    _bytes.copy(static_cast<char*>(buffer), count, _at);
    _at += count;
    return count;
  }
  uint32_t seek(int, int32_t) override { return 0; }

  int reads = 0;
  int failAtRead = 0;

 private:
  std::string _bytes;
  std::size_t _piece;
  std::size_t _at = 0;
};

// Collects everything written to it.
class StringOutputStream : public DWFCore::DWFOutputStream {
 public:
  std::string bytes;
  void flush() override {}
  uint64_t write(const void* data, uint64_t count) override {
    bytes.append(static_cast<const char*>(data), static_cast<std::size_t>(count));
    return count;
  }
};

// Reads stream to its end in requests of requestSize bytes; a read that gives more than was
// asked is a failure. With untilUnavailable the loop stops when available() says 0, the way
// callers that trust available() read. available() of an inflating stream only says whether
// more may follow, so one empty read (the end-of-stream code still unread) is allowed there,
// but no more in a row.
template <class Container = Bytes>
Container readAll(DWFCore::DWFInputStream& stream, std::size_t requestSize = 4096, bool untilUnavailable = false) {
  Container out;
  std::vector<unsigned char> buffer(requestSize);
  int emptyReads = 0;
  for (;;) {
    if (untilUnavailable && stream.available() == 0) break;
    const uint64_t got = stream.read(buffer.data(), requestSize);
    if (got > requestSize) {
      ADD_FAILURE() << "read gave more than asked";
      break;
    }
    if (got == 0) {
      if (!untilUnavailable) break;
      if (++emptyReads > 1) {
        ADD_FAILURE() << "available() stays non-zero while read() gives nothing";
        break;
      }
      continue;
    }
    emptyReads = 0;
    out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// XML parser events

// Adds character data to the events, joined to the text entry that ends them if there is one.
inline void addText(std::vector<std::string>& events, const std::string& piece) {
  if (!events.empty() && events.back().rfind("text:", 0) == 0) {
    events.back() += piece;
  } else {
    events.push_back("text:" + piece);
  }
}

// Writes the parser's events as text: "<name a=v b=w>", "</name>", "namespace", "namespace end",
// and one "text:..." entry per run of character data however many pieces it came in
// (textPieces counts those). beforeEvent, when set, sees each event before it is recorded and
// may throw, to stand for a failing reader.
class EventRecorder : public DWFCore::DWFXMLCallback {
 public:
  std::vector<std::string> events;
  int textPieces = 0;
  std::function<void(const std::string&)> beforeEvent;

  void onStartElement(const char* name, const char** attributes) override {
    std::string event = std::string("<") + name;
    for (const char** at = attributes; *at != nullptr; at += 2) event += std::string(" ") + at[0] + "=" + at[1];
    record(event + ">");
  }
  void onEndElement(const char* name) override { record(std::string("</") + name + ">"); }
  void onStartNamespace(const char*, const char*) override { record("namespace"); }
  void onEndNamespace(const char*) override { record("namespace end"); }
  void onCharacterData(const char* data, int length) override {
    const std::string piece(data, static_cast<std::size_t>(length));
    if (beforeEvent) beforeEvent("text:" + piece);
    ++textPieces;
    addText(events, piece);
  }

 private:
  void record(const std::string& event) {
    if (beforeEvent) beforeEvent(event);
    events.push_back(event);
  }
};

// ---------------------------------------------------------------------------------------------
// Exceptions

inline std::u16string messageOf(const DWFCore::DWFException& e) { return e.message(); }

// Runs call and checks that it throws Expected (or a class derived from it) with the message
// and, when function is given, from that operation. row names the case in failure messages.
template <class Expected>
void expectThrow(const std::function<void()>& call, const std::u16string& message, const char* function = nullptr,
                 const std::string& row = std::string()) {
  const std::string label = row.empty() ? std::string() : row + ": ";
  try {
    call();
    ADD_FAILURE() << label << "nothing thrown";
  } catch (const Expected& e) {
    EXPECT_EQ(std::u16string(e.message()), message) << row;
    if (function != nullptr) {
      EXPECT_STREQ(e.function(), function) << row;
    }
  } catch (const DWFCore::DWFException& e) {
    ADD_FAILURE() << label << "other exception " << ascii(e.typeName()) << ": " << ascii(e.message());
  }
}

// Runs call and returns the message of the Expected it throws, and its operation in function;
// "<no exception>" or "<other exception>" when it throws nothing or something else, so that a
// comparison with the expected message fails.
template <class Expected, class Call>
std::u16string thrownMessage(Call&& call, std::string* function = nullptr) {
  try {
    call();
  } catch (const Expected& e) {
    if (function != nullptr) *function = e.function();
    return e.message();
  } catch (...) {
    return u"<other exception>";
  }
  return u"<no exception>";
}

}  // namespace dwftest

#endif
