// The frame of a written stream: the header by target version, the end of the stream, a
// compressed run that starts after a raw header, the compressed-run marker, opening and closing
// by mode, and the drawables held back for merging, which every other write and the close let
// out. Expected bytes come from Python (struct, %-formatting, zlib with the toolkit's
// dictionary), built independently of the writers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/w2d/compress/CompressedRunSupport.h"
#include "tests/w2d/W2DTestSupport.h"
#include "w2d/CompressedDataMoniker.h"
#include "w2d/DWFHeader.h"
#include "w2d/Drawable.h"
#include "w2d/Fill.h"

namespace {

using w2d_test::hex;
using w2d_test::Memory_Stream;

WT_Result::Enum open_nothing(WT_File&) { return WT_Result::Result_Done; }

// A file whose stream is memory, in a write mode at a target version.
struct Stream_File {
  // The stream outlives the file, whose destructor closes it.
  Memory_Stream stream;
  WT_File file;
  Stream_File(bool binary, int32_t target_version, WT_File::Mode mode = WT_File::Mode_Write) {
    w2d_test::attach_memory(file, stream, binary);
    file.set_open_callback(open_nothing);
    file.set_file_mode(mode);
    file.heuristics().choose_target_version(target_version, &file);
  }
  std::string text() const { return std::string(stream.bytes.begin(), stream.bytes.end()); }
};

TEST(StreamFraming, AnEmptyStreamIsTheHeaderAndTheEnd) {
  struct Row {
    const char* what;
    bool binary;
    int32_t indentation;
    bool allow_compression;
    const char* expected;  // Python bytes
  };
  const Row rows[] = {
      {"binary", true, 0, false, "b'(W2D V06.01)' + b'(EndOfDWF)\\r\\n'"},
      {"ASCII", false, 0, false, "b'(W2D V06.01)' + b'\\r\\n(EndOfDWF)\\r\\n'"},
      {"ASCII, indented", false, 2, false, "b'(W2D V06.01)' + b'\\r\\n  (EndOfDWF)\\r\\n'"},
      // Compression allowed before opening: the header and the end still go out raw.
      {"binary, compression allowed", true, 0, true, "b'(W2D V06.01)' + b'(EndOfDWF)\\r\\n'"},
      {"ASCII, compression allowed", false, 0, true,
       "b'(W2D V06.01)' + b'\\r\\n(EndOfDWF)\\r\\n'"},
  };
  std::vector<std::string> expressions;
  for (const Row& row : rows) expressions.push_back(row.expected);
  const std::vector<std::string> expected = w2d_test::python_hex(expressions);
  ASSERT_EQ(expected.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.what);
    Stream_File stream_file(row.binary, 601);
    stream_file.file.set_indentation(row.indentation);
    stream_file.file.heuristics().set_allow_compression(row.allow_compression);
    ASSERT_EQ(stream_file.file.open_file(), WT_Result::Result_Done);
    ASSERT_EQ(stream_file.file.close_file(), WT_Result::Result_Done);
    EXPECT_EQ(hex(stream_file.stream.bytes), expected[i]);
    EXPECT_EQ(stream_file.file.heuristics().allow_compression(), row.allow_compression);
    EXPECT_EQ(stream_file.file.compressor(), nullptr);
    EXPECT_EQ(stream_file.file.file_mode(), WT_File::Mode_Closed);
  }
}

TEST(StreamFraming, TheHeaderStatesTheTargetVersion) {
  const int32_t versions[] = {601, 600, 599, 55, 42, 41, 0, 9999};
  std::vector<std::string> expressions;
  for (int32_t version : versions) {
    const std::string t = std::to_string(version);
    expressions.push_back("(b'(W2D V' if " + t + " >= 600 else b'(DWF V') + b'%02d.%02d)' % (" +
                          t + " // 100, " + t + " % 100)");
  }
  const std::vector<std::string> expected = w2d_test::python_hex(expressions);
  ASSERT_EQ(expected.size(), std::size(versions));
  for (std::size_t i = 0; i < std::size(versions); ++i) {
    const int32_t version = versions[i];
    SCOPED_TRACE(version);
    for (bool binary : {true, false}) {
      Stream_File stream_file(binary, version);
      ASSERT_EQ(stream_file.file.open_file(), WT_Result::Result_Done);
      // The same twelve bytes in both forms, with nothing after them.
      EXPECT_EQ(hex(stream_file.stream.bytes), expected[i]);
      // Below version 42 the stream's readers assume these fonts.
      WT_Font& current = stream_file.file.current_rendition().get_font();
      WT_Font& pending = stream_file.file.pending_rendition().get_font();
      const bool old = version < 42;
      EXPECT_EQ(current.font_name().name().same_as_narrow("undefined_font"), old);
      EXPECT_EQ(pending.font_name().name().same_as_narrow("courier"), old);
      EXPECT_EQ((stream_file.file.pending_rendition().changes() & WT_Rendition::Font_Bit) != 0,
                old);
    }
  }
}

