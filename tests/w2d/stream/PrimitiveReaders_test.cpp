// The W2D file's input path and primitive readers, toolkit strings and matrix text. Every row of
// the reader table runs three ways: fed whole, fed by a read callback that gives one byte per
// call, and fed one byte at a time as the bytes "arrive"; all three must give the same result,
// value and unread rest. Every proper prefix of every row is fed too: it gives Result_Need_More_Input
// until the feed says the stream has ended, and then the row's own result or Result_Stream_At_End.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/w2d/W2DTestSupport.h"
#include "tests/w2d/MemoryFeed.h"
#include "w2d/compress/DeCompressor.h"
#include "w2d/stream/File.h"
#include "w2d/Matrix.h"
#include "w2d/Matrix2D.h"
#include "w2d/ToolkitString.h"

namespace {

using namespace w2d_feed;


// A feed of bytes that have all arrived.
Feed feed_of(std::vector<uint8_t> bytes) {
  Feed feed;
  feed.bytes = std::move(bytes);
  // The size is read from feed.bytes because the parameter has just been moved from and its own
  // size can no longer be relied on.
  feed.arrived = feed.bytes.size();
  return feed;
}

// The file keeps a pointer to the caller's feed, so the feed has to live as long as the file uses
// it. The tests declare the Feed before the WT_File, so the file is destroyed first.
void attach(WT_File& file, Feed& feed) {
  file.set_stream_handle(&feed);
  file.set_read_callback(feed_read);
  file.set_seek_callback(feed_seek);
  // The feed belongs to the test, so closing just detaches it and frees nothing.
  file.set_close_callback([](WT_File& f) {
    f.set_stream_handle(nullptr);
    return Done;
  });
}


// Seventeen significant digits tell any two different doubles apart, so comparing the texts is as
// strict as comparing the values. That is why the "-1.5E-1" row expects -0.14999999999999999. The
// longest such text, with sign, point and a three-digit exponent, is 24 characters, well within
// the buffer.
std::string number(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof(buffer), "%.17g", value);
  return buffer;
}

std::string rgba(const WT_RGBA32& c) {
  return std::to_string(c.m_r) + "," + std::to_string(c.m_g) + "," + std::to_string(c.m_b) + "," +
         std::to_string(c.m_a);
}

// A reader bound to its file: one call of the primitive, the value described when complete.
using Reader = std::function<WT_Result::Enum(std::string& value)>;
using Reader_Maker = std::function<Reader(WT_File& file)>;

// One case of the table. The row holds a maker and not a ready reader because each run builds a
// new WT_File, and a reader is tied to the file it was made for. Rows that fail leave value and
// rest empty, and neither is compared for them.
struct Row {
  const char* what;
  Bytes input;
  Reader_Maker reader;
  WT_Result::Enum result;
  std::string value;  // when the result is Done
  std::string rest;   // the bytes left unread, when the result is Done
};

// Scalar readers take a fresh output each call: the value read so far must wait in the file.
template <class Value, class Read, class Show>
Reader_Maker scalar(Read read, Show show) {
  // The outer function copies read and show, while the Reader it returns refers to the file, so
  // that Reader must not be used after its file is gone.
  return [read, show](WT_File& file) -> Reader {
    return [&file, read, show](std::string& value) {
      // A zeroed output on each call means that a primitive which left its half-read number in the
      // caller's variable would lose it at the first Result_Need_More_Input, and the row would
      // fail when fed byte by byte.
      Value out{};
      const WT_Result::Enum result = read(file, out);
      if (result == Done) value = show(out);
      return result;
    };
  };
}

Reader_Maker int32s() {
  return scalar<int32_t>([](WT_File& f, int32_t& v) { return f.read_decimal_int32(v); },
                         [](int32_t v) { return std::to_string(v); });
}
Reader_Maker uint32s() {
  return scalar<uint32_t>([](WT_File& f, uint32_t& v) { return f.read_decimal_uint32(v); },
                          [](uint32_t v) { return std::to_string(v); });
}
Reader_Maker uint16s() {
  return scalar<uint16_t>([](WT_File& f, uint16_t& v) { return f.read_decimal_uint16(v); },
                          [](uint16_t v) { return std::to_string(v); });
}
// The rows hold this reader to a symmetric range: -32767 is accepted and -32768 is malformed,
// although an int16_t could store it.
Reader_Maker int16s() {
  return scalar<int16_t>([](WT_File& f, int16_t& v) { return f.read_decimal_int16(v); },
                         [](int16_t v) { return std::to_string(v); });
}
Reader_Maker reals() {
  return scalar<double>([](WT_File& f, double& v) { return f.read_decimal_double(v); }, number);
}
Reader_Maker points() {
  return scalar<WT_Logical_Point>(
      [](WT_File& f, WT_Logical_Point& p) { return f.read_point_text(p); },
      [](const WT_Logical_Point& p) { return std::to_string(p.m_x) + "," + std::to_string(p.m_y); });
}
Reader_Maker boxes() {
  return scalar<WT_Logical_Box>(
      [](WT_File& f, WT_Logical_Box& b) { return f.read_logical_box_text(b); },
      [](const WT_Logical_Box& b) {
        // The lower corner comes first, then a blank, then the upper corner, so the box text "1,2
        // 3,4" is described by the same characters.
        return std::to_string(b.m_min.m_x) + "," + std::to_string(b.m_min.m_y) + " " +
               std::to_string(b.m_max.m_x) + "," + std::to_string(b.m_max.m_y);
      });
}

// A colour map whose entry i is (i, 255 - i, i / 2, 255).
const std::array<WT_RGBA32, 256>& sample_map() {
  // Built on the first call and kept for the rest of the program, so the pointer that the colour
  // readers pass to the file stays valid from one call to the next.
  static const std::array<WT_RGBA32, 256> map = [] {
    std::array<WT_RGBA32, 256> entries;
    // Entry 7 comes out as (7, 248, 3, 255), since 7 / 2 drops its remainder; this is the colour
    // the "index into the map" row expects. All the values stay within 0 to 255, so the casts lose
    // nothing.
    for (int i = 0; i < 256; ++i)
      entries[i] = WT_RGBA32(static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                             static_cast<uint8_t>(i / 2), 255);
    return entries;
  }();
  return map;
}

