// The named-view and view-extent steps over the host stand-in, checked through the recording
// extension object's call log: which views fall on the sheet and with which corners, the
// named-view list, the view called "INITIAL", the sheet's twist, and the order of the extents
// for each rotation code.
#include "extension/NamedViews.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/driver/RecordingExtensionObject.h"
#include "platform/host/plot/PlotInfo.h"
#include "platform/host/sim/DrawingBuilder.h"
#include "platform/host/sim/HostSim.h"

namespace {

using Lines = std::vector<std::string>;

// Passed to lines() so that a row compares these three kinds of call and no others. The expected
// lines stand in the order the calls were made, so a row fixes the sequence as well as the
// numbers.
const Lines kViewOperations = {"addNamedView", "setInitialView", "setNamedViews"};

// What a row may change before the step runs.
struct ViewSetup {
  // References into the fixture: a row changes the very objects that the step then reads. They are
  // good until the next prepare(), which replaces the drawing and the information object.
  HostSim::DrawingBuilder& drawing;
  QxApPlotReactorInfoImp& info;
  SheetLayout& layout;

  // The point is the view's centre, not a corner. Centre (20, 20) with width 20 and height 10
  // covers (10, 15) to (30, 25), which arrives as (1100, 2250) and (1300, 2150). The final true
  // marks a paper view. The record is returned so that a row can go on changing it, for example
  // erase it.
  QxDbViewTableRecord* paperView(const char16_t* name, double cx, double cy, double width, double height) {
    return drawing.addNamedView(name, QxGePoint2d(cx, cy), width, height, true);
  }
  // Sets the code and its angle together, so that the two fields of the layout agree while a row
  // compares twists, which are angles.
  void layoutRotation(int32_t code) {
    layout.rotationCode = code;
    layout.rotationAngle = rotationAngleOf(code);
  }
};

struct ViewRow {
  const char* what;
  // Runs after prepare() and before the step, so it can override any default set there.
  std::function<void(ViewSetup&)> setUp;
  Lines lines;
};

// The sheet of every row: the window (0, 0) to (100, 50) in drawing units, mapped to DWF
// coordinates as x = 1000 + 10 * x and y = 2000 + 10 * y; the view straight down, no twist, a
// paper layout without rotation. So a corner (x, y) arrives as (1000 + 10x, 2000 + 10y), and
// the sheet's own INITIAL as (1000, 2500) to (2000, 2000).
const char* const kSheetInitial[] = {"addNamedView(\"INITIAL\", 1000, 2500, 2000, 2000)",
                                     "setInitialView(1000, 2500, 2000, 2000)"};

// The sheet's own INITIAL goes out after the list, so its two lines are appended at the end. Rows
// in which a view of the drawing is the initial one, or in which INITIAL has other corners, write
// all their lines out instead.
Lines withSheetInitial(Lines lines) {
  lines.insert(lines.end(), std::begin(kSheetInitial), std::end(kSheetInitial));
  return lines;
}

// The rows don't depend on each other, since prepare() runs before each. Cutting, traced for
// "East": centre (90, 40) and size 40 by 40 cover x 70 to 110 and y 20 to 60; the sheet leaves 70
// to 100 and 20 to 50, hence (1700, 2500) and (2000, 2200).
const ViewRow kRows[] = {
    {"a drawing without views: an empty list and the sheet window as INITIAL", [](ViewSetup&) {},
     withSheetInitial({"setNamedViews()"})},
    {"a paper view inside the sheet goes out with its corners (left, top) and (right, bottom)",
     [](ViewSetup& s) { s.paperView(u"North", 20, 20, 20, 10); },
     withSheetInitial({"addNamedView(\"North\", 1100, 2250, 1300, 2150)", "setNamedViews(\"North\" paper)"})},
    {"a view reaching beyond the sheet is cut to the sheet window",
     [](ViewSetup& s) { s.paperView(u"East", 90, 40, 40, 40); },
     withSheetInitial({"addNamedView(\"East\", 1700, 2500, 2000, 2200)", "setNamedViews(\"East\" paper)"})},
    {"a negative width and height are the same rectangle",
     [](ViewSetup& s) { s.paperView(u"Flipped", 20, 20, -20, -10); },
     withSheetInitial({"addNamedView(\"Flipped\", 1100, 2250, 1300, 2150)", "setNamedViews(\"Flipped\" paper)"})},
    {"a view that only touches the sheet's edge is listed, not sent",
     [](ViewSetup& s) {
       // Centre x 110 less half the width of 20 puts the left edge at 100, exactly the sheet's
       // right edge. "Top" has its bottom at 55 - 5 = 50, the sheet's top edge. The overlap has no
       // area, so neither view is sent.
       s.paperView(u"Edge", 110, 25, 20, 10);
       s.paperView(u"Top", 50, 55, 20, 10);
     },
     withSheetInitial({"setNamedViews(\"Edge\" paper, \"Top\" paper)"})},
    {"in a paper layout a model view is listed, not sent",
     [](ViewSetup& s) { s.drawing.addNamedView(u"Model view", QxGePoint2d(20, 20), 20, 10, false); },
     withSheetInitial({"setNamedViews(\"Model view\" model)"})},
    {"in the model layout a model view is sent and a paper view is not",
     [](ViewSetup& s) {
       // Both views cover the same rectangle, so only their kind, model or paper, can decide which
       // one is sent.
       s.layout.isModelLayout = true;
       s.drawing.addNamedView(u"Model view", QxGePoint2d(20, 20), 20, 10, false);
       s.paperView(u"Paper view", 20, 20, 20, 10);
     },
     withSheetInitial({"addNamedView(\"Model view\", 1100, 2250, 1300, 2150)",
                       "setNamedViews(\"Model view\" model, \"Paper view\" paper)"})},
    {"a view called initial in any case is the initial view, and no other INITIAL is made",
     [](ViewSetup& s) {
       // "Initial" covers (45, 20) to (55, 30). Its setInitialView comes right after its own
       // addNamedView and repeats the same corners, before the list; the sheet's INITIAL comes
       // after the list.
       s.paperView(u"West", 10, 10, 10, 10);
       s.paperView(u"Initial", 50, 25, 10, 10);
     },
     {"addNamedView(\"West\", 1050, 2150, 1150, 2050)", "addNamedView(\"Initial\", 1450, 2300, 1550, 2200)",
      "setInitialView(1450, 2300, 1550, 2200)", "setNamedViews(\"West\" paper, \"Initial\" paper)"}},
    {"an initial view that is not sent leaves the INITIAL to be made",
     [](ViewSetup& s) { s.drawing.addNamedView(u"initial", QxGePoint2d(20, 20), 20, 10, false); },
     withSheetInitial({"setNamedViews(\"initial\" model)"})},
    {"a view twisted by less than 1e-5 is sent, by 1e-5 or more not",
     [](ViewSetup& s) {
       // The twist is the last argument, so the direction has to be spelled out. The four values
       // stand on both sides of the limit and in both signs: the size of the difference counts,
       // and 1e-5 itself is already too much.
       s.drawing.addNamedView(u"Near", QxGePoint2d(20, 20), 20, 10, true, QxGeVector3d(0, 0, 1), 0.0000099);
       s.drawing.addNamedView(u"Below", QxGePoint2d(20, 20), 20, 10, true, QxGeVector3d(0, 0, 1), -0.0000099);
       s.drawing.addNamedView(u"Off", QxGePoint2d(20, 20), 20, 10, true, QxGeVector3d(0, 0, 1), 0.00001);
       s.drawing.addNamedView(u"Off below", QxGePoint2d(20, 20), 20, 10, true, QxGeVector3d(0, 0, 1), -0.00001);
     },
     withSheetInitial({"addNamedView(\"Near\", 1100, 2250, 1300, 2150)",
                       "addNamedView(\"Below\", 1100, 2250, 1300, 2150)",
                       "setNamedViews(\"Near\" paper, \"Below\" paper, \"Off\" paper, \"Off below\" paper)"})},
    {"directions are compared normalised: any length of the sheet's direction, no other",
     [](ViewSetup& s) {
       // (0, 0, 5) and (0, 0, 0.25) both normalise to (0, 0, 1), so "Long" matches the sheet. (0,
       // 1, 1) normalises to about (0, 0.707, 0.707) and does not.
       HostSim::setPointVariable(u"VIEWDIR", QxGePoint3d(0, 0, 5));
       s.drawing.addNamedView(u"Long", QxGePoint2d(20, 20), 20, 10, true, QxGeVector3d(0, 0, 0.25));
       s.drawing.addNamedView(u"Tilted", QxGePoint2d(20, 20), 20, 10, true, QxGeVector3d(0, 1, 1));
     },
     withSheetInitial(
         {"addNamedView(\"Long\", 1100, 2250, 1300, 2150)", "setNamedViews(\"Long\" paper, \"Tilted\" paper)"})},
    {"the sheet window's corners may come in any order",
     [](ViewSetup& s) {
       // Positions 58 and 59 hold one corner of the window, 60 and 61 the opposite one. Here the
       // upper right corner comes first, yet the result must equal that of the plain "North" row.
       s.info.setSheetReal(58, 100);
       s.info.setSheetReal(59, 50);
       s.info.setSheetReal(60, 0);
       s.info.setSheetReal(61, 0);
       s.paperView(u"North", 20, 20, 20, 10);
     },
     withSheetInitial({"addNamedView(\"North\", 1100, 2250, 1300, 2150)", "setNamedViews(\"North\" paper)"})},
    {"a quarter turn: the sheet's twist takes the rotation, corners turn about the origin",
     [](ViewSetup& s) {
       // A quarter turn takes a corner (x, y) to (y, -x) before the mapping. The left top (10, 25)
       // of "Turned" becomes (25, -10) and arrives as (1250, 1900); the sheet's right bottom (100,
       // 0) becomes (0, -100) and arrives as (1000, 1000).
       s.layoutRotation(1);
       // 6.0 + 1.570796325 less one full turn of 6.2831853.
       HostSim::setRealVariable(u"VIEWTWIST", 6.0);
       // The view's twist equals the sheet's total, rotation included, so it is sent. "Straight"
       // has no twist and is therefore only listed, although it covers the same rectangle.
       s.drawing.addNamedView(u"Turned", QxGePoint2d(20, 20), 20, 10, true, QxGeVector3d(0, 0, 1), 1.287611025);
       s.paperView(u"Straight", 20, 20, 20, 10);
     },
     {"addNamedView(\"Turned\", 1250, 1900, 1150, 1700)", "setNamedViews(\"Turned\" paper, \"Straight\" paper)",
      "addNamedView(\"INITIAL\", 1500, 2000, 1000, 1000)", "setInitialView(1500, 2000, 1000, 1000)"}},
    {"INITIAL takes the current view's window cut to the sheet window",
     [](ViewSetup& s) {
       // Positions 26 to 29 hold the current view's window, here (-10, 10) to (40, 60). Cut to the
       // sheet it is (0, 10) to (40, 50), so INITIAL goes out as (1000, 2500) and (1400, 2100).
       s.info.setSheetReal(26, -10);
       s.info.setSheetReal(27, 10);
       s.info.setSheetReal(28, 40);
       s.info.setSheetReal(29, 60);
     },
     {"setNamedViews()", "addNamedView(\"INITIAL\", 1000, 2500, 1400, 2100)",
      "setInitialView(1000, 2500, 1400, 2100)"}},
    {"a current view beside the sheet leaves INITIAL at the sheet window",
     [](ViewSetup& s) {
       // x from 200 to 240 lies wholly to the right of the sheet's edge at 100. There is nothing
       // left to cut to, so the full window is used.
       s.info.setSheetReal(26, 200);
       s.info.setSheetReal(27, 10);
       s.info.setSheetReal(28, 240);
       s.info.setSheetReal(29, 60);
     },
     withSheetInitial({"setNamedViews()"})},
    {"erased views are neither listed nor sent",
     [](ViewSetup& s) {
       // Same rectangle as "Kept", so the erased state alone makes the difference.
       s.paperView(u"Gone", 20, 20, 20, 10)->setErased(true);
       s.paperView(u"Kept", 20, 20, 20, 10);
     },
     withSheetInitial({"addNamedView(\"Kept\", 1100, 2250, 1300, 2150)", "setNamedViews(\"Kept\" paper)"})},
    {"without the host's list context views are sent but not listed",
     [](ViewSetup& s) {
       // The list call is still made, with no entries; sending the views does not depend on the
       // context.
       s.info.setNamedViewContext(nullptr);
       s.paperView(u"North", 20, 20, 20, 10);
     },
     withSheetInitial({"addNamedView(\"North\", 1100, 2250, 1300, 2150)", "setNamedViews()"})},
    {"a twist of a damaged drawing ends the walk like any other",
     [](ViewSetup& s) {
       // At 1e300 taking off one full turn does not change a double at all, so subtracting turn by
       // turn would never end. The step has to finish; "North", without twist, does not match and
       // is only listed.
       HostSim::setRealVariable(u"VIEWTWIST", 1e300);
       s.paperView(u"North", 20, 20, 20, 10);
     },
     withSheetInitial({"setNamedViews(\"North\" paper)"})},
};

class NamedViewsTest : public ::testing::Test {
 protected:
  void SetUp() override { prepare(); }

