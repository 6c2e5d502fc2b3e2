// Colours, colour maps, the background and the contrast colour: every form written in binary
// and ASCII streams against bytes made by Python's struct and %-formatting, read back through
// the reading loop fed whole and one byte at a time, the mapping modes, the malformed inputs,
// discarding, and what reading leaves in the current rendition.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AttributeTestSupport.h"
#include "w2d/Polyline.h"

namespace {

using namespace w2d_test;

constexpr WT_Result::Enum Done = WT_Result::Result_Done;

// Setting the index leaves the components alone, so this colour keeps the default 255,255,255,255
// beside its index. Nothing is looked up in a map, and an index past the end of the map can be
// made too.
WT_Color indexed(int32_t index) {
  WT_Color color;
  color.set_index(index);
  return color;
}

// Makes the pending rendition's colour map the given entries, as a writing client does.
void set_pending_map(WT_File& file, const std::vector<WT_RGBA32>& entries) {
  // The map is set in the pending rendition and no byte goes out yet; a later colour, background
  // or emit_changes brings it into the stream. A failed ASSERT leaves just this helper, so the
  // calling test would run on after it.
  ASSERT_EQ(file.pending_rendition().modify_color_map().set(
                static_cast<int32_t>(entries.size()), entries.data(), file),
            Done);
}

// A map of `count` entries, entry i being (i, 255 - i % 256, 7, 255).
std::vector<WT_RGBA32> ramp(int32_t count) {
  std::vector<WT_RGBA32> entries;
  // The cast to uint8_t wraps the first component at 256: entry 299 is (43, 212, 7, 255), since
  // 299 - 256 = 43 and 255 - 43 = 212.
  for (int32_t i = 0; i < count; ++i)
    entries.emplace_back(static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i % 256), 7, 255);
  return entries;
}
// The same entries as ramp() gives, as a Python expression; the two must change together. The
// remainder is spelled out for the first component because Python integers do not wrap as uint8_t
// does.
std::string python_ramp(int count) {
  return "[(i % 256, 255 - i % 256, 7, 255) for i in range(" + std::to_string(count) + ")]";
}

// The 216-entry map whose slot 180 holds opaque red and whose other entries are grey 1.
std::vector<WT_RGBA32> red_at_slot_180() {
  // Pure red belongs in slot 5 * 36 + 0 * 6 + 0 = 180 of the 6 by 6 by 6 cube, hence 216 entries.
  // The grey filler differs from red, so an exact match can come from that slot alone.
  std::vector<WT_RGBA32> entries(216, WT_RGBA32(1, 1, 1, 255));
  entries[180] = WT_RGBA32(255, 0, 0, 255);
  return entries;
}
// Must describe the same map as red_at_slot_180(): 180 + 1 + 35 = 216 entries.
const char* const Python_Red_At_180 = "[(1,1,1,255)] * 180 + [(255,0,0,255)] + [(1,1,1,255)] * 35";

// One case of writing: a writing step, the bytes it must give in each form, and what those bytes
// read back as. The byte columns are Python expressions, evaluated under Attribute_Prologue, which
// the C++ code never interprets itself.
struct Write_Row {
  const char* shows;
  int32_t target_version;
  // Runs once for each form, each time on a fresh file, so any map or heuristic a case depends on
  // has to be set inside it. It must return Done.
  std::function<WT_Result::Enum(WT_File&)> write;
  std::string binary;  // Python bytes of each form
  std::string ascii;
  Trace objects;       // what a reader delivers from either form; empty: not read back
};

WT_Result::Enum emit_color(WT_File& file, WT_Color color) { return color.emit(file); }

