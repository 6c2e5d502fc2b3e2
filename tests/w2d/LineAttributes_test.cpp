// Writing the line and marker attributes (layer, line pattern, line style and its options, line
// weight, macro and marker sizes and symbols, merge control, projection) in both stream forms,
// and the current rendition they leave behind. Expected bytes come from Python's struct and
// %-formatting, independently of the writers.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "tests/w2d/W2DTestSupport.h"
#include "w2d/DashPattern.h"
#include "w2d/FillPattern.h"
#include "w2d/Layer.h"
#include "w2d/LinePattern.h"
#include "w2d/LineStyle.h"
#include "w2d/LineWeight.h"
#include "w2d/MacroIndex.h"
#include "w2d/MacroScale.h"
#include "w2d/MarkerSize.h"
#include "w2d/MarkerSymbol.h"
#include "w2d/MergeControl.h"
#include "w2d/Polyline.h"
#include "w2d/Projection.h"
#include "w2d/UserFillPattern.h"

namespace {

using w2d_test::hex;
using w2d_test::Memory_Stream;

// Done has to be zero: emit_all tests a result as a condition and goes on to the next object only
// when it is false. The two refusals below stand in the row tables beside an empty expected
// string, so a refused write must also leave the stream untouched.
constexpr WT_Result::Enum Done = WT_Result::Result_Done;
constexpr WT_Result::Enum Not_Supported = WT_Result::Result_Not_Supported;
constexpr WT_Result::Enum Not_For_Target = WT_Result::Result_Not_For_Target_Version;

struct Memory_File {
  // The stream outlives the file, whose destructor closes it.
  Memory_Stream stream;
  WT_File file;
  Memory_File(bool binary, int32_t target_version) {
    w2d_test::attach_memory(file, stream, binary);
    file.heuristics().choose_target_version(target_version, &file);
  }
  // Returns what was written since the last call, as hex, and empties the buffer. Tests that write
  // several times to one file rely on this to see the bytes of one step alone.
  std::string take() {
    const std::string text = hex(stream.bytes);
    stream.bytes.clear();
    return text;
  }
};

// Emits the objects in turn; the first failure is the result.
WT_Result::Enum emit_all(WT_File& file, std::initializer_list<WT_Object*> objects) {
  // Stops at the first nonzero result, so objects after a failing one are not written, while the
  // bytes of those before it stay in the stream.
  for (WT_Object* object : objects)
    if (WT_Result::Enum result = object->emit(file)) return result;
  return Done;
}

// The mask and the values are independent: setting a value does not add its bit. A callback can
// therefore set options the mask leaves out, which several tests do on purpose to show that such
// values are ignored.
WT_Line_Style style_with(uint16_t mask, const std::function<void(WT_Line_Style&)>& set) {
  WT_Line_Style style;
  style.set_option_mask(mask);
  set(style);
  return style;
}

// One write on a new file. The text in expected is a Python expression that evaluates to bytes,
// not the bytes themselves, so backslashes meant for Python are doubled in the C++ literal.
struct Write_Row {
  const char* what;
  bool binary;
  int32_t target_version;
  std::function<WT_Result::Enum(WT_File&)> write;
  WT_Result::Enum result;
  const char* expected;  // Python bytes
};

// Collects the expressions of the whole table first and has them evaluated in one python_hex call,
// then runs the rows in order against the results.
void check_write_rows(const std::vector<Write_Row>& rows) {
  std::vector<std::string> expressions;
  for (const Write_Row& row : rows) expressions.push_back(row.expected);
  const std::vector<std::string> expected = w2d_test::python_hex(expressions);
  // Guards the indexing below, should the evaluation return fewer strings than there are rows. The
  // assertion leaves only this helper; the calling test carries on after it.
  ASSERT_EQ(expected.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Write_Row& row = rows[i];
    SCOPED_TRACE(std::string(row.what) + (row.binary ? " (binary)" : " (ASCII)"));
    // A new file for each row, so that neither the layer list nor the current rendition left by
    // one row can change what the next one writes.
    Memory_File memory(row.binary, row.target_version);
    EXPECT_EQ(row.write(memory.file), row.result);
    // Compared even when the result was a failure; for the refused rows this is the check that
    // nothing was written.
    EXPECT_EQ(memory.take(), expected[i]);
  }
}

TEST(LineAttributes, LayersAreNamedOnceThenReferredTo) {
  // Emits a layer and then a copy of it to the same file. The first write puts the number in the
  // file's layer list, so the second takes the short path and leaves the name out.
  auto twice = [](int32_t number, const char* name) {
    return [number, name](WT_File& file) {
      WT_Layer layer(number, WT_Toolkit_String(name));
      WT_Layer again(layer);
      return emit_all(file, {&layer, &again});
    };
  };
  // The binary reference is 0xAC and a packed count: one byte for 1 to 255, otherwise a 0 byte and
  // a 16-bit value holding the number less 256. So 300 is stored as 44, and 65791 as 65535, the
  // largest that fits. Numbers outside 1 to 65791 fall back to the text form with an empty name.
  check_write_rows({
      {"layer 7 named, then referred to", true, 601, twice(7, "Walls"), Done,
       "b'(Layer 7 Walls)' + b'\\xac' + bytes([7])"},
      {"in ASCII the reference is text", false, 601, twice(7, "Walls"), Done,
       "b'\\r\\n(Layer 7 Walls)\\r\\n(Layer 7 )'"},
      {"layer 300: the long packed count", true, 601, twice(300, "L"), Done,
       "b'(Layer 300 L)' + b'\\xac\\x00' + struct.pack('<H', 300 - 256)"},
      {"layer 255: the last short count", true, 601, twice(255, "L"), Done,
       "b'(Layer 255 L)' + b'\\xac\\xff'"},
      {"layer 65791: the last long count", true, 601, twice(65791, "L"), Done,
       "b'(Layer 65791 L)' + b'\\xac\\x00' + struct.pack('<H', 65535)"},
      // A 0 byte would read as the escape, and the packed count stops at 65,791.
      {"layer 0 refers to itself in text", true, 601, twice(0, "L"), Done,
       "b'(Layer 0 L)(Layer 0 )'"},
      {"layer 65792 refers to itself in text", true, 601, twice(65792, "L"), Done,
       "b'(Layer 65792 L)(Layer 65792 )'"},
      {"a negative layer refers to itself in text", true, 601, twice(-4, "L"), Done,
       "b'(Layer -4 L)(Layer -4 )'"},
      {"a name with a blank is quoted", true, 601, twice(3, "Front Walls"), Done,
       "b\"(Layer 3 'Front Walls')\" + b'\\xac\\x03'"},
      {"renaming a written number writes only the reference", true, 601,
       [](WT_File& file) {
         // The list is looked up by number, not by name: 7 is already there when the second layer
         // is emitted, so "Doors" never reaches the stream.
         WT_Layer layer(7, WT_Toolkit_String("Walls"));
         WT_Layer renamed(7, WT_Toolkit_String("Doors"));
         return emit_all(file, {&layer, &renamed});
       },
       Done, "b'(Layer 7 Walls)' + b'\\xac\\x07'"},
  });
}

TEST(LineAttributes, LayerListHoldsEachNumberOnce) {
  Memory_File memory(true, 601);
  WT_Layer layer(7, WT_Toolkit_String("Walls"));
  // Every pass after the first finds number 7 listed and writes a reference; none of them may add
  // a second entry.
  for (int i = 0; i < 5; ++i) ASSERT_EQ(layer.emit(memory.file), Done);
  EXPECT_EQ(memory.file.layers().count_items(), 1);
  // A failed first write lists nothing, so the next one names the layer again.
  Memory_File failing(true, 601);
  // Fewer than the 15 bytes of "(Layer 7 Walls)", so the write breaks off inside the definition.
  // Setting -1 further down turns the failure off again.
  failing.stream.fail_after = 4;
  EXPECT_EQ(layer.emit(failing.file), WT_Result::Result_Stream_Write_Failed);
  EXPECT_TRUE(failing.file.layers().is_empty());
  failing.stream.fail_after = -1;
  // Drops whatever got through before the failure, so that the comparison below sees the second
  // attempt alone.
  failing.take();
  ASSERT_EQ(layer.emit(failing.file), Done);
  EXPECT_EQ(failing.take(), hex(std::string("(Layer 7 Walls)")));
}

TEST(LineAttributes, LinePatterns) {
  auto pattern = [](int32_t number) {
    return [number](WT_File& file) { return WT_Line_Pattern(number).emit(file); };
  };
  // Binary writes 0xCC and the same packed count as a layer reference, so 548 is stored as 292 and
  // needs no name. ASCII can only write a name, and the names end at 35: number 36 is refused
  // there although binary takes numbers far beyond it.
  check_write_rows({
      {"Dash_Dot", true, 601, pattern(4), Done, "b'\\xcc\\x04'"},
      {"Dash_Dot", false, 601, pattern(4), Done, "b'\\r\\n(LinePattern Dash_Dot)'"},
      {"the last name", false, 601, pattern(35), Done,
       "b'\\r\\n(LinePattern Decorated_Square_Fence)'"},
      {"a number past the names in binary", true, 601, pattern(548),
       Done, "b'\\xcc\\x00' + struct.pack('<H', 548 - 256)"},
      // Its single 0 byte would read back as the escape of the long form.
      {"pattern 0 in binary goes by its empty name", true, 601, pattern(0), Done,
       "b\"(LinePattern '')\""},
      {"pattern 0", false, 601, pattern(0), Done, "b\"\\r\\n(LinePattern '')\""},
      {"a number without a name", false, 601, pattern(36), Not_Supported, "b''"},
      {"a negative number", true, 601, pattern(-1), Not_Supported, "b''"},
      {"past the packed count", true, 601, pattern(65792), Not_Supported, "b''"},
  });
}

TEST(LineAttributes, AChangedLineStyleGoesOutBeforeAPatternAboveSolid) {
  struct Row {
    int32_t pattern;
    bool style_first;
  };
  // Only pattern 2 pushes the pending style out ahead of itself. For 1 and 0 the style must stay
  // pending, which the change bit checked below confirms.
  for (const Row& row : {Row{2, true}, Row{1, false}, Row{0, false}}) {
    SCOPED_TRACE(row.pattern);
    Memory_File memory(true, 601);
    // Goes through the pending rendition, not the current one: the change waits there until
    // something that depends on it is written.
    WT_Line_Style& pending = memory.file.pending_rendition().modify_line_style();
    pending.set_option_mask(WT_Line_Style::Line_Join_Bit);
    pending.line_join().set_value(WT_Line_Style::Round_Join);
    ASSERT_EQ(WT_Line_Pattern(row.pattern).emit(memory.file), Done);
    const std::string style = hex(std::string("(LineStyle (LineJoin round))"));
    const std::string written = memory.take();
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test. Finding the style somewhere after the pattern would not count.
    EXPECT_EQ(written.rfind(style, 0) == 0, row.style_first) << written;
    // The bit is cleared once the style has been written. If it stayed set, the style would still
    // count as an unwritten change.
    EXPECT_EQ((memory.file.pending_rendition().changes() & WT_Rendition::Line_Style_Bit) != 0,
              !row.style_first);
    // Writing a line pattern leaves the current dash pattern alone.
    EXPECT_EQ(memory.file.current_rendition().get_dash_pattern().number(), -1);
  }
}

TEST(LineAttributes, LineWeights) {
  // Weights are not packed like layer and pattern numbers: the binary form is 0x17 and a signed
  // 32-bit value, which is why -3 needs no special case. The target version decides between that
  // form and text, with 37 the first to get the binary one.
  auto weight = [](int32_t value) {
    return [value](WT_File& file) { return WT_Line_Weight(value).emit(file); };
  };
  check_write_rows({
      {"binary from target 37", true, 601, weight(50), Done, "b'\\x17' + struct.pack('<i', 50)"},
      {"binary at target 37", true, 37, weight(50), Done, "b'\\x17' + struct.pack('<i', 50)"},
      {"text in a binary file for target 36", true, 36, weight(50), Done,
       "b'(LineWeight 50)'"},
      {"ASCII", false, 601, weight(50), Done, "b'\\r\\n(LineWeight 50)'"},
      {"negative, binary", true, 601, weight(-3), Done, "b'\\x17' + struct.pack('<i', -3)"},
      {"negative, ASCII", false, 601, weight(-3), Done, "b'\\r\\n(LineWeight -3)'"},
  });
}

TEST(LineAttributes, MacroAndMarkerSizesAndSymbols) {
  // Macro scale and marker size share the same opcodes, "s" in binary and "S" in ASCII, as macro
  // index and marker symbol share "G". The target version keeps them apart: the macro pair is
  // refused at 600 and the marker symbol at 601. Marker size is the odd one, since emit writes it
  // at 601 too and only emit_if_changed refuses it there.
  check_write_rows({
      {"macro scale", true, 601, [](WT_File& f) { return WT_Macro_Scale(5).emit(f); }, Done,
       "b's' + struct.pack('<i', 5)"},
      {"macro scale", false, 601, [](WT_File& f) { return WT_Macro_Scale(5).emit(f); }, Done,
       "b'\\r\\nS 5'"},
      {"macro scale below 601", true, 600, [](WT_File& f) { return WT_Macro_Scale(5).emit(f); },
       Not_For_Target, "b''"},
      {"marker size, any target", true, 601,
       [](WT_File& f) { return WT_Marker_Size(-7).emit(f); }, Done,
       "b's' + struct.pack('<i', -7)"},
      {"marker size through emit_if_changed at 601", true, 601,
       [](WT_File& f) { return WT_Marker_Size(7).emit_if_changed(f); }, Not_For_Target, "b''"},
      {"marker size through emit_if_changed at 600", false, 600,
       [](WT_File& f) { return WT_Marker_Size(7).emit_if_changed(f); }, Done, "b'\\r\\nS 7'"},
      {"macro index: text in binary too", true, 601,
       [](WT_File& f) { return WT_Macro_Index(3).emit(f); }, Done, "b'G 3'"},
      {"macro index after a nested line break", false, 601,
       [](WT_File& f) { return WT_Macro_Index(3).emit(f); }, Done, "b'\\r\\n   G 3'"},
      {"macro index below 601", true, 600, [](WT_File& f) { return WT_Macro_Index(3).emit(f); },
       Not_For_Target, "b''"},
      {"marker symbol at 601", true, 601,
       [](WT_File& f) { return WT_Marker_Symbol(4).emit(f); }, Not_For_Target, "b''"},
      {"marker symbol at 600", true, 600,
       [](WT_File& f) { return WT_Marker_Symbol(4).emit(f); }, Done, "b'G 4'"},
  });
}

TEST(LineAttributes, MergeControlAndProjection) {
  // The two attributes treat an unknown value differently. Merge control 400 is written with
  // nothing where the keyword goes and reports Done, while projection 3 is refused without output.
  // Projection also starts no new line in ASCII, unlike merge control.
  check_write_rows({
      {"merge", true, 601, [](WT_File& f) { return WT_Merge_Control(310).emit(f); }, Done,
       "b\"(LinesOverwrite 'merge')\""},
      {"transparent", false, 601, [](WT_File& f) { return WT_Merge_Control(311).emit(f); }, Done,
       "b\"\\r\\n(LinesOverwrite 'transparent')\""},
      {"a mode without a keyword", true, 601,
       [](WT_File& f) { return WT_Merge_Control(400).emit(f); }, Done,
       "b'(LinesOverwrite )'"},
      {"stretch, no line break", true, 601, [](WT_File& f) { return WT_Projection(1).emit(f); },
       Done, "b'(Projection stretch)'"},
      {"chop, no line break", false, 601, [](WT_File& f) { return WT_Projection(2).emit(f); },
       Done, "b'(Projection chop)'"},
      {"a projection without a keyword", false, 601,
       [](WT_File& f) { return WT_Projection(3).emit(f); }, Not_Supported, "b''"},
  });
}

TEST(LineAttributes, LineStylesWriteTheOptionsThatDiffer) {
  // The row keeps only the mask and the callback; the style is built when the row runs. It is
  // compared with the current style of a new file, that is, with the default values.
  auto emit_style = [](uint16_t mask, std::function<void(WT_Line_Style&)> set) {
    return [mask, set](WT_File& file) { return style_with(mask, set).emit(file); };
  };
  // Each value here differs from its default, otherwise the row that expects all nine options
  // would come up short. The same callback under mask 0 must write nothing.
  auto every_option = [](WT_Line_Style& s) {
    s.adapt_patterns().set_value(true);
    s.pattern_scale().set_scale(2.5);
    s.line_join().set_value(WT_Line_Style::Round_Join);
    s.dash_start_cap().set_value(WT_Line_Style::Square_Cap);
    s.dash_end_cap().set_value(WT_Line_Style::Round_Cap);
    s.line_start_cap().set_value(WT_Line_Style::Diamond_Cap);
    s.line_end_cap().set_value(WT_Line_Style::Square_Cap);
    s.miter_angle().set_value(20);
    s.miter_length().set_value(8);
  };
  // An option is written when its bit is in the mask and its value differs from the current one.
  // Mask 0x011 carries adapt patterns (0x001) and the join (0x010), but only the join was changed,
  // so it alone appears. The order of output is not that of the mask bits: the dash end cap has
  // bit 0x002 yet follows the join with 0x010. When no option qualifies, not even an empty
  // LineStyle is written.
  check_write_rows({
      {"mask 0x011: the join differs, adapt patterns does not", true, 601,
       emit_style(0x011,
                  [](WT_Line_Style& s) { s.line_join().set_value(WT_Line_Style::Bevel_Join); }),
       Done, "b'(LineStyle (LineJoin bevel))'"},
      {"every option, in option-number order", true, 601, emit_style(0x1FF, every_option), Done,
       "(b'(LineStyle (AdaptPatterns true) (LinePatternScale %.11g) (LineJoin round)"
       " (DashStartCap square) (DashEndCap round) (LineStartCap diamond) (LineEndCap square)"
       " (MiterAngle 20) (MiterLength 8))' % 2.5)"},
      {"each option on its own line in ASCII", false, 601,
       emit_style(0x0C0,
                  [](WT_Line_Style& s) {
                    // Bits 0x040 and 0x080 carry these two. In ASCII each option is preceded by a
                    // blank and a line break, so the blank ends up at the end of the line before.
                    s.miter_angle().set_value(20);
                    s.miter_length().set_value(8);
                  }),
       Done, "b'\\r\\n(LineStyle \\r\\n(MiterAngle 20) \\r\\n(MiterLength 8))'"},
      {"options outside the mask are neither compared nor written", true, 601,
       emit_style(0x000, every_option), Done, "b''"},
      {"only options equal to the current ones", true, 601,
       emit_style(0x1FF, [](WT_Line_Style&) {}), Done, "b''"},
      {"a cap without a keyword", true, 601,
       emit_style(0x002, [](WT_Line_Style& s) { s.dash_end_cap().set_value(7); }),
       Not_Supported, "b''"},
  });
}

TEST(LineAttributes, LineStyleBringsTheCurrentStyleUpToDate) {
  Memory_File memory(true, 601);
  // 0x210 is the join's bit, 0x010, together with 0x200, which belongs to no option.
  WT_Line_Style style = style_with(0x210, [](WT_Line_Style& s) {
    s.line_join().set_value(WT_Line_Style::Bevel_Join);
  });
  ASSERT_EQ(style.emit(memory.file), Done);
  const WT_Line_Style& current = memory.file.current_rendition().get_line_style();
  // The bit that belongs to no option stays out of the current mask.
  EXPECT_EQ(current.option_mask(), 0x010);
  EXPECT_EQ(current.line_join().value(), WT_Line_Style::Bevel_Join);
  EXPECT_EQ(memory.take(), hex(std::string("(LineStyle (LineJoin bevel))")));
  // Equal values under another mask: not equal, but emit_if_changed finds nothing to write.
  EXPECT_FALSE(style == current);
  // The decision rests on the options, not on operator==: the masks 0x210 and 0x010 make the
  // styles unequal, but the only carried option already has the current value.
  ASSERT_EQ(style.emit_if_changed(memory.file), Done);
  EXPECT_EQ(memory.take(), "");

  // A NaN scale differs from everything, itself included: written every time.
  WT_Line_Style nan = style_with(WT_Line_Style::Pattern_Scale_Bit, [](WT_Line_Style& s) {
    s.pattern_scale().set_scale(std::numeric_limits<double>::quiet_NaN());
  });
  // The second pass is the one that matters: by then the current style holds the NaN from the
  // first, and an ordinary value would write nothing.
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(nan.emit_if_changed(memory.file), Done);
    EXPECT_NE(memory.take(), "") << i;
  }

