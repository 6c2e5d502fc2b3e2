// Named views and their list, the view, units and plot info: written in both stream forms
// (expected bytes from Python's %-formatting, the matrices rebuilt in Python from their rules),
// read back through the reading loop fed whole and one byte at a time into the current
// rendition, with and without the output transform, and the old producers' millimetre rescale.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/w2d/StreamReadSupport.h"
#include "tests/w2d/W2DTestSupport.h"
#include "w2d/DrawingInfo.h"
#include "w2d/NamedView.h"
#include "w2d/NamedViewList.h"
#include "w2d/PlotInfo.h"
#include "w2d/Units.h"
#include "w2d/View.h"
#include "w2d/stream/File.h"

namespace {

// Checks views, units and plot info in two directions. For writing, an object is emitted into a
// Memory_File and the bytes are compared as hex with text computed by Python or spelled out in the
// test. For reading, a stream literal goes through read_both_feeds, and the describe functions
// turn the objects met and the resulting rendition into text to compare. What is written depends
// on the file's heuristics and on what went out before, so the table of written forms uses a new
// file per case, while the later writing tests deliberately reuse one file across steps.
constexpr WT_Result::Enum Done = WT_Result::Result_Done;

// Hides the shared Memory_File of the same name and inherits its constructors, so
// Memory_File(true) still means the binary form at target version 601.
struct Memory_File : w2d_test::Memory_File {
  using w2d_test::Memory_File::Memory_File;
  // The three settings are independent: a transform may be set while applying it is off, and the
  // units flag alone decides whether a rotation reaches the units' matrix. Call it before emit,
  // which reads the heuristics as they stand.
  void transform(const WT_Transform& transform, bool apply, bool to_units = true) {
    file.heuristics().set_transform(transform);
    file.heuristics().set_apply_transform(apply);
    file.heuristics().set_apply_transform_to_units(to_units);
  }
};

// The matrix text of both stream forms, rebuilt from its layout rules, and the rotation rules
// of the units' matrix.
const char* const Prologue = R"(
def mat(rows, ascii):
    if ascii:
        opening, separator = b'\r\n\t\t((', b')\r\n\t\t('
    else:
        opening, separator = b'((', b')('
    return opening + separator.join(b' '.join(b'%.11g' % v for v in r) for r in rows) + b'))'
def ident(n): return [[1.0 if i == j else 0.0 for j in range(n)] for i in range(n)]
def turned90(m):
    rows = [[-m[r][1], m[r][0], m[r][2], m[r][3]] for r in range(4)]
    rows[3][0] += 2147483647
    return rows
def lb(ascii): return b'\r\n' if ascii else b''
)";