// The rows outlive this function, so the lambdas that use red or mode capture them by value; a
// capture by reference would dangle by the time the test calls them.
std::vector<Write_Row> write_rows() {
  const WT_Color red(255, 0, 0);
  // Gives back a changed copy, so the shared red stays without a mapping mode for the other rows.
  auto mode = [](WT_Color color, WT_Color::Mapping_Mode mapping) {
    color.set_mapping_mode(mapping);
    return color;
  };
  return {
      {"the default colour: its four components", 601,
       [](WT_File& f) { return WT_Color().emit(f); }, "b'\\x03\\xff\\xff\\xff\\xff'",
       "LB + b'(Color 255,255,255,255)'", {"5 255.255.255.255"}},
      {"an index of its own, with the map unchanged: the index alone", 601,
       [](WT_File& f) { return indexed(7).emit(f); }, "b'c\\x07'", "LB + b'C 7'",
       {"5 192.192.192.255 #7"}},
      {"a changed map goes out before an index into it", 601,
       [](WT_File& f) {
         // Index 7 lies past this map's three entries. The writer puts it out all the same, and
         // the reader answers with all-zero components while keeping #7.
         set_pending_map(f, ramp(3));
         return indexed(7).emit(f);
       },
       "map_bin(" + python_ramp(3) + ") + b'c\\x07'",
       "LB + map_text(" + python_ramp(3) + ") + LB + b'C 7'",
       {"6 3: 0.255.7.255 1.254.7.255 2.253.7.255", "5 0.0.0.0 #7"}},
      {"mode 1 writes the slot where the map holds exactly the colour", 601,
       [=](WT_File& f) {
         // Slot 180 matches in all four components, so the index goes out as 0xb4 = 180, preceded
         // by the changed map it refers to.
         set_pending_map(f, red_at_slot_180());
         return emit_color(f, mode(red, WT_Color::Map_To_Cube_Exact));
       },
       std::string("map_bin(") + Python_Red_At_180 + ") + b'c\\xb4'",
       std::string("LB + map_text(") + Python_Red_At_180 + ") + LB + b'C 180'",
       {"6 216: 1.1.1.255 1.1.1.255 1.1.1.255 1.1.1.255 1.1.1.255 1.1.1.255 1.1.1.255 "
        "1.1.1.255 ... 1.1.1.255",
        "5 255.0.0.255 #180"}},
      {"mode 1 with another alpha in the slot: the components", 601,
       [=](WT_File& f) {
         // Alpha 128 against the slot's 255 is enough to spoil the exact match. With no index
         // written, nothing calls for the changed map, and the expected bytes hold the colour
         // alone.
         set_pending_map(f, red_at_slot_180());
         WT_Color half(255, 0, 0, 128, WT_Color::Map_To_Cube_Exact);
         return half.emit(f);
       },
       "b'\\x03\\xff\\x00\\x00\\x80'", "LB + b'(Color 255,0,0,128)'", {"5 255.0.0.128"}},
      {"mode 1 on the default palette: slot 180 holds another colour", 601,
       [=](WT_File& f) { return emit_color(f, mode(red, WT_Color::Map_To_Cube_Exact)); },
       "b'\\x03\\xff\\x00\\x00\\xff'", "LB + b'(Color 255,0,0,255)'", {"5 255.0.0.255"}},
      {"mode 2 writes the slot unchecked (128,128,128 is slot 129)", 601,
       [=](WT_File& f) {
         // Each 128 falls on level 3 of the cube, giving 3 * 36 + 3 * 6 + 3 = 129. Nothing
         // compares the entry found there, so a reader with the default map gets 153,51,255 rather
         // than grey.
         return emit_color(f, mode(WT_Color(128, 128, 128), WT_Color::Map_To_Cube));
       },
       "b'c' + bytes([3 * 36 + 3 * 6 + 3])", "LB + b'C %d' % (3 * 36 + 3 * 6 + 3)",
       {"5 153.51.255.255 #129"}},
      {"mode 3 finds the exact entry when the slot is not it", 601,
       [=](WT_File& f) { return emit_color(f, mode(red, WT_Color::Map_To_Cube_Or_Exact)); },
       "b'c' + bytes([palette38().index((255,0,0,255))])",
       "LB + b'C %d' % palette38().index((255,0,0,255))", {"5 255.0.0.255 #190"}},
      {"mode 4 takes the nearest entry", 601,
       [=](WT_File& f) {
         // The nearest entry is 96, grey 102: its squared distance is 3 * 2 * 2 = 12. The Python
         // side finds it by the same sum over the four components, where min takes the lowest
         // index on a tie.
         return emit_color(f, mode(WT_Color(100, 100, 100), WT_Color::Map_To_Cube_Or_Closest));
       },
       "b'c' + bytes([min(range(256), key=lambda i: sum((a - b) ** 2 for a, b in "
       "zip(palette38()[i], (100,100,100,255))))])",
       "LB + b'C %d' % min(range(256), key=lambda i: sum((a - b) ** 2 for a, b in "
       "zip(palette38()[i], (100,100,100,255))))",
       {"5 102.102.102.255 #96"}},
      {"indexed colours not allowed: the components whatever the mode", 601,
       [=](WT_File& f) {
         // Without this setting, mode 2 would write slot 180 unchecked; the heuristic overrides
         // the mode.
         f.heuristics().set_allow_indexed_colors(false);
         return emit_color(f, mode(red, WT_Color::Map_To_Cube));
       },
       "b'\\x03\\xff\\x00\\x00\\xff'", "LB + b'(Color 255,0,0,255)'", {"5 255.0.0.255"}},
      {"an index of 256 or more has no binary form: the components there", 601,
       [](WT_File& f) {
         set_pending_map(f, ramp(300));
         // The map is let out by its own bit ahead of the colour, so both forms begin with it,
         // although the binary form then writes components and names no entry.
         f.pending_rendition().emit_changes(f, WT_Rendition::Color_Map_Bit);
         // These are the components of ramp entry 299, so colour and index agree. The binary form
         // shows them as 2b d4 07 ff, because 299 does not fit the one-byte index.
         WT_Color color(WT_RGBA32(43, 212, 7, 255));
         color.set_index(299);
         return color.emit(f);
       },
       // A binary map beyond 256 entries goes out in the text form.
       "map_text(" + python_ramp(300) + ", b'') + b'\\x03\\x2b\\xd4\\x07\\xff'",
       "LB + map_text(" + python_ramp(300) + ") + LB + b'C 299'", {}},
      {"target 30: a derived index the old palette names otherwise gives the components", 30,
       [=](WT_File& f) { return emit_color(f, mode(red, WT_Color::Map_To_Cube_Or_Exact)); },
       "b'\\x03\\xff\\x00\\x00\\xff'", "LB + b'(Color 255,0,0,255)'", {}},
      {"target 30: a derived index both palettes agree on", 30,
       [](WT_File& f) {
         // Black has slot 0, and the old palette has the same colour there, so the index may
         // stand. Red in the row above is entry 190 of the default map, which the old palette
         // names otherwise.
         return emit_color(f, WT_Color(0, 0, 0, 255, WT_Color::Map_To_Cube_Or_Exact));
       },
       "b'c\\x00'", "LB + b'C 0'", {"5 0.0.0.255 #0"}},

      // Colour maps.
      {"the 256-entry default map: size 1028 and count byte 0", 601,
       [](WT_File& f) { return WT_Color_Map().emit(f); },
       "b'{' + struct.pack('<iH', 1028, 1) + b'\\x00' + b''.join(bytes(e) for e in palette38()) "
       "+ b'}'",
       "LB + map_text(palette38())",
       {"6 256: 0.0.0.255 128.0.0.255 0.128.0.255 128.128.0.255 0.0.128.255 128.0.128.255 "
        "0.128.128.255 192.192.192.255 ... 255.255.255.255"}},
      {"an empty map has no binary form", 601,
       [](WT_File& f) {
         // A new map starts with the 256 default entries, so it has to be cleared to be empty. The
         // binary writer then falls back to the text form, without the leading line break.
         WT_Color_Map map;
         map.clear();
         return map.emit(f);
       },
       "b'(ColorMap 0)'", "LB + b'(ColorMap 0)'", {"6 0:"}},

      // Backgrounds: written only below target 600.
      {"target 601 writes no background", 601,
       [](WT_File& f) { return WT_Background(WT_Color(1, 2, 3)).emit(f); }, "b''", "b''", {}},
      {"target 500: the components", 500,
       [](WT_File& f) { return WT_Background(WT_Color(1, 2, 3)).emit(f); },
       "b'(Background 1,2,3,255)'", "LB + b'(Background 1,2,3,255)'", {"3 1.2.3.255"}},
      {"target 500: an index after the changed map", 500,
       [](WT_File& f) {
         // Index 3 is the last of the four entries, (3, 252, 7, 255). A background lets the
         // changed map out first just as a colour does, so the reader can resolve the index.
         set_pending_map(f, ramp(4));
         return WT_Background(indexed(3)).emit(f);
       },
       "map_bin(" + python_ramp(4) + ") + b'(Background 3)'",
       "LB + map_text(" + python_ramp(4) + ") + LB + b'(Background 3)'",
       {"6 4: 0.255.7.255 1.254.7.255 2.253.7.255 3.252.7.255", "3 3.252.7.255 #3"}},
      {"target 500, indexed colours not allowed: the components", 500,
       [](WT_File& f) {
         f.heuristics().set_allow_indexed_colors(false);
         WT_Color color(9, 8, 7);
         // The index is set on top of 9,8,7 and does not replace those components; they are what
         // can still be written when indices are not allowed.
         color.set_index(3);
         return WT_Background(color).emit(f);
       },
       "b'(Background 9,8,7,255)'", "LB + b'(Background 9,8,7,255)'", {"3 9.8.7.255"}},

      // The contrast colour, for every target version.
      {"the contrast colour: 12 bytes in binary", 601,
       [](WT_File& f) { return WT_Contrast_Color(10, 20, 30, 255).emit(f); },
       "b'{' + struct.pack('<iH', 7, 386) + bytes([10, 20, 30, 255]) + b'}'",
       "LB + b'(ContrastColor 10,20,30,255)'", {"115 10.20.30.255"}},
  };
}