Reader_Maker colors(bool allow_index) {
  return [allow_index](WT_File& file) -> Reader {
    return [&file, allow_index](std::string& value) {
      WT_RGBA32 color;
      // No row expects 99, so a reader that leaves the index unset is noticed. Colours given as
      // components must set it to -1.
      int32_t index = 99;
      // The map is passed with its length, 256, which makes 255 the last index accepted; the row
      // with "256 " has to come back as malformed.
      const WT_Result::Enum result =
          file.read_color_text(color, index, allow_index, 256, sample_map().data());
      if (result == Done) value = rgba(color) + " #" + std::to_string(index);
      return result;
    };
  };
}

Reader_Maker rgba_bytes(int32_t drawing_version) {
  return [drawing_version](WT_File& file) -> Reader {
    // The version decides the byte order, so it is set while the reader is made, before the first
    // byte is read. The bytes 11 22 33 44 give 17,34,51,68 at version 33 but 51,34,17,68 at
    // version 32.
    file.set_drawing_version(drawing_version);
    return [&file](std::string& value) {
      WT_RGBA32 color;
      const WT_Result::Enum result = file.read_rgba_bytes(color);
      if (result == Done) value = rgba(color);
      return result;
    };
  };
}

// Readers that fill a caller's array keep the array from call to call.
template <class Item, class Read, class Show>
Reader_Maker array_of(int32_t count, Read read, Show show) {
  return [count, read, show](WT_File& file) -> Reader {
    // Held through a shared pointer so that all copies of the std::function work on one array.
    // Items filled before a Result_Need_More_Input are still there when the reader is called
    // again.
    auto items = std::make_shared<std::vector<Item>>(static_cast<size_t>(count));
    return [&file, items, count, read, show](std::string& value) {
      // A resumed call passes the full count and the start of the array again, not what remains,
      // so the file itself has to remember how many items it has filled.
      const WT_Result::Enum result = read(file, count, items->data());
      if (result == Done) {
        value.clear();
        // A blank follows every item, the last one included, which is why the expected lists in
        // the table end in a blank.
        for (const Item& item : *items) value += show(item) + " ";
      }
      return result;
    };
  };
}

Reader_Maker raw_bytes(int32_t count) {
  return array_of<uint8_t>(
      count, [](WT_File& f, int32_t n, uint8_t* b) { return f.read_bytes(n, b); },
      [](uint8_t b) { return std::to_string(b); });
}
Reader_Maker hex_bytes(int32_t count) {
  return array_of<uint8_t>(
      count, [](WT_File& f, int32_t n, uint8_t* b) { return f.read_hex_bytes(n, b); },
      [](uint8_t b) { return std::to_string(b); });
}
Reader_Maker rgba_list(int32_t count) {
  const Reader_Maker list = array_of<WT_RGBA32>(
      count, [](WT_File& f, int32_t n, WT_RGBA32* c) { return f.read_rgba_list(n, c); }, rgba);
  // Wraps the finished maker so that the version is in place before the list is read; at 601 the
  // bytes 01 02 03 04 come out in R, G, B, A order.
  return [list](WT_File& file) {
    file.set_drawing_version(601);
    return list(file);
  };
}
Reader_Maker points32(int32_t count) {
  return array_of<WT_Logical_Point>(
      count, [](WT_File& f, int32_t n, WT_Logical_Point* p) { return f.read_points32(n, p); },
      [](const WT_Logical_Point& p) { return std::to_string(p.m_x) + "," + std::to_string(p.m_y); });
}
Reader_Maker points16(int32_t count) {
  return array_of<WT_Logical_Point_16>(
      count, [](WT_File& f, int32_t n, WT_Logical_Point_16* p) { return f.read_points16(n, p); },
      [](const WT_Logical_Point_16& p) {
        return std::to_string(p.m_x) + "," + std::to_string(p.m_y);
      });
}
// The 16-bit pairs read straight into 32-bit points.
Reader_Maker widened_points16(int32_t count) {
  // The output items are twice as wide as the four input bytes of a pair, so the sign has to be
  // carried over: FF FF must become -1 and 00 80 must become -32768, not 65535 and 32768.
  return array_of<WT_Logical_Point>(
      count,
      [](WT_File& f, int32_t n, WT_Logical_Point* p) { return f.read_points16_widened(n, p); },
      [](const WT_Logical_Point& p) { return std::to_string(p.m_x) + "," + std::to_string(p.m_y); });
}
// A count below 256 may be one byte. A zero byte announces a 16-bit little-endian number to which
// 256 is added: 00 01 00 is 1 + 256 = 257, and 00 FF FF is 65535 + 256 = 65791, the largest.
Reader_Maker packed_counts() {
  return scalar<int32_t>([](WT_File& f, int32_t& v) { return f.read_packed_count(v); },
                         [](int32_t v) { return std::to_string(v); });
}

Reader_Maker tokens(int32_t maximum) {
  return [maximum](WT_File& file) -> Reader {
    return [&file, maximum](std::string& value) {
      // Starts as null on every call, so a call that hands out no token leaves nothing for
      // delete[] to do. Characters read before a Result_Need_More_Input have to wait in the file,
      // as this pointer does not outlast the call.
      char* token = nullptr;
      int32_t length = -1;
      const WT_Result::Enum result = file.read_string_token(token, length, maximum);
      // Built from the reported length and not up to a terminator; the brackets make an empty
      // token and any blanks visible in the comparison.
      if (result == Done) value = "[" + std::string(token, static_cast<size_t>(length)) + "]";
      // The caller owns the token's array. It is released whatever the result was, after its text
      // has been copied into value.
      delete[] token;
      return result;
    };
  };
}

// The skip from depth 0 with the nesting depth at 1, as just after a top-level "(Name".
Reader_Maker skips() {
  return [](WT_File& file) -> Reader {
    // Set once when the reader is made and not on each call: a nested "(" raises the depth during
    // the skip, and a resumed call must find the depth it had reached.
    file.set_nesting_depth(1);
    return [&file](std::string& value) {
      const WT_Result::Enum result = file.skip_to_matching_close(0);
      // Depth, skipped count and position are checked together. The skips start at position 0, so
      // the last two agree. In the nested row, 11 bytes up to the "{", 4 of size, 3 of block and 2
      // closes make 20.
      if (result == Done)
        value = "depth " + std::to_string(file.nesting_depth()) + ", skipped " +
                std::to_string(file.skipped_byte_count()) + ", at " +
                std::to_string(file.logical_position());
      return result;
    };
  };
}

