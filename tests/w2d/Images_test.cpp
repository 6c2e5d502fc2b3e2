// Images: every format written in binary and ASCII streams against Python's struct and read back
// through the reading loop (fed whole and one byte at a time); corners as deltas; the quarter
// turn; the group-3X code against the Recommendation's examples and against a decoder written
// in Python from the T.4 tables; refusals on writing and malformed streams on reading; discards.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/w2d/ImageTestSupport.h"
#include "w2d/ColorMap.h"
#include "w2d/Image.h"
#include "w2d/PNGGroup4Image.h"
#include "w2d/Polyline.h"
#include "w2d/stream/Opcode.h"

namespace {

using namespace w2d_test;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;

// Blue's alpha is 128 and Red's is 255, so an alpha byte lost or moved inside a map changes the
// expected bytes.
const WT_RGBA32 Red(255, 0, 0, 255);
const WT_RGBA32 Blue(0, 0, 255, 128);

// Builds a map by value; the WT_File handed to set is a local that is gone before the caller sees
// the map. The check is EXPECT because gtest's ASSERT macros need a function returning void. An
// empty list is allowed: the refusal test asks for a map of no entries.
WT_Color_Map map_of(std::vector<WT_RGBA32> entries) {
  WT_File file;
  WT_Color_Map map;
  EXPECT_EQ(map.set(static_cast<int32_t>(entries.size()), entries.data(), file), Done);
  return map;
}

struct Image_Row {
  const char* shows;
  bool binary;
  WT_Image::Format format;
  // Columns come first, as in the streams, while the WT_Image constructor takes rows first;
  // swapping the two still compiles.
  uint16_t columns, rows;
  std::vector<uint8_t> data;
  bool mapped;          // the two-entry map red, blue
  // An expression in Python source, evaluated with the helpers of Image_Prologue in scope.
  std::string expected;  // Python bytes
  // The one trace entry expected for the image: f is the format number, # the identifier, then
  // columns x rows, the two corners, the map if there is one and the data in hex.
  std::string read_back;  // what a reader delivers
};

// Each row makes one image, compares what emit writes with bytes built by Python, then reads the
// same bytes back. The written and the delivered image can differ on purpose: a bitonal image
// comes back as format 3, and binary RGBA has its bytes reordered in the stream but not in the
// result.
TEST(W2DImages, EveryFormatInBothForms) {
  // Values pass 255 from index 37 on (37 * 7 = 259, stored as 3), which is why the Python side of
  // the 40-byte row takes i * 7 % 256.
  const std::vector<uint8_t> forty = [] {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 40; ++i) bytes.push_back(static_cast<uint8_t>(i * 7));
    return bytes;
  }();
  // Python source for the map of Red and Blue. It has to stay in step with map_of({Red, Blue})
  // below and with map_read.
  const std::string m = "[(255,0,0,255), (0,0,255,128)]";
  // Starts with a space because it is spliced straight after the corners in the expected trace.
  const std::string map_read = " map 255.0.0.255 0.0.255.128";
  // The 31 in the binary size is what follows the size field apart from map and data: format,
  // columns and rows 6, corners 16, identifier 4, data size 4, closing brace 1. The B4 01 of the
  // bitonal rows is 00 1011 011 packed from the low bit: 0,0,1,0,1,1,0,1 gives 0xB4 and the ninth
  // bit gives 0x01.
  const std::vector<Image_Row> rows = {
      {"a 2 x 2 mapped image with a 2-entry map: size 4 + 9 + 31 = 44", true, WT_Image::Mapped, 2,
       2, {1, 0, 0, 1}, true, "image(5, 2, 2, (0, 0), (10, 10), 7, bytes([1, 0, 0, 1]), " + m + ")",
       "25 f5 #7 2x2 0,0 10,10" + map_read + " data 01000001"},
      {"RGBA held B, G, R, A goes out R, G, B, A", true, WT_Image::RGBA, 1, 1,
       {0x10, 0x20, 0x30, 0x40}, false, "image(7, 1, 1, (0, 0), (10, 10), 7, bytes([0x30, 0x20, 0x10, 0x40]))",
       "25 f7 #7 1x1 0,0 10,10 data 10203040"},
      {"RGB bytes pass through", true, WT_Image::RGB, 2, 1, {1, 2, 3, 4, 5, 6}, false,
       "image(6, 2, 1, (0, 0), (10, 10), 7, bytes([1, 2, 3, 4, 5, 6]))",
       "25 f6 #7 2x1 0,0 10,10 data 010203040506"},
      {"an indexed image has no map of its own", true, WT_Image::Indexed, 3, 1, {9, 8, 7}, false,
       "image(4, 3, 1, (0, 0), (10, 10), 7, bytes([9, 8, 7]))",
       "25 f4 #7 3x1 0,0 10,10 data 090807"},
      {"JPEG bytes pass through", true, WT_Image::JPEG, 4, 4, {0xFF, 0xD8, 0xFF}, false,
       "image(8, 4, 4, (0, 0), (10, 10), 7, bytes([0xFF, 0xD8, 0xFF]))",
       "25 f8 #7 4x4 0,0 10,10 data FFD8FF"},
      {"group-3X code with its map", true, WT_Image::Group3X_Mapped, 8, 1, {0xB4, 0x01}, true,
       "image(3, 8, 1, (0, 0), (10, 10), 7, bytes([0xB4, 0x01]), " + m + ")",
       "25 f3 #7 8x1 0,0 10,10" + map_read + " data B401"},
      {"a bitonal row 0x0F goes out as group 3X: B4 01", true, WT_Image::Bitonal_Mapped, 8, 1,
       {0x0F}, true, "image(3, 8, 1, (0, 0), (10, 10), 7, bytes([0xB4, 0x01]), " + m + ")",
       "25 f3 #7 8x1 0,0 10,10" + map_read + " data B401"},
      {"ASCII: a mapped image with the map's whole opcode", false, WT_Image::Mapped, 2, 2,
       {1, 0, 0, 1}, true,
       "image_text(b'mapped', 2, 2, (0, 0), (10, 10), 7, bytes([1, 0, 0, 1]), " + m + ")",
       "25 f5 #7 2x2 0,0 10,10" + map_read + " data 01000001"},
      {"ASCII: RGBA bytes as they are held", false, WT_Image::RGBA, 1, 1, {0x10, 0x20, 0x30, 0x40},
       false, "image_text(b'RGBA', 1, 1, (0, 0), (10, 10), 7, bytes([0x10, 0x20, 0x30, 0x40]))",
       "25 f7 #7 1x1 0,0 10,10 data 10203040"},
      {"ASCII: 40 bytes, a new line every 30", false, WT_Image::RGB, 8, 5, forty, false,
       "image_text(b'RGB', 8, 5, (0, 0), (10, 10), 7, bytes(i * 7 % 256 for i in range(40)))",
       "25 f6 #7 8x5 0,0 10,10 data " + hex(forty)},
      {"ASCII: a bitonal image is written in group 3X", false, WT_Image::Bitonal_Mapped, 8, 1,
       {0x0F}, true, "image_text(b'group 3X', 8, 1, (0, 0), (10, 10), 7, bytes([0xB4, 1]), " + m + ")",
       "25 f3 #7 8x1 0,0 10,10" + map_read + " data B401"},
      {"ASCII: JPEG", false, WT_Image::JPEG, 1, 1, {0xFF}, false,
       "image_text(b'JPEG', 1, 1, (0, 0), (10, 10), 7, bytes([0xFF]))",
       "25 f8 #7 1x1 0,0 10,10 data FF"},
  };
  std::vector<std::string> expressions;
  for (const Image_Row& row : rows) expressions.push_back(row.expected);
  // All expressions go to Python in one call and come back in the same order, so the index i below
  // pairs them with their rows. The size check keeps a short answer from being indexed past its
  // end.
  const std::vector<std::string> expected = python_hex(expressions, Image_Prologue);
  ASSERT_EQ(expected.size(), rows.size());
  // Declared outside the loop so that the map outlives the images that are given its address.
  const WT_Color_Map map = map_of({Red, Blue});
  for (size_t i = 0; i < rows.size(); ++i) {
    const Image_Row& row = rows[i];
    SCOPED_TRACE(row.shows);
    Writer writer(row.binary);
    WT_Image image(row.rows, row.columns, row.format, 7, row.mapped ? &map : nullptr,
                   static_cast<int32_t>(row.data.size()), row.data.data(), WT_Logical_Point(0, 0),
                   WT_Logical_Point(10, 10), true);
    ASSERT_EQ(image.emit(writer.file), Done);
    EXPECT_EQ(writer.hex(), expected[i]);
    // The whole trace is compared, so a map or any other object delivered as an entry of its own
    // would fail the row too.
    EXPECT_EQ(read_both_ways(Header + writer.text() + End), (Trace{row.read_back, "end"}));
  }
}

