// PNG and group-4 images: a PNG made by Python (zlib, struct) carried through binary and ASCII
// streams comes back byte for byte and passes pngfix; the forms against Python's struct; the
// group-4X map and its marker; a stream cut inside the nested map; refusals and malformed
// streams; discards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/w2d/ImageTestSupport.h"
#include "w2d/ColorMap.h"
#include "w2d/PNGGroup4Image.h"

namespace {

using namespace w2d_test;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;

// A PNG of w x h RGB pixels, and the image helpers with the class's opcode.
const std::string Prologue = Image_Prologue + R"(
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d))
def png(w, h):
    raw = b''.join(b'\x00' + bytes((x * 40 + y * 7) % 256 for x in range(w * 3)) for y in range(h))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))
def g4_text(name, cols, rows, mn, mx, ident, data, m=None):
    return image_text(name, cols, rows, mn, mx, ident, data, m, b'(Group4PNGImage ', True)
)";

// Takes hex text such as "26A0" to the bytes 0x26 and 0xA0. The conversion to uint8_t keeps values
// above 0x7F positive even where char is signed.
std::vector<uint8_t> bytes_of_hex(const std::string& text) {
  const std::string bytes = from_hex(text);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// pngfix's verdict on the bytes (0: a sound PNG).
int pngfix(const std::vector<uint8_t>& png) {
  // mkstemp writes the unique name over the X characters, so this has to be a writable array and
  // not a pointer to a literal.
  char path[] = "/tmp/w2d_png_XXXXXX";
  const int descriptor = mkstemp(path);
  // Callers compare with 0, so a failure before pngfix has run counts as a failed verdict too.
  if (descriptor < 0) return -1;
  // A short write counts as a failure, since pngfix would otherwise judge a truncated file.
  const bool written =
      write(descriptor, png.data(), png.size()) == static_cast<ssize_t>(png.size());
  close(descriptor);
  int status = -1;
  // std::system gives a wait status, not a plain exit code, but 0 still means that the command ran
  // and succeeded. If pngfix is not installed the shell reports an error, so the status is not 0
  // and the test fails.
  if (written) status = std::system(("pngfix -q " + std::string(path) + " >/dev/null").c_str());
  // std::system has waited for the command, so the file is no longer needed here; it is removed on
  // the failed-write path as well.
  unlink(path);
  return status;
}

// An opaque black and an opaque white entry. The same two colours are spelled out again in
// FormsAndTheGroup4XMap, as Python text and as read-back text, and the three have to change
// together.
WT_Color_Map two_entries() {
  WT_File file;
  WT_Color_Map map;
  const WT_RGBA32 entries[2] = {WT_RGBA32(0, 0, 0, 255), WT_RGBA32(255, 255, 255, 255)};
  // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile in a
  // function that returns a map.
  EXPECT_EQ(map.set(2, entries, file), Done);
  return map;
}

TEST(W2DPNGGroup4Images, APNGComesBackWholeInBothForms) {
  // One Python run gives the PNG itself, its binary image and its ASCII image, at indexes 0, 1 and
  // 2; the loop below picks 1 or 2 by the form.
  const std::vector<std::string> made = python_hex(
      {"png(5, 3)", "image(12, 5, 3, (-10, 20), (40, 80), 99, png(5, 3))",
       "g4_text(b'PNG', 5, 3, (-10, 20), (40, 80), 99, png(5, 3))"},
      Prologue);
  ASSERT_EQ(made.size(), 3u);
  const std::vector<uint8_t> png = bytes_of_hex(made[0]);
  // The input is judged first, so that a bad verdict after the loop's round trip points at the
  // image class and not at the generator.
  ASSERT_EQ(pngfix(png), 0);
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary ? "binary" : "ASCII");
    Writer writer(binary);
    // The constructor takes rows before columns: 3, 5 here is the 5x3 of the trace and the 5, 3 of
    // the Python helpers.
    WT_PNG_Group4_Image image(3, 5, WT_PNG_Group4_Image::PNG, 99, nullptr,
                              static_cast<int32_t>(png.size()), png.data(),
                              WT_Logical_Point(-10, 20), WT_Logical_Point(40, 80), false);
    ASSERT_EQ(image.emit(writer.file), Done);
    EXPECT_EQ(writer.hex(), made[binary ? 1 : 2]);
    const Trace trace = read_both_ways(Header + writer.text() + End);
    ASSERT_EQ(trace.size(), 2u);
    const std::string prefix = "85 f12 #99 5x3 -10,20 40,80 data ";
    // This has to stop the test on a mismatch, because the substr below throws if the trace is
    // shorter than the prefix.
    ASSERT_EQ(trace[0].substr(0, prefix.size()), prefix);
    const std::vector<uint8_t> read = bytes_of_hex(trace[0].substr(prefix.size()));
    EXPECT_EQ(read, png);
    EXPECT_EQ(pngfix(read), 0);
  }
}