// Each row is written twice, in binary and in ASCII, and both results are compared with one Python
// expression. The forms differ in the leading line break and in the matrix layout, which lb(a) and
// mat(..., a) supply.
TEST(Views, WrittenInBothForms) {
  struct Row {
    const char* what;
    // Builds its object inside the call, so no "already written" state carries over from the
    // binary run to the ASCII run.
    std::function<WT_Result::Enum(Memory_File&)> write;
    const char* expected;  // Python bytes; `a` is True for the ASCII form
  };
  const Row rows[] = {
      {"a named view, its corners normalised",
       [](Memory_File& m) {
         // The corners are given in reverse, (100,50) and (10,5), and must come out with the
         // smaller coordinates first.
         WT_Named_View view(WT_Logical_Box(100, 50, 10, 5), WT_Toolkit_String("name"));
         return view.emit(m.file);
       },
       "lb(a) + b'(NamedView 10,5 100,50 name)'"},
      {"a name that needs quotes, under an output transform of offset (10, 0) and scale 2",
       [](Memory_File& m) {
         // On output the scale comes before the offset: x 5 becomes 5 * 2 + 10 = 20 and 15 becomes
         // 40, while y has no offset and becomes 10 and 30.
         m.transform(WT_Transform(WT_Logical_Point(10, 0), 2, 2, 0), true);
         WT_Named_View view(WT_Logical_Box(5, 5, 15, 15), WT_Toolkit_String("a b"));
         return view.emit(m.file);
       },
       "lb(a) + b\"(NamedView 20,10 40,30 'a b')\""},
      {"a view box, normalised",
       [](Memory_File& m) { return WT_View(WT_Logical_Box(30, 20, 10, 40)).emit(m.file); },
       "lb(a) + b'(View 10,20 30,40)'"},
      {"a view by name, always quoted",
       [](Memory_File& m) { return WT_View(WT_Toolkit_String("door")).emit(m.file); },
       "lb(a) + b\"(View 'door')\""},
      {"a view by an empty name",
       [](Memory_File& m) { return WT_View(WT_Toolkit_String("")).emit(m.file); },
       "lb(a) + b\"(View '')\""},
      {"units without an output transform",
       [](Memory_File& m) {
         return WT_Units(WT_Matrix(), WT_Toolkit_String("mm")).emit(m.file);
       },
       "lb(a) + b'(Units mm ' + mat(ident(4), a) + b')'"},
      {"units with offset (100, 200) and scale 2 applied",
       [](Memory_File& m) {
         // Starting from the identity, the scale lands on the first two diagonal elements and the
         // offset in the last row. The third diagonal element stays 1, as the transform is
         // two-dimensional.
         m.transform(WT_Transform(WT_Logical_Point(100, 200), 2, 2, 0), true);
         WT_Units units(WT_Matrix(), WT_Toolkit_String("ft"));
         const WT_Result::Enum result = units.emit(m.file);
         // The object keeps its own matrix.
         EXPECT_EQ(units.transform(), WT_Matrix());
         // Returned only after the matrix check, so the caller still judges the emit itself.
         return result;
       },
       "lb(a) + b'(Units ft ' + mat([[2,0,0,0],[0,2,0,0],[0,0,1,0],[100,200,0,1]], a) + b')'"},
      {"units turned by 90 degrees with the units flag, apply transform clear",
       [](Memory_File& m) {
         // With apply clear, neither the scale 2 nor the offset (100, 200) shows up; the turn
         // alone does. The first row of the identity becomes (-0, 1, 0, 0), and the minus sign is
         // part of the expected text because %.11g prints negative zero as "-0". The last row gets
         // 2147483647 as its x offset, which fits in the 11 digits.
         m.transform(WT_Transform(WT_Logical_Point(100, 200), 2, 2, 90), false);
         return WT_Units(WT_Matrix(), WT_Toolkit_String("mm")).emit(m.file);
       },
       "lb(a) + b'(Units mm ' + mat(turned90(ident(4)), a) + b')'"},
      {"units turned without the units flag are not turned",
       [](Memory_File& m) {
         // The same 90 degrees as above, but with the last argument false the identity goes out
         // unchanged. The empty name still has to be written, as a pair of quotes, so that the
         // field keeps its place.
         m.transform(WT_Transform(WT_Logical_Point(0, 0), 1, 1, 90), false, false);
         return WT_Units(WT_Matrix(), WT_Toolkit_String("")).emit(m.file);
       },
       "lb(a) + b\"(Units '' \" + mat(ident(4), a) + b')'"},
      {"a new plot info at target 601",
       [](Memory_File& m) { return WT_Plot_Info().emit(m.file); },
       "lb(a) + b'(PlotInfo hide 0 in ' + b''.join(b'%.11g ' % v for v in "
       "(8.5, 11, 0.25, 0.25, 8.25, 10.75)) + mat(ident(3), a) + b')'"},
      {"at target 38 the rotation is left out",
       [](Memory_File& m) {
         // Replaces the target 601 chosen by the constructor. The layout then has no number
         // between the hide word and the unit.
         m.file.heuristics().choose_target_version(38, &m.file);
         return WT_Plot_Info().emit(m.file);
       },
       "lb(a) + b'(PlotInfo hide in ' + b''.join(b'%.11g ' % v for v in "
       "(8.5, 11, 0.25, 0.25, 8.25, 10.75)) + mat(ident(3), a) + b')'"},
      {"the output transform's rotation, not the object's own; millimetres",
       [](Memory_File& m) {
         // 270 here against 90 in the object tells the two sources apart. Apply is off, and the
         // rotation is written all the same.
         m.transform(WT_Transform(WT_Logical_Point(0, 0), 1, 1, 270), false);
         WT_Plot_Info info;
         info.set_show(true);
         info.set_rotation(90);
         info.set_units(WT_Plot_Info::Millimeters);
         info.set_paper_size(210, 297.5);
         // One third has no finite decimal form, so it pins the precision: 11 significant digits,
         // 0.33333333333.
         info.set_clip(WT_Point2D(1.0 / 3, 5), WT_Point2D(200, 290));
         // The offset (3, 4) stands in the last row, so a writer that swapped rows and columns
         // would fail here.
         const double elements[3][3] = {{0.5, 0, 0}, {0, 0.5, 0}, {3, 4, 1}};
         info.set_transform(WT_Matrix2D(elements));
         return info.emit(m.file);
       },
       "lb(a) + b'(PlotInfo show 270 mm ' + b''.join(b'%.11g ' % v for v in "
       "(210, 297.5, 1/3, 5, 200, 290)) + mat([[0.5,0,0],[0,0.5,0],[3,4,1]], a) + b')'"},
  };
  // Two expressions per row, binary first: row i has its binary text at 2 * i and its ASCII text
  // at 2 * i + 1. The loop below relies on this order.
  std::vector<std::string> expressions;
  for (const Row& row : rows) {
    expressions.push_back(std::string("(lambda a: ") + row.expected + ")(False)");
    expressions.push_back(std::string("(lambda a: ") + row.expected + ")(True)");
  }
  // One Python process evaluates the whole table, rather than one process per case.
  const std::vector<std::string> expected = w2d_test::python_hex(expressions, Prologue);
  // python_hex returns an empty list when Python fails, so the test must stop here before the loop
  // indexes past the end.
  ASSERT_EQ(expected.size(), 2 * std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    for (bool binary : {true, false}) {
      SCOPED_TRACE(std::string(rows[i].what) + (binary ? " (binary)" : " (ASCII)"));
      Memory_File memory(binary);
      EXPECT_EQ(rows[i].write(memory), Done);
      EXPECT_EQ(memory.take(), expected[2 * i + (binary ? 0 : 1)]);
    }
  }
}