TEST(StreamFraming, AVersionTheHeaderCannotStateIsRefused) {
  for (int32_t version : {-1, 10000}) {
    Stream_File stream_file(true, version);
    EXPECT_EQ(WT_DWF_Header().emit(stream_file.file), WT_Result::Result_Not_For_Target_Version)
        << version;
    EXPECT_TRUE(stream_file.stream.bytes.empty()) << version;
  }
}

TEST(StreamFraming, ACompressedRunStartsAfterTheRawHeader) {
  // With compression allowed before opening, the header stays raw, the first object's bytes
  // open a zlib run, and the close ends it ahead of the raw end of the stream. Python's zlib
  // inflates the run with the toolkit's dictionary.
  struct Row {
    bool binary;
    const char* plain;    // Python bytes: the run's content
    const char* after;    // Python bytes: what follows the run's zlib stream
  };
  const Row rows[] = {
      {true, "b'F'", "b'}(EndOfDWF)\\r\\n'"},
      {false, "b'\\r\\nF'", "b'}\\r\\n(EndOfDWF)\\r\\n'"},
  };
  std::vector<std::string> expressions;
  for (const Row& row : rows) {
    Stream_File stream_file(row.binary, 601);
    stream_file.file.heuristics().set_allow_compression(true);
    ASSERT_EQ(stream_file.file.open_file(), WT_Result::Result_Done);
    ASSERT_EQ(WT_Fill(true).emit(stream_file.file), WT_Result::Result_Done);
    ASSERT_EQ(stream_file.file.close_file(), WT_Result::Result_Done);
    // Inflated content, then what the run leaves unread, each against what it should be.
    expressions.push_back("run(bytes.fromhex('" + hex(stream_file.stream.bytes) + "'))");
    expressions.push_back(std::string("b'(W2D V06.01)' + struct.pack('<BIH', 0x7B, 0, 17) + b'|'"
                                      " + ") +
                          row.plain + " + b'|' + " + row.after);
  }
  const std::string prologue =
      "import zlib\n"
      "dictionary = open('" + w2d_test::dictionary_path + "', 'rb').read()[:11476]\n"
      "def run(b):\n"
      "    inflater = zlib.decompressobj(15, zdict=dictionary)\n"
      "    plain = inflater.decompress(b[19:])\n"
      "    return b[:19] + b'|' + plain + b'|' + inflater.unused_data\n";
  const std::vector<std::string> results = w2d_test::python_hex(expressions, prologue);
  ASSERT_EQ(results.size(), 2 * std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(results[2 * i], results[2 * i + 1]) << (rows[i].binary ? "binary" : "ASCII");
}

TEST(StreamFraming, TheMarkerCodeFollowsTheTargetVersion) {
  struct Row {
    int32_t version;
    int32_t code;  // what the moniker object carries; the version decides what is written
    int32_t written;
  };
  const Row rows[] = {{38, 17, 16}, {39, 16, 17}, {601, 291, 17}, {23, 0, 16}};
  std::vector<std::string> expressions;
  for (const Row& row : rows)
    expressions.push_back("struct.pack('<BIH', 0x7B, 0, " + std::to_string(row.written) + ")");
  const std::vector<std::string> expected = w2d_test::python_hex(expressions);
  ASSERT_EQ(expected.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].version);
    for (bool binary : {true, false}) {
      Stream_File stream_file(binary, rows[i].version);
      // Straight through the write callback, past the open run of an allowed compression.
      stream_file.file.heuristics().set_allow_compression(true);
      EXPECT_EQ(WT_Compressed_Data_Moniker(rows[i].code).emit(stream_file.file),
                WT_Result::Result_Done);
      EXPECT_EQ(hex(stream_file.stream.bytes), expected[i]);
      EXPECT_EQ(stream_file.file.compressor(), nullptr);
    }
  }
}