// Binary corners are written against the file's base point: the minimum as a distance from it, the
// maximum as a distance from the minimum. The test follows that base point across a polyline and
// two copies of one image, then checks that a relative image gives the same bytes as an absolute
// one.
TEST(W2DImages, CornersAreDeltasAndTheImageKeepsItsOwn) {
  Writer writer(true);
  // The temporary vector is destroyed at the end of this statement, so the polyline has to be
  // built in a way that does not refer to these points later.
  WT_Polyline line(2, std::vector<WT_Logical_Point>{{0, 0}, {100, 100}}.data(), true);
  const uint8_t pixel[3] = {1, 2, 3};
  WT_Image image(1, 1, WT_Image::RGB, 1, nullptr, 3, pixel, WT_Logical_Point(150, 90),
                 WT_Logical_Point(250, 190), true);
  // With merging allowed a polyline can be held back until the next object is emitted. Here it
  // must go out at once, or line_bytes would not mark where the first image begins.
  writer.file.heuristics().set_allow_drawable_merging(false);
  ASSERT_EQ(line.emit(writer.file), Done);
  const size_t line_bytes = writer.stream.bytes.size();
  ASSERT_EQ(image.emit(writer.file), Done);
  // Written twice: the second counts from the first's maximum.
  ASSERT_EQ(image.emit(writer.file), Done);
  // Emitting must leave the object as the client made it, absolute and with its own corners;
  // otherwise the second emit would have started from altered values.
  EXPECT_FALSE(image.relative());
  EXPECT_EQ(image.min_corner(), WT_Logical_Point(150, 90));
  // The first base is the polyline's last point, so the minimum goes out as 150 - 100 = 50 and 90
  // - 100 = -10. The second base is the first image's maximum, which gives -100 and -100. The
  // extent is 100, 100 in both.
  const std::vector<std::string> expected = python_hex(
      {"image(6, 1, 1, (150, 90), (250, 190), 1, bytes([1, 2, 3]), base=(100, 100)) + "
       "image(6, 1, 1, (150, 90), (250, 190), 1, bytes([1, 2, 3]), base=(250, 190))"},
      Image_Prologue);
  ASSERT_EQ(expected.size(), 1u);
  // The hex text has two digits a byte, hence twice the byte count to step over the polyline.
  EXPECT_EQ(writer.hex().substr(2 * line_bytes), expected[0]);
  // Corners a client made relative go out as they are, and the base point still follows them.
  Writer relative_writer(true);
  // A file apart from both writers, so that making the image relative cannot disturb the base
  // point of either file it is compared in.
  WT_File scratch;
  WT_Image relative(1, 1, WT_Image::RGB, 1, nullptr, 3, pixel, WT_Logical_Point(150, 90),
                    WT_Logical_Point(250, 190), true);
  ASSERT_EQ(relative.make_relative(scratch), Done);
  // A relative maximum is counted from the minimum: 250 - 150 = 100 and 190 - 90 = 100.
  EXPECT_EQ(relative.max_corner(), WT_Logical_Point(100, 100));
  Writer absolute_writer(true);
  // Both writers are new and start from the same base point, so equal bytes mean the two forms of
  // the image were written alike. The absolute image can be used again here because its earlier
  // emits did not change it.
  for (Writer* target : {&relative_writer, &absolute_writer}) {
    WT_Image& written = target == &relative_writer ? relative : image;
    ASSERT_EQ(written.emit(target->file), Done);
    EXPECT_EQ(target->file.base_point(), WT_Logical_Point(250, 190));
  }
  EXPECT_EQ(relative_writer.hex(), absolute_writer.hex());

  const Trace trace = read_both_ways(Header + writer.text() + End);
  // Four entries: the polyline, the image twice and the end. The size is asserted because the next
  // lines index into the trace.
  ASSERT_EQ(trace.size(), 4u);
  EXPECT_EQ(trace[1], "25 f6 #1 1x1 150,90 250,190 data 010203");
  EXPECT_EQ(trace[2], trace[1]);
}