// Each row is written in both forms, compared byte for byte with Python's result, then read back.
// Both forms must give the same objects, which is why a row has a single list of them.
TEST(W2DColors, EveryFormWrittenAndReadBack) {
  const std::vector<Write_Row> rows = write_rows();
  std::vector<std::string> expressions;
  for (const Write_Row& row : rows) {
    expressions.push_back(row.binary);
    expressions.push_back(row.ascii);
  }
  // The expressions go in pairs, binary then ASCII, and the results come back in that order.
  const std::vector<std::string> expected = python_hex(expressions, Attribute_Prologue);
  // Must stop the test on a mismatch, since the loop below indexes up to 2 * rows.size() - 1
  // without a further check.
  ASSERT_EQ(expected.size(), 2 * rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    for (bool binary : {true, false}) {
      const Write_Row& row = rows[i];
      SCOPED_TRACE(std::string(row.shows) + (binary ? " (binary)" : " (ASCII)"));
      // A fresh writer for each form: a map or colour already written by the other form would
      // count as unchanged and be left out.
      Writer writer(binary, row.target_version);
      EXPECT_EQ(row.write(writer.file), Done);
      // Row 3, for example, has its binary bytes at 6 and its ASCII bytes at 7.
      EXPECT_EQ(writer.hex(), expected[2 * i + (binary ? 0 : 1)]);
      if (row.objects.empty()) continue;
      // The stream is framed with the row's target version, so that the reader applies the rules
      // of the version the bytes were written for.
      Trace objects = read_both_ways(framed(writer.text(), row.target_version), describe_attribute);
      // Guards the back() and pop_back() below, which are undefined on an empty vector.
      ASSERT_FALSE(objects.empty());
      EXPECT_EQ(objects.back(), "end");
      // The rows list objects alone, so the end line is checked and then removed before comparing.
      objects.pop_back();
      EXPECT_EQ(objects, row.objects);
    }
  }
}