// A lazy skip of count bytes and the byte after them.
Reader_Maker skip_then_byte(int32_t count) {
  return [count](WT_File& file) -> Reader {
    // Remembers across calls that the skip has been asked for. Without it, each call after a
    // Result_Need_More_Input would skip another count bytes.
    auto skipped = std::make_shared<bool>(false);
    return [&file, count, skipped](std::string& value) {
      if (!*skipped) {
        // Result_Done has the value zero, so the condition is true for any other result, which is
        // handed straight back. A negative count ends here as malformed.
        if (WT_Result::Enum result = file.skip_bytes(count)) return result;
        *skipped = true;
      }
      uint8_t byte = 0;
      const WT_Result::Enum result = file.read_bytes(1, &byte);
      // Byte value first, then position: after skipping 3 of 01 02 03 04 05 the byte read is 4 and
      // the position is 3 + 1, giving "4 at 4".
      if (result == Done) value = std::to_string(byte) + " at " + std::to_string(file.logical_position());
      return result;
    };
  };
}

// The text starts with the number of the form, so the same characters held as bytes and as wide
// units do not compare equal: "1:abc" is a byte string and "2:00E9" a wide one. An empty string is
// in neither of those forms and gives "0:" alone.
std::string describe(WT_Toolkit_String& string) {
  std::string out = std::to_string(string.form()) + ":";
  if (string.form() == WT_Toolkit_String::Wide_Form) {
    const DWFCore::DWFWChar* units = string.wide_text();
    for (int32_t i = 0; i < string.length(); ++i) {
      char unit[8];
      std::snprintf(unit, sizeof(unit), "%04X", static_cast<unsigned>(units[i]));
      out += unit;
    }
  } else if (string.form() == WT_Toolkit_String::ASCII_Form) {
    // The bytes are copied by length with no conversion, so a byte such as E9 shows up in the
    // expected value exactly as it was fed.
    out += std::string(string.narrow_text(), static_cast<size_t>(string.length()));
  }
  return out;
}

Reader_Maker toolkit_strings() {
  return [](WT_File& file) -> Reader {
    // The string object outlives a single call, unlike the output of the scalar readers, so a read
    // that ran out of input goes on in the same object.
    auto string = std::make_shared<WT_Toolkit_String>();
    return [&file, string](std::string& value) {
      const WT_Result::Enum result = string->read_from_file(file);
      if (result == Done) value = describe(*string);
      return result;
    };
  };
}

// Count units (U+00E9 and letters from U+0042 in turn) as the digits of the hexadecimal form
// and in the sized form: texts of either length around the string's inline room.
uint16_t unit_at(int32_t i) { return static_cast<uint16_t>(i % 2 == 0 ? 0xE9 : 0x41 + i); }

// The result serves both as input, between double quotes, and as expected value after "2:", so its
// digits are upper case and four to a unit, as describe prints them. Five units give 00E9 0042
// 00E9 0044 00E9 without the blanks, 20 digits.
std::string unit_digits(int32_t count) {
  std::string digits;
  for (int32_t i = 0; i < count; ++i) {
    char unit[12];
    std::snprintf(unit, sizeof(unit), "%04X", static_cast<unsigned>(unit_at(i)));
    digits += unit;
  }
  return digits;
}

Bytes sized_units(int32_t count) {
  // The number after the brace counts units, not bytes: eleven units make 1 + 4 + 22 + 1 = 28
  // bytes with both braces.
  Bytes bytes = text("{") + int32_le(count);
  for (int32_t i = 0; i < count; ++i) {
    // Low byte first, so U+00E9 is stored as E9 00.
    bytes.push_back(static_cast<uint8_t>(unit_at(i) & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit_at(i) >> 8));
  }
  return bytes + text("}");
}

template <class Matrix, int Order>
Reader_Maker matrices() {
  return [](WT_File& file) -> Reader {
    // Stands for an enclosing "(" read earlier. The matrix must take its own parentheses and no
    // more: the last ")" of the row stays unread and the depth returns to 1, which the value
    // records.
    file.set_nesting_depth(1);
    auto matrix = std::make_shared<Matrix>();
    return [&file, matrix](std::string& value) {
      const WT_Result::Enum result = matrix->read_text(file);
      if (result == Done) {
        value.clear();
        // Order is a parameter of its own because the matrix is read through (row, column) alone.
        // Sixteen or nine numbers are listed row by row, so a matrix read transposed would differ
        // unless it is symmetric.
        for (int row = 0; row < Order; ++row)
          for (int column = 0; column < Order; ++column) value += number((*matrix)(row, column)) + " ";
        value += "depth " + std::to_string(file.nesting_depth());
      }
      return result;
    };
  };
}


// 300 int32 points (more than one piece of the point reader) and their description.
Bytes many_points_bytes() {
  Bytes bytes;
  // The first points are (-7, 0) and (993, -1). Eight bytes to a point make 2400 in all, so the
  // truncation test samples this row instead of trying every prefix.
  for (int32_t i = 0; i < 300; ++i) bytes = bytes + int32_le(i * 1000 - 7) + int32_le(-i);
  return bytes;
}
std::string many_points_value() {
  std::string value;
  for (int32_t i = 0; i < 300; ++i) value += std::to_string(i * 1000 - 7) + "," + std::to_string(-i) + " ";
  return value;
}

// 300 pairs, more than one piece of the point readers, from -32768 up by 219 and 32767 down.
Bytes many_points16_bytes() {
  Bytes bytes;
  for (int32_t i = 0; i < 300; ++i) {
    // The step of 219 covers nearly the whole 16-bit range without leaving it: the last x is
    // -32768 + 219 * 299 = 32713.
    const int32_t x = -32768 + 219 * i;
    const int32_t y = 32767 - i;
    // The casts keep the low eight bits of the number and of the number shifted by eight, so each
    // value is written low byte first: -32768 becomes 00 80 and 32767 becomes FF 7F.
    bytes.insert(bytes.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8),
                               static_cast<uint8_t>(y), static_cast<uint8_t>(y >> 8)});
  }
  return bytes;
}
std::string many_points16_value() {
  std::string value;
  for (int32_t i = 0; i < 300; ++i)
    value += std::to_string(-32768 + 219 * i) + "," + std::to_string(32767 - i) + " ";
  return value;
}

// What the 4 x 4 reader must give for the identity, whether its text is compact, spread over lines
// or padded with extra values and tokens.
const std::string identity4 = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 depth 1";

