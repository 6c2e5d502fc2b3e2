// Helpers of the compressed-run tests: a memory stream to read runs from (in pieces of a chosen
// size, with "nothing yet" between pieces when asked), sample bodies, temporary files for
// Python, and the Python side: zlib runs made with the same dictionary and parameters, and an
// LZ decoder written from the token layout alone.
#ifndef TESTS_W2D_COMPRESSEDRUNSUPPORT_H
#define TESTS_W2D_COMPRESSEDRUNSUPPORT_H

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/w2d/ReadFeed.h"
#include "tests/w2d/W2DTestSupport.h"
#include "w2d/compress/DeCompressor.h"
#include "w2d/stream/File.h"

namespace w2d_test {

// The repository's root, from the test-data folder (tests/data) that the build names.
inline std::string repository_root() {
  std::string path = DWF_TEST_DATA_DIR;
  const std::string tail = "/tests/data";
  if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
    path.resize(path.size() - tail.size());
  return path;
}

inline const std::string dictionary_path =
    repository_root() + "/w2d/compress/dictionary/w2d_dictionary.bin";

using Bytes = std::vector<uint8_t>;


inline Bytes unhex(const std::string& text) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
  return bytes;
}

// The stream handle of a file that reads from memory. Each read takes at most `piece` bytes;
// with `starve`, every other read delivers nothing (Result_Need_More_Input), as a network feed
// does. At the end a read gives Result_Stream_At_End.
struct Memory_Input {
  Bytes bytes;
  std::size_t position = 0;
  int32_t piece = 1 << 30;
  bool starve = false;
  bool starved_last = false;
  int32_t reads = 0;
};

inline WT_Result::Enum memory_read(WT_File& file, int32_t count, int32_t& count_read,
                                   void* buffer) {
  auto* input = static_cast<Memory_Input*>(file.stream_handle());
  count_read = 0;
  ++input->reads;
  if (input->starve && !input->starved_last) {
    input->starved_last = true;
    return WT_Result::Result_Need_More_Input;
  }
  input->starved_last = false;
  if (input->position >= input->bytes.size()) return WT_Result::Result_Stream_At_End;
  std::size_t n = static_cast<std::size_t>(count < input->piece ? count : input->piece);
  if (n > input->bytes.size() - input->position) n = input->bytes.size() - input->position;
  std::copy(input->bytes.begin() + static_cast<std::ptrdiff_t>(input->position),
            input->bytes.begin() + static_cast<std::ptrdiff_t>(input->position + n),
            static_cast<uint8_t*>(buffer));
  input->position += n;
  count_read = static_cast<int32_t>(n);
  return WT_Result::Result_Done;
}

inline WT_Result::Enum memory_seek(WT_File& file, int32_t distance, int32_t& distance_moved) {
  auto* input = static_cast<Memory_Input*>(file.stream_handle());
  distance_moved = 0;
  if (distance < 0 || static_cast<std::size_t>(distance) > input->bytes.size() - input->position)
    return WT_Result::Result_Stream_At_End;
  input->position += static_cast<std::size_t>(distance);
  distance_moved = distance;
  return WT_Result::Result_Done;
}

inline WT_Result::Enum memory_end_seek(WT_File& file) {
  auto* input = static_cast<Memory_Input*>(file.stream_handle());
  input->position = input->bytes.size();
  return WT_Result::Result_Done;
}

inline void attach_input(WT_File& file, Memory_Input& input) {
  file.set_stream_handle(&input);
  file.set_read_callback(memory_read);
  file.set_seek_callback(memory_seek);
  file.set_end_seek_callback(memory_end_seek);
  file.set_close_callback([](WT_File& f) {
    f.set_stream_handle(nullptr);
    return WT_Result::Result_Done;
  });
}

// What decoding a whole run gave: the bytes, the last result, and the calls it took.
struct Decoded {
  Bytes bytes;
  WT_Result::Enum result = WT_Result::Result_Done;
};

// Asks the decoder for `wanted` bytes per call until the run ends or fails. Calls that give
// nothing are repeated up to max_idle times in a row (a decoder fed one byte per read may need
// several for one output byte), so that a truncated run ends the loop too.
inline Decoded decode_run(WT_DeCompressor& decompressor, int32_t wanted,
                          int32_t max_idle = 2000) {
  Decoded decoded;
  Bytes buffer(static_cast<std::size_t>(wanted));
  int32_t idle = 0;
  for (;;) {
    int32_t delivered = -1;
    decoded.result = decompressor.decompress_bytes(wanted, delivered, buffer.data());
    if (delivered < 0 || delivered > wanted) {
      decoded.result = WT_Result::Result_Stream_Read_Failed;
      return decoded;
    }
    decoded.bytes.insert(decoded.bytes.end(), buffer.begin(), buffer.begin() + delivered);
    if (decoded.result == WT_Result::Result_Need_More_Input || delivered == 0) {
      if (++idle > max_idle) return decoded;
    } else {
      idle = 0;
    }
    if (decoded.result != WT_Result::Result_Done &&
        decoded.result != WT_Result::Result_Need_More_Input)
      return decoded;
  }
}

