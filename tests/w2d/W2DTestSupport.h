// Helpers shared by the W2D tests: a file that writes into memory, hex text of bytes, and
// expected bytes computed independently by Python (struct, %-formatting) through popen.
#ifndef TESTS_W2D_W2DTESTSUPPORT_H
#define TESTS_W2D_W2DTESTSUPPORT_H

#include <errno.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "w2d/stream/File.h"

namespace w2d_test {

// The stream handle of a memory file: every byte written is appended here. A write is refused
// with Result_Stream_Write_Failed once fail_after bytes have been taken (-1: never).
struct Memory_Stream {
  std::vector<uint8_t> bytes;
  int64_t fail_after = -1;
  Memory_Stream() = default;
  Memory_Stream(const Memory_Stream&) = default;
  Memory_Stream& operator=(const Memory_Stream&) = default;
  ~Memory_Stream() { keep(); }

 private:
  // With DWF_TEST_STREAMS naming a folder, every stream a test wrote is appended, length first,
  // to "<test program>.streams" there, so that a change that must not alter any byte can be
  // checked by digests of everything the tests wrote before and after it.
  void keep() const {
    const char* folder = std::getenv("DWF_TEST_STREAMS");
    if (folder == nullptr || *folder == '\0' || bytes.empty()) return;
    std::ofstream out(std::string(folder) + "/" + program_invocation_short_name + ".streams",
                      std::ios::binary | std::ios::app);
    const uint64_t size = bytes.size();
    out.write(reinterpret_cast<const char*>(&size), sizeof size);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
  }
};

inline WT_Result::Enum memory_write(WT_File& file, int32_t count, const void* bytes) {
  auto* stream = static_cast<Memory_Stream*>(file.stream_handle());
  if (stream->fail_after >= 0 &&
      static_cast<int64_t>(stream->bytes.size()) + count > stream->fail_after)
    return WT_Result::Result_Stream_Write_Failed;
  const auto* data = static_cast<const uint8_t*>(bytes);
  stream->bytes.insert(stream->bytes.end(), data, data + count);
  return WT_Result::Result_Done;
}

// A closed file whose writes go to `stream`; the close callback only forgets the stream.
inline void attach_memory(WT_File& file, Memory_Stream& stream, bool binary) {
  file.set_stream_handle(&stream);
  file.set_write_callback(memory_write);
  file.set_close_callback([](WT_File& f) {
    f.set_stream_handle(nullptr);
    return WT_Result::Result_Done;
  });
  file.heuristics().set_binary(binary);
}

inline std::string hex(const std::vector<uint8_t>& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (uint8_t byte : bytes) {
    text += digits[byte >> 4];
    text += digits[byte & 0x0F];
  }
  return text;
}

inline std::string hex(const std::string& bytes) {
  return hex(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// Evaluates each Python expression (which must give bytes) after `prologue` and returns the
// upper-case hex of each result, in order. Fails the calling test (empty result) when Python
// cannot be run.
inline std::vector<std::string> python_hex(const std::vector<std::string>& expressions,
                                           const std::string& prologue = "") {
  char path[] = "/tmp/w2d_expected_XXXXXX";
  const int descriptor = mkstemp(path);
  if (descriptor < 0) return {};
  std::string script = "import struct, sys\n" + prologue + "\nrows = [\n";
  for (const std::string& expression : expressions) script += "  " + expression + ",\n";
  script += "]\nfor r in rows: print(bytes(r).hex().upper())\n";
  const bool written = write(descriptor, script.data(), script.size()) ==
                       static_cast<ssize_t>(script.size());
  close(descriptor);
  std::vector<std::string> lines;
  if (written) {
    const std::string command = std::string("python3 ") + path;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      std::string line;
      for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
        if (c == '\n') {
          lines.push_back(line);
          line.clear();
        } else {
          line += static_cast<char>(c);
        }
      }
      if (pclose(pipe) != 0) lines.clear();
    }
  }
  unlink(path);
  return lines;
}

}  // namespace w2d_test

#endif