// A turn moves the lower left corner to another corner of the box, so minimum and maximum have to
// be sorted anew on each axis. A 90 degree turn takes (x, y) to (2147483647 - y, x), which puts
// the old minimum at the right-hand side.
TEST(W2DImages, AQuarterTurnKeepsTheCornersLowerLeftAndUpperRight) {
  // Rotation 90, scale 1, offset 0: (0,0) and (10,5) turn to (2147483647,0) and (2147483642,10).
  WT_Image image(1, 1, WT_Image::JPEG, 0, nullptr, 1, std::vector<uint8_t>{0xFF}.data(),
                 WT_Logical_Point(0, 0), WT_Logical_Point(10, 5), true);
  const WT_Transform turn(WT_Logical_Point(0, 0), 1.0, 1.0, 90);
  ASSERT_EQ(image.apply_transform(turn), Done);
  // The smaller x comes from the old maximum and the smaller y from the old minimum, so neither
  // turned point is itself a corner of the result.
  EXPECT_EQ(image.min_corner(), WT_Logical_Point(2147483642, 0));
  EXPECT_EQ(image.max_corner(), WT_Logical_Point(2147483647, 10));
  // Once only.
  ASSERT_EQ(image.apply_transform(turn), Done);
  // A second call reports success and changes nothing. An image that has been transformed by hand
  // can therefore still be emitted to a file that applies a transform.
  EXPECT_EQ(image.min_corner(), WT_Logical_Point(2147483642, 0));

  // The writer applies the file's transform; so does the reader.
  Writer writer(false);
  // The flag and the transform are both set before the emit that is to use them.
  writer.file.heuristics().set_apply_transform(true);
  writer.file.heuristics().set_transform(turn);
  // A new image is needed, since the one above already counts as transformed and would not show
  // whether the writer does the work.
  WT_Image written(1, 1, WT_Image::JPEG, 0, nullptr, 1, std::vector<uint8_t>{0xFF}.data(),
                   WT_Logical_Point(0, 0), WT_Logical_Point(10, 5), true);
  ASSERT_EQ(written.emit(writer.file), Done);
  // ASCII corners are absolute, so they can be searched for as plain numbers. The leading space
  // and the closing " (" pin the match to whole numbers standing directly before the data.
  EXPECT_NE(writer.text().find(" 2147483642,0 2147483647,10 ("), std::string::npos)
      << writer.text();
  // For 180 degrees both axes are mirrored: 2147483647 - 10 = 2147483637 and 2147483647 - 5 =
  // 2147483642. For 270 degrees x takes the old y, 0 to 5, and y becomes 2147483647 - x, from
  // 2147483637 up.
  const struct {
    int32_t rotation;
    WT_Logical_Point min, max;
  } turns[] = {{0, {0, 0}, {10, 5}},
               {180, {2147483637, 2147483642}, {2147483647, 2147483647}},
               {270, {0, 2147483637}, {5, 2147483647}}};
  for (const auto& row : turns) {
    WT_Image turned(1, 1, WT_Image::JPEG, 0, nullptr, 1, std::vector<uint8_t>{0xFF}.data(),
                    WT_Logical_Point(0, 0), WT_Logical_Point(10, 5), true);
    ASSERT_EQ(turned.apply_transform(WT_Transform(WT_Logical_Point(0, 0), 1.0, 1.0, row.rotation)),
              Done);
    EXPECT_EQ(turned.min_corner(), row.min) << row.rotation;
    EXPECT_EQ(turned.max_corner(), row.max) << row.rotation;
  }
}