// The table is built anew on each call, and the loops over it keep the temporary vector alive
// until they end. Order does not matter, as each row runs on a file of its own. To add a case,
// give the input, the maker, the result and, for a successful one, the value and the bytes that
// must stay unread.
std::vector<Row> rows() {
  // Some expectations need working out. In "00e9zz41" the letters that are no hex digits count as
  // zero, so the units are 00E9 and 0041. A colour component of -1 passes because its low byte,
  // 255, is kept, while 256 is refused.
  return {
      {"raw bytes", hex("01020304FF"), raw_bytes(4), Done, "1 2 3 4 ", "\xFF"},
      {"lazy skip, then the next byte", hex("0102030405"), skip_then_byte(3), Done, "4 at 4", "\x05"},
      {"a skip past the end of the stream", hex("010203"), skip_then_byte(10), At_End, "", ""},
      {"a negative skip moves nothing back", hex("0102"), skip_then_byte(-1), Bad, "", ""},

      {"sign, a blank, digits", text("- 12 "), int32s(), Done, "-12", " "},
      {"white space first, ')' left", text(" \t\r\n+42)"), int32s(), Done, "42", ")"},
      {"no digit", text("x"), int32s(), Bad, "", ""},
      {"sign without digit", text("-x"), int32s(), Bad, "", ""},
      {"largest int32", text("2147483647 "), int32s(), Done, "2147483647", " "},
      {"smallest int32", text("-2147483648 "), int32s(), Done, "-2147483648", " "},
      {"int32 overflow", text("2147483648 "), int32s(), Bad, "", ""},
      {"eleven digits", text("99999999999 "), int32s(), Bad, "", ""},
      {"uint32 digits", text("1234 "), uint32s(), Done, "1234", " "},
      {"largest uint32", text("4294967295,"), uint32s(), Done, "4294967295", ","},
      {"uint32 overflow", text("4294967296 "), uint32s(), Bad, "", ""},
      {"uint32 takes no sign", text("-1 "), uint32s(), Bad, "", ""},
      {"largest uint16", text("65535 "), uint16s(), Done, "65535", " "},
      {"uint16 overflow", text("65536 "), uint16s(), Bad, "", ""},
      {"negative uint16", text("-1 "), uint16s(), Bad, "", ""},
      {"smallest int16", text("-32767 "), int16s(), Done, "-32767", " "},
      {"-32768 refused", text("-32768 "), int16s(), Bad, "", ""},
      // A whole number waiting in the read-ahead is taken in one scan; these weigh what that
      // scan must leave to the staged reader or take exactly as it would.
      {"two signs", text("+-1 "), int32s(), Bad, "", ""},
      {"0 bytes and blanks around the sign", hex("00 2D 00 20 37 29"), int32s(), Done, "-7", ")"},
      {"one below the smallest int32", text("-2147483649 "), int32s(), Bad, "", ""},
      {"number ended by a letter", text("012x"), int32s(), Done, "12", "x"},
      {"minus zero", text("-0)"), int32s(), Done, "0", ")"},

      {"leading point", text(".25 "), reals(), Done, "0.25", " "},
      {"decimal comma", text("1,5 "), reals(), Done, "1.5", " "},
      {"exponent", text("2e3 "), reals(), Done, "2000", " "},
      {"negative exponent", text("-1.5E-1 "), reals(), Done, "-0.14999999999999999", " "},
      {"sign, blank, integer", text("- 3)"), reals(), Done, "-3", ")"},
      {"exponent ends the number", text("12.5e2x"), reals(), Done, "1250", "x"},
      {"zero times a huge power", text("0e99999 "), reals(), Done, "0", " "},
      {"exponent without digit", text("1ex"), reals(), Bad, "", ""},
      {"no digit", text("x"), reals(), Bad, "", ""},

      {"point", text("12,-3 "), points(), Done, "12,-3", " "},
      {"blank after the comma", text("12, 3)"), points(), Done, "12,3", ")"},
      {"blank before the comma", text("12 ,3"), points(), Bad, "", ""},
      {"box", text("1,2 3,4)"), boxes(), Done, "1,2 3,4", ")"},

      {"index into the map", text("7 "), colors(true), Done, "7,248,3,255 #7", " "},
      {"components", text("255,0,128,64)"), colors(true), Done, "255,0,128,64 #-1", ")"},
      {"component above 255", text("256,0,0,0"), colors(true), Bad, "", ""},
      {"negative component keeps its low byte", text("-1,2,3,4 "), colors(true), Done, "255,2,3,4 #-1", " "},
      {"index beyond the map", text("256 "), colors(true), Bad, "", ""},
      {"index where none is allowed", text("7 "), colors(false), Bad, "", ""},
      {"missing comma", text("1,2,3 4"), colors(true), Bad, "", ""},

      {"colour at version 33 is R, G, B, A", hex("11223344"), rgba_bytes(33), Done, "17,34,51,68", ""},
      {"colour at version 32 is B, G, R, A", hex("11223344"), rgba_bytes(32), Done, "51,34,17,68", ""},
      {"colour list", hex("010203040A0B0C0D"), rgba_list(2), Done, "1,2,3,4 10,11,12,13 ", ""},
      {"hex pairs", text("  0aFf\t10)"), hex_bytes(3), Done, "10 255 16 ", ")"},
      {"not a hex digit", text("0G"), hex_bytes(1), Bad, "", ""},
      {"blank inside a pair", text("0 A"), hex_bytes(1), Bad, "", ""},
      {"int32 points", hex("01000000FFFFFFFF 00000080FFFFFF7F"), points32(2), Done,
       "1,-1 -2147483648,2147483647 ", ""},
      {"300 int32 points", many_points_bytes(), points32(300), Done, many_points_value(), ""},
      {"int16 points", hex("0100FFFF 0080FF7F 2A"), points16(2), Done, "1,-1 -32768,32767 ", "*"},
      {"int16 points widened", hex("0100FFFF 0080FF7F 2A"), widened_points16(2), Done,
       "1,-1 -32768,32767 ", "*"},
      {"300 int16 points widened", many_points16_bytes(), widened_points16(300), Done,
       many_points16_value(), ""},
      {"packed count", hex("05"), packed_counts(), Done, "5", ""},
      {"packed count 257", hex("000100"), packed_counts(), Done, "257", ""},
      {"largest packed count", hex("00FFFF"), packed_counts(), Done, "65791", ""},

      {"bare token", text("  abc def"), tokens(100), Done, "[abc]", " def"},
      {"bare token before ')'", text("abc)"), tokens(100), Done, "[abc]", ")"},
      {"quoted token with blank and escaped quote", text("'a b\\'c'x"), tokens(100), Done, "[a b'c]", "x"},
      {"empty quoted token", text("'' "), tokens(100), Done, "[]", " "},
      {"double-quoted token", text("\"0041\")"), tokens(100), Done, "[0041]", ")"},
      {"double quote inside a bare token", text("ab\"c "), tokens(100), Done, "[ab\"c]", " "},
      {"escaped blank", text("a\\ b "), tokens(100), Done, "[a b]", " "},
      {"parenthesis inside quotes", text("'ab(c' "), tokens(100), Done, "[ab(c]", " "},
      {"single quote inside a bare token", text("ab'c"), tokens(100), Bad, "", ""},
      {"parenthesis in a bare token", text("ab(c"), tokens(100), Bad, "", ""},
      {"token of the maximum length", text("abcd "), tokens(4), Done, "[abcd]", " "},
      {"bare token ended by a tab", text("ab\tc"), tokens(100), Done, "[ab]", "\tc"},
      {"')' where a bare token starts", text(" )x"), tokens(100), Done, "[]", ")x"},
      {"'{' where a bare token starts", text("{a "), tokens(100), Bad, "", ""},
      {"other quote and ')' inside quotes", text("\"a')\"x"), tokens(100), Done, "[a')]", "x"},
      {"quoted token of the maximum length", text("'abcd')"), tokens(4), Done, "[abcd]", ")"},
      {"token over the maximum", text("abcde "), tokens(4), Bad, "", ""},
      // Runs of plain bytes are taken in place from the read-ahead: a run ended by an escape,
      // by the maximum length (with the terminator or one byte more after it), and a token
      // longer than the read-ahead, so that it is refilled in the middle of a run.
      {"escapes inside long runs", text("'abcdefgh\\'ijkl\\\\mn' ab\\)cdefgh)"), tokens(100), Done,
       "[abcdefgh'ijkl\\mn]", " ab\\)cdefgh)"},
      {"run up to the maximum before ')'", text("abcdefgh)"), tokens(8), Done, "[abcdefgh]", ")"},
      {"run one past the maximum", text("abcdefghi)"), tokens(8), Bad, "", ""},
      {"quoted run one past the maximum", text("'abcdefghi'"), tokens(8), Bad, "", ""},
      {"token longer than the read-ahead", text(std::string(5000, 'n') + "\\ x "), tokens(6000), Done,
       "[" + std::string(5000, 'n') + " x]", " "},
      {"digits before ')'", text("123456)"), int32s(), Done, "123456", ")"},

      // Just after "(A": a quoted ')' that does not count, a nested "(B", a sized block whose
      // three bytes "))(" would end the skip early if they were scanned, and the two closes.
      {"skip to the matching ')'", text(" 'x)y' (B {") + int32_le(3) + text("))()) Z"), skips(), Done,
       "depth 0, skipped 20, at 20", " Z"},
      {"escaped ')' is dropped", text("a\\)b) "), skips(), Done, "depth 0, skipped 5, at 5", " "},
      {"the ')' at once", text(")(x)"), skips(), Done, "depth 0, skipped 1, at 1", "(x)"},
      {"white space before the ')'", text(" )x"), skips(), Done, "depth 0, skipped 2, at 2", "x"},
      {"empty block", text("{") + int32_le(0) + text("x))"), skips(), Bad, "", ""},
      {"negative block size", text("{") + int32_le(-1) + text("x))"), skips(), Bad, "", ""},
      {"block size past the stream", text("{") + int32_le(0x7FFFFFF0) + text("x))"), skips(), At_End, "", ""},

      {"bare string", text(" abc)"), toolkit_strings(), Done, "1:abc", ")"},
      {"quoted string", text("'a b' "), toolkit_strings(), Done, "1:a b", " "},
      {"bytes of 128 and above kept as they came", text("\xE9t "), toolkit_strings(), Done, "1:\xE9t", " "},
      {"hexadecimal string stays wide", text("\"00410042\")"), toolkit_strings(), Done, "2:00410042", ")"},
      {"lower-case and non-hex digits", text("\"00e9zz41\" "), toolkit_strings(), Done, "2:00E90041", " "},
      {"five hex digits", text("\"00410\" "), toolkit_strings(), Bad, "", ""},
      {"empty quoted string", text("'')"), toolkit_strings(), Done, "0:", ")"},
      {"sized wide string", text("{") + hex("01000000 E900") + text("})"), toolkit_strings(), Done, "2:00E9", ")"},
      {"sized wide string of no units", text("{") + int32_le(0) + text("})"), toolkit_strings(), Done, "0:", ")"},
      {"sized string not closed by '}'", text("{") + hex("01000000 4100") + text("X"), toolkit_strings(), Bad, "", ""},
      {"negative unit count", text("{") + int32_le(-1) + text("}"), toolkit_strings(), Bad, "", ""},
      {"unit count above the limit", text("{") + int32_le(65537) + text("}"), toolkit_strings(), Bad, "", ""},
      // Texts just inside and just past the room a string holds without the heap: 23 and 24
      // bytes, 11 and 12 units; a hexadecimal token of 20 digits (in the room, where its own
      // units then land) and of 24 (on the heap, its units in the room).
      {"bare string filling the room", text(std::string(23, 'r') + ")"), toolkit_strings(), Done,
       "1:" + std::string(23, 'r'), ")"},
      {"bare string one past the room", text(std::string(24, 'h') + ")"), toolkit_strings(), Done,
       "1:" + std::string(24, 'h'), ")"},
      {"quoted string filling the room", text("'" + std::string(22, 'q') + " ' "), toolkit_strings(),
       Done, "1:" + std::string(22, 'q') + " ", " "},
      {"hexadecimal token held in the room", text("\"" + unit_digits(5) + "\")"), toolkit_strings(),
       Done, "2:" + unit_digits(5), ")"},
      {"hexadecimal token past the room", text("\"" + unit_digits(6) + "\")"), toolkit_strings(),
       Done, "2:" + unit_digits(6), ")"},
      {"hexadecimal units filling the room", text("\"" + unit_digits(11) + "\")"), toolkit_strings(),
       Done, "2:" + unit_digits(11), ")"},
      {"hexadecimal units one past the room", text("\"" + unit_digits(12) + "\")"), toolkit_strings(),
       Done, "2:" + unit_digits(12), ")"},
      {"sized units filling the room", sized_units(11) + text(")"), toolkit_strings(), Done,
       "2:" + unit_digits(11), ")"},
      {"sized units one past the room", sized_units(12) + text(")"), toolkit_strings(), Done,
       "2:" + unit_digits(12), ")"},
      {"hexadecimal token in the room, digits not in fours", text("\"" + unit_digits(4) + "00\" "),
       toolkit_strings(), Bad, "", ""},

      {"4 x 4 matrix", text("((1 0 0 0)(0 1 0 0)(0 0 1 0)(0 0 0 1)))"), matrices<WT_Matrix_IO, 4>(), Done, identity4, ")"},
      {"4 x 4 matrix on lines", text("\r\n\t\t((1 0 0 0)\r\n\t\t(0 1 0 0)\r\n\t\t(0 0 1 0)\r\n\t\t(0 0 0 1)))"),
       matrices<WT_Matrix_IO, 4>(), Done, identity4, ")"},
      {"extra values and tokens in rows dropped", text("((1 0 0 0 9 (x))(0 1 0 0 8)(0 0 1 0)(0 0 0 1) extra))"),
       matrices<WT_Matrix_IO, 4>(), Done, identity4, ")"},
      {"row without '('", text("((1 0 0 0) 0 1 0 0)"), matrices<WT_Matrix_IO, 4>(), Bad, "", ""},
      {"3 x 3 matrix", text(" ((2 0 0)\r\n\t\t(0 3 0)(0.5 0 1)))"), matrices<WT_Matrix2D_IO, 3>(), Done,
       "2 0 0 0 3 0 0.5 0 1 depth 1", ")"},
      {"3 x 3 row with a fourth value", text("((2 0 0 5)(0 3 0)(0 0 1)))"), matrices<WT_Matrix2D_IO, 3>(), Bad, "", ""},
  };
}

