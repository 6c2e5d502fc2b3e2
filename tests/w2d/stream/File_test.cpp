// The W2D file's state: construction defaults, the action table, relative points, the default
// stdio callbacks, the compressed-run switching of write_bytes and the held drawable.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/w2d/W2DTestSupport.h"
#include "w2d/compress/Compressor.h"
#include "w2d/stream/DefaultActions.h"
#include "w2d/Drawable.h"

using w2d_test::Memory_Stream;

namespace {

std::string text_of(const Memory_Stream& stream) {
  return std::string(stream.bytes.begin(), stream.bytes.end());
}

// A coder that records what passes through it and writes its run's framing as "<" ... ">".
class Recording_Compressor : public WT_Compressor {
 public:
  Recording_Compressor(WT_File& file, bool open, std::vector<std::string>& log)
      : m_file(file), m_open(open), m_log(log) {}
  ~Recording_Compressor() override { m_log.push_back("deleted"); }
  WT_Result::Enum begin_run() override {
    m_open = true;
    return m_file.write_callback()(m_file, 1, "<");
  }
  bool run_open() const override { return m_open; }
  WT_Result::Enum end_run() override {
    m_log.push_back("end");
    m_open = false;
    if (fail_end) return WT_Result::Result_Not_Supported;
    return m_file.write_callback()(m_file, 1, ">");
  }
  WT_Result::Enum compress_bytes(int32_t count, const void* bytes) override {
    m_log.push_back("compress " + std::string(static_cast<const char*>(bytes), count));
    return WT_Result::Result_Done;
  }
  bool fail_end = false;

 private:
  WT_File& m_file;
  bool m_open;
  std::vector<std::string>& m_log;
};

// A held drawable whose writer writes its letter, or fails.
class Letter_Drawable : public WT_Drawable {
 public:
  Letter_Drawable(char letter, bool fails) : m_letter(letter), m_fails(fails) {}
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Polyline; }
  WT_Result::Enum emit_now(WT_File& file) override {
    if (m_fails) return WT_Result::Result_Stream_Write_Failed;
    // A nested flush while writing must not write the drawable twice.
    if (WT_Result::Enum result = file.flush_held_drawable()) return result;
    return file.write_byte(static_cast<uint8_t>(m_letter));
  }

 private:
  char m_letter;
  bool m_fails;
};

std::string temporary_folder() {
  char folder[] = "/tmp/w2d_file_test_XXXXXX";
  return mkdtemp(folder) == nullptr ? std::string() : std::string(folder);
}

}  // namespace

TEST(W2DFile, NewFileDefaults) {
  WT_File file;
  EXPECT_EQ(file.file_mode(), WT_File::Mode_Closed);
  EXPECT_EQ(file.stream_handle(), nullptr);
  const WT_File_Heuristics& heuristics = file.heuristics();
  EXPECT_EQ(heuristics.target_version(), 601);
  EXPECT_TRUE(heuristics.binary());
  EXPECT_TRUE(heuristics.allow_drawable_merging());
  EXPECT_FALSE(heuristics.allow_compression());
  EXPECT_TRUE(heuristics.allow_indexed_colors());
  EXPECT_FALSE(heuristics.apply_transform());
  EXPECT_TRUE(heuristics.apply_transform_to_units());
  EXPECT_EQ(heuristics.transform(), WT_Transform());
  EXPECT_FALSE(heuristics.client_keeps_objects());
  EXPECT_FALSE(heuristics.old_creator());
  EXPECT_FALSE(heuristics.began_with_w2d());
  EXPECT_STREQ(file.number_format(), "%.11g");
  EXPECT_EQ(file.next_object_serial(), 1);
  EXPECT_EQ(file.take_next_object_serial(), 1);
  EXPECT_EQ(file.next_object_serial(), 2);
  EXPECT_EQ(file.library_major_version() * 100 + file.library_minor_version(), 601);
  EXPECT_EQ(file.base_point(), WT_Logical_Point(0, 0));
  EXPECT_EQ(file.indentation(), 0);
  EXPECT_EQ(file.active_object(), nullptr);
  EXPECT_EQ(file.compressor(), nullptr);
  EXPECT_EQ(file.held_drawable(), nullptr);
  EXPECT_EQ(file.stats(), nullptr);
  EXPECT_TRUE(file.layers().is_empty());
  EXPECT_TRUE(file.object_nodes().is_empty());
  EXPECT_TRUE(file.dash_patterns().is_empty());
  // The constructor chose the toolkit's version with the file: the current rendition holds that
  // version's default colour map, marked changed; the pending rendition is untouched.
  EXPECT_EQ(file.current_rendition().default_color_map_version(), 601);
  EXPECT_EQ(file.current_rendition().changes(), WT_Rendition::Color_Map_Bit);
  EXPECT_EQ(file.pending_rendition().changes(), 0u);
  EXPECT_EQ(file.pending_rendition().default_color_map_version(), 38);
  // Closing a file that was never opened does nothing.
  EXPECT_EQ(file.close_file(), WT_Result::Result_Done);
}