// Streams of random images of both classes, as a client writes them: formats, grids, maps and
// data of random sizes, corners anywhere, compression switched between images; each stream read
// back whole and one byte per read gives the images written.
TEST(W2DImages, RandomImagesRoundTrip) {
  // A fixed seed: mt19937 gives the same numbers in every run, so a failing stream can be
  // reproduced by its index.
  std::mt19937 random(25);
  for (int stream = 0; stream < 16; ++stream) {
    const bool binary = stream % 2 == 0;
    SCOPED_TRACE("stream " + std::to_string(stream));
    Memory_Stream bytes;
    WT_File file;
    // The stream is attached and the mode set before open_file. This file writes its own beginning
    // and end, which is why the bytes are later read without the Header and End that the other
    // tests add.
    attach_memory(file, bytes, binary);
    file.set_open_callback([](WT_File&) { return WT_Result::Result_Done; });
    file.set_file_mode(WT_File::Mode_Write);
    ASSERT_EQ(file.open_file(), Done);
    Trace written;
    for (int i = 0; i < 12; ++i) {
      // Changed between images of one open file, so a stream can pass into and out of compression
      // several times.
      file.heuristics().set_allow_compression(random() % 3 == 0);
      // Gives 0 to range - 1; range must be above zero.
      const auto value = [&](int32_t range) { return static_cast<int32_t>(random() % range); };
      // The binary form counts map entries in one byte, with 256 stored as 0, so the random size
      // stops at 256 there. ASCII writes the count as decimal text and is tried with up to 300.
      std::vector<WT_RGBA32> entries(static_cast<size_t>(1 + value(binary ? 256 : 300)));
      for (WT_RGBA32& entry : entries)
        entry = WT_RGBA32(static_cast<uint8_t>(value(256)), 7, static_cast<uint8_t>(value(256)),
                          static_cast<uint8_t>(value(256)));
      WT_Color_Map map;
      ASSERT_EQ(map.set(static_cast<int32_t>(entries.size()), entries.data(), file), Done);
      const auto rows = static_cast<uint16_t>(1 + value(9));
      const auto columns = static_cast<uint16_t>(1 + value(40));
      const WT_Logical_Point low(value(2000000) - 1000000, value(70000) - 35000);
      // The offsets run from 0 to 4999, so high is never below low and the corners need no
      // sorting; a box of no width or height can occur.
      const WT_Logical_Point high(low.m_x + value(5000), low.m_y + value(5000));
      // Held through the base class so that emit and describe below serve both image classes.
      std::unique_ptr<WT_Raster_Image> image;
      if (value(3) == 0) {
        static const WT_PNG_Group4_Image::Format formats[] = {
            WT_PNG_Group4_Image::Group4, WT_PNG_Group4_Image::PNG,
            WT_PNG_Group4_Image::Group4X_Mapped};
        const auto format = formats[value(3)];
        // The size may be 0 here: this class has to write and read back an image without data,
        // which WT_Image refuses.
        std::vector<uint8_t> data(static_cast<size_t>(value(400)));
        for (uint8_t& byte : data) byte = static_cast<uint8_t>(value(256));
        image = std::make_unique<WT_PNG_Group4_Image>(
            rows, columns, format, value(1000), format == WT_PNG_Group4_Image::Group4X_Mapped ? &map : nullptr,
            static_cast<int32_t>(data.size()), data.data(), low, high, true);
      } else {
        // Gives 2 to 8, the whole range of WT_Image format numbers from Bitonal_Mapped to JPEG.
        const auto format = static_cast<WT_Image::Format>(2 + value(7));
        const bool mapped = format == WT_Image::Bitonal_Mapped || format == WT_Image::Group3X_Mapped ||
                            format == WT_Image::Mapped;
        // A bitonal image is refused unless its map has exactly two entries, so it gets the first
        // two of the random map, or two default colours when that map has a single entry.
        WT_Color_Map two;
        ASSERT_EQ(two.set(2, entries.size() >= 2 ? entries.data() : std::vector<WT_RGBA32>(2).data(), file),
                  Done);
        // RGBA and bitonal data must fit the grid or emit refuses them: four bytes a pixel, and
        // rows padded to whole bytes, so 9 columns take (9 + 7) / 8 = 2 bytes a row. The other
        // formats carry their data uninterpreted, so any size from 1 to 300 will do.
        const size_t size = format == WT_Image::RGBA ? 4u * rows * columns
                            : format == WT_Image::Bitonal_Mapped ? rows * ((columns + 7u) / 8)
                                                                 : 1 + static_cast<size_t>(value(300));
        std::vector<uint8_t> data(size);
        for (uint8_t& byte : data) byte = static_cast<uint8_t>(value(256));
        // Both two and data go out of scope at the end of this block, while the image is emitted
        // after it; the image must not depend on either by then.
        image = std::make_unique<WT_Image>(
            rows, columns, format, value(1000),
            !mapped ? nullptr : format == WT_Image::Bitonal_Mapped ? &two : &map,
            static_cast<int32_t>(data.size()), data.data(), low, high, true);
      }
      ASSERT_EQ(image->emit(file), Done);
      // Described after emit, not before: a bitonal image has been turned into group 3X by then,
      // and format 3 is what the reader will deliver.
      written.push_back(describe(*image));
    }
    // Closing comes before the bytes are read, so that whatever the file still holds, the end of a
    // compressed stretch included, is in the memory stream.
    ASSERT_EQ(file.close_file(), Done);
    written.push_back("end");
    Trace read;
    // The reader reports the start of compressed data as an entry of its own. These entries match
    // no image written, so they are dropped before the traces are compared one to one.
    const std::string marker = std::to_string(WT_Class_Code::Compressed_Data_Moniker);
    for (const std::string& text : read_both_ways(std::string(bytes.bytes.begin(), bytes.bytes.end())))
      if (text != marker) read.push_back(text);
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i], written[i]) << i;
  }
}

// ---- The group-3X code -----------------------------------------------------------------------