struct Read_Row {
  const char* shows;
  std::string stream;
  Trace expected;  // the objects, the end of the loop, and the rendition it leaves
};

// The line describing the rendition after a read. The four arguments are what these streams can
// change, map being the number of entries; everything else is fixed at its default, so a read that
// disturbs another attribute fails the comparison.
std::string now(const std::string& color, int map, const std::string& background,
                const std::string& contrast = "0.0.0.0") {
  return "now: color 5 " + color + " | map " + std::to_string(map) + " | background " +
         background + " | contrast " + contrast +
         " | code page 1252 | dash 13 #-1 | fill off | delineate off | url [] | attribute url "
         "116 <-1> [] | defined []";
}

// A refused object must leave the rendition as it was: in the rows ending in "result 2" the
// colour, map, background and contrast colour keep their defaults.
TEST(W2DColors, ReadingAsTheStreamsSay) {
  const std::string sixteen = "(ColorMap 16";
  std::string map16 = sixteen;
  // The first component of each entry is its own index, so the colour read shows which entry was
  // taken: index 12 gives 12.0.0.255.
  for (int i = 0; i < 16; ++i) map16 += " " + std::to_string(i) + ",0,0,255";
  map16 += ")";
  // The size of a binary record counts what follows the size field: 12 for a two-entry map is 2
  // opcode bytes, 1 count byte, 8 bytes of entries and 1 for the brace, and 1028 is 2 + 1 + 1024 +
  // 1. In the row without the brace, "F" is a separate literal because a hex escape takes every
  // hex digit after it, so "\x08F" would be one byte.
  const Read_Row rows[] = {
      {"'c' 0xC8 against a 16-entry map: all zeros, index kept", framed(map16 + "c\xC8"),
       {"6 16: 0.0.0.255 1.0.0.255 2.0.0.255 3.0.0.255 4.0.0.255 5.0.0.255 6.0.0.255 "
        "7.0.0.255 ... 15.0.0.255",
        "5 0.0.0.0 #200", "end", now("0.0.0.0 #200", 16, "0.0.0.255")}},
      {"'C' with an index in the map", framed(map16 + "C 12 "),
       {"6 16: 0.0.0.255 1.0.0.255 2.0.0.255 3.0.0.255 4.0.0.255 5.0.0.255 6.0.0.255 "
        "7.0.0.255 ... 15.0.0.255",
        "5 12.0.0.255 #12", "end", now("12.0.0.255 #12", 16, "0.0.0.255")}},
      {"'(Color' with a lone index takes the entry and no index", framed("(Color 249)"),
       {"5 255.0.0.255", "end", now("255.0.0.255", 256, "0.0.0.255")}},
      {"'(Color' skips operands after the colour", framed("(Color 1,2,3,4 (x y) 'z)')"),
       {"5 1.2.3.4", "end", now("1.2.3.4", 256, "0.0.0.255")}},
      {"a negative 'C' index", framed("C -1 "),
       {"result 2", now("255.255.255.255", 256, "0.0.0.255")}},
      {"an ASCII map count above 65,535", framed("(ColorMap 70000 1,2,3,4)"),
       {"result 2", now("255.255.255.255", 256, "0.0.0.255")}},
      {"a negative ASCII map count", framed("(ColorMap -3 1,2,3,4)"),
       {"result 2", now("255.255.255.255", 256, "0.0.0.255")}},
      {"a binary map without its '}'",
       framed(from_hex("7B0C000000010002") + "\x01\x02\x03\x04\x05\x06\x07\x08" + "F"),
       {"result 2", now("255.255.255.255", 256, "0.0.0.255")}},
      {"a binary map with count byte 0 reads 256 entries",
       framed(from_hex("7B04040000010000") + std::string(1024, '\x05') + "}"),
       {"6 256: 5.5.5.5 5.5.5.5 5.5.5.5 5.5.5.5 5.5.5.5 5.5.5.5 5.5.5.5 5.5.5.5 ... 5.5.5.5",
        "end", now("255.255.255.255", 256, "0.0.0.255")}},
      {"version 24: the map's first entry becomes the background, index 0",
       framed("(ColorMap 2 1,2,3,4 5,6,7,8)", 24),
       {"6 2: 1.2.3.4 5.6.7.8", "end", now("255.255.255.255", 2, "1.2.3.4 #0")}},
      {"version 24: an empty map gives no background and is refused", framed("(ColorMap 0)", 24),
       {"result 2", now("255.255.255.255", 256, "0.0.0.255")}},
      {"version 25: no background from the map", framed("(ColorMap 1 1,2,3,4)", 25),
       {"6 1: 1.2.3.4", "end", now("255.255.255.255", 1, "0.0.0.255")}},
      {"a background by index", framed("(Background 9)", 500),
       {"3 166.202.240.255 #9", "end", now("255.255.255.255", 256, "166.202.240.255 #9")}},
      {"a contrast colour after blanks and a line break", framed("(ContrastColor  \r\n 1,2,3,4)"),
       {"115 1.2.3.4", "end", now("255.255.255.255", 256, "0.0.0.255", "1.2.3.4")}},
      {"a contrast colour refuses a lone index", framed("(ContrastColor 4)"),
       {"result 2", now("255.255.255.255", 256, "0.0.0.255")}},
      {"a binary contrast colour not closed by '}'",
       framed(from_hex("7B070000008201") + "\x01\x02\x03\x04)"),
       {"result 2", now("255.255.255.255", 256, "0.0.0.255")}},
  };
  for (const Read_Row& row : rows) {
    SCOPED_TRACE(row.shows);
    // The comparison covers the whole trace, so an extra object, a missing end or a changed
    // rendition each fail the row.
    EXPECT_EQ(read_attributes(row.stream), row.expected);
  }
}