TEST(W2DFile, ActionTableStartsWithTheDefaultActions) {
  WT_File file;
  for (int32_t slot = 0; slot < WT_Action_Slot::Slot_Count; ++slot) {
    const auto each = static_cast<WT_Action_Slot::Enum>(slot);
    EXPECT_EQ(file.action(each), WT_Default_Actions::for_slot(each)) << slot;
  }
  WT_Object_Handler ends = [](WT_Object&, WT_File&) { return WT_Result::Result_End_Marker_Reached; };
  file.set_action(WT_Action_Slot::End_Of_DWF_Action, ends);
  EXPECT_EQ(file.action(WT_Action_Slot::End_Of_DWF_Action), ends);
  file.set_action(WT_Action_Slot::End_Of_DWF_Action, nullptr);
  EXPECT_EQ(file.action(WT_Action_Slot::End_Of_DWF_Action), &WT_File::ignore_object);
  EXPECT_EQ(file.action(WT_Action_Slot::Slot_Count), nullptr);
}

TEST(W2DFile, RelativePointsWrapAroundTheInt32Range) {
  struct Row {
    WT_Logical_Point point;
    WT_Logical_Point delta;
  };
  // Each delta is from the previous point.
  const Row rows[] = {
      {{10, 5}, {10, 5}},
      {{7, 9}, {-3, 4}},
      {{INT32_MAX, INT32_MIN}, {INT32_MAX - 7, 2147483639}},  // INT32_MIN - 9, wrapped
      {{INT32_MIN, INT32_MAX}, {1, -1}},  // one step further, across the wrap
      {{0, 0}, {INT32_MIN, -INT32_MAX}},
  };
  WT_File writer;
  WT_File reader;
  for (const Row& row : rows) {
    EXPECT_EQ(writer.to_relative_point(row.point), row.delta);
    EXPECT_EQ(writer.base_point(), row.point);
    EXPECT_EQ(reader.from_relative_point(row.delta), row.point);
  }
}

