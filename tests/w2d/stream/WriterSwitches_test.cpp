// The writer driven as clients drive it, switching between objects: compression switched on
// while a drawable is held (one coder, one run, every object read back), merging switched off
// while a drawable is held (the picture keeps its order), a client's direct emit_now, write
// failures reported by the emit and the close, and the stream a destroyed file releases
// whatever its close answered (open descriptors counted before and after).
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/w2d/DrawableTestSupport.h"
#include "w2d/Fill.h"
#include "w2d/Polyline.h"
#include "w2d/Polytriangle.h"

namespace {

using namespace w2d_test;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;

WT_Result::Enum open_nothing(WT_File&) { return Done; }

// A stream written through the file into memory, from the open (which writes the header) to
// the close (which writes the end).
struct Stream_Writer {
  Memory_Stream stream;  // outlives the file, whose destructor closes it
  WT_File file;

  Stream_Writer(bool binary, int32_t target) {
    attach_memory(file, stream, binary);
    file.set_open_callback(open_nothing);
    file.set_file_mode(WT_File::Mode_Write);
    file.heuristics().choose_target_version(target, &file);
    EXPECT_EQ(file.open_file(), Done);
  }
  std::string text() const { return std::string(stream.bytes.begin(), stream.bytes.end()); }
};

WT_Result::Enum emit_polyline(WT_File& file, const Points& points) {
  WT_Polyline line(static_cast<int32_t>(points.size()), points.data(), false);
  return line.emit(file);
}

// Three points each, apart from one another, so that no two can merge.
const Points A = {{0, 0}, {10, 10}, {20, 0}};
const Points B = {{100, 100}, {110, 120}, {130, 100}};
const Points C = {{-50, -50}, {-60, -40}, {-70, -50}};

std::string line(const Points& points) {
  return "52 [" + describe_points(points.data(), static_cast<int32_t>(points.size())) + "]";
}
std::string strip(const Points& points) {
  return std::to_string(WT_Class_Code::Polytriangle) + " [" +
         describe_points(points.data(), static_cast<int32_t>(points.size())) + "]";
}
const std::string Run_Marker = std::to_string(WT_Class_Code::Compressed_Data_Moniker);

struct Switch_Row {
  const char* shows;
  // Writes through the file; its result must be Done.
  WT_Result::Enum (*write)(WT_File& file);
  Trace objects;  // what a reader delivers after the header
};

// Every row in both stream forms and with both coders (zlib above version 38, LZ up to it).
void check_switch_rows(const std::vector<Switch_Row>& rows) {
  for (const Switch_Row& row : rows) {
    for (const int32_t target : {601, 38}) {
      for (const bool binary : {true, false}) {
        SCOPED_TRACE(std::string(row.shows) + ", target " + std::to_string(target) +
                     (binary ? ", binary" : ", ASCII"));
        Stream_Writer writer(binary, target);
        EXPECT_EQ(row.write(writer.file), Done);
        EXPECT_EQ(writer.file.close_file(), Done);
        EXPECT_EQ(writer.file.compressor(), nullptr);
        Trace wanted = row.objects;
        wanted.push_back("end");
        EXPECT_EQ(read_both_ways(writer.text()), wanted);
      }
    }
  }
}

TEST(W2DWriterSwitches, CompressionSwitchedOnWhileADrawableIsHeld) {
  check_switch_rows({
      {"merging off, then the next polyline",
       [](WT_File& file) {
         if (WT_Result::Enum r = emit_polyline(file, A)) return r;
         file.heuristics().set_allow_drawable_merging(false);
         file.heuristics().set_allow_compression(true);
         return emit_polyline(file, B);
       },
       // The held polyline goes out first, and its bytes open the run.
       {Run_Marker, line(A), line(B)}},
      // The held polyline's own writes open the run that the held one then shares.
      {"merging on, then a polytriangle",
       [](WT_File& file) {
         if (WT_Result::Enum r = emit_polyline(file, A)) return r;
         file.heuristics().set_allow_compression(true);
         WT_Polytriangle triangles(static_cast<int32_t>(B.size()), B.data());
         if (WT_Result::Enum r = triangles.emit(file)) return r;
         return emit_polyline(file, C);
       },
       {Run_Marker, line(A), strip(B), line(C)}},
      {"a client's emit_now",
       [](WT_File& file) {
         if (WT_Result::Enum r = emit_polyline(file, A)) return r;
         file.heuristics().set_allow_compression(true);
         WT_Polyline direct(static_cast<int32_t>(B.size()), B.data(), false);
         return direct.emit_now(file);
       },
       {Run_Marker, line(A), line(B)}},
      {"switched on and off around held drawables",
       [](WT_File& file) {
         if (WT_Result::Enum r = emit_polyline(file, A)) return r;
         file.heuristics().set_allow_compression(true);
         if (WT_Result::Enum r = emit_polyline(file, B)) return r;
         file.heuristics().set_allow_compression(false);
         if (WT_Result::Enum r = emit_polyline(file, C)) return r;
         file.heuristics().set_allow_compression(true);
         file.heuristics().set_allow_drawable_merging(false);
         return emit_polyline(file, A);
       },
       // A goes out when B arrives, inside the first run; B when C arrives, after the run has
       // ended; C when A arrives with merging off, inside the second run, before A.
       {Run_Marker, line(A), line(B), Run_Marker, line(C), line(A)}},
  });
}

TEST(W2DWriterSwitches, MergingSwitchedOffKeepsThePaintersOrder) {
  check_switch_rows({
      {"the held polyline goes out before the next one",
       [](WT_File& file) {
         if (WT_Result::Enum r = emit_polyline(file, A)) return r;
         file.heuristics().set_allow_drawable_merging(false);
         if (WT_Result::Enum r = emit_polyline(file, B)) return r;
         return emit_polyline(file, C);
       },
       {line(A), line(B), line(C)}},
      {"a polytriangle after a held polyline",
       [](WT_File& file) {
         if (WT_Result::Enum r = emit_polyline(file, A)) return r;
         file.heuristics().set_allow_drawable_merging(false);
         WT_Polytriangle triangles(static_cast<int32_t>(B.size()), B.data());
         return triangles.emit(file);
       },
       {line(A), strip(B)}},
      {"a client's emit_now after a held polyline",
       [](WT_File& file) {
         if (WT_Result::Enum r = emit_polyline(file, A)) return r;
         WT_Polyline direct(static_cast<int32_t>(B.size()), B.data(), false);
         if (WT_Result::Enum r = direct.emit_now(file)) return r;
         return emit_polyline(file, C);
       },
       {line(A), line(B), line(C)}},
  });
}

TEST(W2DWriterSwitches, TheHeldDrawableWritingItselfDirectly) {
  // A client that asks the held drawable itself to write: it goes out once, and the file still
  // holds it (a later flush writes it again, as the client asked twice). In an ASCII stream,
  // whose points are written as they stand.
  Stream_Writer writer(false, 601);
  ASSERT_EQ(emit_polyline(writer.file, A), Done);
  WT_Drawable* held = writer.file.held_drawable();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->emit_now(writer.file), Done);
  EXPECT_EQ(writer.file.held_drawable(), held);
  EXPECT_EQ(writer.file.close_file(), Done);
  EXPECT_EQ(read_both_ways(writer.text()), (Trace{line(A), line(A), "end"}));
}