// An object remembers that it has been written, and emit then succeeds without output. take()
// clears the bytes at each step, so the next comparison sees just what that step added.
TEST(Views, WrittenOnceUntilTheyChange) {
  Memory_File memory(true);
  WT_Named_View view(WT_Logical_Box(0, 0, 1, 1), WT_Toolkit_String("v"));
  // In the binary form there is no line break before the opening parenthesis.
  const std::string once = w2d_test::hex(std::string("(NamedView 0,0 1,1 v)"));
  EXPECT_EQ(view.emit(memory.file), Done);
  EXPECT_EQ(memory.take(), once);
  EXPECT_EQ(view.emit(memory.file), Done);
  EXPECT_EQ(memory.take(), "");
  // Set from an identical view it stays written; a new box makes it go out again.
  view.set(WT_Named_View(WT_Logical_Box(0, 0, 1, 1), WT_Toolkit_String("v")));
  EXPECT_EQ(view.emit(memory.file), Done);
  EXPECT_EQ(memory.take(), "");
  // The box has the same values as before and still makes the view go out: set_box marks the
  // change without comparing, unlike set() above.
  view.set_box(WT_Logical_Box(0, 0, 1, 1));
  EXPECT_EQ(view.emit(memory.file), Done);
  EXPECT_EQ(memory.take(), once);
  // A view without a box has nothing a reader could take back.
  WT_Named_View boxless;
  // The refusal must leave no partial text behind, hence the check of the stream after it.
  EXPECT_EQ(boxless.emit(memory.file), WT_Result::Result_Not_Supported);
  EXPECT_EQ(memory.take(), "");
}

// Runs lists of one, two and three views, so that a first, a middle and a last item are covered.
// For a count of 2 the text is "(NamedView 0,0 9,9 a)(NamedView 1,1 9,9 b)".
TEST(Views, AListWritesEveryViewInOrder) {
  for (int count = 1; count <= 3; ++count) {
    Memory_File memory(true);
    WT_Named_View_List list;
    std::string expected;
    for (int i = 0; i < count; ++i) {
      const std::string name(1, static_cast<char>('a' + i));
      // The view passed in is a temporary that dies with this statement, so the later emit works
      // on the list's own copy.
      list.add_copy(WT_Named_View(WT_Logical_Box(i, i, 9, 9), WT_Toolkit_String(name.c_str())));
      expected += "(NamedView " + std::to_string(i) + "," + std::to_string(i) + " 9,9 " + name +
                  ")";
    }
    EXPECT_EQ(list.emit(memory.file), Done);
    EXPECT_EQ(memory.take(), w2d_test::hex(expected)) << count;
    // All written now: a second emit writes nothing.
    EXPECT_EQ(list.emit(memory.file), Done);
    EXPECT_EQ(memory.take(), "") << count;
  }
}

