// The toolkit's own LZ form of compressed runs: the token bytes of small runs, round trips
// through the toolkit's decoder and through a Python decoder written from the token layout,
// the old-version rules of the decoder, resumable decoding, and corrupt runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/w2d/compress/CompressedRunSupport.h"
#include "w2d/compress/Compressor.h"
#include "w2d/compress/Dictionary.h"
#include "w2d/compress/LZDeCompressor.h"
#include "w2d/stream/StreamFormat.h"
#include "w2d/compress/ZLibDeCompressor.h"

using namespace w2d_test;

namespace {

const std::string trailer = "(EndOfDWF)\r\n";
const Bytes lz_marker = {0x7B, 0, 0, 0, 0, 0x10, 0x00};

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Writes each piece with one write_bytes call while compression is allowed (target 38 or
// below: the LZ form), then ends the run; with a trailer, by switching compression off and
// writing it.
Bytes write_lz(int32_t target, const std::vector<Bytes>& pieces, bool with_trailer = false) {
  WT_File file;
  Memory_Stream stream;
  attach_memory(file, stream, true);
  file.heuristics().choose_target_version(target, &file);
  file.heuristics().set_allow_compression(true);
  for (const Bytes& piece : pieces)
    EXPECT_EQ(file.write_bytes(static_cast<int32_t>(piece.size()), piece.data()),
              WT_Result::Result_Done);
  if (with_trailer) {
    file.heuristics().set_allow_compression(false);
    EXPECT_EQ(file.write_text(trailer.c_str()), WT_Result::Result_Done);
  } else if (file.compressor() != nullptr) {
    EXPECT_EQ(file.compressor()->end_run(), WT_Result::Result_Done);
  }
  return stream.bytes;
}

std::vector<Bytes> split(const Bytes& body, int32_t max_piece) {
  std::vector<Bytes> pieces;
  std::size_t done = 0;
  for (int32_t piece = 1; done < body.size(); piece = piece % max_piece + 1) {
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(piece),
                                                    body.size() - done);
    pieces.emplace_back(body.begin() + static_cast<std::ptrdiff_t>(done),
                        body.begin() + static_cast<std::ptrdiff_t>(done + count));
    done += count;
  }
  return pieces;
}

// A place in the dictionary whose first four bytes occur nowhere else in it, so that a body
// beginning there has exactly one match candidate.
int32_t unique_dictionary_place(int32_t room) {
  const uint8_t* begin = WT_Compression_Dictionary;
  const uint8_t* end = begin + WT_Stream_Format::Dictionary_Length;
  for (int32_t k = 100; k + room <= WT_Stream_Format::Dictionary_Length; ++k) {
    int32_t found = 0;
    for (const uint8_t* at = begin; (at = std::search(at, end, begin + k, begin + k + 4)) != end;
         ++at)
      ++found;
    if (found == 1) return k;
  }
  return -1;
}

Bytes dictionary_bytes(int32_t from, int32_t count) {
  return Bytes(WT_Compression_Dictionary + from, WT_Compression_Dictionary + from + count);
}

Bytes distance_bytes(int32_t distance) {
  return {static_cast<uint8_t>(distance & 0xFF), static_cast<uint8_t>(distance >> 8)};
}

TEST(W2DLZRuns, TokenBytesOfSmallRuns) {
  const int32_t k = unique_dictionary_place(40);
  ASSERT_GE(k, 0);
  const Bytes noise15 = random_bytes(15, 11);
  const Bytes noise270 = random_bytes(270, 12);
  // Distances count back from the newest history byte; the history holds the dictionary, then
  // the literals coded so far.
  const int32_t after_dictionary = WT_Stream_Format::Dictionary_Length - 1 - k;
  const struct {
    const char* what;
    std::vector<Bytes> pieces;
    Bytes expected;
  } rows[] = {
      {"no bytes", {}, concat({lz_marker, {0x00, 0x7D}})},
      {"three literals",
       {bytes_of("abc")},
       concat({lz_marker, {0x03}, bytes_of("abc"), {0x00, 0x7D}})},
      {"270 literals go out as one full literal token",
       {noise270},
       concat({lz_marker, {0x0F, 0xFF}, noise270, {0x00, 0x7D}})},
      {"exactly 15 literals before a match of exactly 18: both nibbles 15, extra bytes 0",
       {noise15, dictionary_bytes(k, 18)},
       concat({lz_marker, {0xFF, 0x00}, noise15, {0x00}, distance_bytes(after_dictionary + 15),
               {0x00, 0x7D}})},
      {"a match waits for the next bytes and grows with them",
       {dictionary_bytes(k, 10), dictionary_bytes(k + 10, 20)},
       concat({lz_marker, {0xF0, 30 - 18}, distance_bytes(after_dictionary), {0x00, 0x7D}})},
      {"a match of 4 in the dictionary",
       {dictionary_bytes(k, 4), bytes_of("\x01")},
       concat({lz_marker, {0x10}, distance_bytes(after_dictionary), {0x01, 0x01, 0x00, 0x7D}})},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    WT_File file;
    Memory_Stream stream;
    attach_memory(file, stream, true);
    file.heuristics().choose_target_version(38, &file);
    WT_Compressor* made = nullptr;
    ASSERT_EQ(WT_Compressor::create(file, made), WT_Result::Result_Done);
    std::unique_ptr<WT_Compressor> compressor(made);
    ASSERT_EQ(compressor->begin_run(), WT_Result::Result_Done);
    for (const Bytes& piece : row.pieces) {
      ASSERT_EQ(compressor->compress_bytes(static_cast<int32_t>(piece.size()), piece.data()),
                WT_Result::Result_Done);
      // Nothing is written while a match still reaches the end of the bytes given so far.
      if (&piece == &row.pieces.front() && row.pieces.size() > 1) {
        EXPECT_EQ(stream.bytes, lz_marker);
      }
    }
    ASSERT_EQ(compressor->end_run(), WT_Result::Result_Done);
    EXPECT_FALSE(compressor->run_open());
    EXPECT_EQ(hex(stream.bytes), hex(row.expected));
  }
}

TEST(W2DLZRuns, RoundTripThroughBothDecoders) {
  const struct {
    const char* what;
    Bytes body;
    int32_t max_piece;
  } bodies[] = {
      {"short", bytes_of("(W2D V06.01)(Color 0,0,0,255)"), 3},
      {"ASCII objects", ascii_objects(800), 40},
      {"binary polylines", binary_polylines(2000), 1},
      {"random bytes", random_bytes(70000, 5), 300},
      {"long repetitive text past the history's size", repetitive(100000), 100000},
      {"the dictionary itself", dictionary_bytes(0, WT_Stream_Format::Dictionary_Length), 500},
  };
  for (const int32_t target : {38, 37, 36, 23}) {
    for (const auto& row : bodies) {
      // The targets differ only in how the history is primed: all bodies at one of them, and
      // at the others the bodies that match into the dictionary.
      if (target != 38 && row.body.size() > 20000) continue;
      SCOPED_TRACE(std::string(row.what) + ", target " + std::to_string(target));
      const Bytes written = write_lz(target, split(row.body, row.max_piece), true);
      ASSERT_GT(written.size(), lz_marker.size() + trailer.size());
      EXPECT_TRUE(std::equal(lz_marker.begin(), lz_marker.end(), written.begin()));
      const Bytes run(written.begin(), written.end() - static_cast<std::ptrdiff_t>(trailer.size()));
      if (row.body.size() > 1000 && row.what != std::string("random bytes")) {
        EXPECT_LT(run.size(), row.body.size() / 2) << "compresses";
      }

      // The toolkit's decoder, reading the stream of the same version.
      WT_File file;
      Memory_Input input;
      input.bytes = Bytes(written.begin() + 7, written.end());
      attach_input(file, input);
      WT_LZ_DeCompressor decompressor(file, target);
      ASSERT_EQ(decompressor.begin_run(), WT_Result::Result_Done);
      const Decoded decoded = decode_run(decompressor, 5000);
      EXPECT_EQ(decoded.result, WT_Result::Result_Compressed_Run_Ended);
      EXPECT_TRUE(decoded.bytes == row.body) << decoded.bytes.size();
      // The decoder reads no further than its end token.
      EXPECT_EQ(input.position, input.bytes.size() - trailer.size() - 1);
      file.set_stream_handle(nullptr);

      // Python's decoder, written from the token layout alone.
      if (target == 38) {
        const Temp_File run_file(run);
        const std::vector<std::string> python =
            python_hex({"lz_decode(" + run_file.read_expression() + ")"}, python_runs_prologue());
        ASSERT_EQ(python.size(), 1u);
        EXPECT_TRUE(python[0] == hex(row.body)) << "Python decodes differently";
      }
    }
  }
}

TEST(W2DLZRuns, TargetsBelow23AreWrittenPlainly) {
  // Their readers count offsets from the oldest byte of an unprimed history, which the writer
  // does not produce, so no run is made and the bytes stay readable.
  const Bytes body = ascii_objects(50);
  for (const int32_t target : {22, 10}) {
    SCOPED_TRACE(target);
    const Bytes written = write_lz(target, split(body, 20), true);
    EXPECT_EQ(written, concat({body, bytes_of(trailer)}));
  }
}

struct Decoder_Row {
  const char* what;
  int32_t drawing_version;
  Bytes payload;
  Bytes expected;
  WT_Result::Enum result;
};

TEST(W2DLZRuns, DecoderTable) {
  const Bytes literals16 = random_bytes(16, 21);
  const Decoder_Row rows[] = {
      {"empty run", 601, {0x00}, {}, WT_Result::Result_Compressed_Run_Ended},
      {"a match of 4 at the dictionary's first byte", 601, {0x10, 0xD2, 0x34, 0x00},
       dictionary_bytes(0, 4), WT_Result::Result_Compressed_Run_Ended},
      {"distance 0 repeats the newest byte", 601,
       concat({{0x03}, bytes_of("abc"), {0x10, 0, 0, 0}}), bytes_of("abccccc"),
       WT_Result::Result_Compressed_Run_Ended},
      {"version 22: offsets count from the oldest byte", 22,
       concat({{0x03}, bytes_of("abc"), {0x10, 0, 0, 0}}), bytes_of("abcabca"),
       WT_Result::Result_Compressed_Run_Ended},
      {"15 + extra literals", 601, concat({{0x0F, 0x01}, literals16, {0x00}}), literals16,
       WT_Result::Result_Compressed_Run_Ended},
      {"the longest match, 273", 601, concat({{0x01, 'x', 0xF0, 0xFF, 0x00, 0x00, 0x00}}),
       Bytes(274, 'x'), WT_Result::Result_Compressed_Run_Ended},
      {"version 22 has no dictionary to match", 22, {0x10, 0x00, 0x00, 0x00}, {},
       WT_Result::Result_Bad_Stream_Data},
      {"a distance past the history", 601, concat({{0x03}, bytes_of("abc"), {0x10, 0xFF, 0xFF}}),
       bytes_of("abc"), WT_Result::Result_Bad_Stream_Data},
      {"version 22: an index past the newest byte", 22,
       concat({{0x03}, bytes_of("abc"), {0x10, 0x03, 0x00}}), bytes_of("abc"),
       WT_Result::Result_Bad_Stream_Data},
      // The feed reports the end of the stream: a run that can never be finished says so
      // instead of waiting for ever.
      {"a run cut in its literals by the end of the stream", 601, {0x05, 'a', 'b'}, bytes_of("ab"),
       WT_Result::Result_Stream_At_End},
      {"a run cut in its offset by the end of the stream", 601, {0x10, 0xD2}, {},
       WT_Result::Result_Stream_At_End},
  };
  const struct {
    const char* what;
    int32_t piece;
    bool starve;
    int32_t wanted;
  } feeds[] = {{"whole", 1 << 30, false, 1000}, {"one byte per read, one per call", 1, true, 1},
               {"pieces of 2", 2, true, 3}};
  for (const Decoder_Row& row : rows) {
    for (const auto& feed : feeds) {
      SCOPED_TRACE(std::string(row.what) + ", " + feed.what);
      WT_File file;
      Memory_Input input;
      // A run that ends is followed by its '}', which the decoder must leave to the file.
      input.bytes = row.result == WT_Result::Result_Need_More_Input ||
                            row.result == WT_Result::Result_Stream_At_End
                        ? row.payload
                        : concat({row.payload, {'}'}});
      input.piece = feed.piece;
      input.starve = feed.starve;
      attach_input(file, input);
      file.set_decompression_kind(WT_Stream_Format::LZ_Run_Code);
      WT_LZ_DeCompressor decompressor(file, row.drawing_version);
      ASSERT_EQ(decompressor.begin_run(), WT_Result::Result_Done);
      const Decoded decoded = decode_run(decompressor, feed.wanted);
      EXPECT_EQ(decoded.result, row.result);
      EXPECT_EQ(hex(decoded.bytes), hex(row.expected));
      if (row.result == WT_Result::Result_Compressed_Run_Ended) {
        EXPECT_EQ(file.decompression_kind(), 0);
        EXPECT_EQ(input.position, row.payload.size());
      } else {
        EXPECT_EQ(file.decompression_kind(), WT_Stream_Format::LZ_Run_Code);
      }
      // A failed or finished decoder answers the same again.
      if (row.result != WT_Result::Result_Need_More_Input &&
          row.result != WT_Result::Result_Stream_At_End) {
        int32_t delivered = -1;
        uint8_t byte = 0;
        EXPECT_EQ(decompressor.decompress_bytes(1, delivered, &byte), row.result);
        EXPECT_EQ(delivered, 0);
      }
      file.set_stream_handle(nullptr);
    }
  }
}

TEST(W2DLZRuns, RunCodesChooseTheDecoder) {
  WT_File file;
  const struct {
    int32_t kind;
    bool zlib;
  } rows[] = {{WT_Stream_Format::LZ_Run_Code, false},
              {WT_Stream_Format::Old_LZ_Run_Code, false},
              {WT_Stream_Format::ZLib_Run_Code, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    WT_DeCompressor* made = nullptr;
    ASSERT_EQ(WT_DeCompressor::create(file, row.kind, made), WT_Result::Result_Done);
    std::unique_ptr<WT_DeCompressor> decompressor(made);
    EXPECT_EQ(dynamic_cast<WT_ZLib_DeCompressor*>(made) != nullptr, row.zlib);
    EXPECT_EQ(dynamic_cast<WT_LZ_DeCompressor*>(made) != nullptr, !row.zlib);
  }
}

TEST(W2DLZRuns, WriteFailuresAreReturnedAndRetried) {
  WT_File file;
  Memory_Stream stream;
  attach_memory(file, stream, true);
  file.heuristics().choose_target_version(38, &file);
  WT_Compressor* made = nullptr;
  ASSERT_EQ(WT_Compressor::create(file, made), WT_Result::Result_Done);
  std::unique_ptr<WT_Compressor> compressor(made);
  stream.fail_after = 0;
  EXPECT_EQ(compressor->begin_run(), WT_Result::Result_Stream_Write_Failed);
  EXPECT_FALSE(compressor->run_open());
  stream.fail_after = -1;
  ASSERT_EQ(compressor->begin_run(), WT_Result::Result_Done);
  const Bytes body = random_bytes(30000, 8);
  stream.fail_after = 100;
  EXPECT_EQ(compressor->compress_bytes(static_cast<int32_t>(body.size()), body.data()),
            WT_Result::Result_Stream_Write_Failed);
  EXPECT_TRUE(compressor->run_open());
  EXPECT_EQ(compressor->end_run(), WT_Result::Result_Stream_Write_Failed);
  // Once the stream takes bytes again, the held output goes out and the run closes.
  stream.fail_after = -1;
  EXPECT_EQ(compressor->end_run(), WT_Result::Result_Done);
  EXPECT_FALSE(compressor->run_open());
  EXPECT_EQ(stream.bytes.back(), '}');
}

}  // namespace