TEST(W2DPNGGroup4Images, FormsAndTheGroup4XMap) {
  // The mapped images are given the address of this map, so it is declared outside the loop that
  // builds them.
  const WT_Color_Map map = two_entries();
  // With 100 data bytes the size field is 131: 2 for the code, 24 for the fixed fields, 4 for the
  // data size, 100 for the data and 1 for the closing brace.
  const std::vector<uint8_t> hundred(100, 0x5A);
  const std::vector<uint8_t> group4 = {0x26, 0xA0, 0x00, 0x10};
  const std::string m = "[(0,0,0,255), (255,255,255,255)]";
  struct Row {
    const char* shows;
    bool binary;
    WT_PNG_Group4_Image::Format format;
    // A reference, so a row has to name a vector that outlives the table; a temporary would be
    // gone once the table is built.
    const std::vector<uint8_t>& data;
    bool mapped;
    std::string expected;
    std::string read_back;
  };
  const std::string map_read = " map 0.0.0.255 255.255.255.255";
  const std::vector<Row> rows = {
      {"100 data bytes give the size 131 and code 12", true, WT_PNG_Group4_Image::PNG, hundred,
       false, "image(12, 4, 2, (0, 0), (8, 8), 1, b'\\x5A' * 100)",
       "85 f12 #1 4x2 0,0 8,8 data " + hex(hundred)},
      {"group 4, code 9", true, WT_PNG_Group4_Image::Group4, group4, false,
       "image(9, 4, 2, (0, 0), (8, 8), 1, bytes([0x26, 0xA0, 0, 0x10]))",
       "85 f9 #1 4x2 0,0 8,8 data 26A00010"},
      {"group 4X, code 13, with its map body", true, WT_PNG_Group4_Image::Group4X_Mapped, group4,
       true, "image(13, 4, 2, (0, 0), (8, 8), 1, bytes([0x26, 0xA0, 0, 0x10]), " + m + ")",
       "85 f13 #1 4x2 0,0 8,8" + map_read + " data 26A00010"},
      {"ASCII group 4X: the marker 9 (the map body's length) before the map", false,
       WT_PNG_Group4_Image::Group4X_Mapped, group4, true,
       "g4_text(b'group 4X', 4, 2, (0, 0), (8, 8), 1, bytes([0x26, 0xA0, 0, 0x10]), " + m + ")",
       "85 f13 #1 4x2 0,0 8,8" + map_read + " data 26A00010"},
      {"ASCII group 4", false, WT_PNG_Group4_Image::Group4, group4, false,
       "g4_text(b'Group4', 4, 2, (0, 0), (8, 8), 1, bytes([0x26, 0xA0, 0, 0x10]))",
       "85 f9 #1 4x2 0,0 8,8 data 26A00010"},
  };
  // The expressions are gathered first so that Python runs once for the whole table; results are
  // matched to rows by index.
  std::vector<std::string> expressions;
  for (const Row& row : rows) expressions.push_back(row.expected);
  const std::vector<std::string> expected = python_hex(expressions, Prologue);
  ASSERT_EQ(expected.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.shows);
    Writer writer(row.binary);
    // Two rows and four columns, against 4, 2 in the Python text. The map is passed only where the
    // row asks for it, since the mapped format is refused without one.
    WT_PNG_Group4_Image image(2, 4, row.format, 1, row.mapped ? &map : nullptr,
                              static_cast<int32_t>(row.data.size()), row.data.data(),
                              WT_Logical_Point(0, 0), WT_Logical_Point(8, 8), true);
    ASSERT_EQ(image.emit(writer.file), Done);
    EXPECT_EQ(writer.hex(), expected[i]);
    // Read whole, one byte per read (so that the stream stops inside the nested map again and
    // again) and discarded.
    EXPECT_EQ(read_both_ways(Header + writer.text() + End), (Trace{row.read_back, "end"}));
    for (bool bytewise : {false, true}) {
      WT_PNG_Group4_Image discarded;
      uint8_t next = 0;
      // The X stands directly behind the image, so reading it next proves that the discard stopped
      // at the image's last byte, neither short of it nor past it.
      EXPECT_EQ(discard_first(writer.text() + "X", discarded, bytewise, next), Done);
      EXPECT_EQ(next, 'X');
    }
  }
}