// A group-3X decoder written from the T.4 tables of the Recommendation: for each image (rows,
// columns, code in hex) it prints the pixels, rows from the most significant bit of a new byte.
const char* const Group3X_Decoder = R"(
WT = '00110101 000111 0111 1000 1011 1100 1110 1111 10011 10100 00111 01000 001000 000011 110100 110101 101010 101011 0100111 0001100 0001000 0010111 0000011 0000100 0101000 0101011 0010011 0100100 0011000 00000010 00000011 00011010 00011011 00010010 00010011 00010100 00010101 00010110 00010111 00101000 00101001 00101010 00101011 00101100 00101101 00000100 00000101 00001010 00001011 01010010 01010011 01010100 01010101 00100100 00100101 01011000 01011001 01011010 01011011 01001010 01001011 00110010 00110011 00110100'.split()
WM = '11011 10010 010111 0110111 00110110 00110111 01100100 01100101 01101000 01100111 011001100 011001101 011010010 011010011 011010100 011010101 011010110 011010111 011011000 011011001 011011010 011011011 010011000 010011001 010011010 011000 010011011'.split()
BT = '0000110111 010 11 10 011 0011 0010 00011 000101 000100 0000100 0000101 0000111 00000100 00000111 000011000 0000010111 0000011000 0000001000 00001100111 00001101000 00001101100 00000110111 00000101000 00000010111 00000011000 000011001010 000011001011 000011001100 000011001101 000001101000 000001101001 000001101010 000001101011 000011010010 000011010011 000011010100 000011010101 000011010110 000011010111 000001101100 000001101101 000011011010 000011011011 000001010100 000001010101 000001010110 000001010111 000001100100 000001100101 000001010010 000001010011 000000100100 000000110111 000000111000 000000100111 000000101000 000001011000 000001011001 000000101011 000000101100 000001011010 000001100110 000001100111'.split()
BM = '0000001111 000011001000 000011001001 000001011011 000000110011 000000110100 000000110101 0000001101100 0000001101101 0000001001010 0000001001011 0000001001100 0000001001101 0000001110010 0000001110011 0000001110100 0000001110101 0000001110110 0000001110111 0000001010010 0000001010011 0000001010100 0000001010101 0000001011010 0000001011011 0000001100100 0000001100101'.split()
XM = '00000001000 00000001100 00000001101 000000010010 000000010011 000000010100 000000010101 000000010110 000000010111 000000011100 000000011101 000000011110 000000011111'.split()
def table(term, make):
    t = {c: (n, True) for n, c in enumerate(term)}
    t.update({c: (64 * (n + 1), False) for n, c in enumerate(make)})
    t.update({c: (1792 + 64 * n, False) for n, c in enumerate(XM)})
    return t
TABLES = (table(WT, WM), table(BT, BM))
def decode(rows, cols, code):
    bits = ''.join(format(b, '08b')[::-1] for b in code)
    at, out = 0, b''
    for r in range(rows):
        assert bits[at:at + 2] == '00', 'row prefix'
        at += 2
        pixels, black = [], 0
        while len(pixels) < cols:
            run = 0
            while True:
                word = ''
                while word not in TABLES[black]:
                    word += bits[at]; at += 1
                    assert len(word) <= 13, 'no code'
                n, ends = TABLES[black][word]
                run += n
                if ends or len(pixels) + run == cols: break
            pixels += [black] * run
            black ^= 1
        assert len(pixels) == cols, 'row too long'
        pixels += [0] * (-cols % 8)
        out += bytes(int(''.join(map(str, pixels[i:i + 8])), 2) for i in range(0, len(pixels), 8))
    assert len(bits) - at < 8, 'code left over'
    return out
)";

// Runs the encoder alone, without a stream, and returns the code. The image is built on the
// caller's pixels, and the conversion must replace them with a buffer the image owns; the result
// is copied out because that buffer goes away with the image.
std::vector<uint8_t> group3x(uint16_t rows, uint16_t columns, const std::vector<uint8_t>& pixels) {
  const WT_Color_Map map = map_of({Red, Blue});
  WT_Image image(rows, columns, WT_Image::Bitonal_Mapped, 0, &map,
                 static_cast<int32_t>(pixels.size()), pixels.data(), WT_Logical_Point(0, 0),
                 WT_Logical_Point(1, 1), false);
  EXPECT_EQ(image.convert_bitonal_to_group3x(), Done);
  EXPECT_EQ(image.format(), WT_Image::Group3X_Mapped);
  // Ownership was declined in the constructor's last argument, so true here shows that the code
  // lies in new storage and the pixels were not overwritten.
  EXPECT_TRUE(image.owns_data());
  return std::vector<uint8_t>(image.data(), image.data() + image.data_size());
}

TEST(W2DImages, Group3XExamples) {
  struct Row {
    const char* shows;
    uint16_t rows, columns;
    std::vector<uint8_t> pixels;
    // Python joins adjacent string literals, so '00' '1011' '011' is the single string 001011011,
    // and the quotes merely separate the codes for the reader.
    std::string expected;  // Python: the bits in order, packed from the low bit of each byte
  };
  // A row is a 00 prefix followed by runs that start with white. Runs split into the largest
  // make-up codes first: 5000 = 2560 + 2432 + 8 and 2600 = 2560 + 40. In the last example 0x20 is
  // two white and one black pixel, and 0xE0 is no white and three black; the five padding bits of
  // each byte are not coded.
  const std::vector<Row> rows = {
      {"four 0 pixels and four 1 pixels: 00, white 4, black 4", 1, 8, {0x0F}, "'00' '1011' '011'"},
      {"a row that starts with a 1 pixel starts with the white code for 0", 1, 8, {0x80},
       "'00' '00110101' '010' '1111'"},
      {"64 zeros: the make-up code for 64 and no terminating code", 1, 64,
       std::vector<uint8_t>(8, 0), "'00' '11011'"},
      {"64 zeros then a 1: the terminating code for 0 follows the make-up", 1, 72,
       {0, 0, 0, 0, 0, 0, 0, 0, 0xFF}, "'00' '11011' '00110101' '000101'"},
      {"5000 zeros: 2560, white 2432, white 8", 1, 5000, std::vector<uint8_t>(625, 0),
       "'00' '000000011111' '000000011101' '10011'"},
      {"black runs above 2560 take the shared make-up code too", 1, 2600,
       std::vector<uint8_t>(325, 0xFF), "'00' '00110101' '000000011111' '000001101100'"},
      {"rows follow without padding; each starts at a new input byte", 2, 3, {0x20, 0xE0},
       "'00' '0111' '010'  '00' '00110101' '10'"},
  };
  std::vector<std::string> expressions;
  // The string is reversed so that its first bit becomes the lowest of the number, then written
  // out low byte first. For 001011011 the reversed value is 0x1B4, which gives the bytes B4 01.
  for (const Row& row : rows)
    expressions.push_back("(lambda s: int(s[::-1], 2).to_bytes((len(s) + 7) // 8, 'little'))(" +
                          row.expected + ")");
  const std::vector<std::string> expected = python_hex(expressions);
  ASSERT_EQ(expected.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].shows);
    EXPECT_EQ(hex(group3x(rows[i].rows, rows[i].columns, rows[i].pixels)), expected[i]);
  }
  // The first example once more against a literal, so one answer does not depend on the Python
  // expression.
  EXPECT_EQ(hex(group3x(1, 8, {0x0F})), "B401");
}