// A client that wants none of these objects discards them; reading goes on in step with the
// opcode after each, fed whole and one byte at a time.
TEST(W2DColors, DiscardingConsumesTheOperands) {
  struct Row {
    const char* shows;
    std::string body;
    // What the last build call gives. For a row that fails, that is the call that had to discard
    // the object.
    WT_Result::Enum result;
  };
  // The bad binary map states size 1, less than the 2 opcode bytes already read, which leaves 1 -
  // 2 = -1 bytes to skip. The good one states 8: opcode 2, count 1, one entry of 4 and the brace.
  const Row rows[] = {
      {"binary colour", "\x03\x01\x02\x03\x04", Done},
      {"text index", "C 12 ", Done},
      {"byte index", "c\x05", Done},
      {"text colour", "(Color 1,2,3,4)", Done},
      {"text map", "(ColorMap 2 1,2,3,4 5,6,7,8)", Done},
      {"binary map", from_hex("7B08000000010001") + "\x01\x02\x03\x04}", Done},
      {"binary map whose size would move backwards", from_hex("7B01000000010001"),
       WT_Result::Result_Bad_Stream_Data},
      {"background", "(Background 1,2,3,4)", Done},
      {"text contrast colour", "(ContrastColor 1,2,3,4)", Done},
      {"binary contrast colour", from_hex("7B0700000082010A141EFF7D"), Done},
  };
  for (const Row& row : rows) {
    for (bool bytewise : {false, true}) {
      SCOPED_TRACE(std::string(row.shows) + (bytewise ? " (bytewise)" : " (whole)"));
      WT_File file;
      Feed feed;
      // The fill opcode "F" is the probe: if discarding took one byte too many or too few, the
      // next opcode read would not be this one.
      feed.bytes = bytes_of(framed(row.body + "F"));
      attach_feed(file, feed);
      ASSERT_EQ(file.open_file(), Done);
      // Bytewise, nothing has arrived at the start, so the header too is built from single bytes.
      // While ended is false, running dry means waiting for input and not the end of the stream.
      feed.arrived = bytewise ? 0 : static_cast<int64_t>(feed.bytes.size());
      feed.ended = !bytewise;
      WT_Result::Enum result = Done;
      // The header, the object, then the fill after it; the object is discarded when the
      // fill is built.
      for (int32_t built = 0, calls = 0; built < 3 && calls < 1000; ++calls) {
        result = file.build_next_object();
        if (result == WT_Result::Result_Need_More_Input) {
          // A wait is not a failure and does not count as a built object; the same call is
          // repeated with one byte more. The limit of 1000 calls keeps a reader that never gets on
          // from looping forever.
          let_one_more_byte_arrive(feed);
          continue;
        }
        if (result != Done) break;
        ++built;
      }
      EXPECT_EQ(result, row.result);
      if (row.result == Done) {
        ASSERT_NE(file.fetched_object(), nullptr);
        EXPECT_EQ(file.fetched_object()->class_code(), WT_Class_Code::Fill);
      }
      file.close_file();
    }
  }
}