TEST(W2DPNGGroup4Images, RefusalsAndMalformedStreams) {
  Writer writer(true);
  WT_PNG_Group4_Image no_map(1, 1, WT_PNG_Group4_Image::Group4X_Mapped, 0, nullptr, 1,
                             std::vector<uint8_t>{1}.data(), WT_Logical_Point(0, 0),
                             WT_Logical_Point(1, 1), true);
  // A mapped format without its map is a failed write, while the unknown format below has a result
  // of its own.
  EXPECT_EQ(no_map.emit(writer.file), WT_Result::Result_Stream_Write_Failed);
  WT_PNG_Group4_Image other(1, 1, static_cast<WT_PNG_Group4_Image::Format>(5), 0, nullptr, 1,
                            std::vector<uint8_t>{1}.data(), WT_Logical_Point(0, 0),
                            WT_Logical_Point(1, 1), true);
  EXPECT_EQ(other.emit(writer.file), WT_Result::Result_Not_Supported);
  // Checked before the empty image is emitted, because all three share this writer and the third
  // one does write.
  EXPECT_TRUE(writer.stream.bytes.empty());
  // Unlike an image, an empty one is written.
  WT_PNG_Group4_Image empty;
  EXPECT_EQ(empty.emit(writer.file), Done);

  struct Row {
    const char* shows;
    // Binary rows hold zero bytes, so they are built with explicit lengths; a plain literal would
    // end at its first zero.
    std::string operands;
    Trace expected;
  };
  // In the last two rows the size field is 0x20, or 32: 2 for the code, 24 for the fields, 4 for
  // the data size, 1 data byte and 1 closing brace. They differ in the last byte alone, so the
  // brace itself must be what decides.
  const std::vector<Row> rows = {
      {"an image name of the other class: 15", "(Group4PNGImage 'group 3X' 1 1,1 0,0 1,1 (1 00))",
       {"result 15"}},
      {"the marker 0: no map, the data follows",
       "(Group4PNGImage 'group 4X' 1 8,1 0,0 1,1 0 (2 ABCD))",
       {"85 f13 #1 8x1 0,0 1,1 data ABCD", "end"}},
      {"no comma", "(Group4PNGImage 'PNG' 1 8 1 0,0 1,1 (1 00))", {"result 2"}},
      {"a negative data size", "(Group4PNGImage 'PNG' 1 8,1 0,0 1,1 (-5 00))", {"result 2"}},
      {"binary: no closing brace",
       std::string("{\x20\x00\x00\x00\x0C\x00", 7) + std::string(24, '\0') +
           std::string("\x01\x00\x00\x00", 4) + "a)",
       {"result 2"}},
      {"binary: the same, closed", std::string("{\x20\x00\x00\x00\x0C\x00", 7) +
           std::string(24, '\0') + std::string("\x01\x00\x00\x00", 4) + "a}",
       {"85 f12 #0 0x0 0,0 0,0 data 61", "end"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    // A failing row expects a single entry, the result number, with no "end" after it. Reading in
    // both ways makes sure that the refusal does not depend on where the input was cut.
    EXPECT_EQ(read_both_ways(Header + row.operands + End), row.expected);
  }
}

}  // namespace