// Encodes random pixels and lets the Python decoder turn the code back. That decoder also fails on
// a wrong row prefix, on a row that runs too long and on eight or more bits left over, so the
// code's length is checked as well as its pixels.
TEST(W2DImages, RandomImagesDecodeToTheirPixels) {
  std::mt19937 random(30);
  std::vector<std::string> expressions;
  std::vector<std::string> pixels_hex;
  for (int image = 0; image < 60; ++image) {
    // The first 40 images are at most 200 columns wide; the last 20 go up to 6000, which leaves
    // room for runs above 2560, where more than one make-up code is needed.
    const auto columns = static_cast<uint16_t>(1 + random() % (image < 40 ? 200 : 6000));
    const auto rows = static_cast<uint16_t>(1 + random() % 4);
    const int32_t row_bytes = (columns + 7) / 8;
    std::vector<uint8_t> pixels;
    // Long runs and speckle alike: each row a few runs of random length.
    for (int32_t row = 0; row < rows; ++row) {
      std::vector<uint8_t> bits;
      while (static_cast<int32_t>(bits.size()) < columns) {
        // One run in four is drawn from the long range. The loop below uses k <= length, so a run
        // has length + 1 pixels; even a drawn 0 adds one, and the row is sure to fill up.
        const uint32_t length = random() % 4 == 0 ? random() % 3000 : random() % 70;
        // Drawn afresh for each run, so neighbours can share a colour and merge into a longer run.
        const uint8_t colour = static_cast<uint8_t>(random() % 2);
        for (uint32_t k = 0; k <= length && static_cast<int32_t>(bits.size()) < columns; ++k)
          bits.push_back(colour);
      }
      // Packs from the high bit down and leaves the bits past the last column at 0. The decoder
      // pads in the same way, which is what allows the two hex strings to be compared whole: three
      // 1 pixels are 0xE0 on both sides.
      for (int32_t b = 0; b < row_bytes; ++b) {
        uint8_t byte = 0;
        for (int32_t k = 0; k < 8; ++k)
          if (b * 8 + k < columns && bits[static_cast<size_t>(b * 8 + k)] != 0)
            byte = static_cast<uint8_t>(byte | 0x80 >> k);
        pixels.push_back(byte);
      }
    }
    const std::vector<uint8_t> code = group3x(rows, columns, pixels);
    // The decoder needs the grid as well as the code, because nothing in the code marks the end of
    // a row.
    expressions.push_back("decode(" + std::to_string(rows) + ", " + std::to_string(columns) +
                          ", bytes.fromhex('" + hex(code) + "'))");
    pixels_hex.push_back(hex(pixels));
  }
  const std::vector<std::string> decoded = python_hex(expressions, Group3X_Decoder);
  ASSERT_EQ(decoded.size(), pixels_hex.size());
  for (size_t i = 0; i < decoded.size(); ++i) EXPECT_EQ(decoded[i], pixels_hex[i]) << i;
}

// One coded row given to libtiff (through ctypes) as a TIFF strip of CCITT modified Huffman
// data filled from the low bit, once its two-bit row prefix is dropped; libtiff prints the row.
const char* const Libtiff_Row = R"(
import ctypes, os, tempfile
tiff = ctypes.CDLL('libtiff.so.6')
tiff.TIFFOpen.restype = ctypes.c_void_p
tiff.TIFFOpen.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
tiff.TIFFClose.argtypes = [ctypes.c_void_p]
tiff.TIFFWriteRawStrip.argtypes = [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_char_p, ctypes.c_ssize_t]
tiff.TIFFReadScanline.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_uint32, ctypes.c_uint16]
tiff.TIFFSetWarningHandler(None); tiff.TIFFSetErrorHandler(None)
def tiff_row(cols, code):
    raw = (int.from_bytes(code, 'little') >> 2).to_bytes(len(code), 'little')
    fd, path = tempfile.mkstemp(suffix='.tif'); os.close(fd)
    t = tiff.TIFFOpen(path.encode(), b'w')
    for tag, value in ((256, cols), (257, 1), (258, 1), (259, 2), (262, 0), (266, 2), (277, 1), (278, 1)):
        tiff.TIFFSetField(ctypes.c_void_p(t), ctypes.c_uint32(tag), ctypes.c_uint32(value))
    tiff.TIFFWriteRawStrip(t, 0, raw, len(raw)); tiff.TIFFClose(t)
    t = tiff.TIFFOpen(path.encode(), b'r')
    buf = ctypes.create_string_buffer((cols + 7) // 8)
    ok = tiff.TIFFReadScanline(t, buf, 0, 0)
    tiff.TIFFClose(t); os.unlink(path)
    assert ok == 1, 'libtiff could not decode the row'
    return buf.raw
)";

