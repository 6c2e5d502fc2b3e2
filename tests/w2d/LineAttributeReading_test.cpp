// Reading the line and marker attributes and the user fill and hatch patterns through the
// reading loop. Every row runs whole and one byte per read; both feeds must give the same
// objects and leave the same current rendition, which the default actions keep: a layer joins
// the file's layer list, a line pattern sets the dash pattern aside, a line style is merged
// option by option, a projection leaves the rendition alone. Malformed rows get their codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/w2d/DrawableTestSupport.h"
#include "tests/w2d/MemoryFeed.h"
#include "tests/w2d/ReadFeed.h"
#include "tests/w2d/W2DTestSupport.h"
#include "w2d/stream/File.h"
#include "w2d/Layer.h"
#include "w2d/LinePattern.h"
#include "w2d/LineStyle.h"
#include "w2d/LineWeight.h"
#include "w2d/MacroIndex.h"
#include "w2d/MacroScale.h"
#include "w2d/MarkerSize.h"
#include "w2d/MarkerSymbol.h"
#include "w2d/MergeControl.h"
#include "w2d/Projection.h"
#include "w2d/UserFillPattern.h"
#include "w2d/UserHatchPattern.h"

namespace {

using w2d_test::Feed;

const std::string W2D = "(W2D V06.01)";
// The version decides what some opcodes mean. From 601 on, 's' and 'S' read a macro scale and 'G'
// a macro index; under this header the same letters read a marker size and a marker symbol.
const std::string Old_W2D = "(W2D V06.00)";
const std::string Ending = "(EndOfDWF)";

// Bytes from hex digits; blanks between them are for reading only.
std::string bytes(const char* digits) {
  // The string is built from the range of bytes and not from a C string, so zero bytes inside an
  // opcode's operands are kept.
  const w2d_feed::Bytes parsed = w2d_feed::hex(digits);
  return std::string(parsed.begin(), parsed.end());
}

std::string number(double value) {
  char text[32];
  // Seventeen significant digits tell any two doubles apart, so a value slightly off cannot print
  // like the right one, while 0.5 or 2.5 still print short. The longest such text has 24
  // characters and fits the buffer.
  std::snprintf(text, sizeof(text), "%.17g", value);
  return text;
}

std::string name_of(const WT_Toolkit_String& name) {
  // narrow_text() is called on a copy, which leaves the caller's string alone. The result is
  // turned into a std::string before the copy goes out of scope, so no pointer into it gets out.
  WT_Toolkit_String copy(name);
  const char* text = copy.narrow_text();
  // A layer without a name gives a null pointer here, which a std::string cannot be built from; it
  // is described as an empty name.
  return text == nullptr ? "" : text;
}

std::string style_text(const WT_Line_Style& s) {
  char text[128];
  // The order is: option mask, adapt patterns, pattern scale, line join, dash start and end cap,
  // line start and end cap, miter angle, miter length. So \"style 041 1 0 0 0 0 0 0 30 6\" has
  // adapt patterns on and a miter angle of 30. The temporary string behind c_str() lives until the
  // call has returned.
  std::snprintf(text, sizeof(text), "style %03X %d %s %d %d %d %d %d %u %u",
                static_cast<unsigned>(s.option_mask()), s.adapt_patterns().value() ? 1 : 0,
                number(s.pattern_scale().scale()).c_str(), s.line_join().value(),
                s.dash_start_cap().value(), s.dash_end_cap().value(), s.line_start_cap().value(),
                s.line_end_cap().value(), static_cast<unsigned>(s.miter_angle().value()),
                static_cast<unsigned>(s.miter_length().value()));
  return text;
}

std::string fill_text(const WT_User_Fill_Pattern& p) {
  std::string text = "fill " + std::to_string(p.pattern_number());
  // Null when the pattern carries just its number; the sizes and the bracketed bytes are then left
  // out, which differs from a bitmap of no bytes, shown as \"[]\".
  if (const WT_User_Fill_Pattern::Fill_Pattern* bitmap = p.fill_pattern()) {
    text += " " + std::to_string(bitmap->first_dimension()) + "," +
            std::to_string(bitmap->second_dimension()) + " [" +
            w2d_test::hex(std::vector<uint8_t>(bitmap->data(),
                                               bitmap->data() + bitmap->data_size())) +
            "]";
  }
  // \"present\" tells apart how the scale came: the rows expect it after an ASCII FillPatternScale
  // option, but not after the scale field of the binary form, though both give 1.5.
  text += " scale " + number(p.scale().scale()) + (p.scale_present() ? " present" : "");
  return text;
}

std::string hatch_text(const WT_User_Hatch_Pattern& p) {
  std::string text = "hatch " + std::to_string(p.pattern_number()) + " " +
                     std::to_string(p.first_size()) + "," + std::to_string(p.second_size());
  // entry(i) is dereferenced without a test, so i has to stay below entry_count().
  for (int32_t i = 0; i < p.entry_count(); ++i) {
    const WT_User_Hatch_Pattern::Hatch_Pattern& entry = *p.entry(i);
    text += " (";
    // The five line values are numbered from 1, the array after them from 0. An entry read from
    // four values and no array still prints five numbers, the last being 0.
    for (int32_t v = 1; v <= 5; ++v) text += (v > 1 ? " " : "") + number(entry.line_value(v));
    for (uint32_t a = 0; a < entry.array_count(); ++a) text += " " + number(entry.array()[a]);
    text += ")";
  }
  return text;
}

// What an object of these classes holds.
std::string describe(const WT_Object& object) {
  // The class code picks the cast. static_cast takes that code at its word, while the dynamic_cast
  // to a layer reference would throw std::bad_cast on a mismatch.
  switch (object.class_code()) {
    case WT_Class_Code::Layer: {
      const auto& layer = dynamic_cast<const WT_Layer&>(object);
      return "layer " + std::to_string(layer.number()) + " '" + name_of(layer.name()) + "'";
    }
    case WT_Class_Code::Line_Pattern:
      return "pattern " + std::to_string(static_cast<const WT_Line_Pattern&>(object).pattern());
    case WT_Class_Code::Line_Style:
      return style_text(static_cast<const WT_Line_Style&>(object));
    case WT_Class_Code::Line_Weight:
      return "weight " + std::to_string(static_cast<const WT_Line_Weight&>(object).weight());
    case WT_Class_Code::Macro_Scale:
      return "macro scale " + std::to_string(static_cast<const WT_Macro_Scale&>(object).scale());
    case WT_Class_Code::Marker_Size:
      return "marker size " + std::to_string(static_cast<const WT_Marker_Size&>(object).size());
    case WT_Class_Code::Macro_Index:
      return "macro index " + std::to_string(static_cast<const WT_Macro_Index&>(object).index());
    case WT_Class_Code::Marker_Symbol:
      return "marker symbol " +
             std::to_string(static_cast<const WT_Marker_Symbol&>(object).symbol());
    case WT_Class_Code::Merge_Control:
      return "merge " + std::to_string(static_cast<const WT_Merge_Control&>(object).mode());
    case WT_Class_Code::Projection:
      return "projection " +
             std::to_string(static_cast<const WT_Projection&>(object).projection());
    case WT_Class_Code::User_Fill_Pattern:
      return fill_text(static_cast<const WT_User_Fill_Pattern&>(object));
    case WT_Class_Code::User_Hatch_Pattern:
      return hatch_text(static_cast<const WT_User_Hatch_Pattern&>(object));
    default:
      // A class that the tables do not deal with still leaves a trace, so an object read by
      // mistake fails the comparison instead of going unseen.
      return "class " + std::to_string(object.class_code());
  }
}

// The current rendition's member of the object's class, as the default action left it.
std::string in_force(WT_File& file, const WT_Object& object) {
  // The member goes through the same describe() as the object read, so the two sides of \"=>\"
  // differ just where the default action merged the object or left the rendition alone.
  WT_Rendition& r = file.current_rendition();
  switch (object.class_code()) {
    case WT_Class_Code::Layer:
      // The length of the file's layer list is added because the rendition holds one layer and
      // cannot show whether a number was listed twice.
      return describe(r.get_layer()) + " listed " + std::to_string(file.layers().count_items());
    case WT_Class_Code::Line_Pattern:
      // The dash pattern's number goes along with the line pattern, since reading the one sets the
      // other to -1.
      return describe(r.get_line_pattern()) + " dashes " +
             std::to_string(r.get_dash_pattern().number());
    case WT_Class_Code::Line_Style: return describe(r.get_line_style());
    case WT_Class_Code::Line_Weight: return describe(r.get_line_weight());
    case WT_Class_Code::Macro_Scale: return describe(r.get_macro_scale());
    case WT_Class_Code::Marker_Size: return describe(r.get_marker_size());
    case WT_Class_Code::Macro_Index: return describe(r.get_macro_index());
    case WT_Class_Code::Marker_Symbol: return describe(r.get_marker_symbol());
    case WT_Class_Code::Merge_Control: return describe(r.get_merge_control());
    // The rendition's own projection, which stays at 0 even after projection 2 has been read.
    case WT_Class_Code::Projection: return describe(r.get_projection());
    case WT_Class_Code::User_Fill_Pattern: return describe(r.get_user_fill_pattern());
    case WT_Class_Code::User_Hatch_Pattern: return describe(r.get_user_hatch_pattern());
    default: return "";
  }
}

// Runs the loop over the stream, one byte arriving per wait when bytewise. Each object read
// gives "object => member in force"; the result that ended the loop comes last ("end" for the
// end of the stream).
std::vector<std::string> read_stream(const std::string& stream, bool bytewise) {
  WT_File file;
  Feed feed;
  feed.bytes = w2d_test::bytes_of(stream);
  w2d_test::attach_feed(file, feed);
  // The feed has to be attached before the file is opened. No row expects this text, so a failed
  // open shows up as a mismatch.
  if (file.open_file() != WT_Result::Result_Done) return {"open failed"};
  std::vector<std::string> trace;
  const std::vector<w2d_test::Step> steps =
      w2d_test::run_loop(file, feed, bytewise, [&](const w2d_test::Step& step,
                                                   const WT_Object* object) {
        // Steps that ended in a wait or an error have no complete object to describe; the last of
        // them is dealt with after the loop.
        if (step.result != WT_Result::Result_Done) return;
        // The member in force is described inside the callback, while the rendition is as this
        // object left it; after the loop it would show the last object's state for every entry.
        // The header opens each stream and is left out of the trace.
        if (object != nullptr && object->class_code() != WT_Class_Code::DWF_Header)
          trace.push_back(describe(*object) + " => " + in_force(file, *object));
      });
  // The last step tells how the loop ended. A layer cut short gives \"result 3 in 28\": the
  // result's number, then the class that was being read. The test for -3 comes first, because the
  // other negative codes are printed as \"none\".
  const w2d_test::Step& last = steps.back();
  if (last.class_code == -3) trace.push_back("no end");
  else if (last.result == WT_Result::Result_End_Marker_Reached) trace.push_back("end");
  else trace.push_back("result " + std::to_string(last.result) + " in " +
                       (last.class_code < 0 ? "none" : std::to_string(last.class_code)));
  return trace;
}

struct Read_Row {
  const char* what;
  std::string stream;
  // What read_stream returns: an entry for each object, then the ending. A malformed row with no
  // complete object before the fault has the ending alone.
  std::vector<std::string> expected;
};

void check_rows(const std::vector<Read_Row>& rows) {
  for (const Read_Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::vector<std::string> whole = read_stream(row.stream, false);
    EXPECT_EQ(whole, row.expected);
    // Compared with the whole run and not with the table, so this line fails just when the two
    // feeds disagree, whatever the row expects.
    EXPECT_EQ(read_stream(row.stream, true), whole) << "one byte per read";
  }
}

// A style that no option has touched: mask 000, every choice 0, miter angle 10 and miter length 6.
// The rows below show the last two wherever a style does not carry them.
const std::string Default_Style = "style 000 0 0 0 0 0 0 0 10 6";

// In the packed count a single byte holds the number itself, as in AC 07 for layer 7. A zero byte
// announces two more, low byte first, to which 256 is added: 2C 00 is 44 and gives layer 300, 24
// 01 is 292 and gives pattern 548.
TEST(LineAttributeReading, LayersAndLinePatterns) {
  // The list goes by layer number and not by name. Three references to 9 and then a named 9 leave
  // one entry; layer 10 makes it two. A later reference without a name still becomes the layer in
  // force, so the rendition's layer shows '' even after 'Walls' has been read.
  check_rows({
      {"a named layer, then its reference",
       W2D + "(Layer 7 Walls)" + bytes("AC 07") + Ending,
       {"layer 7 'Walls' => layer 7 'Walls' listed 1", "layer 7 '' => layer 7 '' listed 1",
        "end"}},
      {"layer 300 by the long packed count", W2D + bytes("AC 00 2C 00") + Ending,
       {"layer 300 '' => layer 300 '' listed 1", "end"}},
      {"a text reference reads an empty name", W2D + "\r\n(Layer 5 )" + Ending,
       {"layer 5 '' => layer 5 '' listed 1", "end"}},
      {"repeated references list the number once",
       W2D + bytes("AC 09 AC 09 AC 09") + "(Layer 9 Stairs)" + bytes("AC 0A") + Ending,
       {"layer 9 '' => layer 9 '' listed 1", "layer 9 '' => layer 9 '' listed 1",
        "layer 9 '' => layer 9 '' listed 1", "layer 9 'Stairs' => layer 9 'Stairs' listed 1",
        "layer 10 '' => layer 10 '' listed 2", "end"}},
      {"a quoted name", W2D + "(Layer 3 'Front Walls')" + Ending,
       {"layer 3 'Front Walls' => layer 3 'Front Walls' listed 1", "end"}},
      {"pattern 548 by the long packed count", W2D + bytes("CC 00 24 01") + Ending,
       {"pattern 548 => pattern 548 dashes -1", "end"}},
      {"a pattern by name", W2D + "(LinePattern Dash_Dot)" + Ending,
       {"pattern 4 => pattern 4 dashes -1", "end"}},
      {"the pictorial spelling, quoted", W2D + "(LinePattern '-.-.')" + Ending,
       {"pattern 4 => pattern 4 dashes -1", "end"}},
      {"a spelling with blanks, quoted", W2D + "(LinePattern '__ . __')" + Ending,
       {"pattern 26 => pattern 26 dashes -1", "end"}},
      {"center", W2D + "(LinePattern center)" + Ending,
       {"pattern 16 => pattern 16 dashes -1", "end"}},
      {"no case folding: an unknown name is Solid", W2D + "(LinePattern dashed)" + Ending,
       {"pattern 1 => pattern 1 dashes -1", "end"}},
      {"the empty name is pattern 0", W2D + "(LinePattern '')" + Ending,
       {"pattern 0 => pattern 0 dashes -1", "end"}},
      {"a layer number that is no number", W2D + "(Layer x)" + Ending,
       {"result 2 in " + std::to_string(WT_Class_Code::Layer)}},
      {"a layer cut short", W2D + bytes("AC 00 2C"), {"result 3 in 28"}},
      {"a pattern name past the token limit", W2D + "(LinePattern " + std::string(70000, 'x') + ")",
       {"result 2 in 32"}},
  });
}

// Binary values are four bytes, low byte first: 32 00 00 00 is 50, and four FF bytes are -1, so a
// size is read signed. Where no known merge word is found, the mode stays at the 309 a new object
// starts with. Projection is stricter: an unknown keyword there is malformed and ends the reading.
TEST(LineAttributeReading, WeightsSizesSymbolsMergeAndProjection) {
  check_rows({
      {"binary weight", W2D + bytes("17 32 00 00 00") + Ending,
       {"weight 50 => weight 50", "end"}},
      {"text weight", W2D + "(LineWeight -12)" + Ending, {"weight -12 => weight -12", "end"}},
      {"macro scale from version 601", W2D + "s" + bytes("05 00 00 00") + "S 12" + Ending,
       {"macro scale 5 => macro scale 5", "macro scale 12 => macro scale 12", "end"}},
      {"marker size below 601", Old_W2D + "s" + bytes("FF FF FF FF") + "S 12" + Ending,
       {"marker size -1 => marker size -1", "marker size 12 => marker size 12", "end"}},
      {"macro index", W2D + "\r\n   G 3" + Ending, {"macro index 3 => macro index 3", "end"}},
      {"marker symbol", Old_W2D + "G 4" + Ending, {"marker symbol 4 => marker symbol 4", "end"}},
      {"merge: bare and quoted",
       W2D + "(LinesOverwrite transparent)(LinesOverwrite 'merge')" + Ending,
       {"merge 311 => merge 311", "merge 310 => merge 310", "end"}},
      {"merge: an unknown word leaves the mode", W2D + "(LinesOverwrite Merge)" + Ending,
       {"merge 309 => merge 309", "end"}},
      {"merge: no word", W2D + "(LinesOverwrite )" + Ending, {"merge 309 => merge 309", "end"}},
      {"projection: the rendition keeps its own", W2D + "(Projection chop)" + Ending,
       {"projection 2 => projection 0", "end"}},
      {"projection: keywords are case-sensitive", W2D + "(Projection Stretch)" + Ending,
       {"result 2 in 55"}},
      {"a weight cut short", W2D + bytes("17 32 00"), {"result 3 in 35"}},
      {"a size that is no number", W2D + "S x" + Ending, {"result 2 in 106"}},
  });
}

// Each option sets its own bit in the mask, which tells an option that was carried from one at its
// default. AdaptPatterns FALSE gives mask 001 with value 0, and a butt line end cap prints as 0
// although it was read.
TEST(LineAttributeReading, LineStyles) {
  // In the merge row the first style sets mask 041 and miter angle 30. The second object has mask
  // 114 and its own default angle of 10. In force afterwards is 041 | 114 = 155, with adapt
  // patterns 1 and angle 30 kept and scale 2.5, join 2 and dash start cap 3 taken over. The angle
  // 65536 is refused because it is one more than 16 bits can hold.
  check_rows({
      // The join's bit 0x010 and the miter length's 0x080.
      {"join and miter length", W2D + "(LineStyle (LineJoin bevel) (MiterLength 12))" + Ending,
       {"style 090 0 0 1 0 0 0 0 10 12 => style 090 0 0 1 0 0 0 0 10 12", "end"}},
      {"the current style takes only the options carried",
       W2D + "(LineStyle (AdaptPatterns true) (MiterAngle 30))" +
           "(LineStyle (LineJoin round) (DashStartCap diamond) (LinePatternScale 2.5))" + Ending,
       {"style 041 1 0 0 0 0 0 0 30 6 => style 041 1 0 0 0 0 0 0 30 6",
        "style 114 0 2.5 2 3 0 0 0 10 6 => style 155 1 2.5 2 3 0 0 0 30 6", "end"}},
      {"every cap", W2D + "(LineStyle(DashEndCap round)(LineStartCap square)(LineEndCap butt))" +
                        Ending,
       {"style 02A 0 0 0 0 2 1 0 10 6 => style 02A 0 0 0 0 2 1 0 10 6", "end"}},
      {"no options", W2D + "(LineStyle)" + Ending,
       {Default_Style + " => " + Default_Style, "end"}},
      {"an unknown option is skipped up to its own ')'",
       W2D + "(LineStyle (Foo (1 2) 'x)') (LineJoin diamond))" + Ending,
       {"style 010 0 0 3 0 0 0 0 10 6 => style 010 0 0 3 0 0 0 0 10 6", "end"}},
      {"adapt patterns written as 1 and FALSE",
       W2D + "(LineStyle (AdaptPatterns 1))(LineStyle (AdaptPatterns FALSE))" + Ending,
       {"style 001 1 0 0 0 0 0 0 10 6 => style 001 1 0 0 0 0 0 0 10 6",
        "style 001 0 0 0 0 0 0 0 10 6 => style 001 0 0 0 0 0 0 0 10 6", "end"}},
      {"an adapt-patterns word that is neither", W2D + "(LineStyle (AdaptPatterns yes))" + Ending,
       {"result 2 in 33"}},
      {"an unknown cap keyword", W2D + "(LineStyle (LineEndCap Round))" + Ending,
       {"result 2 in 33"}},
      // Skipping these as options would consume the style's own ')'.
      {"a bare word among the options", W2D + "(LineStyle junk (LineJoin bevel))" + Ending,
       {"result 2 in 33"}},
      {"a sized block among the options",
       W2D + "(LineStyle " + bytes("7B 03 00 00 00 01 00 7D") + ")" + Ending, {"result 2 in 33"}},
      {"a miter past 16 bits", W2D + "(LineStyle (MiterAngle 65536))" + Ending,
       {"result 2 in 33"}},
      {"a style never closed", W2D + "(LineStyle (LineJoin bevel)", {"result 3 in 33"}},
  });
}

// No two bytes are equal, so a byte lost, repeated or out of place shows in the bracketed data.
const std::string Eight_Bytes = bytes("00 07 0E 15 1C 23 2A 31");

// The size field counts everything after itself, closing brace included. With eight data bytes
// that is 2 for the opcode, 6 for the number and two dimensions, 4 for the scale, 4 for the data
// size, 8 and 1: 25, or hex 19. Without a bitmap it is 2 + 2 + 1 = 5. The row with hex 18 is one
// short and must be refused.
TEST(LineAttributeReading, UserFillPatterns) {
  // Binary scales are in units of 1/65536: 00 80 01 00 is 98304 and gives 1.5, 00 80 00 00 is
  // 32768 and gives 0.5. In the ASCII form the data size counts bytes and not digits, so (2 ABcd)
  // has four digits, taken in either case, and a run may be broken by white space before its first
  // digit.
  check_rows({
      {"binary, no bitmap", W2D + bytes("7B 05000000 7E01 FFFF 7D") + Ending,
       {"fill -1 scale 0 => fill -1 scale 0", "end"}},
      {"binary, 8 bytes and scale 1.5",
       W2D + bytes("7B 19000000 7E01 0700 0800 1000 00800100 08000000") + Eight_Bytes + "}" +
           Ending,
       {"fill 7 8,16 [00070E151C232A31] scale 1.5 => fill 7 8,16 [00070E151C232A31] scale 1.5",
        "end"}},
      {"binary, a scale read unsigned",
       W2D + bytes("7B 11000000 7E01 0100 0100 0100 00800000 00000000 7D") + Ending,
       {"fill 1 1,1 [] scale 0.5 => fill 1 1,1 [] scale 0.5", "end"}},
      {"ASCII, no bitmap", W2D + "(UserFillPattern 4)" + Ending,
       {"fill 4 scale 0 => fill 4 scale 0", "end"}},
      {"ASCII with the scale and a wrapped hex run",
       W2D + "(UserFillPattern 7 8,16 \r\n(FillPatternScale 1.5) (8 \r\n\t00070E151C232A31))" +
           Ending,
       {"fill 7 8,16 [00070E151C232A31] scale 1.5 present => fill 7 8,16 [00070E151C232A31] "
        "scale 1.5 present",
        "end"}},
      {"ASCII without a scale", W2D + "(UserFillPattern 2 1,1 (2 ABcd) )" + Ending,
       {"fill 2 1,1 [ABCD] scale 0 => fill 2 1,1 [ABCD] scale 0", "end"}},
      // Malformed: sizes that do not add up are refused before anything is allocated.
      {"a size field one short of the data",
       W2D + bytes("7B 18000000 7E01 0700 0800 1000 00800100 08000000") + Eight_Bytes + "}",
       {"result 2 in 113"}},
      {"a data size of 4 GB claimed",
       W2D + bytes("7B 19000000 7E01 0700 0800 1000 00800100 FFFFFFFF") + Eight_Bytes + "}",
       {"result 2 in 113"}},
      {"a block with no bitmap but a larger size", W2D + bytes("7B 06000000 7E01 0700 7D 00"),
       {"result 2 in 113"}},
      {"binary data not closed by '}'",
       W2D + bytes("7B 11000000 7E01 0100 0100 0100 00800000 00000000 29") + Ending,
       {"result 2 in 113"}},
      {"an ASCII data size far past the stream",
       W2D + "(UserFillPattern 1 1,1 (4000000000 ABCD))" + Ending, {"result 2 in 113"}},
      {"a missing comma", W2D + "(UserFillPattern 1 1;1 (1 AB))" + Ending, {"result 2 in 113"}},
      {"another option after (F", W2D + "(UserFillPattern 1 1,1 (FooScale 2) (1 AB))" + Ending,
       {"result 2 in 113"}},
      {"the data not opened by '('", W2D + "(UserFillPattern 1 1,1 1 AB)" + Ending,
       {"result 2 in 113"}},
      {"the data never closed", W2D + "(UserFillPattern 1 1,1 (1 AB" , {"result 3 in 113"}},
  });
}

// One entry with two array values makes the size 43, or hex 2B: 2 for the opcode, 6 for the number
// and sizes, 2 for the entry count, 20 for five line values, 4 for the array count, 8 for the
// array and 1 for the brace. The row with hex 30 claims 48, five bytes more than its entries fill,
// and is malformed.
TEST(LineAttributeReading, UserHatchPatterns) {
  // Values are signed here, in units of 1/65536: 00 40 00 00 is 16384 and gives 0.25, 00 00 FF FF
  // is -65536 and gives -1. An ASCII entry may stop after four values. Once it gives a fifth, a
  // count and that many numbers follow, and a count of 0 is malformed.
  check_rows({
      {"binary, no entries", W2D + bytes("7B 05000000 8001 FFFF 7D") + Ending,
       {"hatch -1 0,0 => hatch -1 0,0", "end"}},
      {"binary, one entry with two values: 0.5 is 32768",
       W2D + bytes("7B 2B000000 8001 0400 0A00 1400 0100") +
           bytes("00800000 00000100 00800100 00000200 00800200 02000000 00400000 0000FFFF 7D") +
           Ending,
       {"hatch 4 10,20 (0.5 1 1.5 2 2.5 0.25 -1) => hatch 4 10,20 (0.5 1 1.5 2 2.5 0.25 -1)",
        "end"}},
      {"ASCII, one entry without an array and one with",
       W2D + "(UserHatchPattern 4 10,20 2 (0.5 1 1.5 2) ( 1 2 3 4 5 2 0.25 -0.75 ))" + Ending,
       {"hatch 4 10,20 (0.5 1 1.5 2 0) (1 2 3 4 5 0.25 -0.75) => hatch 4 10,20 (0.5 1 1.5 2 0) "
        "(1 2 3 4 5 0.25 -0.75)",
        "end"}},
      {"ASCII, no entries", W2D + "(UserHatchPattern 3 )" + Ending,
       {"hatch 3 0,0 => hatch 3 0,0", "end"}},
      // Malformed.
      {"an array count past the block's size",
       W2D + bytes("7B 2B000000 8001 0400 0A00 1400 0100") +
           bytes("00800000 00000100 00800100 00000200 00800200 FFFFFFFF") + Ending,
       {"result 2 in 114"}},
      {"entries that end before the block's size",
       W2D + bytes("7B 30000000 8001 0400 0A00 1400 0100") +
           bytes("00800000 00000100 00800100 00000200 00800200 02000000 00400000 0000FFFF 7D") +
           Ending,
       {"result 2 in 114"}},
      {"an entry count far past the stream", W2D + bytes("7B 0B000000 8001 0400 0A00 1400 FFFF"),
       {"result 2 in 114"}},
      {"an ASCII array count of 0", W2D + "(UserHatchPattern 4 1,1 1 (1 2 3 4 5 0))" + Ending,
       {"result 2 in 114"}},
      {"an ASCII entry not opened by '('", W2D + "(UserHatchPattern 4 1,1 1 1 2 3 4)" + Ending,
       {"result 2 in 114"}},
      {"an ASCII array count far past the stream",
       W2D + "(UserHatchPattern 4 1,1 1 (1 2 3 4 5 4000000000 1 2))" + Ending,
       {"result 2 in 114"}},
  });
}

TEST(LineAttributeReading, PatternsReadSeparatelyFromTheSameTextAreEqual) {
  const std::string stream = W2D + "(UserHatchPattern 4 10,20 1 (0.5 1 1.5 2 9 1 3))" + Ending;
  // The patterns are assigned out of the rendition into this array, because each file ends with
  // its pass of the loop below.
  WT_User_Hatch_Pattern kept[2];
  for (WT_User_Hatch_Pattern& pattern : kept) {
    WT_File file;
    Feed feed;
    feed.bytes = w2d_test::bytes_of(stream);
    w2d_test::attach_feed(file, feed);
    ASSERT_EQ(file.open_file(), WT_Result::Result_Done);
    // The loop ends at the first result other than Result_Done, which for this stream is the end
    // marker. The pattern is taken from the rendition and not from the fetched object, so the
    // default action is part of what is compared.
    while (file.run_next_object() == WT_Result::Result_Done) {
      if (file.fetched_object()->class_code() == WT_Class_Code::User_Hatch_Pattern)
        pattern = file.current_rendition().get_user_hatch_pattern();
    }
  }
  // Asserted first, because the lines below need entry 0 to exist in order to mean anything.
  ASSERT_EQ(kept[0].entry_count(), 1);
  // The entries lie at different addresses, so the equality checked next has to come from
  // comparing their contents and cannot succeed on a shared pointer.
  EXPECT_NE(kept[0].entry(0), kept[1].entry(0));
  EXPECT_TRUE(kept[0] == kept[1]);
}

TEST(LineAttributeReading, ALinePatternReadSetsTheDashPatternAside) {
  WT_File file;
  const int16_t dashes[2] = {10, 5};
  // A real dash pattern, number 120 with two dashes, has to be in force first; otherwise the -1
  // and the count of 0 below could be nothing but the initial state.
  ASSERT_EQ(file.current_rendition().modify_dash_pattern().set_dashes(120, 2, dashes),
            WT_Result::Result_Done);
  WT_Line_Pattern read(7);
  // The action is called directly on an object made here, so no stream or reading loop takes part.
  ASSERT_EQ(WT_Line_Pattern::default_action(read, file), WT_Result::Result_Done);
  WT_Rendition& current = file.current_rendition();
  EXPECT_EQ(current.get_dash_pattern().number(), -1);
  EXPECT_EQ(current.get_dash_pattern().count(), 0);
  EXPECT_EQ(current.get_line_pattern().pattern(), 7);
  EXPECT_NE(current.changes() & WT_Rendition::Dash_Pattern_Bit, 0u);
  // An object of another class is no line pattern to take.
  WT_Line_Weight other;
  // The class is tested before the object is used: a line weight gets Result_Not_Supported and is
  // not cast to a line pattern.
  EXPECT_EQ(WT_Line_Pattern::default_action(other, file), WT_Result::Result_Not_Supported);
}

// Discarding consumes each form whole, so that reading goes on in step after it.
TEST(LineAttributeReading, DiscardingConsumesEveryForm) {
  struct Row {
    std::string form;
    std::function<std::unique_ptr<WT_Object>()> make;
  };
  // Takes an object of the concrete class by value and returns a function that copies it on each
  // call, so both feeds of a row start with an unused object. decltype names the class that was
  // passed in, so the copy is a full WT_Layer or WT_Line_Style behind the base pointer.
  auto make = [](auto prototype) {
    return [prototype] { return std::unique_ptr<WT_Object>(new decltype(prototype)(prototype)); };
  };
  // The row chooses the object, so the file's version plays no part in what 's', 'S' or 'G' stand
  // for. \"S 12 \" and \"G 3 \" end with a blank because these forms have no closing character,
  // and the number would otherwise run straight into the 'X'. The name 'a)b' holds a parenthesis
  // that must not end the layer.
  const std::vector<Row> rows = {
      {bytes("AC 00 2C 00"), make(WT_Layer())},
      {"(Layer 7 'a)b')", make(WT_Layer())},
      {bytes("CC 00 24 01"), make(WT_Line_Pattern())},
      {"(LinePattern '-.-.')", make(WT_Line_Pattern())},
      {bytes("17 32 00 00 00"), make(WT_Line_Weight())},
      {"(LineWeight 5 (x))", make(WT_Line_Weight())},
      {"s" + bytes("05 00 00 00"), make(WT_Macro_Scale())},
      {"S 12 ", make(WT_Marker_Size())},
      {"G 3 ", make(WT_Macro_Index())},
      {"(LinesOverwrite 'merge')", make(WT_Merge_Control())},
      {"(Projection chop)", make(WT_Projection())},
      {"(LineStyle (LineJoin bevel) (Foo))", make(WT_Line_Style())},
      {bytes("7B 11000000 7E01 0100 0100 0100 00800000 00000000 7D"),
       make(WT_User_Fill_Pattern())},
      {"(UserFillPattern 1 1,1 (1 AB))", make(WT_User_Fill_Pattern())},
      {bytes("7B 05000000 8001 FFFF 7D"), make(WT_User_Hatch_Pattern())},
      {"(UserHatchPattern 4 1,1 1 (1 2 3 4))", make(WT_User_Hatch_Pattern())},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(w2d_test::hex(w2d_test::bytes_of(row.form)));
    for (bool bytewise : {false, true}) {
      WT_File file;
      // The forms have no header before them, so the opcode is read as if the header were already
      // done.
      file.set_header_read(true);
      Feed feed;
      feed.bytes = w2d_test::bytes_of(row.form + "X");
      w2d_test::attach_feed(file, feed);
      WT_Opcode opcode;
      const std::unique_ptr<WT_Object> object = row.make();
      // Declared outside the function below, which is called again after each wait: once the
      // opcode is complete, later calls go straight on with the operands.
      bool opcode_read = false;
      ASSERT_EQ(w2d_test::feed_until_done(feed, bytewise,
                                          [&] {
                                            if (!opcode_read) {
                                              // Works because Result_Done is zero: any other
                                              // result, a wait for input included, is returned at
                                              // once and the flag stays false.
                                              if (WT_Result::Enum r = opcode.read_next(file, false))
                                                return r;
                                              opcode_read = true;
                                            }
                                            return object->discard_operands(opcode, file);
                                          }),
                WT_Result::Result_Done);
      // The bytewise feed may have stopped right after the form, so the 'X' is let in before it is
      // read.
      feed.arrived = static_cast<int64_t>(feed.bytes.size());
      uint8_t next = 0;
      // Passes the blank after \"S 12 \" or \"G 3 \", which ends the number and need not have been
      // consumed with it.
      ASSERT_EQ(file.skip_white_space(), WT_Result::Result_Done);
      ASSERT_EQ(file.read_bytes(1, &next), WT_Result::Result_Done);
      EXPECT_EQ(next, 'X');
      // The opening parentheses that were read must have been matched again; a depth left over
      // would upset the reading of whatever follows, even with the position right.
      EXPECT_EQ(file.nesting_depth(), 0);
    }
  }
}

}  // namespace