// The numeric value appears in the trace of a failing row: 0 is whole, 1 is one byte per call, 2
// is arriving.
enum class Feeding { Whole, One_Byte_Per_Call, Arriving };

struct Outcome {
  WT_Result::Enum result = Done;
  std::string value;
  std::string rest;
};

// Calls the reader until it stops asking for more; Arriving lets one more byte arrive after each
// Result_Need_More_Input, and then says the stream has ended.
WT_Result::Enum run_reader(const Reader& read, Feed& feed, std::string& value, bool arriving) {
  // Arriving needs about one extra call per byte and one for the end. Eight times that, plus 64
  // for short or empty input, leaves ample room, yet a reader that makes no progress fails the
  // test instead of hanging it.
  const size_t guard = 8 * feed.bytes.size() + 64;
  for (size_t calls = 0; calls < guard; ++calls) {
    const WT_Result::Enum result = read(value);
    // Any result other than Result_Need_More_Input is final. When arriving is false the feed is
    // left as it is and the reader is simply called again.
    if (result != More) return result;
    if (arriving) {
      // The end is announced one step after the last byte, so the reader meets a stream that is
      // dry but not yet ended, a state in which it must still wait.
      if (feed.arrived < feed.bytes.size())
        ++feed.arrived;
      else
        feed.ended = true;
    }
  }
  ADD_FAILURE() << "the reader kept asking for more";
  // No row expects Result_Need_More_Input, so the comparison of results fails as well.
  return More;
}