// Checks single rows with a decoder that shares no tables with this test. Libtiff knows nothing of
// the two-bit row prefix, so the helper shifts it off first, and images have one row since a later
// prefix would stand in the middle of the bits.
TEST(W2DImages, OneRowImagesDecodeThroughLibtiff) {
  std::mt19937 random(3);
  std::vector<std::string> expressions;
  std::vector<std::string> pixels_hex;
  // Counts the rows accepted, not the tries: a row skipped below adds no expression and another is
  // drawn.
  while (expressions.size() < 40) {
    const auto columns = static_cast<uint16_t>(1 + random() % 3000);
    // Starts out all white, so just the black runs need setting and the padding bits stay 0.
    std::vector<uint8_t> pixels((columns + 7) / 8, 0);
    int32_t x = 0;
    uint8_t colour = static_cast<uint8_t>(random() % 2);
    while (x < columns) {
      const int32_t length = 1 + static_cast<int32_t>(random() % (random() % 3 == 0 ? 900 : 40));
      for (int32_t k = 0; k < length && x < columns; ++k, ++x)
        if (colour != 0) pixels[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> x % 8);
      // Colours alternate here, so each length drawn is a whole run, cut short at most by the end
      // of the row.
      colour ^= 1;
    }
    // T.4 ends every run with a terminating code; the group-3X code leaves it out after a
    // last run of whole make-ups, which only a reader that knows the width can follow.
    const auto pixel = [&](int32_t k) { return (pixels[static_cast<size_t>(k / 8)] >> (7 - k % 8)) & 1; };
    // Measures the last run backwards from the final column. The bound on run keeps the index from
    // going below 0 when the whole row has one colour.
    int32_t run = 1;
    while (run < columns && pixel(columns - 1 - run) == pixel(columns - 1)) ++run;
    // A last run of 128, say, is coded as its make-up alone, and libtiff would go on looking for
    // the terminating code.
    if (run % 64 == 0) continue;
    expressions.push_back("tiff_row(" + std::to_string(columns) + ", bytes.fromhex('" +
                          hex(group3x(1, columns, pixels)) + "'))");
    pixels_hex.push_back(hex(pixels));
  }
  const std::vector<std::string> decoded = python_hex(expressions, Libtiff_Row);
  ASSERT_EQ(decoded.size(), pixels_hex.size());
  for (size_t i = 0; i < decoded.size(); ++i) EXPECT_EQ(decoded[i], pixels_hex[i]) << i;
}

// ---- Refusals and malformed streams ----------------------------------------------------------

TEST(W2DImages, WritingRefusesWhatItCannotSay) {
  const WT_Color_Map two = map_of({Red, Blue});
  const WT_Color_Map three = map_of({Red, Blue, Red});
  // The binary count byte cannot say zero entries, since 0 there stands for 256; that is why this
  // map is refused.
  const WT_Color_Map none = map_of({});
  // Sixteen bytes cover the largest size in the table, 12, so one buffer serves every row.
  const std::vector<uint8_t> bytes(16, 0);
  struct Row {
    const char* shows;
    bool binary;
    // A plain number, not the enum, so that the table can hold 9, which names no format.
    uint8_t format;
    // Rows first here, in the constructor's order, unlike Image_Row above.
    uint16_t rows, columns;
    int32_t size;
    const WT_Color_Map* map;
    WT_Result::Enum expected;
  };
  // Sizes that fail by a little: three bitonal rows of 8 columns need 3 bytes and get 2; a 2 x 2
  // RGBA image needs 16 and gets 12; two RGBA pixels need 8 and get 10. A missing map gives a
  // different result for bitonal images than for mapped and group-3X ones.
  const std::vector<Row> rows = {
      {"a bitonal image with a 3-entry map", true, 2, 1, 8, 1, &three, WT_Result::Result_Not_For_Target_Version},
      {"a bitonal image without a map", true, 2, 1, 8, 1, nullptr, WT_Result::Result_Not_For_Target_Version},
      {"bitonal data shorter than its rows", true, 2, 3, 8, 2, &two, WT_Result::Result_Not_For_Target_Version},
      {"no rows", true, 6, 0, 8, 3, nullptr, WT_Result::Result_Not_For_Target_Version},
      {"no columns", false, 6, 1, 0, 3, nullptr, WT_Result::Result_Not_For_Target_Version},
      {"no data", true, 6, 1, 1, 0, nullptr, WT_Result::Result_Not_For_Target_Version},
      {"a mapped image without a map", true, 5, 1, 1, 1, nullptr, WT_Result::Result_Stream_Write_Failed},
      {"a group-3X image without a map", false, 3, 1, 1, 1, nullptr, WT_Result::Result_Stream_Write_Failed},
      {"a binary map of no entries", true, 5, 1, 1, 1, &none, WT_Result::Result_Not_For_Target_Version},
      {"RGBA data of 3 bytes a pixel", true, 7, 2, 2, 12, nullptr, WT_Result::Result_Not_For_Target_Version},
      {"RGBA data of 5 bytes a pixel, ASCII", false, 7, 1, 2, 10, nullptr, WT_Result::Result_Not_For_Target_Version},
      {"an unknown format", true, 9, 1, 1, 1, nullptr, WT_Result::Result_Not_Supported},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shows);
    Writer writer(row.binary);
    // A held polyline goes out first; nothing of the image follows it.
    WT_Polyline line(2, std::vector<WT_Logical_Point>{{0, 0}, {5, 5}}.data(), true);
    ASSERT_EQ(line.emit(writer.file), Done);
    Writer line_only(row.binary);
    // emit_now writes the polyline without holding it, which gives the bytes the other writer
    // should contain after the refusal.
    ASSERT_EQ(line.emit_now(line_only.file), Done);
    WT_Image image(row.rows, row.columns, static_cast<WT_Image::Format>(row.format), 1, row.map,
                   row.size, bytes.data(), WT_Logical_Point(0, 0), WT_Logical_Point(1, 1), true);
    EXPECT_EQ(image.emit(writer.file), row.expected);
    // Equality works both ways: no image bytes were added, and the held polyline was not lost when
    // the image failed.
    EXPECT_EQ(writer.hex(), line_only.hex());
  }
}

struct Read_Row {
  const char* shows;
  std::string operands;  // after the header
  // A failure is given as "result" and its number.
  std::string expected;  // the trace's last entry before the end, or the failure
};