// A write that cannot be completed says so: from the emit that met it, or from the close.
TEST(W2DWriterSwitches, FailedWritesAreReported) {
  for (const int32_t target : {601, 38}) {
    SCOPED_TRACE(target);
    // The header alone fits.
    Stream_Writer writer(true, target);
    const int64_t header = static_cast<int64_t>(writer.stream.bytes.size());
    ASSERT_EQ(emit_polyline(writer.file, A), Done);
    writer.file.heuristics().set_allow_compression(true);
    writer.file.heuristics().set_allow_drawable_merging(false);
    // The run's marker fits, nothing after it: the coder may keep what it is given until the
    // run ends, but the run cannot be ended, and the close reports it.
    writer.stream.fail_after = header + 7;
    const WT_Result::Enum emitted = emit_polyline(writer.file, B);
    const WT_Result::Enum closed = writer.file.close_file();
    EXPECT_TRUE(emitted != Done || closed != Done);
    EXPECT_EQ(closed, WT_Result::Result_Stream_Write_Failed);
    EXPECT_EQ(writer.file.compressor(), nullptr);
  }
}

// ---- Stream handles -------------------------------------------------------------------------

int open_descriptors() {
  int count = 0;
  if (DIR* folder = opendir("/proc/self/fd")) {
    while (readdir(folder) != nullptr) ++count;
    closedir(folder);
  }
  return count;
}

std::string temporary_path() {
  char folder[] = "/tmp/w2d_switch_test_XXXXXX";
  return mkdtemp(folder) == nullptr ? std::string() : std::string(folder) + "/stream.w2d";
}

TEST(W2DWriterSwitches, DestructionReleasesTheStreamWhateverCloseAnswered) {
  const std::string path = temporary_path();
  ASSERT_FALSE(path.empty());
  struct Row {
    const char* shows;
    WT_File::Mode mode;
    int32_t target;
    WT_Result::Enum close;  // what an explicit close answers first, or Done for none
  };
  const Row rows[] = {
      {"a directory write at version 54: close refuses", WT_File::Mode_Write_Directory, 54,
       WT_Result::Result_Cannot_Close_Old_Version},
      {"the same, never closed", WT_File::Mode_Write_Directory, 54, Done},
      {"a plain write, never closed", WT_File::Mode_Write, 601, Done},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    const int before = open_descriptors();
    {
      WT_File file;
      ASSERT_EQ(file.filename().set_narrow(static_cast<int32_t>(path.size()), path.c_str()),
                Done);
      file.set_file_mode(row.mode);
      file.heuristics().choose_target_version(row.target, &file);
      ASSERT_EQ(file.open_file(), Done);
      EXPECT_EQ(open_descriptors(), before + 1);
      if (row.close != Done) {
        EXPECT_EQ(file.close_file(), row.close);
        // The refused close leaves the stream open, as the file's mode says.
        EXPECT_NE(file.stream_handle(), nullptr);
      }
    }
    EXPECT_EQ(open_descriptors(), before);
  }
  // What the never-closed plain write left: its header and end.
  if (FILE* stream = std::fopen(path.c_str(), "rb")) {
    char bytes[64] = {};
    const size_t count = std::fread(bytes, 1, sizeof(bytes), stream);
    std::fclose(stream);
    EXPECT_EQ(std::string(bytes, count), "(W2D V06.01)(EndOfDWF)\r\n");
  } else {
    ADD_FAILURE() << "no stream at " << path;
  }
  unlink(path.c_str());
  rmdir(path.substr(0, path.rfind('/')).c_str());
}

}  // namespace