int open_calls = 0;

TEST(StreamFraming, OpeningAndClosingByMode) {
  struct Row {
    const char* what;
    WT_File::Mode mode;
    int32_t version;
    WT_Result::Enum opened;
    WT_Result::Enum closed;
    std::string written;  // after the close
    bool still_open;
  };
  const Row rows[] = {
      {"write", WT_File::Mode_Write, 601, WT_Result::Result_Done, WT_Result::Result_Done,
       "(W2D V06.01)(EndOfDWF)\r\n", false},
      {"write with a directory", WT_File::Mode_Write_Directory, 601, WT_Result::Result_Done,
       WT_Result::Result_Done, "(W2D V06.01)(EndOfDWF)\r\n", false},
      {"no directory at version 54", WT_File::Mode_Write, 54, WT_Result::Result_Done,
       WT_Result::Result_Done, "(DWF V00.54)(EndOfDWF)\r\n", false},
      // A directory mode refuses the version: nothing more is written and the stream stays open.
      {"directory refused at version 54", WT_File::Mode_Write_Directory, 54,
       WT_Result::Result_Done, WT_Result::Result_Cannot_Close_Old_Version, "(DWF V00.54)", true},
      // The close writes the directory, empty here, before the end: its size 11, code 352,
      // count 0 and its own offset 12.
      {"version 599 writes the directory", WT_File::Mode_Write, 599, WT_Result::Result_Done,
       WT_Result::Result_Done,
       "(DWF V05.99)" +
           std::string("\x7B\x0B\x00\x00\x00\x60\x01\x00\x00\x00\x00\x0C\x00\x00\x00}", 16) +
           "(EndOfDWF)\r\n",
       false},
      {"read", WT_File::Mode_Read, 601, WT_Result::Result_Done, WT_Result::Result_Done, "",
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Stream_File stream_file(true, row.version, row.mode);
    stream_file.file.set_open_callback([](WT_File&) {
      ++open_calls;
      return WT_Result::Result_Done;
    });
    open_calls = 0;
    EXPECT_EQ(stream_file.file.open_file(), row.opened);
    EXPECT_EQ(open_calls, row.opened == WT_Result::Result_Done ? 1 : 0);
    EXPECT_EQ(stream_file.file.close_file(), row.closed);
    EXPECT_EQ(stream_file.text(), row.written);
    EXPECT_EQ(stream_file.file.stream_handle() != nullptr, row.still_open);
    EXPECT_EQ(stream_file.file.stats(), nullptr);
  }
  // A file that was never opened closes without a word.
  WT_File never_opened;
  EXPECT_EQ(never_opened.close_file(), WT_Result::Result_Done);
}

// A drawable of the test whose letters are its bytes. One whose letters begin where another's
// end absorbs it, as a polyline absorbs one that continues it; a drawable whose letters start
// with '!' cannot be written.
class Letters : public WT_Drawable {
 public:
  Letters(std::string letters, WT_Class_Code::Enum code = WT_Class_Code::Polyline)
      : m_letters(std::move(letters)), m_code(code) {}
  WT_Class_Code::Enum class_code() const override { return m_code; }
  WT_Result::Enum emit(WT_File& file) override {
    if (WT_Result::Enum result = file.pending_rendition().emit_changes(file, 0x22FA53F))
      return result;
    return file.merge_or_hold_drawable(*this);
  }
  WT_Result::Enum emit_now(WT_File& file) override {
    if (m_letters[0] == '!') return WT_Result::Result_Stream_Write_Failed;
    return file.write_text(m_letters.c_str());
  }
  WT_Result::Enum hold_copy(WT_File& file) override {
    file.set_held_drawable(new Letters(*this));
    return WT_Result::Result_Done;
  }
  bool merge_with(const WT_Drawable& other) override {
    const auto& next = static_cast<const Letters&>(other);
    if (next.m_letters.front() != m_letters.back()) return false;
    m_letters += next.m_letters.substr(1);
    return true;
  }

 private:
  std::string m_letters;
  WT_Class_Code::Enum m_code;
};

TEST(StreamFraming, HeldDrawablesGoOutBeforeAnythingElse) {
  // Each step is "P" or "M" (a polyline- or polymarker-class drawable) with its letters, or "F"
  // (a fill); the close ends every row. What is written before the close and by it is listed.
  struct Row {
    const char* what;
    bool merging;
    std::vector<std::string> steps;
    std::string before_close;
    std::string after_close;
    WT_Result::Enum closed;
  };
  const Row rows[] = {
      {"a continuation merges and waits for the close", true, {"Pab", "Pbc"}, "", "abc",
       WT_Result::Result_Done},
      {"one that does not continue writes the held one", true, {"Pab", "Pcd"}, "ab", "abcd",
       WT_Result::Result_Done},
      {"another class writes the held one", true, {"Pab", "Mbc"}, "ab", "abbc",
       WT_Result::Result_Done},
      {"merging off writes each at once", false, {"Pab", "Pbc"}, "abbc", "abbc",
       WT_Result::Result_Done},
      {"any other object writes the held one first", true, {"Pab", "F", "Pbc"}, "abF", "abFbc",
       WT_Result::Result_Done},
      {"a failure at the close is reported", true, {"P!a"}, "", "", WT_Result::Result_Stream_Write_Failed},
      // The next object reports the failure; the failed drawable is neither written again nor
      // merged into, so the one after it goes out at once, and the close reports it again.
      {"a failure before the close is reported twice", true, {"P!a", "F", "Pab"}, "ab", "ab",
       WT_Result::Result_Stream_Write_Failed},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Stream_File stream_file(true, 601);
    WT_File& file = stream_file.file;
    file.heuristics().set_allow_drawable_merging(row.merging);
    ASSERT_EQ(file.open_file(), WT_Result::Result_Done);
    stream_file.stream.bytes.clear();
    bool failed = false;
    for (const std::string& step : row.steps) {
      WT_Result::Enum result;
      if (step == "F") {
        result = WT_Fill(true).emit(file);
      } else {
        result = Letters(step.substr(1), step[0] == 'P' ? WT_Class_Code::Polyline
                                                         : WT_Class_Code::Polymarker)
                     .emit(file);
      }
      if (result != WT_Result::Result_Done) {
        EXPECT_EQ(result, WT_Result::Result_Stream_Write_Failed) << step;
        failed = true;
      }
    }
    EXPECT_EQ(failed, row.steps.size() > 1 && row.closed != WT_Result::Result_Done);
    EXPECT_EQ(stream_file.text(), row.before_close);
    EXPECT_EQ(file.close_file(), row.closed);
    EXPECT_EQ(stream_file.text(), row.after_close + "(EndOfDWF)\r\n");
    // Released by the close whatever happened, so nothing leaks into the next stream.
    EXPECT_EQ(file.held_drawable(), nullptr);
  }
}

TEST(StreamFraming, TheCloseLeavesTheFileReadyForTheNextStream) {
  w2d_test::Memory_Input input;
  input.bytes = {'y'};
  Stream_File stream_file(true, 601, WT_File::Mode_Read);
  WT_File& file = stream_file.file;
  ASSERT_EQ(file.open_file(), WT_Result::Result_Done);
  EXPECT_NE(file.stats(), nullptr);
  // Reading state a stream leaves behind.
  ASSERT_EQ(file.push_back_bytes('x'), WT_Result::Result_Done);
  file.set_drawing_version(601);
  file.set_header_read(true);
  file.current_rendition().modify_fill() = true;
  ASSERT_TRUE(file.object_nodes().add_copy(WT_Object_Node(file, 3, u"Three")));
  ASSERT_EQ(file.close_file(), WT_Result::Result_Done);
  EXPECT_EQ(file.file_mode(), WT_File::Mode_Closed);
  EXPECT_EQ(file.stats(), nullptr);
  EXPECT_EQ(file.drawing_version(), 0);
  EXPECT_EQ(file.decompressor(), nullptr);
  EXPECT_TRUE(file.object_nodes().is_empty());
  EXPECT_FALSE(file.current_rendition().get_fill().on());
  EXPECT_EQ(file.current_rendition().default_color_map_version(), 601);
  // The next stream reads its own bytes, not the one given back to the last.
  file.set_stream_handle(&input);
  file.set_read_callback(w2d_test::memory_read);
  file.set_file_mode(WT_File::Mode_Read);
  ASSERT_EQ(file.open_file(), WT_Result::Result_Done);
  EXPECT_FALSE(file.header_read());
  uint8_t byte = 0;
  ASSERT_EQ(file.read_bytes(1, &byte), WT_Result::Result_Done);
  EXPECT_EQ(byte, 'y');
  file.set_stream_handle(nullptr);
}

}  // namespace