  // Builds the state every row starts from. SetUp calls it for the single tests, and the table
  // test calls it again for each row, so nothing a row changed reaches the next one.
  void prepare() {
    HostSim::reset();
    // The recording object is a member that lives through all rows of a test. Without this, the
    // calls of earlier rows would show up in the next comparison.
    _extension.clear();
    _drawing = std::make_unique<HostSim::DrawingBuilder>(u"C:\\plans\\tower.dwg");
    _info = std::make_unique<QxApPlotReactorInfoImp>();
    _info->setDatabase(_drawing->database());
    _info->setExtensionObject(&_extension);
    _info->setDrawingText(u"C:\\plans\\tower.dwg|A1");
    _info->setSheetReal(58, 0);
    _info->setSheetReal(59, 0);
    _info->setSheetReal(60, 100);
    _info->setSheetReal(61, 50);
    // Origin (1000, 2000) and a scale of 10 in both directions; the expected corners in the table
    // rest on these four numbers.
    _info->setDwfMapping(1000, 2000, 10, 10);
    HostSim::setPointVariable(u"VIEWDIR", QxGePoint3d(0, 0, 1));
    HostSim::setRealVariable(u"VIEWTWIST", 0.0);
    _layout = SheetLayout();
    _layout.layoutName = u"A1";
  }