  // A failure in the middle leaves the options written before it in the current style.
  Memory_File failing(true, 601);
  // The join goes out whole; the miter length does not.
  failing.stream.fail_after = static_cast<int64_t>(sizeof("(LineStyle (LineJoin round)") - 1);
  // 0x090 carries the join (0x010) and the miter length (0x080), and the join is written first.
  // The limit set above is the 27 characters up to the end of the join, the literal's terminating
  // null not counted, so the failure falls on the miter length.
  WT_Line_Style two = style_with(0x090, [](WT_Line_Style& s) {
    s.line_join().set_value(WT_Line_Style::Round_Join);
    s.miter_length().set_value(9);
  });
  EXPECT_EQ(two.emit(failing.file), WT_Result::Result_Stream_Write_Failed);
  const WT_Line_Style& after = failing.file.current_rendition().get_line_style();
  EXPECT_EQ(after.line_join().value(), WT_Line_Style::Round_Join);
  // 6 is the default. The current style takes over an option only after it has been written, so
  // the 9 that failed must not show up here.
  EXPECT_EQ(after.miter_length().value(), 6);
}

TEST(LineAttributes, AssignSetOptionsTakesOnlyTheCarriedOptions) {
  // The target carries only adapt patterns; its miter angle of 30 is set but not carried, to show
  // that an incoming value replaces it all the same.
  WT_Line_Style target = style_with(0x001, [](WT_Line_Style& s) {
    s.adapt_patterns().set_value(true);
    s.miter_angle().set_value(30);
  });
  const WT_Line_Style source = style_with(0x050, [](WT_Line_Style& s) {
    s.line_join().set_value(WT_Line_Style::Bevel_Join);
    s.miter_angle().set_value(12);
    s.miter_length().set_value(99);  // not carried
  });
  // Copies the values whose bits are in the source's mask, 0x050 for join and miter angle, and
  // adds those bits to the target's: 0x001 and 0x050 give 0x051. Adapt patterns keeps its value,
  // the angle goes from 30 to 12, and the uncarried length of 99 is left behind, so the target
  // still has the default 6.
  WT_Line_Style::assign_set_options(target, source);
  EXPECT_EQ(target.option_mask(), 0x051);
  EXPECT_TRUE(target.adapt_patterns().value());
  EXPECT_EQ(target.line_join().value(), WT_Line_Style::Bevel_Join);
  EXPECT_EQ(target.miter_angle().value(), 12);
  EXPECT_EQ(target.miter_length().value(), 6);
}