Outcome run(const Row& row, Feeding feeding) {
  Feed feed;
  feed.bytes = row.input;
  // Arriving starts with no byte available and the end not announced; the other two have
  // everything from the start and differ just in how much a single read may return.
  feed.arrived = feeding == Feeding::Arriving ? 0 : feed.bytes.size();
  feed.ended = feeding != Feeding::Arriving;
  feed.chunk = feeding == Feeding::Whole ? SIZE_MAX : 1;
  WT_File file;
  attach(file, feed);
  Outcome outcome;
  // The maker runs here, after attach and before the first read, so the nesting depth or version
  // it sets is in force from the first byte.
  outcome.result = run_reader(row.reader(file), feed, outcome.value, feeding == Feeding::Arriving);
  if (outcome.result == Done) {
    // Arriving may stop with bytes that have not come yet. They are released now, since otherwise
    // the rest would be cut short and differ from that of the other feedings.
    feed.arrived = feed.bytes.size();
    feed.ended = true;
    // The rest is read through the file and not taken from the feed, because a byte the reader
    // looked at and gave back, such as the blank after a number, waits in the file. The loop ends
    // at the first result other than Result_Done.
    uint8_t byte = 0;
    while (file.read_bytes(1, &byte) == Done) outcome.rest += static_cast<char>(byte);
  }
  return outcome;
}

TEST(PrimitiveReaders, EveryRowGivesTheSameWholeOneBytePerCallAndArriving) {
  for (const Row& row : rows()) {
    for (Feeding feeding : {Feeding::Whole, Feeding::One_Byte_Per_Call, Feeding::Arriving}) {
      SCOPED_TRACE(std::string(row.what) + ", feeding " + std::to_string(static_cast<int>(feeding)));
      const Outcome outcome = run(row, feeding);
      EXPECT_EQ(outcome.result, row.result);
      // After a failure the place in the stream is not part of the row's promise, so value and
      // rest are compared for successful rows alone.
      if (row.result == Done) {
        EXPECT_EQ(outcome.value, row.value);
        EXPECT_EQ(outcome.rest, row.rest);
      }
    }
  }
}

TEST(PrimitiveReaders, TruncatedInputWaitsUntilTheEndAndThenEndsWithTheStream) {
  for (const Row& row : rows()) {
    // Serves as the reference for all prefixes of the row, so this test checks agreement between
    // feedings and leaves the table's own values to the test above.
    const Outcome whole = run(row, Feeding::Whole);
    // Every prefix of the short rows; of the long ones (the point list), a spread of them.
    const size_t stride = row.input.size() <= 100 ? 1 : 37;
    // Begins with an empty prefix and stops before the full length. For the 2400 bytes of the
    // 32-bit point list the stride of 37 gives 65 prefixes.
    for (size_t prefix = 0; prefix < row.input.size(); prefix += stride) {
      SCOPED_TRACE(std::string(row.what) + ", prefix " + std::to_string(prefix));
      Feed feed;
      feed.bytes = row.input;
      // The feed holds the whole row but lets out only the prefix, and nothing raises this number
      // later.
      feed.arrived = prefix;
      feed.ended = false;
      feed.chunk = 1;
      WT_File file;
      attach(file, feed);
      const Reader read = row.reader(file);
      std::string value;
      WT_Result::Enum result = More;
      // With one byte per read a reader may ask again while bytes are still there, so it gets
      // several calls per byte before it counts as waiting for input that has not arrived.
      for (size_t calls = 0; calls < 4 * prefix + 8 && result == More; ++calls) result = read(value);
      if (result == More) {
        feed.ended = true;
        // The same reader goes on with what it has stored; what has changed is that the stream is
        // now known to have ended.
        result = run_reader(read, feed, value, false);
        // Running out is a proper outcome for a cut row. Any other result has to match the whole
        // row: "123" cut from "123456)" may not come out as the number 123.
        if (result == At_End) continue;
      }
      // Whatever completes before the stream's end is what the whole stream gives.
      EXPECT_EQ(result, whole.result);
      if (result == Done) {
        // The unread rest is not compared, since the bytes beyond the prefix have not arrived.
        EXPECT_EQ(value, whole.value);
      }
    }
  }
}

