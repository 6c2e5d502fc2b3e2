// The W2D compression dictionary and the zlib form of compressed runs: runs the toolkit writes
// are byte-for-byte what Python's zlib makes with the same dictionary and parameters, each side
// decodes the other's, decoding resumes after any byte, and corrupt runs get their codes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <zlib.h>

#include "tests/w2d/compress/CompressedRunSupport.h"
#include "w2d/compress/Compressor.h"
#include "w2d/compress/DeCompressor.h"
#include "w2d/compress/Dictionary.h"
#include "w2d/stream/StreamFormat.h"
#include "w2d/compress/ZLibDeCompressor.h"

using namespace w2d_test;

namespace {

// Pinned for good: every zlib run names the second value, and LZ runs point into all of it.
constexpr uint32_t Dictionary_Adler32 = 0x55B15389;
constexpr uint32_t ZLib_Dictionary_Adler32 = 0x3548B8B1;

const std::string trailer = "(EndOfDWF)\r\n";

// Writes the body through the file as objects would (pieces of 1 to max_piece bytes) while
// compression is allowed, then switches compression off and writes the trailer.
Bytes write_compressed(int32_t target, const Bytes& body, int32_t max_piece) {
  WT_File file;
  Memory_Stream stream;
  attach_memory(file, stream, true);
  file.heuristics().choose_target_version(target, &file);
  file.heuristics().set_allow_compression(true);
  std::size_t done = 0;
  for (int32_t piece = 1; done < body.size(); piece = piece % max_piece + 1) {
    const int32_t count = static_cast<int32_t>(std::min<std::size_t>(piece, body.size() - done));
    EXPECT_EQ(file.write_bytes(count, body.data() + done), WT_Result::Result_Done);
    done += static_cast<std::size_t>(count);
  }
  file.heuristics().set_allow_compression(false);
  EXPECT_EQ(file.write_text(trailer.c_str()), WT_Result::Result_Done);
  return stream.bytes;
}

// A zlib decoder reading `input` (the run after its marker, and what follows it).
struct ZLib_Reader {
  WT_File file;
  Memory_Input input;
  std::unique_ptr<WT_DeCompressor> decompressor;

  explicit ZLib_Reader(Bytes bytes, int32_t piece = 1 << 30, bool starve = false) {
    input.bytes = std::move(bytes);
    input.piece = piece;
    input.starve = starve;
    attach_input(file, input);
    file.set_decompression_kind(WT_Stream_Format::ZLib_Run_Code);
    WT_DeCompressor* made = nullptr;
    EXPECT_EQ(WT_DeCompressor::create(file, WT_Stream_Format::ZLib_Run_Code, made),
              WT_Result::Result_Done);
    decompressor.reset(made);
    EXPECT_EQ(decompressor->begin_run(), WT_Result::Result_Done);
  }
  ~ZLib_Reader() { file.set_stream_handle(nullptr); }