TEST(LineAttributes, PatternScaleNamesItselfByItsOwner) {
  const std::vector<std::string> expected = w2d_test::python_hex(
      {"b'(FillPatternScale %.11g)' % 0.75", "b'(LinePatternScale %.11g)' % 0.75",
       "b'\\r\\n(FillPatternScale %.11g)' % 0.75"});
  ASSERT_EQ(expected.size(), 3u);
  const WT_Pattern_Scale scale(0.75);
  // The last field is an index into the expected strings above, not a value to compare.
  struct Row {
    const WT_Object* owner;
    bool binary;
    int expected;
  };
  const WT_Fill_Pattern fill;
  const WT_User_Fill_Pattern user_fill;
  const WT_Line_Style style;
  const WT_Line_Weight other;
  // The keyword depends on the type of the owner passed in: both kinds of fill pattern give
  // FillPatternScale, and the line style gives LinePatternScale. The line weight, which has no
  // pattern scale of its own, shows that the line form is also the fallback.
  for (const Row& row : {Row{&fill, true, 0}, Row{&user_fill, true, 0}, Row{&style, true, 1},
                         Row{&other, true, 1}, Row{&fill, false, 2}}) {
    SCOPED_TRACE(row.owner->class_code());
    Memory_File memory(row.binary, 601);
    ASSERT_EQ(scale.emit_option(*row.owner, memory.file), Done);
    EXPECT_EQ(memory.take(), expected[row.expected]);
  }
}