TEST(PrimitiveReaders, ByteGivenBackComesBeforeTheBytesOfAShortRead) {
  Feed feed = feed_of(hex("AA 01 02 03 04"));
  // Lets out AA 01 02 03 and holds back 04, so the read of four bytes below comes up one short.
  feed.arrived = 4;
  feed.ended = false;
  WT_File file;
  attach(file, feed);
  uint8_t first = 0;
  ASSERT_EQ(file.read_bytes(1, &first), Done);
  uint8_t four[4] = {};
  EXPECT_EQ(file.read_bytes(4, four), More);  // 01 02 03 wait in the put-back buffer
  ASSERT_EQ(file.push_back_bytes(first), Done);
  uint8_t again = 0;
  // AA was read before the three waiting bytes, so it must come out ahead of them; put behind
  // them, it would break the order of the stream.
  ASSERT_EQ(file.read_bytes(1, &again), Done);
  EXPECT_EQ(again, 0xAA);
  // The three bytes are still one short, and asking again must neither lose nor repeat them.
  EXPECT_EQ(file.read_bytes(4, four), More);
  feed.arrived = 5;
  ASSERT_EQ(file.read_bytes(4, four), Done);
  EXPECT_EQ(Bytes(four, four + 4), hex("01020304"));
  // AA counts once although it was read twice, because giving it back took the position down
  // again: 1 - 1 + 1 + 4 = 5. The two short reads do not move it.
  EXPECT_EQ(file.logical_position(), 5);
}

TEST(PrimitiveReaders, LazySkipDropsHeldBytesFirstAndSeeksOnceForTheRest) {
  Feed feed = feed_of(hex("00 01 02 03 04 05 06 07 08 09"));
  WT_File file;
  attach(file, feed);
  uint8_t bytes[2] = {};
  ASSERT_EQ(file.read_bytes(2, bytes), Done);
  ASSERT_EQ(file.push_back_bytes(bytes[1]), Done);  // 01 held
  ASSERT_EQ(file.skip_bytes(5), Done);              // 01 dropped from the buffer, 4 sought
  EXPECT_EQ(feed.seeks, 0) << "the skip waits for the next read";
  uint8_t byte = 0;
  ASSERT_EQ(file.read_bytes(1, &byte), Done);
  // The skip covers 01 to 05, one byte held by the file and four still in the stream, so the next
  // byte is 06.
  EXPECT_EQ(byte, 6);
  EXPECT_EQ(feed.seeks, 1);
  // The three bytes are 00, 01 and 06; 02 to 05 were passed over by the seek.
  EXPECT_EQ(feed.bytes_read, 3u) << "the skipped bytes are not read";
  EXPECT_EQ(file.push_back_bytes(byte), Done);
  EXPECT_EQ(file.skip_bytes(1), Done);
  EXPECT_EQ(file.push_back_bytes(7), WT_Result::Result_Not_Supported)
      << "a byte cannot go back behind a pending skip";
}

TEST(PrimitiveReaders, SkipOnAStreamThatCannotSeekReadsAndDrops) {
  Feed feed = feed_of(Bytes(10000, 'a') + text("b"));
  // With at most 1000 bytes per read, dropping the 10000 takes at least ten reads, so the skip has
  // to carry on over several of them.
  feed.chunk = 1000;
  WT_File file;
  attach(file, feed);
  // Has to come after attach, which installs a seek callback.
  file.set_seek_callback(nullptr);
  // Succeeds at once, before any of the bytes are dropped; the work falls to the read below.
  ASSERT_EQ(file.skip_bytes(10000), Done);
  uint8_t byte = 0;
  // The read may ask for more while the skipped bytes are still being dropped, so it is repeated
  // until it gives another result.
  WT_Result::Enum result = More;
  while (result == More) result = file.read_bytes(1, &byte);
  ASSERT_EQ(result, Done);
  EXPECT_EQ(byte, 'b');
}

TEST(PrimitiveReaders, MalformedInputFailsTheFileUntilReset) {
  Feed feed = feed_of(text("x 12 "));
  WT_File file;
  attach(file, feed);
  int32_t value = 0;
  EXPECT_EQ(file.read_decimal_int32(value), Bad);
  // The failure is remembered by the file, which is why the reads that follow fail too, even one
  // of a raw byte that could not be malformed by itself.
  EXPECT_EQ(file.reading_failure(), Bad);
  uint8_t byte = 0;
  EXPECT_EQ(file.read_bytes(1, &byte), Bad) << "the stream is out of step";
  EXPECT_EQ(file.read_decimal_int32(value), Bad);
  file.reset_reading_state();
  // Reading resumes behind the "x", which the failed read had consumed: the blank is passed over
  // and 12 is found. Resetting does not rewind the stream.
  ASSERT_EQ(file.read_decimal_int32(value), Done);
  EXPECT_EQ(value, 12);
}

// A decompressor whose "compressed" run is plain bytes of its own, handed out at most `per_call`
// at a time with a dry call between deliveries; it records the largest piece it was asked for.
class Plain_Run : public WT_DeCompressor {
 public:
  // Keeps a reference to the file, which it needs at the end of the run to switch decompression
  // off.
  Plain_Run(WT_File& file, Bytes plain, int32_t per_call)
      : m_file(file), m_plain(std::move(plain)), m_per_call(per_call) {}
  WT_Result::Enum begin_run() override { return Done; }
  WT_Result::Enum decompress_bytes(int32_t wanted, int32_t& delivered, void* buffer) override {
    m_largest_request = std::max(m_largest_request, wanted);
    // Cleared before any return, so a dry call or the end of the run does not leave an old count
    // with the caller.
    delivered = 0;
    if (m_position == m_plain.size()) {
      // Setting the kind to 0 hands the input back to the plain stream, where the file next
      // expects the closing brace.
      m_file.set_decompression_kind(0);
      return WT_Result::Result_Compressed_Run_Ended;
    }
    // The flag starts false, so the first call is dry, the second delivers, and so on in turn
    // until the bytes run out. The file must therefore cope with waiting in the middle of a run.
    m_dry = !m_dry;
    if (m_dry) return More;
    const size_t n = std::min({static_cast<size_t>(wanted), static_cast<size_t>(m_per_call),
                               m_plain.size() - m_position});
    std::memcpy(buffer, m_plain.data() + m_position, n);
    m_position += n;
    delivered = static_cast<int32_t>(n);
    // The last bytes and the end of the run are reported together when they do not fill the
    // request. When they fill it exactly, Result_Done is returned and the next call reports the
    // end with nothing delivered.
    if (m_position == m_plain.size() && delivered < wanted) {
      m_file.set_decompression_kind(0);
      return WT_Result::Result_Compressed_Run_Ended;
    }
    return Done;
  }
  // Shared by all instances, so the test can read it without keeping a pointer to the object it
  // handed to the file. It must be set back to 0 before each case.
  static inline int32_t m_largest_request = 0;