// Changes are judged by value against the current rendition, not by whether an attribute was
// assigned. Each step builds on the state the one before left in the file, so their order matters.
TEST(W2DColors, WrittenOnlyWhereTheyChange) {
  Writer writer(true);
  WT_File& file = writer.file;
  // Each step: what the pending rendition is given, then what a polyline lets out ahead of it.
  WT_Rendition& pending = file.pending_rendition();
  pending.modify_color() = WT_Color(1, 2, 3, 4);
  pending.modify_contrast_color() = WT_Contrast_Color(5, 6, 7, 8);
  // The mask asks for every member, yet just the two that differ from the current rendition may
  // come out, the colour first and then the contrast colour.
  ASSERT_EQ(pending.emit_changes(file, 0x1FFFFFFF), Done);
  const std::vector<std::string> expected = python_hex(
      {"b'\\x03\\x01\\x02\\x03\\x04' + block(386, bytes([5, 6, 7, 8]))"}, Attribute_Prologue);
  ASSERT_EQ(expected.size(), 1u);
  EXPECT_EQ(writer.hex(), expected[0]);
  // Drops the bytes but not the file's current rendition, so the next comparison sees new output
  // alone while the file still knows what it has written.
  writer.stream.bytes.clear();
  // Equal values again: nothing.
  pending.modify_color() = WT_Color(1, 2, 3, 4);
  pending.modify_contrast_color() = WT_Contrast_Color(5, 6, 7, 8);
  ASSERT_EQ(pending.emit_changes(file, 0x1FFFFFFF), Done);
  EXPECT_EQ(writer.hex(), "");
  // Two contrast colours differing only in alpha differ.
  EXPECT_FALSE(WT_Contrast_Color(5, 6, 7, 8) == WT_Contrast_Color(5, 6, 7, 9));

  // A background at target 601 writes nothing, yet the current rendering options take it.
  WT_Background background(WT_Color(9, 9, 9));
  EXPECT_EQ(background.emit_if_changed(file), Done);
  EXPECT_EQ(writer.hex(), "");
  // The current options must hold the background even though no byte carried it.
  EXPECT_TRUE(file.current_rendition().rendering_options().background() == background);
}