  // Called after a step, also one that failed inside: whatever it opened must be closed and the
  // iterator deleted, with no bad close on the way.
  void expectNothingLeft(const char* what) {
    HostSim::Counters counters = HostSim::counters();
    EXPECT_EQ(counters.openObjects, 0) << what << ": a table or view was left open";
    EXPECT_EQ(counters.tableIterators, 0) << what << ": the table iterator was not deleted";
    EXPECT_EQ(counters.badCloses, 0) << what;
  }

  // Must be taken after prepare(), because it refers to the objects behind the two pointers, which
  // prepare() replaces.
  ViewSetup viewSetup() { return ViewSetup{*_drawing, *_info, _layout}; }

  std::unique_ptr<HostSim::DrawingBuilder> _drawing;
  std::unique_ptr<QxApPlotReactorInfoImp> _info;
  RecordingExtensionObject _extension;
  SheetLayout _layout;
};

TEST_F(NamedViewsTest, ViewsThatFallOnTheSheetAreSent) {
  for (const ViewRow& row : kRows) {
    prepare();
    ViewSetup setup = viewSetup();
    row.setUp(setup);
    sendNamedViews(_info.get(), _layout);
    EXPECT_EQ(_extension.lines(kViewOperations), row.lines) << row.what;
    expectNothingLeft(row.what);
  }
}

TEST_F(NamedViewsTest, ListEntriesCarryTheDrawingText) {
  _drawing->addNamedView(u"North", QxGePoint2d(20, 20), 20, 10, true);
  _drawing->addNamedView(u"Model", QxGePoint2d(20, 20), 20, 10, false);
  sendNamedViews(_info.get(), _layout);
  const RecordedCall* list = nullptr;
  // Keeps the last matching call; the assertion below stops the test before a null pointer could
  // be read.
  for (const RecordedCall& call : _extension.calls())
    if (call.operation == "setNamedViews") list = &call;
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->namedViews.size(), 2u);
  EXPECT_EQ(list->namedViews[0].drawingText, u"C:\\plans\\tower.dwg|A1");
  EXPECT_EQ(list->namedViews[0].viewName, u"North");
  EXPECT_FALSE(list->namedViews[0].modelView);
  EXPECT_EQ(list->namedViews[1].drawingText, u"C:\\plans\\tower.dwg|A1");
  EXPECT_TRUE(list->namedViews[1].modelView);
}