 private:
  WT_File& m_file;
  Bytes m_plain;
  int32_t m_per_call;
  size_t m_position = 0;
  bool m_dry = false;
};

// A case passes through three stages: a run that gives plain, the stream bytes in after, whose
// first byte should be the closing brace, and a read of which the expected bytes are compared on
// success.
struct Run_Case {
  const char* what;
  Bytes plain;     // what the run decompresses to
  Bytes after;     // the stream bytes after the run's payload
  int32_t skip;    // a lazy skip before reading
  int32_t read;    // then this many bytes are read
  WT_Result::Enum result;
  Bytes expected;
};

TEST(PrimitiveReaders, CompressedRunsHandOverToThePlainStreamAfterTheirBrace) {
  const Bytes big(100000, 'z');
  const Run_Case cases[] = {
      {"run, brace, plain bytes in one read", text("abc"), text("}de"), 0, 5, Done, text("abcde")},
      {"a read that ends with the run", text("abc"), text("}de"), 0, 3, Done, text("abc")},
      {"the brace is checked", text("abc"), text("Xde"), 0, 5, Bad, {}},
      {"a skip inside the run in bounded pieces", big + text("q"), text("}r"), 100000, 2, Done, text("qr")},
      {"a skip across the end of the run", big, text("}0123456789"), 100005, 2, Done, text("56")},
  };
  for (const Run_Case& c : cases) {
    // One byte per call puts a boundary between any two bytes, while 1000000 exceeds all the data
    // here, so that limit never cuts a delivery.
    for (int32_t per_call : {1, 1000000}) {
      SCOPED_TRACE(std::string(c.what) + ", per call " + std::to_string(per_call));
      Feed feed = feed_of(c.after);
      feed.chunk = static_cast<size_t>(per_call);
      WT_File file;
      attach(file, feed);
      // Any kind other than 0 would do for Plain_Run, which does not look at it. It is set before
      // the skip, so both the skip and the read start inside the run.
      file.set_decompression_kind(17);
      file.set_decompressor(new Plain_Run(file, c.plain, per_call));
      Plain_Run::m_largest_request = 0;
      // The brace does not count as a skipped byte: of 100005, the run supplies 100000 and the
      // stream after the brace supplies 01234, so the read gives 56.
      WT_Result::Enum result = file.skip_bytes(c.skip);
      Bytes got(static_cast<size_t>(c.read));
      for (int calls = 0; result == Done && calls < 1000000; ++calls) {
        result = file.read_bytes(c.read, got.data());
        if (result != More) break;
        // Turned back into Result_Done so that the loop condition lets the read be tried again.
        // Should the calls run out, the buffer would still not hold the expected bytes, or the
        // result would not be the failure expected, so the case fails either way.
        result = Done;
      }
      EXPECT_EQ(result, c.result);
      if (c.result == Done) {
        EXPECT_EQ(got, c.expected);
      }
      // A skip of 100000 bytes must not ask the decompressor for that many at once.
      EXPECT_LE(Plain_Run::m_largest_request, 4096) << "skips go through the run in pieces";
    }
  }
}

TEST(PrimitiveReaders, MatricesReadBackWhatTheyWrite) {
  // The padded form is written with %g, which keeps six significant digits, so any value added
  // here must need no more than that. Large, fractional and negative values are included on
  // purpose for the number reader.
  const double values[4][4] = {{1.5, -2, 1e20, 0.1}, {0, 1, 2, 3}, {4, 5, 6.25, 7}, {100, -200, 0, 1}};
  const double values2d[3][3] = {{0.5, 0, 0}, {0, 2.5e-7, 0}, {3, 4, 1}};
  for (bool binary : {true, false}) {
    WT_File writer;
    w2d_test::Memory_Stream written;
    w2d_test::attach_memory(writer, written, binary);
    ASSERT_EQ(WT_Matrix_IO(WT_Matrix(values)).write_text(writer), Done);
    ASSERT_EQ(WT_Matrix_IO(WT_Matrix(values)).write_padded_text(writer), Done);
    // The three matrices follow one another in a single stream, so a reader that took a byte too
    // many or too few would upset the next one.
    ASSERT_EQ(WT_Matrix2D_IO(WT_Matrix2D(values2d)).write_text(writer), Done);
    Feed feed = feed_of(written.bytes);
    feed.chunk = 1;
    WT_File reader;
    attach(reader, feed);
    WT_Matrix_IO plain, padded;
    WT_Matrix2D_IO plain2d;
    // Repeats a read while it asks for more, up to a limit. The matrices are captured by
    // reference, so a partly read matrix is continued by the next call.
    auto complete = [](auto&& read) {
      WT_Result::Enum result = More;
      for (int calls = 0; result == More && calls < 100000; ++calls) result = read();
      return result;
    };
    // The reads must follow the order of the writes: plain, padded, then 3 x 3.
    ASSERT_EQ(complete([&] { return plain.read_text(reader); }), Done);
    ASSERT_EQ(complete([&] { return padded.read_text(reader); }), Done);
    ASSERT_EQ(complete([&] { return plain2d.read_text(reader); }), Done);
    EXPECT_TRUE(plain == WT_Matrix(values)) << "binary " << binary;
    EXPECT_TRUE(padded == WT_Matrix(values)) << "%011g keeps these values";
    EXPECT_TRUE(plain2d == WT_Matrix2D(values2d));
    // No enclosing parenthesis was set up here, so balanced matrix texts must bring the depth back
    // to 0.
    EXPECT_EQ(reader.nesting_depth(), 0);
  }
}

}  // namespace