// Ahead of a drawable the indexed colour lets the changed map out first. A walk over every
// member (as macro definitions and overposts ask for) has cleared the map's bit before the
// colour asks for it, so there the map follows the colour, as the format has it.
TEST(W2DColors, AnIndexedColourAndItsMapInAWholeWalk) {
  const std::vector<std::string> expected = python_hex(
      {"map_bin(" + python_ramp(4) + ") + b'c\\x03' + b'\\x0c' + struct.pack('<hhhh', 0, 0, 1, 1)",
       "b'c\\x03' + map_bin(" + python_ramp(4) + ")"},
      Attribute_Prologue);
  // Both expected strings are indexed below; the first includes the polyline, the second does not,
  // since a walk writes attributes and no drawable.
  ASSERT_EQ(expected.size(), 2u);
  for (bool whole_walk : {false, true}) {
    SCOPED_TRACE(whole_walk ? "every member" : "ahead of a polyline");
    Writer writer(true);
    // The polyline's bytes are expected as soon as emit returns, so merging it with later
    // drawables is ruled out.
    writer.file.heuristics().set_allow_drawable_merging(false);
    set_pending_map(writer.file, ramp(4));
    // Index 3 is the last of the four entries. Both changes are pending together, so the order of
    // the output comes from the way they are let out.
    writer.file.pending_rendition().modify_color() = indexed(3);
    if (whole_walk) {
      ASSERT_EQ(writer.file.pending_rendition().emit_changes(writer.file, 0x1FFFFFFF), Done);
    } else {
      const WT_Logical_Point points[2] = {{0, 0}, {1, 1}};
      WT_Polyline line(2, points, false);
      ASSERT_EQ(line.emit(writer.file), Done);
    }
    EXPECT_EQ(writer.hex(), expected[whole_walk ? 1 : 0]);
  }
}