// Without a database there are no views to walk, but the window and its mapping come from the
// information object, so the empty list and the sheet's INITIAL still go out.
TEST_F(NamedViewsTest, WithoutADrawingOnlyTheInitialViewGoesOut) {
  _info->setDatabase(nullptr);
  sendNamedViews(_info.get(), _layout);
  EXPECT_EQ(_extension.lines(kViewOperations), withSheetInitial({"setNamedViews()"}));
}

TEST_F(NamedViewsTest, WithoutAnExtensionObjectNothingIsAsked) {
  _drawing->addNamedView(u"North", QxGePoint2d(20, 20), 20, 10, true);
  _info->setExtensionObject(nullptr);
  // The setup may have read the sheet values itself, so the counts start at zero right before the
  // two steps.
  _info->resetSheetCallCounts();
  sendNamedViews(_info.get(), _layout);
  sendViewExtents(_info.get(), _layout);
  for (int position : {1, 26, 30, 52, 55, 58, 76}) EXPECT_EQ(_info->sheetCallCount(position), 0) << position;
  // A null information object must be accepted by both steps as well; there is nothing to observe
  // here except that they return.
  sendNamedViews(nullptr, _layout);
  sendViewExtents(nullptr, _layout);
  expectNothingLeft("no extension object");
}