TEST(W2DFile, DefaultStdioCallbacks) {
  const std::string folder = temporary_folder();
  ASSERT_FALSE(folder.empty());
  const std::string path = folder + "/stream.w2d";
  int32_t moved = 0;
  int32_t position = 0;
  {
    WT_File file;
    ASSERT_EQ(file.filename().set_narrow(static_cast<int32_t>(path.size()), path.c_str()),
              WT_Result::Result_Done);
    file.set_file_mode(static_cast<WT_File::Mode>(7));
    EXPECT_EQ(WT_File::default_open(file), WT_Result::Result_Stream_Open_Failed);
    EXPECT_EQ(WT_File::default_close(file), WT_Result::Result_Stream_Not_Open);
    EXPECT_EQ(WT_File::default_write(file, 1, "x"), WT_Result::Result_Stream_Write_Failed);
    EXPECT_EQ(WT_File::default_tell(file, position), WT_Result::Result_Stream_At_End);

    file.set_file_mode(WT_File::Mode_Write);
    ASSERT_EQ(WT_File::default_open(file), WT_Result::Result_Done);
    EXPECT_EQ(WT_File::default_open(file), WT_Result::Result_Stream_Already_Open);
    EXPECT_EQ(file.write_bytes(6, "abcdef"), WT_Result::Result_Done);
    EXPECT_EQ(WT_File::default_tell(file, position), WT_Result::Result_Done);
    EXPECT_EQ(position, 6);
    EXPECT_EQ(WT_File::default_seek(file, -2, moved), WT_Result::Result_Done);
    EXPECT_EQ(moved, -2);
    EXPECT_EQ(file.write_bytes(1, "X"), WT_Result::Result_Done);
    EXPECT_EQ(WT_File::default_close(file), WT_Result::Result_Done);
    EXPECT_EQ(file.stream_handle(), nullptr);
  }
  {
    WT_File file;
    file.filename().set_narrow(static_cast<int32_t>(path.size()), path.c_str());
    file.set_file_mode(WT_File::Mode_Read);
    ASSERT_EQ(WT_File::default_open(file), WT_Result::Result_Done);
    char buffer[8] = {};
    int32_t count = 0;
    EXPECT_EQ(WT_File::default_read(file, 8, count, buffer), WT_Result::Result_Done);
    EXPECT_EQ(std::string(buffer, count), "abcdXf");
    // Short of the asked count the stream is at its end; the next read says so.
    EXPECT_EQ(WT_File::default_read(file, 1, count, buffer), WT_Result::Result_Stream_At_End);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(WT_File::default_end_seek(file), WT_Result::Result_Done);
    EXPECT_EQ(WT_File::default_tell(file, position), WT_Result::Result_Done);
    EXPECT_EQ(position, 6);
    EXPECT_EQ(WT_File::default_seek(file, -100, moved), WT_Result::Result_Stream_At_End);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(WT_File::default_read(file, 0, count, buffer), WT_Result::Result_Stream_Read_Failed);
    EXPECT_EQ(WT_File::default_close(file), WT_Result::Result_Done);
  }
  {
    // A name that is not ASCII goes to the system as UTF-8.
    WT_File file;
    const std::u16string wide = std::u16string(path.begin(), path.end() - 4) + u"\u00E9\u4E2D.w2d";
    file.filename().set_wide(static_cast<int32_t>(wide.size()), wide.data());
    file.set_file_mode(WT_File::Mode_Write_Directory);
    file.heuristics().set_binary(false);
    ASSERT_EQ(WT_File::default_open(file), WT_Result::Result_Done);
    EXPECT_EQ(WT_File::default_close(file), WT_Result::Result_Done);
    struct stat status;
    EXPECT_EQ(stat((folder + "/stream\xC3\xA9\xE4\xB8\xAD.w2d").c_str(), &status), 0);
    unlink((folder + "/stream\xC3\xA9\xE4\xB8\xAD.w2d").c_str());
  }
  {
    WT_File file;
    file.filename().set_narrow(static_cast<int32_t>(path.size()), path.c_str());
    file.set_file_mode(WT_File::Mode_Update_Directory);
    ASSERT_EQ(WT_File::default_open(file), WT_Result::Result_Done);
    // The update mode writes at its close (here the end of the stream alone, at version 6.01)
    // and releases the stream through the close callback.
    EXPECT_EQ(file.close_file(), WT_Result::Result_Done);
    EXPECT_EQ(file.stream_handle(), nullptr);
    EXPECT_EQ(file.file_mode(), WT_File::Mode_Closed);
  }
  unlink(path.c_str());
  rmdir(folder.c_str());
}

