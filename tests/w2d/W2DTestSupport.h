// Helpers shared by the W2D tests: a file that writes into memory, hex text of bytes, and
// expected bytes computed independently by Python (struct, %-formatting) through popen.
#ifndef TESTS_W2D_W2DTESTSUPPORT_H
#define TESTS_W2D_W2DTESTSUPPORT_H

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "w2d/stream/File.h"

namespace w2d_test {

// The stream handle of a memory file: every byte written is appended here. A write is refused
// with Result_Stream_Write_Failed once fail_after bytes have been taken (-1: never).
// The stream can be told and sought, so that a writer may go back and write over what it wrote
// (the directory's entries at the close): a write at `position` replaces the bytes there.
struct Memory_Stream {
  std::vector<uint8_t> bytes;
  int64_t fail_after = -1;
  size_t position = 0;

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
      static_cast<int64_t>(stream->position) + count > stream->fail_after)
    return WT_Result::Result_Stream_Write_Failed;
  const auto* data = static_cast<const uint8_t*>(bytes);
  if (stream->position > stream->bytes.size()) stream->position = stream->bytes.size();
  const size_t end = stream->position + static_cast<size_t>(count);
  if (end > stream->bytes.size()) stream->bytes.resize(end);
  std::copy(data, data + count,
            stream->bytes.begin() + static_cast<std::ptrdiff_t>(stream->position));
  stream->position = end;
  return WT_Result::Result_Done;
}

inline WT_Result::Enum memory_output_tell(WT_File& file, int32_t& position) {
  position = static_cast<int32_t>(static_cast<Memory_Stream*>(file.stream_handle())->position);
  return WT_Result::Result_Done;
}

inline WT_Result::Enum memory_output_seek(WT_File& file, int32_t distance, int32_t& moved) {
  auto* stream = static_cast<Memory_Stream*>(file.stream_handle());
  const int64_t target = static_cast<int64_t>(stream->position) + distance;
  moved = 0;
  if (target < 0 || target > static_cast<int64_t>(stream->bytes.size()))
    return WT_Result::Result_Stream_At_End;
  stream->position = static_cast<size_t>(target);
  moved = distance;
  return WT_Result::Result_Done;
}

inline WT_Result::Enum memory_output_end_seek(WT_File& file) {
  auto* stream = static_cast<Memory_Stream*>(file.stream_handle());
  stream->position = stream->bytes.size();
  return WT_Result::Result_Done;
}

// Reads from the stream's position, for a file that reads what it wrote (the update mode).
inline WT_Result::Enum memory_output_read(WT_File& file, int32_t count, int32_t& count_read,
                                          void* buffer) {
  auto* stream = static_cast<Memory_Stream*>(file.stream_handle());
  const size_t left = stream->bytes.size() - std::min(stream->position, stream->bytes.size());
  const size_t n = std::min(left, static_cast<size_t>(count));
  std::copy(stream->bytes.begin() + static_cast<std::ptrdiff_t>(stream->position),
            stream->bytes.begin() + static_cast<std::ptrdiff_t>(stream->position + n),
            static_cast<uint8_t*>(buffer));
  stream->position += n;
  count_read = static_cast<int32_t>(n);
  return n == 0 ? WT_Result::Result_Stream_At_End : WT_Result::Result_Done;
}

// A closed file whose writes go to `stream`; the close callback only forgets the stream.
inline void attach_memory(WT_File& file, Memory_Stream& stream, bool binary) {
  stream.position = stream.bytes.size();
  file.set_stream_handle(&stream);
  file.set_write_callback(memory_write);
  file.set_tell_callback(memory_output_tell);
  file.set_seek_callback(memory_output_seek);
  file.set_end_seek_callback(memory_output_end_seek);
  file.set_close_callback([](WT_File& f) {
    f.set_stream_handle(nullptr);
    return WT_Result::Result_Done;
  });
  file.heuristics().set_binary(binary);
}

inline std::string hex(const std::vector<uint8_t>& bytes);

// A file of the given form and target version writing to memory, and the bytes it has written.
struct Memory_File {
  // The stream outlives the file, whose destructor closes it.
  Memory_Stream stream;
  WT_File file;
  explicit Memory_File(bool binary, int32_t target_version = 601) {
    attach_memory(file, stream, binary);
    file.heuristics().choose_target_version(target_version, &file);
  }
  // The bytes written since the last call, in hexadecimal.
  std::string take() {
    const std::string text = hex(stream.bytes);
    stream.bytes.clear();
    return text;
  }
};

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