TEST(LineAttributes, EqualValuesWriteNothingThroughEmitIfChanged) {
  // Each attribute written through emit_if_changed twice: bytes the first time, none the second,
  // and the current rendition holds it.
  Memory_File memory(true, 601);
  // The values from here on must differ from those of a new file, or the first emit_if_changed
  // would find nothing to write. The target is 601 because the macro attributes are refused at
  // 600.
  WT_Layer layer(7, WT_Toolkit_String("Walls"));
  WT_Line_Pattern pattern(3);
  WT_Line_Weight weight(10);
  WT_Macro_Scale scale(4);
  WT_Macro_Index index(2);
  WT_Merge_Control merge(311);
  WT_Projection projection(2);
  // The array behind a named initializer list lives as long as the list itself, so the loop below
  // can use it safely after this statement ends.
  std::initializer_list<WT_Attribute*> attributes = {&layer, &pattern, &weight, &scale,
                                                     &index, &merge,   &projection};
  for (WT_Attribute* attribute : attributes) {
    SCOPED_TRACE(attribute->class_code());
    ASSERT_EQ(attribute->emit_if_changed(memory.file), Done);
    EXPECT_NE(memory.take(), "");
    // For the layer this is stricter than a repeated emit, which would still write the two-byte
    // reference: a layer equal to the current one writes nothing at all.
    ASSERT_EQ(attribute->emit_if_changed(memory.file), Done);
    EXPECT_EQ(memory.take(), "");
  }
  // Names that differ only in letter case are different layers.
  WT_Layer other_case(7, WT_Toolkit_String("WALLS"));
  EXPECT_FALSE(other_case == layer);
}