// The steps build on each other through the file's record of the current view; changing their
// order changes what is written. emit_if_changed compares with that record first and looks for the
// definition afterwards.
TEST(Views, ANamedViewGoesOutAfterItsDefinitionAndViewsCompareByBox) {
  Memory_File memory(true);
  WT_View by_name(WT_Toolkit_String("door"));
  // Views compare by box alone: a view by name whose box is still the all-zero default equals
  // the default current view, so it is never written, with or without a definition.
  EXPECT_EQ(by_name.emit_if_changed(memory.file), Done);
  EXPECT_EQ(memory.take(), "");
  // No definition in the pending rendition: nothing is written.
  by_name.set_box(WT_Logical_Box(1, 1, 2, 2));
  EXPECT_EQ(by_name.emit_if_changed(memory.file), WT_Result::Result_Named_View_Not_Found);
  EXPECT_EQ(memory.take(), "");
  // The definition goes into the pending rendition, where the lookup by name searches. Emitting
  // the view then writes the definition first, so a reader meets the name before its use.
  memory.file.pending_rendition().drawing_info().named_views().add_copy(
      WT_Named_View(WT_Logical_Box(1, 1, 2, 2), WT_Toolkit_String("door")));
  EXPECT_EQ(by_name.emit_if_changed(memory.file), Done);
  EXPECT_EQ(memory.take(), w2d_test::hex(std::string("(NamedView 1,1 2,2 door)(View 'door')")));
  // Views compare by their boxes only: another name with the same box is not written, and
  // neither is a named view whose box equals the current one.
  WT_View other_name(WT_Toolkit_String("window"));
  other_name.set_box(WT_Logical_Box(1, 1, 2, 2));
  EXPECT_EQ(other_name.emit_if_changed(memory.file), Done);
  EXPECT_EQ(memory.take(), "");
  // A different box becomes the current one. That makes the box of by_name, 1,1 2,2, count as a
  // change again in the last step.
  WT_View box(WT_Logical_Box(1, 1, 3, 3));
  EXPECT_EQ(box.emit_if_changed(memory.file), Done);
  EXPECT_EQ(memory.take(), w2d_test::hex(std::string("(View 1,1 3,3)")));
  // The definition went out once: the name again writes only the reference.
  EXPECT_EQ(by_name.emit_if_changed(memory.file), Done);
  EXPECT_EQ(memory.take(), w2d_test::hex(std::string("(View 'door')")));
}

// ---- Reading ------------------------------------------------------------------------------

std::string real(double value) {
  char text[40];
  // 17 significant digits identify a double exactly, so comparing the texts compares the values
  // bit for bit, apart from NaNs. The longest such text has 24 characters and fits the buffer.
  std::snprintf(text, sizeof(text), "%.17g", value);
  return text;
}

// Prints the corners as stored, without ordering them. This shows that reading keeps the stream's
// order: "100,50 10,5" comes back the same, though writing would normalise it.
std::string box_text(const WT_Logical_Box& box) {
  return std::to_string(box.m_min.m_x) + "," + std::to_string(box.m_min.m_y) + " " +
         std::to_string(box.m_max.m_x) + "," + std::to_string(box.m_max.m_y);
}

// Gives the class code as text: in the rows below a named view shows as 42, a view as 65 and units
// as 62.
std::string describe_object(WT_File&, const WT_Object& object) {
  return std::to_string(object.class_code());
}

// Flattens the state the reading rows care about into one line: the change mask, the named views
// in list order, the current view and three elements of the units' matrix. The view comes from the
// rendering options, the rest from the drawing info.
std::string describe_views(WT_File& file) {
  WT_Rendition& rendition = file.current_rendition();
  WT_Drawing_Info& info = rendition.drawing_info();
  char mask[8];
  std::snprintf(mask, sizeof(mask), "%04X", info.changes());
  std::string text = std::string("mask ") + mask + " views";
  for (WT_Item* item = info.named_views().head(); item != nullptr; item = item->next()) {
    const auto* view = static_cast<const WT_Named_View*>(item);
    // A view may have no box; box() is then null and must not be dereferenced.
    text += " " + w2d_test::text_of(view->name()) + "=" +
            (view->box() != nullptr ? box_text(*view->box()) : "none");
  }
  const WT_View& view = rendition.rendering_options().view();
  text += " view " + box_text(view.box()) + " '" + w2d_test::text_of(view.name()) + "'";
  const WT_Units& units = info.units();
  // Element (0, 0) shows the x scale, (3, 0) and (3, 1) the offset, matching the last-row layout
  // of the written matrix.
  text += " units '" + w2d_test::text_of(units.name()) + "' " + real(units.transform()(0, 0)) +
          " " + real(units.transform()(3, 0)) + " " + real(units.transform()(3, 1));
  return text;
}