// A driver whose named-view call fails, standing for any failure inside the step.
class FailingExtension : public RecordingExtensionObject {
 public:
  // Throws without recording, so a failed call leaves no line in the log.
  void addNamedView(const QxWChar*, int32_t, int32_t, int32_t, int32_t) override {
    throw std::runtime_error("driver failure");
  }
};

// The step is called without expecting a throw, so an exception that escaped it would fail the
// test. The failure strikes at the first of two views, in the middle of the walk, and the empty
// log shows that neither the list nor an initial view followed.
TEST_F(NamedViewsTest, AFailureEndsTheStepAndClosesWhatItOpened) {
  FailingExtension failing;
  _info->setExtensionObject(&failing);
  _drawing->addNamedView(u"North", QxGePoint2d(20, 20), 20, 10, true);
  _drawing->addNamedView(u"South", QxGePoint2d(20, 20), 20, 10, true);
  sendNamedViews(_info.get(), _layout);
  EXPECT_TRUE(failing.lines(kViewOperations).empty());
  expectNothingLeft("a failing driver");
}

TEST(SheetTwistTest, TheRotationIsAddedAndFullTurnsTakenOff) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    const char* what;
    double viewTwist;
    double rotation;
    double twist;
  };
  // Compared exactly, so the expected values are written as the same additions and subtractions in
  // the same order: taking off two turns one after the other may round differently from a plain
  // 3.0.
  const Row rows[] = {
      {"no twist, no rotation", 0.0, 0.0, 0.0},
      {"one full turn taken off the sum", 6.0, kQuarterTurnAngle, 6.0 + kQuarterTurnAngle - kFullTurnAngle},
      {"exactly one full turn is none", kFullTurnAngle, 0.0, 0.0},
      {"just under a full turn stays", 6.28318529, 0.0, 6.28318529},
      {"two turns and a half", 2 * kFullTurnAngle + 3.0, 0.0,
       2 * kFullTurnAngle + 3.0 - kFullTurnAngle - kFullTurnAngle},
      {"a negative twist is kept", -1.0, kHalfTurnAngle, -1.0 + kHalfTurnAngle},
      {"a negative twist below a turn is kept too", -7.0, 0.0, -7.0},
  };
  for (const Row& row : rows) EXPECT_EQ(sheetTwist(row.viewTwist, row.rotation), row.twist) << row.what;
  // The example of a quarter turn and VIEWTWIST 6.0, to the rounding of doubles.
  EXPECT_NEAR(sheetTwist(6.0, kQuarterTurnAngle), 1.287611025, 1e-12);
  // A damaged drawing's twist of many turns is reduced at once, into one turn.
  double huge = sheetTwist(1e300, 0.0);
  // Only the range is checked, since the exact remainder of so large a number says nothing useful.
  // Infinity and NaN must come back as they are; a plain fmod would turn infinity into NaN.
  EXPECT_GE(huge, 0.0);
  EXPECT_LT(huge, kFullTurnAngle);
  EXPECT_EQ(sheetTwist(inf, 0.0), inf);
  EXPECT_TRUE(std::isnan(sheetTwist(std::nan(""), 0.0)));
}