TEST(W2DFile, WriteBytesStartsAndEndsCompressedRuns) {
  WT_File file;
  Memory_Stream stream;
  w2d_test::attach_memory(file, stream, true);
  std::vector<std::string> log;

  // Asking for compression starts a zlib run: its marker is '{', a zero size and code 0x0011.
  file.heuristics().set_allow_compression(true);
  EXPECT_EQ(file.write_bytes(3, "abc"), WT_Result::Result_Done);
  ASSERT_NE(file.compressor(), nullptr);
  ASSERT_GE(stream.bytes.size(), 7u);
  EXPECT_EQ(std::vector<uint8_t>(stream.bytes.begin(), stream.bytes.begin() + 7),
            (std::vector<uint8_t>{0x7B, 0, 0, 0, 0, 0x11, 0x00}));
  // Switching it off ends the run with its '}' before the next bytes go out raw.
  file.heuristics().set_allow_compression(false);
  EXPECT_EQ(file.write_byte('x'), WT_Result::Result_Done);
  EXPECT_EQ(file.compressor(), nullptr);
  ASSERT_GE(stream.bytes.size(), 2u);
  EXPECT_EQ(stream.bytes[stream.bytes.size() - 2], '}');
  EXPECT_EQ(stream.bytes.back(), 'x');
  stream.bytes.clear();
  file.heuristics().set_allow_compression(true);

  // With a coder whose run is open, bytes go through it.
  file.set_compressor(new Recording_Compressor(file, true, log));
  EXPECT_EQ(file.write_bytes(3, "abc"), WT_Result::Result_Done);
  EXPECT_EQ(file.write_byte('d'), WT_Result::Result_Done);
  EXPECT_TRUE(stream.bytes.empty());
  // Switching compression off ends the run and drops the coder before the next bytes.
  file.heuristics().set_allow_compression(false);
  EXPECT_EQ(file.write_bytes(2, "ef"), WT_Result::Result_Done);
  EXPECT_EQ(file.compressor(), nullptr);
  EXPECT_EQ(text_of(stream), ">ef");
  EXPECT_EQ(log, (std::vector<std::string>{"compress abc", "compress d", "end", "deleted"}));

  // A coder whose run is not open lets bytes through raw.
  log.clear();
  stream.bytes.clear();
  file.heuristics().set_allow_compression(true);
  file.set_compressor(new Recording_Compressor(file, false, log));
  EXPECT_EQ(file.write_bytes(1, "g"), WT_Result::Result_Done);
  EXPECT_EQ(text_of(stream), "g");

  // A failed end of run is returned; the coder is gone all the same and nothing is written.
  auto* failing = new Recording_Compressor(file, true, log);
  failing->fail_end = true;
  file.set_compressor(failing);
  file.heuristics().set_allow_compression(false);
  EXPECT_EQ(file.write_bytes(1, "h"), WT_Result::Result_Not_Supported);
  EXPECT_EQ(file.compressor(), nullptr);
  EXPECT_EQ(text_of(stream), "g");
  EXPECT_EQ(file.write_bytes(1, "h"), WT_Result::Result_Done);
  EXPECT_EQ(text_of(stream), "gh");
}

TEST(W2DFile, HeldDrawableIsWrittenOnce) {
  struct Row {
    const char* what;
    bool fails;
    WT_Result::Enum first;
    std::string written;
    bool still_held;
  };
  const Row rows[] = {
      {"written, then gone", false, WT_Result::Result_Done, "L", false},
      // After a failure the drawable stays held and later flushes write nothing.
      {"failure kept", true, WT_Result::Result_Stream_Write_Failed, "", true},
  };
  for (const Row& row : rows) {
    WT_File file;
    Memory_Stream stream;
    w2d_test::attach_memory(file, stream, true);
    EXPECT_EQ(file.flush_held_drawable(), WT_Result::Result_Done) << row.what;
    file.set_held_drawable(new Letter_Drawable('L', row.fails));
    EXPECT_EQ(file.flush_held_drawable(), row.first) << row.what;
    EXPECT_EQ(file.flush_held_drawable(), WT_Result::Result_Done) << row.what;
    EXPECT_EQ(text_of(stream), row.written) << row.what;
    EXPECT_EQ(file.held_drawable() != nullptr, row.still_held) << row.what;
  }
}

TEST(W2DFile, PrepareToEmitLetsOutTheHeldDrawableAndTheBlockReference) {
  WT_File file;
  Memory_Stream stream;
  w2d_test::attach_memory(file, stream, true);
  file.set_held_drawable(new Letter_Drawable('P', false));
  EXPECT_EQ(file.prepare_to_emit(), WT_Result::Result_Done);
  EXPECT_EQ(text_of(stream), "P");
  EXPECT_EQ(file.held_drawable(), nullptr);
  EXPECT_EQ(file.pending_rendition().changes() & WT_Rendition::BlockRef_Bit, 0u);
  // A list object lets the same out before refusing to be written.
  file.set_held_drawable(new Letter_Drawable('Q', false));
  EXPECT_EQ(file.layers().emit(file), WT_Result::Result_Not_Supported);
  EXPECT_EQ(text_of(stream), "PQ");
}

TEST(W2DFile, CloseReleasesTheStreamAndTheHeldDrawable) {
  WT_File file;
  Memory_Stream stream;
  w2d_test::attach_memory(file, stream, true);
  file.set_file_mode(WT_File::Mode_Write);
  file.set_held_drawable(new Letter_Drawable('Z', true));
  EXPECT_EQ(file.close_file(), WT_Result::Result_Stream_Write_Failed);
  EXPECT_EQ(file.stream_handle(), nullptr);
  EXPECT_EQ(file.held_drawable(), nullptr);
  EXPECT_EQ(file.file_mode(), WT_File::Mode_Closed);
}