  // What the file's read callback gives from now on, up to the end of the input.
  Bytes rest() {
    Bytes bytes;
    uint8_t buffer[64];
    for (int32_t i = 0; i < 100000; ++i) {
      int32_t got = 0;
      const WT_Result::Enum result = file.read_callback()(file, sizeof(buffer), got, buffer);
      bytes.insert(bytes.end(), buffer, buffer + got);
      if (result == WT_Result::Result_Stream_At_End) break;
    }
    return bytes;
  }
};

Bytes after_marker(const Bytes& run) {
  return Bytes(run.begin() + WT_Stream_Format::Run_Marker_Length, run.end());
}

TEST(W2DCompressionDictionary, IsPinned) {
  EXPECT_EQ(sizeof(WT_Compression_Dictionary), 13523u);
  EXPECT_EQ(adler32(1, WT_Compression_Dictionary, sizeof(WT_Compression_Dictionary)),
            Dictionary_Adler32);
  EXPECT_EQ(adler32(1, WT_Compression_Dictionary, WT_Stream_Format::ZLib_Dictionary_Length),
            ZLib_Dictionary_Adler32);
  // The array compiled into the library is the file kept beside its script.
  std::ifstream file(dictionary_path, std::ios::binary);
  ASSERT_TRUE(file) << dictionary_path;
  const Bytes stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(stored, Bytes(std::begin(WT_Compression_Dictionary),
                          std::end(WT_Compression_Dictionary)));
  // The part the LZ writer leaves out for old targets is a run of opcode names only.
  const std::string start(WT_Compression_Dictionary,
                          WT_Compression_Dictionary + WT_Stream_Format::LZ_Short_Dictionary_Skip);
  EXPECT_EQ(start.substr(0, 12), "(W2D V06.01)");
  for (char c : start) EXPECT_TRUE(c >= ' ' && c <= 'z') << start;
}

struct Body_Row {
  const char* what;
  Bytes body;
  int32_t max_piece;
};

std::vector<Body_Row> body_rows() {
  return {
      {"one byte", bytes_of("("), 1},
      {"a header", bytes_of("(W2D V06.01)"), 5},
      {"ASCII objects", ascii_objects(600), 40},
      {"binary polylines", binary_polylines(3000), 19},
      {"random bytes past several output blocks", random_bytes(40000, 7), 97},
      {"long repetitive text, written whole", repetitive(120000), 120000},
  };
}

TEST(W2DZLibRuns, MatchPythonZlibBothWays) {
  for (const Body_Row& row : body_rows()) {
    SCOPED_TRACE(row.what);
    const Bytes written = write_compressed(601, row.body, row.max_piece);
    ASSERT_GT(written.size(), trailer.size());
    const Bytes run(written.begin(), written.end() - static_cast<std::ptrdiff_t>(trailer.size()));
    const Temp_File body_file(row.body);
    const Temp_File run_file(run);
    ASSERT_TRUE(body_file.ok() && run_file.ok());
    const std::vector<std::string> python = python_hex(
        {"zrun(" + body_file.read_expression() + ")", "zbody(" + run_file.read_expression() + ")"},
        python_runs_prologue());
    ASSERT_EQ(python.size(), 2u);
    EXPECT_TRUE(hex(run) == python[0]) << "the toolkit's run differs from zlib's";
    EXPECT_TRUE(hex(row.body) == python[1]) << "Python does not decode the toolkit's run";
    EXPECT_EQ(Bytes(written.end() - static_cast<std::ptrdiff_t>(trailer.size()), written.end()),
              bytes_of(trailer));

    // The toolkit decodes Python's run, and the bytes after it come next from the file.
    Bytes input = after_marker(unhex(python[0]));
    input.insert(input.end(), trailer.begin(), trailer.end());
    ZLib_Reader reader(input);
    const Decoded decoded = decode_run(*reader.decompressor, 4096);
    EXPECT_EQ(decoded.result, WT_Result::Result_Compressed_Run_Ended);
    EXPECT_TRUE(decoded.bytes == row.body) << decoded.bytes.size() << " bytes decoded";
    EXPECT_EQ(reader.file.decompression_kind(), 0);
    EXPECT_EQ(reader.rest(), bytes_of("}" + trailer));
    EXPECT_EQ(reader.file.read_callback(), &memory_read);
  }
}

TEST(W2DZLibRuns, MarkerFollowsTheTargetVersion) {
  const struct {
    int32_t target;
    const char* marker;
  } rows[] = {{601, "7B000000001100"}, {39, "7B000000001100"}, {38, "7B000000001000"},
              {23, "7B000000001000"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.target);
    const Bytes written = write_compressed(row.target, bytes_of("abc"), 3);
    EXPECT_EQ(hex(written).substr(0, 14), row.marker);
  }
}

TEST(W2DZLibRuns, EmptyRunIsAWholeZlibStream) {
  WT_File file;
  Memory_Stream stream;
  attach_memory(file, stream, true);
  WT_Compressor* made = nullptr;
  ASSERT_EQ(WT_Compressor::create(file, made), WT_Result::Result_Done);
  std::unique_ptr<WT_Compressor> compressor(made);
  EXPECT_FALSE(compressor->run_open());
  EXPECT_EQ(compressor->begin_run(), WT_Result::Result_Done);
  EXPECT_TRUE(compressor->run_open());
  EXPECT_EQ(compressor->end_run(), WT_Result::Result_Done);
  EXPECT_FALSE(compressor->run_open());
  const std::vector<std::string> python = python_hex({"zrun(b'')"}, python_runs_prologue());
  ASSERT_EQ(python.size(), 1u);
  EXPECT_EQ(hex(stream.bytes), python[0]);
}

// One byte per read, "nothing yet" between reads, one byte asked per call: the same bytes.
TEST(W2DZLibRuns, DecodingResumesAfterAnyByte) {
  const Bytes body = ascii_objects(300);
  const Bytes run = write_compressed(601, body, 64);
  const struct {
    const char* what;
    int32_t piece;
    bool starve;
    int32_t wanted;
  } rows[] = {{"whole input, whole body", 1 << 30, false, 1 << 20},
              {"one byte per read", 1, false, 100},
              {"one byte per read with nothing between", 1, true, 1},
              {"blocks of 7", 7, true, 13}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ZLib_Reader reader(after_marker(run), row.piece, row.starve);
    const Decoded decoded = decode_run(*reader.decompressor, row.wanted);
    EXPECT_EQ(decoded.result, WT_Result::Result_Compressed_Run_Ended);
    EXPECT_TRUE(decoded.bytes == body) << decoded.bytes.size();
    EXPECT_EQ(reader.rest(), bytes_of("}" + trailer));
  }
}

TEST(W2DZLibRuns, CorruptRunsAreRefused) {
  const Bytes body = ascii_objects(200);
  const Bytes good = after_marker(write_compressed(601, body, 50));
  const std::size_t payload = good.size() - 1 - trailer.size();  // up to the run's '}'
  const Temp_File body_file(body);
  const std::vector<std::string> python = python_hex(
      {"zrun(" + body_file.read_expression() + ", Z[:100] + bytes([Z[100] ^ 1]) + Z[101:])",
       "zrun(" + body_file.read_expression() + ", D[1:11477])",
       "MARK_Z + zlib.compress(" + body_file.read_expression() + ") + b'}'"},
      python_runs_prologue());
  ASSERT_EQ(python.size(), 3u);
  auto changed = [&](std::size_t index, uint8_t mask) {
    Bytes bytes = good;
    bytes[index] ^= mask;
    return bytes;
  };
  const struct {
    const char* what;
    Bytes input;
    WT_Result::Enum result;
    bool body_expected;
  } rows[] = {
      {"a dictionary differing in one byte", after_marker(unhex(python[0])),
       WT_Result::Result_Not_Supported, false},
      {"another dictionary", after_marker(unhex(python[1])), WT_Result::Result_Not_Supported,
       false},
      {"a zlib stream without dictionary is still zlib", after_marker(unhex(python[2])),
       WT_Result::Result_Compressed_Run_Ended, true},
      {"the header's check bits", changed(1, 0x01), WT_Result::Result_Bad_Stream_Data, false},
      {"the stored check of the body", changed(payload - 1, 0x40),
       WT_Result::Result_Bad_Stream_Data, false},
      {"an unknown compression method", changed(0, 0x01), WT_Result::Result_Bad_Stream_Data,
       false},
      {"bytes that are not zlib at all", random_bytes(2000, 99), WT_Result::Result_Bad_Stream_Data,
       false},
      // The feed reports the end of the stream: a run that can never be finished says so
      // instead of waiting for ever.
      {"a run cut short by the end of the stream", Bytes(good.begin(), good.begin() + 200),
       WT_Result::Result_Stream_At_End, false},
      {"no input at all", Bytes(), WT_Result::Result_Stream_At_End, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    for (const int32_t piece : {1 << 30, 1}) {
      ZLib_Reader reader(row.input, piece);
      const Decoded decoded = decode_run(*reader.decompressor, 512);
      EXPECT_EQ(decoded.result, row.result);
      if (row.body_expected) {
        EXPECT_TRUE(decoded.bytes == body);
      }
      // A failed decoder stays failed.
      int32_t delivered = -1;
      uint8_t byte = 0;
      if (row.result != WT_Result::Result_Need_More_Input) {
        EXPECT_EQ(reader.decompressor->decompress_bytes(1, delivered, &byte), row.result);
      }
      EXPECT_EQ(delivered <= 0, true);
    }
  }
}

TEST(W2DZLibRuns, WriteFailuresAreReturned) {
  for (const int64_t fail_after : {0, 7, 100, 9000}) {
    SCOPED_TRACE(fail_after);
    WT_File file;
    Memory_Stream stream;
    stream.fail_after = fail_after;
    attach_memory(file, stream, true);
    file.heuristics().set_allow_compression(true);
    const Bytes body = random_bytes(60000, 3);
    WT_Result::Enum result = WT_Result::Result_Done;
    for (std::size_t done = 0; done < body.size() && result == WT_Result::Result_Done; done += 600)
      result = file.write_bytes(600, body.data() + done);
    if (result == WT_Result::Result_Done) {
      file.heuristics().set_allow_compression(false);
      result = file.write_bytes(1, "x");
    }
    EXPECT_EQ(result, WT_Result::Result_Stream_Write_Failed);
    EXPECT_LE(static_cast<int64_t>(stream.bytes.size()), fail_after);
  }
}

// Two runs close together: the second begins inside the bytes the first one handed back, so its
// input comes first from those and then from the stream.
TEST(W2DZLibRuns, RunStartingInHandedBackBytes) {
  const Bytes first = write_compressed(601, bytes_of("(Color 1,2,3,255)"), 5);
  const Bytes second_body = ascii_objects(40);
  const Bytes second = write_compressed(601, second_body, 9);
  // Each written stream is marker, payload, '}', trailer; join them as one stream would hold them.
  Bytes input = after_marker(first);
  input.resize(input.size() - trailer.size());
  input.insert(input.end(), second.begin(), second.end());
  ZLib_Reader reader(input);
  Decoded decoded = decode_run(*reader.decompressor, 100);
  ASSERT_EQ(decoded.result, WT_Result::Result_Compressed_Run_Ended);
  EXPECT_EQ(decoded.bytes, bytes_of("(Color 1,2,3,255)"));
  // The '}' and the next marker, as the file's reader would take them.
  uint8_t head[1 + WT_Stream_Format::Run_Marker_Length];
  int32_t got = 0;
  ASSERT_EQ(reader.file.read_callback()(reader.file, sizeof(head), got, head),
            WT_Result::Result_Done);
  ASSERT_EQ(got, static_cast<int32_t>(sizeof(head)));
  EXPECT_EQ(Bytes(head, head + sizeof(head)), Bytes({'}', 0x7B, 0, 0, 0, 0, 0x11, 0}));
  reader.file.set_decompression_kind(WT_Stream_Format::ZLib_Run_Code);
  WT_DeCompressor* made = nullptr;
  ASSERT_EQ(WT_DeCompressor::create(reader.file, WT_Stream_Format::ZLib_Run_Code, made),
            WT_Result::Result_Done);
  std::unique_ptr<WT_DeCompressor> next(made);
  ASSERT_EQ(next->begin_run(), WT_Result::Result_Done);
  decoded = decode_run(*next, 64);
  EXPECT_EQ(decoded.result, WT_Result::Result_Compressed_Run_Ended);
  EXPECT_TRUE(decoded.bytes == second_body);
  EXPECT_EQ(reader.rest(), bytes_of("}" + trailer));
}

TEST(W2DZLibRuns, LeftoverCallbacksStandInUntilUsedUp) {
  const Bytes run = write_compressed(601, bytes_of("abc"), 3);
  ZLib_Reader reader(after_marker(run));
  ASSERT_EQ(decode_run(*reader.decompressor, 16).result, WT_Result::Result_Compressed_Run_Ended);
  WT_File& file = reader.file;
  ASSERT_EQ(file.read_callback(), &WT_File::leftover_read);
  int32_t moved = -1;
  // There is no way back before the handed-back bytes.
  EXPECT_EQ(file.seek_callback()(file, -1, moved), WT_Result::Result_Stream_At_End);
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(file.seek_callback()(file, 1, moved), WT_Result::Result_Done);
  EXPECT_EQ(moved, 1);
  uint8_t byte = 0;
  int32_t got = 0;
  EXPECT_EQ(file.read_callback()(file, 1, got, &byte), WT_Result::Result_Done);
  EXPECT_EQ(byte, '(');
  EXPECT_EQ(file.seek_callback()(file, 9, moved), WT_Result::Result_Done);
  EXPECT_EQ(file.read_callback()(file, 1, got, &byte), WT_Result::Result_Done);
  EXPECT_EQ(byte, '\r');
  // Once the kept bytes are used up, the stream's own callbacks are back.
  EXPECT_EQ(file.seek_callback()(file, 1, moved), WT_Result::Result_Done);
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(file.seek_callback(), &memory_seek);
  EXPECT_EQ(file.read_callback(), &memory_read);
  // Bytes handed back while some are still kept come first: they were read after those.
  ASSERT_EQ(file.hand_back_input(3, "xyz"), WT_Result::Result_Done);
  ASSERT_EQ(file.hand_back_input(2, "uv"), WT_Result::Result_Done);
  uint8_t two[2];
  EXPECT_EQ(file.read_callback()(file, 2, got, two), WT_Result::Result_Done);
  EXPECT_EQ(Bytes(two, two + 2), bytes_of("uv"));
  // The end seek drops whatever is kept.
  EXPECT_EQ(file.read_callback(), &WT_File::leftover_read);
  EXPECT_EQ(file.end_seek_callback()(file), WT_Result::Result_Done);
  EXPECT_EQ(reader.input.position, reader.input.bytes.size());
  EXPECT_EQ(file.read_callback(), &memory_read);
}

// A run read through the file: the marker's action has recorded the run's code, the body comes
// out of read_bytes, and the '}' and the end of the stream are read from the bytes the decoder
// handed back.
TEST(W2DZLibRuns, FileReadsThroughTheRun) {
  const Bytes body = ascii_objects(100);
  const Bytes written = write_compressed(601, body, 30);
  for (const int32_t piece : {1 << 30, 1}) {
    SCOPED_TRACE(piece);
    WT_File file;
    Memory_Input input;
    input.bytes = after_marker(written);
    input.piece = piece;
    attach_input(file, input);
    file.set_drawing_version(601);
    file.set_decompression_kind(WT_Stream_Format::ZLib_Run_Code);
    Bytes read(body.size());
    std::size_t done = 0;
    for (int32_t calls = 0; done < body.size() && calls < 100000; ++calls) {
      const int32_t count = static_cast<int32_t>(std::min<std::size_t>(37, body.size() - done));
      const WT_Result::Enum result = file.read_bytes(count, read.data() + done);
      if (result == WT_Result::Result_Done) {
        done += static_cast<std::size_t>(count);
      } else {
        ASSERT_EQ(result, WT_Result::Result_Need_More_Input);
      }
    }
    EXPECT_TRUE(read == body);
    Bytes end(trailer.size());
    WT_Result::Enum result = WT_Result::Result_Need_More_Input;
    for (int32_t calls = 0; result == WT_Result::Result_Need_More_Input && calls < 100; ++calls)
      result = file.read_bytes(static_cast<int32_t>(end.size()), end.data());
    EXPECT_EQ(result, WT_Result::Result_Done);
    EXPECT_EQ(end, bytes_of(trailer));
    EXPECT_EQ(file.decompression_kind(), 0);
    EXPECT_EQ(file.decompressor(), nullptr);
    file.set_stream_handle(nullptr);
  }
}

}  // namespace