// Each row read whole and one byte at a time.
void check_reads(const std::vector<Read_Row>& rows) {
  for (const Read_Row& row : rows) {
    SCOPED_TRACE(row.shows);
    const Trace trace = read_both_ways(Header + row.operands + End);
    ASSERT_FALSE(trace.empty());
    // Searching backwards from position 0 can match at position 0 alone, so this is a starts-with
    // test.
    const bool failed = trace.back().rfind("result", 0) == 0;
    // A trace that holds nothing but the end yields an empty string, so it fails against an
    // expected object and does not index before the first entry.
    EXPECT_EQ(failed ? trace.back() : trace.size() >= 2 ? trace[trace.size() - 2] : "",
              row.expected);
  }
}

// Writes just the brace, the size and the format, low byte first; rest has to bring everything
// from the columns to the closing brace. The size is taken as given and not computed, so a row can
// state one that disagrees with its data.
std::string block(int32_t size, uint16_t format, const std::string& rest) {
  std::string text = "{";
  for (int i = 0; i < 4; ++i) text += static_cast<char>(size >> (8 * i) & 0xFF);
  text += static_cast<char>(format & 0xFF);
  text += static_cast<char>(format >> 8);
  return text + rest;
}

// Works for negative values as well: -1 becomes four FF bytes, which the negative data size row
// uses.
std::string le32(int32_t value) {
  std::string text;
  for (int i = 0; i < 4; ++i) text += static_cast<char>(value >> (8 * i) & 0xFF);
  return text;
}

TEST(W2DImages, MalformedStreams) {
  // A 1 x 1 grid, corners of zero, identifier 0 and a data size of 3. The explicit length 4 is
  // needed because the text holds zero bytes, at which a plain C string would stop. With the
  // format and the closing brace this makes up the 31 of the sizes below.
  const std::string grid = std::string("\x01\x00\x01\x00", 4) + std::string(16, '\0') + le32(0) + le32(3);
  // The binary rows stay close to the good one at the end, so a failure can be put down to the
  // field that was changed. In the huge row the size field agrees with the data size, so the
  // reader goes on taking bytes, the End text among them, until the stream runs out. The row with
  // a following object expects that object's entry, which shows that the image took exactly its
  // own bytes.
  check_reads({
      {"ASCII: a bitonal image never stands in a stream",
       "(Image 'bitonal' 1 8,1 0,0 1,1 (1 0F))", "result 2"},
      {"ASCII: a name of the other image class is unknown here: 15",
       "(Image 'PNG' 1 8,1 0,0 1,1 (1 0F))", "result 15"},
      {"ASCII: no comma between columns and rows", "(Image 'RGB' 1 8 1 0,0 1,1 (1 0F))",
       "result 2"},
      {"ASCII: no parenthesis before the data", "(Image 'RGB' 1 8,1 0,0 1,1 1 0F))", "result 2"},
      {"ASCII: a negative data size", "(Image 'RGB' 1 8,1 0,0 1,1 (-1 0F))", "result 2"},
      {"ASCII: RGBA data of 3 bytes a pixel", "(Image 'RGBA' 1 1,1 0,0 1,1 (3 010203))",
       "result 2"},
      {"ASCII: the map must be a colour map", "(Image 'mapped' 1 1,1 0,0 1,1 (Layer 1 a) (1 00))",
       "result 21"},
      {"ASCII: an image before another object",
       "(Image 'JPEG' -4 1,1 -1,-2 3,4 (2 FFD8))O" + le32(5) + le32(6),
       "48 5,6"},
      {"binary: a bitonal image never stands in a stream",
       block(31 + 3, 2, grid + "abc}"), "result 2"},
      {"binary: no closing brace", block(31 + 3, 6, grid + "abc)"), "result 2"},
      {"binary: RGBA data of 3 bytes a pixel", block(31 + 3, 7, grid + "abc}"),
       "result 2"},
      {"binary: a size field that disagrees with the data", block(31 + 4, 6, grid + "abc}"),
       "result 2"},
      {"binary: a negative data size",
       block(31, 6, std::string("\x01\x00\x01\x00", 4) + std::string(16, '\0') + le32(0) + le32(-1) + "}"),
       "result 2"},
      {"binary: a data size far beyond the stream waits for bytes, allocating no more than a "
       "piece, and ends with the stream",
       block(31 + 0x7FFFFF00 - 64, 6, std::string("\x01\x00\x01\x00", 4) + std::string(16, '\0') +
                                          le32(0) + le32(0x7FFFFF00 - 64) + "abc"),
       "result 3"},
      {"binary: a good one", block(31 + 3, 6, grid + "abc}"),
       "25 f6 #0 1x1 0,0 0,0 data 616263"},
  });
}

// A reader that skips an image must still stop exactly behind it, in both forms and also when the
// bytes arrive one at a time.
TEST(W2DImages, DiscardsConsumeTheOperands) {
  const WT_Color_Map map = map_of({Red, Blue});
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary ? "binary" : "ASCII");
    Writer writer(binary);
    WT_Image image(2, 2, WT_Image::Mapped, 3, &map, 4, std::vector<uint8_t>{1, 2, 3, 4}.data(),
                   WT_Logical_Point(0, 0), WT_Logical_Point(9, 9), true);
    ASSERT_EQ(image.emit(writer.file), Done);
    for (bool bytewise : {false, true}) {
      // A new object for each pass, so that no state left from a previous discard can help or
      // hinder the next.
      WT_Image discarded;
      uint8_t next = 0;
      // The X stands directly behind the image. Stopping early would leave one of the image's own
      // bytes as the next one, and reading too far would swallow the X.
      ASSERT_EQ(discard_first(writer.text() + "X", discarded, bytewise, next), Done);
      EXPECT_EQ(next, 'X');
    }
  }
}

}  // namespace