// The count is a single byte in which 0 stands for 256, so it can express 1 to 256 entries. An
// empty map would read as a full one, and 257 would wrap to 1.
TEST(W2DColors, BodyHelpersRefuseWhatTheCountByteCannotSay) {
  Writer writer(true);
  WT_Color_Map map;
  map.clear();
  EXPECT_EQ(map.write_entries_binary(writer.file), WT_Result::Result_Not_For_Target_Version);
  const std::vector<WT_RGBA32> entries = ramp(257);
  ASSERT_EQ(map.set(257, entries.data(), writer.file), Done);
  EXPECT_EQ(map.write_entries_binary(writer.file), WT_Result::Result_Not_For_Target_Version);
  // The refusal has to come before the first byte; a count already written would leave half a body
  // in the stream.
  EXPECT_EQ(writer.hex(), "");
  ASSERT_EQ(map.set(2, entries.data(), writer.file), Done);
  EXPECT_EQ(map.write_entries_binary(writer.file), Done);
  // The body is the count 02 and the entries 00FF07FF and 01FE07FF, with neither opcode nor
  // closing brace.
  EXPECT_EQ(writer.hex(), "0200FF07FF01FE07FF");

  // The body read into a map without a closing delimiter (as images and pen patterns read it),
  // one byte at a time.
  WT_File file;
  Feed feed;
  feed.bytes = bytes_of(from_hex("02") + "\x01\x02\x03\x04\x05\x06\x07\x08");
  attach_feed(file, feed);
  // No header is read here to give the file its version, so it is set by hand.
  file.set_drawing_version(601);
  WT_Opcode opcode;
  WT_Color_Map body;
  // Empties the 256 default entries, so the count of 2 checked below can come from nothing but the
  // read.
  body.clear();
  const int32_t serial_before = file.next_object_serial();
  // The lambda is called again after each byte that arrives. The map keeps its place between
  // calls, so it is captured by reference and must be the same object throughout.
  EXPECT_EQ(
      feed_until_done(feed, true, [&] { return body.read_entries(opcode, true, false, file); }),
      Done);
  // Stops the test before entries()[1] is reached if the read gave fewer than two entries.
  ASSERT_EQ(body.count(), 2);
  EXPECT_EQ(describe_color(body.entries()[1]), "5.6.7.8");
  // The map must hold the serial that was next before the read, however many calls the read took
  // to finish.
  EXPECT_EQ(body.serial(), serial_before);
}

}  // namespace