TEST_F(NamedViewsTest, ExtentsFollowTheRotation) {
  // a, b, c, d from positions 30 to 33; e, f from 36 and 37.
  _info->setSheetReal(30, 1.5);
  // Six different values, so that any two arguments exchanged in the call change the recorded
  // line.
  _info->setSheetReal(31, 2.5);
  _info->setSheetReal(32, 3.5);
  _info->setSheetReal(33, 4.5);
  _info->setSheetReal(36, 5.5);
  _info->setSheetReal(37, 6.5);
  struct Row {
    int32_t rotationCode;
    int32_t extentsKind;
    const char* line;
  };
  const Row rows[] = {
      {0, 0, "setViewExtents(5.5, 6.5, 1.5, 4.5, 3.5, 2.5, 1)"},  // e, f, a, d, c, b
      {1, 0, "setViewExtents(6.5, 5.5, 4.5, 3.5, 2.5, 1.5, 1)"},  // f, e, d, c, b, a
      {2, 0, "setViewExtents(5.5, 6.5, 3.5, 2.5, 1.5, 4.5, 1)"},  // e, f, c, b, a, d
      {3, 0, "setViewExtents(6.5, 5.5, 2.5, 1.5, 4.5, 3.5, 1)"},  // f, e, b, a, d, c
      {5, 0, "setViewExtents(5.5, 6.5, 1.5, 4.5, 3.5, 2.5, 1)"},  // any other code: as 0
      {-1, 0, "setViewExtents(5.5, 6.5, 1.5, 4.5, 3.5, 2.5, 1)"},
      {0, 1, "setViewExtents(5.5, 6.5, 1.5, 4.5, 3.5, 2.5, 0)"},  // the host's kind 1: flag 0
      {0, 2, "setViewExtents(5.5, 6.5, 1.5, 4.5, 3.5, 2.5, 1)"},
  };
  for (const Row& row : rows) {
    // The comparison below takes the whole log without a filter, so each row needs an empty one.
    // It also proves that the step makes exactly one call.
    _extension.clear();
    _layout.rotationCode = row.rotationCode;
    // Position 52 is the extents kind. Kind 1 gives 0 as the last argument; kinds 0 and 2 give 1.
    _info->setSheetInt(52, row.extentsKind);
    sendViewExtents(_info.get(), _layout);
    EXPECT_EQ(_extension.lines(), Lines({row.line})) << "code " << row.rotationCode << ", kind " << row.extentsKind;
  }
}

}  // namespace