// Bytes from a fixed generator, with no structure for a coder to find.
inline Bytes random_bytes(std::size_t count, uint32_t seed) {
  Bytes bytes(count);
  for (uint8_t& byte : bytes) {
    seed = seed * 1664525u + 1013904223u;
    byte = static_cast<uint8_t>(seed >> 24);
  }
  return bytes;
}

// Text like an ASCII W2D stream's: colours, weights, layers and point lists.
inline Bytes ascii_objects(int32_t count) {
  std::string text = "(W2D V06.01)";
  char line[96];
  for (int32_t i = 0; i < count; ++i) {
    switch (i % 4) {
      case 0:
        std::snprintf(line, sizeof(line), "\r\n(Color %d,%d,%d,255)", i % 256, (i * 7) % 256,
                      (i * 13) % 256);
        break;
      case 1:
        std::snprintf(line, sizeof(line), "\r\n(LineWeight %d)", i % 50);
        break;
      case 2:
        std::snprintf(line, sizeof(line), "\r\n(Layer %d 'Layer%d')", i % 9, i % 9);
        break;
      default:
        std::snprintf(line, sizeof(line), "\r\nL 3 %d,%d %d,%d %d,%d", i, i * 3, i + 100,
                      i * 3 + 50, i + 7, i * 2);
        break;
    }
    text += line;
  }
  return bytes_of(text);
}

// Binary polylines of small 16-bit relative points, as the binary writer lays them out.
inline Bytes binary_polylines(int32_t count) {
  Bytes bytes;
  for (int32_t i = 0; i < count; ++i) {
    bytes.push_back(0x0C);
    bytes.push_back(4);
    for (int32_t k = 0; k < 8; ++k) {
      const int16_t value = static_cast<int16_t>((i * 31 + k * 17) % 200 - 100);
      bytes.push_back(static_cast<uint8_t>(value & 0xFF));
      bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    }
  }
  return bytes;
}

inline Bytes repetitive(std::size_t count) {
  static const std::string unit = "(Color 0,0,0,255)\r\n(LineWeight 0)\r\nL 2 0,0 100,100\r\n";
  Bytes bytes;
  while (bytes.size() < count) bytes.insert(bytes.end(), unit.begin(), unit.end());
  bytes.resize(count);
  return bytes;
}

// A file in the temporary folder holding the given bytes, removed again at the end of scope.
class Temp_File {
 public:
  explicit Temp_File(const Bytes& bytes) {
    char path[] = "/tmp/w2d_run_XXXXXX";
    const int descriptor = mkstemp(path);
    if (descriptor >= 0) {
      m_path = path;
      const ssize_t written = write(descriptor, bytes.data(), bytes.size());
      if (written != static_cast<ssize_t>(bytes.size())) m_path.clear();
      close(descriptor);
    }
  }
  Temp_File(const Temp_File&) = delete;
  Temp_File& operator=(const Temp_File&) = delete;
  ~Temp_File() {
    if (!m_path.empty()) unlink(m_path.c_str());
  }
  // A Python expression reading the file back.
  std::string read_expression() const { return "rd('" + m_path + "')"; }
  bool ok() const { return !m_path.empty(); }

 private:
  std::string m_path;
};

// The Python side: D the dictionary, zrun() the run zlib makes of a body with the same
// parameters, zbody() what Python's zlib makes of a run (the body, or an exception),
// lz_decode() the body of an LZ run's payload.
inline std::string python_runs_prologue() {
  return R"(
import zlib
D = open(')" + dictionary_path + R"(', 'rb').read()
Z = D[:11476]
MARK_Z = b'{\0\0\0\0\x11\x00'
def rd(p): return open(p, 'rb').read()
def zrun(body, zdict=Z):
    c = zlib.compressobj(7, zlib.DEFLATED, 15, 9, zlib.Z_DEFAULT_STRATEGY, zdict=zdict)
    return MARK_Z + c.compress(body) + c.flush() + b'}'
def zbody(run):
    assert run[:7] == MARK_Z and run[7:9] == b'\x78\xf9'
    assert run[9:13] == zlib.adler32(Z).to_bytes(4, 'big')
    d = zlib.decompressobj(15, zdict=Z)
    body = d.decompress(run[7:])
    assert d.eof and d.unused_data == b'}'
    return body
def lz_decode(run, primed=True):
    assert run[:7] == b'{\0\0\0\0\x10\x00' and run[-1:] == b'}'
    data, i = run[7:-1], 0
    hist, out = bytearray(D if primed else b''), bytearray()
    while True:
        t = data[i]; i += 1
        if t == 0:
            assert i == len(data)
            return bytes(out)
        lits, m = t & 15, t >> 4
        if lits == 15:
            lits += data[i]; i += 1
        out += data[i:i + lits]; hist += data[i:i + lits]; i += lits
        if m:
            n = m + 3
            if m == 15:
                n = 18 + data[i]; i += 1
            src = len(hist) - (data[i] | data[i + 1] << 8) - 1; i += 2
            assert src >= len(hist) - 65536 and src >= 0
            for k in range(n):
                out.append(hist[src + k]); hist.append(hist[src + k])
)";
}

}  // namespace w2d_test

#endif