TEST(LineAttributes, PendingAttributesGoOutAheadOfAPolylineOnceInBitOrder) {
  const WT_Logical_Point points[2] = {{0, 0}, {10, 5}};
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary ? "binary" : "ASCII");
    // The two polylines alone, for the bytes that follow the attributes.
    Memory_File alone(binary, 601);
    ASSERT_EQ(WT_Polyline(2, points, true).emit(alone.file), Done);
    ASSERT_EQ(WT_Polyline(2, points, true).emit(alone.file), Done);
    // Writes out a drawable the file may still be holding back; without it the bytes taken next
    // could lack the end of the output. The second file goes through the same calls, so the two
    // outputs can be compared.
    ASSERT_EQ(alone.file.flush_held_drawable(), Done);
    const std::string polylines = alone.take();

    Memory_File memory(binary, 601);
    WT_Rendition& pending = memory.file.pending_rendition();
    // Set in an order unlike the bits', to show that the bits decide.
    pending.modify_merge_control() = WT_Merge_Control(310);
    // Pattern 2 is one that pushes out a pending style. The style has its turn before the pattern
    // anyway, and must not appear a second time.
    pending.modify_line_pattern() = WT_Line_Pattern(2);
    pending.modify_layer() = WT_Layer(7, WT_Toolkit_String("Walls"));
    WT_Line_Style& style = pending.modify_line_style();
    style.set_option_mask(WT_Line_Style::Line_Join_Bit);
    style.line_join().set_value(WT_Line_Style::Bevel_Join);
    pending.modify_line_weight() = WT_Line_Weight(50);
    // Equal to the current value: nothing.
    pending.modify_projection() = WT_Projection(0);
    ASSERT_EQ(WT_Polyline(2, points, true).emit(memory.file), Done);
    ASSERT_EQ(WT_Polyline(2, points, true).emit(memory.file), Done);
    ASSERT_EQ(memory.file.flush_held_drawable(), Done);
    // The order expected is weight, style, layer, pattern, merge control, whereas they were set as
    // merge control, pattern, layer, style, weight. The layer appears with its name because number
    // 7 is new to this file.
    const std::vector<std::string> expected = w2d_test::python_hex(
        {binary ? "b'\\x17' + struct.pack('<i', 50) + b'(LineStyle (LineJoin bevel))'"
                  " + b'(Layer 7 Walls)' + b'\\xcc\\x02' + b\"(LinesOverwrite 'merge')\""
                : "b'\\r\\n(LineWeight 50)\\r\\n(LineStyle \\r\\n(LineJoin bevel))"
                  "\\r\\n(Layer 7 Walls)\\r\\n(LinePattern Dashed)"
                  "\\r\\n(LinesOverwrite \\'merge\\')'"});
    ASSERT_EQ(expected.size(), 1u);
    const std::string written = memory.take();
    // The attributes once, then the polylines as they are written without any.
    EXPECT_EQ(written, expected[0] + polylines);
  }
}

}  // namespace