// The last number is element (2, 0), the x offset of the 3 by 3 matrix, which is why the expected
// texts end in 0.
std::string describe_plot_info(WT_File& file) {
  const WT_Plot_Info& info = file.current_rendition().plot_info();
  return std::string(info.show() ? "show" : "hide") + " " + std::to_string(info.rotation()) +
         (info.units() == WT_Plot_Info::Inches ? " in " : " mm ") + real(info.paper_width()) +
         " " + real(info.paper_height()) + " " + real(info.lower_left().m_x) + " " +
         real(info.lower_left().m_y) + " " + real(info.upper_right().m_x) + " " +
         real(info.upper_right().m_y) + " " + real(info.transform()(0, 0)) + " " +
         real(info.transform()(1, 1)) + " " + real(info.transform()(2, 0));
}

// Appended to each stream so that a successful read finishes with "end" as its last entry.
const std::string End = "(EndOfDWF)";

TEST(Views, ReadIntoTheDrawingInfoAndTheRenderingOptions) {
  struct Row {
    const char* what;
    std::string stream;
    // Class codes in the order read, closed by "end", or by "result" and its number when the
    // reading stops with a failure.
    std::vector<std::string> objects;
    std::string state;  // checked when not empty
    bool transform = false;
  };
  // Named views set bit 0200 of the mask and units bit 0400, while a view adds no bit there. In
  // the transform row x 5 of the named view gives (5 + 10) * 2 = 30, but x 5 of the view box gives
  // 5 * 2 + 10 = 20. The lookup by name is case-sensitive: 'Door' does not find door.
  const Row rows[] = {
      {"two named views in stream order; a view by name takes its box",
       "(NamedView 100,50 10,5 door)(NamedView 1,2 3,4 'a b')(View 'a b')",
       {"42", "42", "65", "end"},
       "mask 0200 views door=100,50 10,5 a b=1,2 3,4 view 1,2 3,4 'a b' units '' 1 0 0"},
      {"a view box, and a view by an empty name that keeps it",
       "(NamedView 1,1 2,2 x)(View 5,6 7,8)(View '')",
       {"42", "65", "65", "end"},
       "mask 0200 views x=1,1 2,2 view 0,0 0,0 '' units '' 1 0 0"},
      {"units, stored with their bit",
       "(Units ft ((2 0 0 0)(0 2 0 0)(0 0 1 0)(100 200 0 1)))",
       {"62", "end"},
       "mask 0400 views view 0,0 0,0 '' units 'ft' 2 100 200"},
      {"a wide view name in the binary form",
       "(NamedView 0,0 1,1 " + w2d_test::wide_block(u"\u7B2C\u5C0F") + ")",
       {"42", "end"},
       "mask 0200 views U+7B2CU+5C0F=0,0 1,1 view 0,0 0,0 '' units '' 1 0 0"},
      {"under an output transform of offset (10, 0) and scale 2, a named view is read as "
       "(coordinate + offset) * scale and a view box as coordinate * scale + offset",
       "(NamedView 5,5 15,15 t)(View 5,5 15,15)",
       {"42", "65", "end"},
       "mask 0200 views t=30,10 50,30 view 20,10 40,30 '' units '' 1 0 0",
       true},
      {"a view by name without any named view", "(View 'door')", {"result 2"}, ""},
      {"a view by a name not defined", "(NamedView 1,1 2,2 door)(View 'Door')",
       {"42", "result 2"}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const bool transform = row.transform;
    const w2d_test::Read_Outcome outcome = w2d_test::read_both_feeds(
        "(W2D V06.01)" + row.stream + End, describe_object, describe_views,
        [transform](WT_File& file) {
          if (!transform) return;
          file.heuristics().set_apply_transform(true);
          file.heuristics().set_transform(WT_Transform(WT_Logical_Point(10, 0), 2, 2, 0));
        });
    EXPECT_EQ(outcome.objects, row.objects);
    // Rows that end in a failure leave the state empty, and just their objects are compared.
    if (!row.state.empty()) {
      EXPECT_EQ(outcome.state, row.state);
    }
  }
}

TEST(PlotInfo, ReadWithTheRulesOfTheDrawingVersion) {
  // Paper 8.5 by 11, clip corners (0.25, 0.25) and (8.25, 10.75), and a matrix of scale 2; the
  // rows share it so that they differ in the fields before it.
  const std::string sheet = "8.5 11 0.25 0.25 8.25 10.75 ((2 0 0)(0 2 0)(0 0 1))";
  const std::string old_creator = "(Creator 'Genuine Draftix Mark4 (T')";
  // The old producers' rescale, computed in Python in the same order.
  const std::vector<std::string> rescaled = w2d_test::python_hex(
      {"b'%.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g' % rescale(8.5, 11, 0.25, 0.25, 8.25, "
       "10.75, 2.0)"},
      R"py(
def rescale(W, H, x0, y0, x1, y1, s):
    W2, H2 = W * 25.4, H * 25.4
    X1, Y1 = W2 - (W - x1), H2 - (H - y1)
    s2 = (max(X1 - x0, Y1 - y0) * 1.1) / ((max(x1 - x0, y1 - y0) * 1.1) / s)
    return (W2, H2, x0, y0, X1, Y1, s2, s2)
)py");
  ASSERT_EQ(rescaled.size(), 1u);
  std::string rescaled_text;
  // Turns the hex back into characters, two digits at a time, since the state to compare is plain
  // text.
  for (size_t i = 0; i + 1 < rescaled[0].size(); i += 2)
    rescaled_text += static_cast<char>(std::stoi(rescaled[0].substr(i, 2), nullptr, 16));
  struct Row {
    const char* what;
    std::string stream;
    std::string state;
  };
  // At version 601 an angle goes to the nearest quarter turn: 130 is 40 from 90 but 50 from 180.
  // At version 40 the word flipped gives the turn and a number gives none. The word show is
  // case-sensitive, so Show hides. The rescale needs both the creator and millimetres, and the
  // last three rows vary one of these at a time.
  const Row rows[] = {
      {"version 601: a rotation of 130 is 90", "(W2D V06.01)(PlotInfo show 130 in " + sheet + ")",
       "show 90 in 8.5 11 0.25 0.25 8.25 10.75 2 2 0"},
      {"version 601: 140 is 180", "(W2D V06.01)(PlotInfo hide 140 mm " + sheet + ")",
       "hide 180 mm 8.5 11 0.25 0.25 8.25 10.75 2 2 0"},
      {"version 40: the word flipped is 90",
       "(DWF V00.40)(PlotInfo show flipped in " + sheet + ")",
       "show 90 in 8.5 11 0.25 0.25 8.25 10.75 2 2 0"},
      {"version 40: the number 90 is no rotation",
       "(DWF V00.40)(PlotInfo show 90 in " + sheet + ")",
       "show 0 in 8.5 11 0.25 0.25 8.25 10.75 2 2 0"},
      {"version 38: no rotation at all; any word but show hides",
       "(DWF V00.38)(PlotInfo Show mm " + sheet + ")",
       "hide 0 mm 8.5 11 0.25 0.25 8.25 10.75 2 2 0"},
      {"an old creator's millimetre sheet is rescaled before the copy",
       "(W2D V06.01)" + old_creator + "(PlotInfo hide 0 mm " + sheet + ")",
       "hide 0 mm " + rescaled_text + " 0"},
      {"an old creator's inch sheet is kept",
       "(W2D V06.01)" + old_creator + "(PlotInfo hide 0 in " + sheet + ")",
       "hide 0 in 8.5 11 0.25 0.25 8.25 10.75 2 2 0"},
      {"a millimetre sheet of another creator is kept",
       "(W2D V06.01)(Creator 'Genuine Draftix Mark5 (T')(PlotInfo hide 0 mm " + sheet + ")",
       "hide 0 mm 8.5 11 0.25 0.25 8.25 10.75 2 2 0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const w2d_test::Read_Outcome outcome = w2d_test::read_both_feeds(
        row.stream + End, describe_object, describe_plot_info,
        [](WT_File& file) { file.heuristics().set_began_with_w2d(false); });
    // back() on an empty vector is undefined, so the test stops here if nothing was read.
    ASSERT_FALSE(outcome.objects.empty());
    EXPECT_EQ(outcome.objects.back(), "end");
    EXPECT_EQ(outcome.state, row.state);
  }
}

}  // namespace
