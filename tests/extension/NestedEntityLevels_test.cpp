// The nesting levels inside a plotted entity over the host stand-in: tables of chains with the
// change each makes and the steps, touches and hyperlinks that follow (each step logged with
// the host's current entity at the time), the sub-entity hyperlinks and their host texts, and
// the state left behind when a step fails.
#include "extension/NestedEntityLevels.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/db/Entities.h"
#include "platform/host/db/Fields.h"
#include "platform/host/plot/PlotInfo.h"
#include "platform/host/sim/DrawingBuilder.h"
#include "platform/host/sim/HostSim.h"
#include "tests/support/TestSupport.h"

namespace {

using dwftest::ascii;
using Log = std::vector<std::string>;

// The objects of the drawing by the names the rows use.
class Objects {
 public:
  // Kept in both directions: rows name objects to build chains, and the log turns the host's
  // pointers back into names.
  void add(const std::string& name, QxRxObject* object) {
    _byName[name] = object;
    _names[object] = name;
  }
  // "null" stands for a null level in a chain. An unknown name throws, so a misspelt row fails
  // loudly instead of passing as a level that gets skipped.
  QxRxObject* operator[](const std::string& name) const {
    if (name == "null") return nullptr;
    auto found = _byName.find(name);
    if (found == _byName.end()) throw std::invalid_argument("no object " + name);
    return found->second;
  }
  // "(none)" means the host had no current entity, "(unknown)" one that was never registered;
  // either makes a log line differ from the expected one.
  std::string nameOf(const QxRxObject* object) const {
    if (object == nullptr) return "(none)";
    auto found = _names.find(object);
    return found != _names.end() ? found->second : "(unknown)";
  }
  // Null entries are kept, so a chain has as many levels as the row has names.
  QxArray<QxRxObject*> chain(const std::vector<std::string>& names) const {
    QxArray<QxRxObject*> chain;
    for (const std::string& name : names) chain.append((*this)[name]);
    return chain;
  }

 private:
  std::map<std::string, QxRxObject*> _byName;
  std::map<const QxRxObject*, std::string> _names;
};

// The host's information object, logging each touch with the entity current at the time.
class LoggingInfo : public QxApPlotReactorInfoImp {
 public:
  LoggingInfo(Log& log, const Objects& objects) : _log(log), _objects(objects) {}
  // Only touched(true) is logged. The name shows which entity was current: "touch T" before the
  // hyperlinks of a nested T, "touch B" when the plotted entity has been put back.
  void touched(bool changed) override {
    QxApPlotReactorInfoImp::touched(changed);
    if (changed) _log.push_back("touch " + _objects.nameOf(entity()));
  }

 private:
  Log& _log;
  const Objects& _objects;
};

// The entity reactor's steps, logged with the host's current entity. A step may be told to
// throw, standing for a toolkit failure inside it.
class RecordingSteps : public NestedLevelSteps {
 public:
  RecordingSteps(Log& log, const Objects& objects) : _log(log), _objects(objects) {}
  // No expected line carries " start", so a level described with fromStart set would fail its row.
  void describeEntity(QxApPlotEntityReactorInfo* info, bool fromStart) override {
    expectSetByTheLevels(info);
    record("describe " + _objects.nameOf(info->entity()) + (fromStart ? " start" : ""));
  }
  // " top" tells the end of level 0 from that of a nested level, as in "end D top" after "end T1".
  void endEntity(QxApPlotEntityReactorInfo* info, bool topLevel) override {
    expectSetByTheLevels(info);
    record("end " + _objects.nameOf(info->entity()) + (topLevel ? " top" : ""));
  }
  // The entity is passed and is also the host's current one; both must be the same object when the
  // hyperlinks go out.
  void emitEntityHyperlinks(QxApPlotEntityReactorInfo* info, QxDbEntity* entity, const ExtraHyperlink* extra) override {
    EXPECT_EQ(info->entity(), entity) << "the hyperlinks of an entity go out while it is the host's";
    std::string line = "links " + _objects.nameOf(entity);
    // Three cases stay apart in the log: no extra hyperlink adds nothing, one with texts is
    // written out with its flags, and one whose first text is null reads "extra=none".
    if (extra != nullptr && extra->first != nullptr) {
      line += " extra=" + ascii(extra->first) + "|" + ascii(extra->second) + "|" + ascii(extra->third) +
              " flags=" + std::to_string(extra->flags);
    } else if (extra != nullptr) {
      line += " extra=none";
    }
    record(line);
  }
  // A complete log line, such as "end T2", at which the step throws. Empty means no failure, since
  // every recorded line has text.
  std::string throwAt;

 private:
  // The levels make each level the host's entity before a step, which clears the flag that
  // accompanies the entity (the rows start with it set).
  static void expectSetByTheLevels(QxApPlotEntityReactorInfo* info) {
    // The assertion returns from this helper only, not from the step that called it, so the step
    // is still recorded after a failed check.
    auto* own = dynamic_cast<QxApPlotReactorInfoImp*>(info);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->entityFlag()) << "the step's entity was not set through the host";
  }
  void record(const std::string& line) {
    // Logged before the throw, so the failing step itself appears in the expected log.
    _log.push_back(line);
    if (line == throwAt) throw std::runtime_error("step failed: " + line);
  }
  Log& _log;
  const Objects& _objects;
};

class NestedEntityLevelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostSim::reset();
    _drawing = std::make_unique<HostSim::DrawingBuilder>(u"C:\\plans\\tower.dwg");
    HostSim::DrawingBuilder& d = *_drawing;
    // The texts and the solid are added between beginBlock and endBlock and so belong to the
    // block; the references to it are made after it is closed.
    QxDbBlockTableRecord* block = d.beginBlock(u"DOOR");
    QxDbText* t = d.addText(u"T", QxGePoint3d());
    _objects.add("T", t);
    _objects.add("U", d.addText(u"U", QxGePoint3d()));
    _objects.add("T1", d.addText(u"T1", QxGePoint3d()));
    _objects.add("T2", d.addText(u"T2", QxGePoint3d()));
    _objects.add("S", d.addEntity<QxDb3dSolid>());
    d.endBlock();
    QxDbBlockReference* b = d.addBlockReference(block, QxGePoint3d());
    _objects.add("B", b);
    // Derived from another reference class on purpose: level 0 of this class gets its own describe
    // and end steps, while for B and M they are left out.
    _objects.add("D", d.addBlockReference<QxDbDynamicBlockReference>(block, QxGePoint3d()));
    _objects.add("M", d.addMInsert(block, QxGePoint3d(), 2, 2, 1.0, 1.0));
    // A runtime object of the chain that is not an entity.
    _objects.add("X", d.modelLayout());
    // Only marker 7 on T and marker 5 on B have a hyperlink. Markers 9 and 6 in the rows therefore
    // stand for the move to a place without one.
    d.addSubHyperlink(t, 7, u"addr7", u"desc7", u"sub7", 3);
    d.addSubHyperlink(b, 5, u"addr5", u"desc5", u"sub5", 1);
  }

  // Runs after every test, also those in which a step threw: each text the host handed out for a
  // hyperlink must have been given back once the test is over.
  void TearDown() override {
    HostSim::Counters counters = HostSim::counters();
    EXPECT_EQ(counters.outBuffers, 0) << "a host text was not given back";
    EXPECT_EQ(counters.badDelBuffers, 0);
  }

  // Gives null for "X", which is in the chain's objects but is no entity.
  QxDbEntity* entity(const std::string& name) const { return dynamic_cast<QxDbEntity*>(_objects[name]); }

  std::unique_ptr<HostSim::DrawingBuilder> _drawing;
  Objects _objects;
};

struct Call {
  // From the outside in: the first name is level 0, the last one the object drawn.
  std::vector<std::string> chain;
  int64_t marker;
  // The change this call is expected to report, compared with what the levels return.
  NestedChange code;
  bool topLevel = true;
};

struct Row {
  const char* what;
  std::string entity;
  std::vector<Call> calls;
  Log log;  // every call's log, then the entity's end
};

// One plotted entity: the host's information with it current (its flag set, as the host leaves
// it), the steps, the levels with the entity begun, and the log they share.
struct Plot {
  // In the initialisers "objects" is the parameter, which hides the member, so info and steps can
  // use it although the member of that name is bound last.
  Plot(const Objects& objects, QxDbEntity* plotted) : info(log, objects), steps(log, objects), objects(objects) {
    // The flag starts set so that the steps can tell whether the levels set the entity through the
    // host: doing so clears it.
    info.setEntity(plotted, true);
    levels.beginEntity();
  }
  NestedChange change(const std::vector<std::string>& chain, int64_t marker, bool topLevel = true) {
    return levels.change(&info, objects.chain(chain), marker, topLevel, steps);
  }
  void finish() { levels.finishEntity(&info, steps); }

  // Declared first because info and steps keep references to it; it is built before them and
  // destroyed after them.
  Log log;
  LoggingInfo info;
  RecordingSteps steps;
  NestedEntityLevels levels;
  const Objects& objects;
};

// The rows show when the host is touched: a path change touches the plotted entity before any
// level ends, a leaf change does not. A level is ended before its replacement is described,
// innermost first. When [B, U, T2, T] shrinks to [B, U], T and T2 end and U is described again as
// the new leaf. A marker change writes hyperlinks when the new marker has one, or when the
// previous one had and it must be replaced: 7 gives "links T extra=...", 9 then plain "links T".
const Row kRows[] = {
    {"[B, T] then [B, U]: the object drawn changes, T is ended and U described",
     "B",
     {{{"B", "T"}, 0, NestedChange::kFirst}, {{"B", "U"}, 0, NestedChange::kLeaf}},
     {"describe T", "end T", "describe U", "touch B", "end U"}},
    {"a 3D solid inside the chain ends it there: its insides are no levels",
     "B",
     {{{"B", "S", "T"}, 0, NestedChange::kFirst}},
     {"describe S", "touch B", "end S"}},
    {"the first change with [B] alone is the entity's own drawing: nothing is described",
     "B",
     {{{"B"}, 0, NestedChange::kFirst}},
     {"touch B"}},
    {"the same chain with another marker handles only the sub-entity hyperlinks",
     "B",
     {{{"B", "T"}, 0, NestedChange::kFirst},
      {{"B", "T"}, 7, NestedChange::kMarker},
      {{"B", "T"}, 7, NestedChange::kNothing},
      {{"B", "T"}, 9, NestedChange::kMarker}},
     {"describe T", "touch T", "links T extra=addr7|sub7|desc7 flags=3", "touch T", "links T", "touch B", "end T"}},
    {"closing after [B, T1, T2] ends levels 2 and 1, innermost first; B stays for its own end",
     "B",
     {{{"B", "T1", "T2"}, 0, NestedChange::kFirst}},
     {"describe T1", "describe T2", "touch B", "end T2", "end T1"}},
    {"a multiple insert is level 0 of its chain as a plain block reference is",
     "M",
     {{{"M", "T1", "T2"}, 0, NestedChange::kFirst}},
     {"describe T1", "describe T2", "touch M", "end T2", "end T1"}},
    {"another block-reference class is a level like the others: described and ended here too",
     "D",
     {{{"D", "T1", "T2"}, 0, NestedChange::kFirst}},
     {"describe D", "describe T1", "describe T2", "touch D", "end T2", "end T1", "end D top"}},
    {"paths that change in the middle, grow and shrink end the levels left and begin the new",
     "B",
     {{{"B", "T1", "T2"}, 0, NestedChange::kFirst},
      {{"B", "U", "T2"}, 0, NestedChange::kPath},
      {{"B", "U", "T2", "T"}, 0, NestedChange::kPath},
      {{"B", "U"}, 0, NestedChange::kPath}},
     {"describe T1", "describe T2",                                // first
      "touch B", "end T2", "end T1", "describe U", "describe T2",  // level 1 changed
      "touch B", "describe T",                                     // one level more
      "touch B", "end T", "end T2", "describe U",                  // two levels fewer
      "touch B", "end U"}},                                        // the entity's end
    {"a chain that empties drops its levels without ending them",
     "B",
     {{{"B", "T"}, 0, NestedChange::kFirst}, {{}, 0, NestedChange::kNothing}},
     {"describe T", "touch B"}},
    {"an empty chain with markers handles the entity's own sub-entity hyperlinks",
     "B",
     {{{}, 5, NestedChange::kFirst}, {{}, 6, NestedChange::kMarker}, {{}, 6, NestedChange::kNothing}},
     {"touch B", "links B extra=addr5|sub5|desc5 flags=1", "touch B", "links B", "touch B"}},
    {"levels that are not entities (or null) are skipped; such a leaf leaves the entity current",
     "B",
     {{{"B", "X", "T"}, 0, NestedChange::kFirst},
      {{"B", "X"}, 0, NestedChange::kPath},
      {{"B", "null"}, 0, NestedChange::kLeaf}},
     {"describe T", "touch B", "end T", "touch B"}},
    {"a one-level chain is ended as top level only when the call says so",
     "B",
     {{{"T"}, 0, NestedChange::kFirst}, {{"U"}, 0, NestedChange::kLeaf, true}, {{"T"}, 0, NestedChange::kLeaf, false}},
     {"end T top", "describe U", "end U", "describe T", "touch B"}},
    {"an entity that began and never nested closes nothing", "B", {}, {}},
};

TEST_F(NestedEntityLevelsTest, ChainsGiveTheirChangesAndSteps) {
  for (const Row& row : kRows) {
    QxDbEntity* plotted = entity(row.entity);
    Plot plot(_objects, plotted);
    for (size_t i = 0; i < row.calls.size(); ++i) {
      const Call& call = row.calls[i];
      NestedChange code = plot.change(call.chain, call.marker, call.topLevel);
      EXPECT_EQ(static_cast<int>(code), static_cast<int>(call.code)) << row.what << ", call " << i + 1;
      // While a change runs, the levels make nested objects the host's current entity; after each
      // call the plotted one must be back, or the host would go on with the wrong entity.
      EXPECT_EQ(plot.info.entity(), plotted)
          << row.what << ", call " << i + 1 << ": the plotted entity is current again";
      // The marker is saved on every one of these calls, also when the change reported is
      // kNothing.
      EXPECT_EQ(plot.levels.savedMarker(), call.marker) << row.what;
    }
    // The closing steps belong to the expected log too, so the comparison comes after this call.
    plot.finish();
    EXPECT_EQ(plot.log, row.log) << row.what;
    EXPECT_EQ(plot.info.entity(), plotted) << row.what;
    EXPECT_FALSE(plot.levels.isEntityBegun()) << row.what;
    EXPECT_FALSE(plot.levels.isClosing()) << row.what;
    EXPECT_FALSE(plot.levels.hadSubHyperlink()) << row.what << ": the entity's end clears the sub-entity hyperlink";
  }
}

TEST_F(NestedEntityLevelsTest, TheChainIsKeptAsFarAsItCounts) {
  Plot plot(_objects, entity("B"));
  plot.change({"B", "S", "T", "U"}, 4, true);
  // The solid S ends the chain when something follows it: of B, S, T, U only B and S are kept, so
  // a move between parts inside the solid is no change of path.
  ASSERT_EQ(plot.levels.savedChain().length(), 2);
  EXPECT_EQ(plot.levels.savedChain()[0], _objects["B"]);
  EXPECT_EQ(plot.levels.savedChain()[1], _objects["S"]);
  // Pins the step by which the saved array grows.
  EXPECT_EQ(plot.levels.savedChain().growLength(), 8);
  // The solid as the object drawn is a level like any other.
  plot.change({"B", "T", "S"}, 4, true);
  EXPECT_EQ(plot.levels.savedChain().length(), 3);
}

TEST_F(NestedEntityLevelsTest, WithoutACurrentEntityNothingChanges) {
  Plot plot(_objects, entity("B"));
  // Marker 7 on T has a hyperlink, so the state to be preserved includes a set hadSubHyperlink,
  // not just a chain and a number.
  plot.change({"B", "T"}, 7, true);
  plot.log.clear();

  // Both ways of having no entity are tried: an information object without a current one, and no
  // information object at all. Chain, marker and hyperlink state must stay those of the earlier
  // call, not those of the refused [B, U] with 9.
  plot.info.setEntity(nullptr);
  EXPECT_EQ(plot.change({"B", "U"}, 9, true), NestedChange::kNoEntity);
  EXPECT_EQ(plot.levels.change(nullptr, _objects.chain({"B", "U"}), 9, true, plot.steps), NestedChange::kNoEntity);
  EXPECT_TRUE(plot.log.empty());
  ASSERT_EQ(plot.levels.savedChain().length(), 2);
  EXPECT_EQ(plot.levels.savedChain()[1], _objects["T"]);
  EXPECT_EQ(plot.levels.savedMarker(), 7);
  EXPECT_TRUE(plot.levels.hadSubHyperlink());
}

TEST_F(NestedEntityLevelsTest, ASubEntityExtensionOfAnotherClassIsNotUsed) {
  // Something else registered under the protocol for texts: the texts then have no sub-entity
  // hyperlinks, and the object is never called as one.
  QxRxDictionary impostor;
  // A lookup for T under this protocol now finds an object, but one of the wrong class. Its class
  // has to be checked before use; marker 7 would otherwise lead to a call on a dictionary.
  HostSim::attachExtension(QxDbText::desc(), QxDbSubHyperlink::desc(), &impostor);
  Plot plot(_objects, entity("B"));
  EXPECT_EQ(plot.change({"B", "T"}, 7, true), NestedChange::kFirst);
  EXPECT_EQ(plot.log, Log({"describe T"}));
  EXPECT_FALSE(plot.levels.hadSubHyperlink());
  // Takes the registration back before the local object is destroyed, so that no pointer to it
  // stays behind for later tests.
  HostSim::attachExtension(QxDbText::desc(), QxDbSubHyperlink::desc(), nullptr);
}

TEST_F(NestedEntityLevelsTest, AFailedStepLeavesTheHostAndTheChainInStep) {
  struct FailureRow {
    const char* what;
    std::string throwAt;
    Log log;
  };
  const FailureRow rows[] = {
      {"a level that cannot be described", "describe T1", {"describe T1"}},
      {"a leaf that cannot be described", "describe T2", {"describe T1", "describe T2"}},
  };
  for (const FailureRow& row : rows) {
    Plot plot(_objects, entity("B"));
    plot.steps.throwAt = row.throwAt;
    // The step's exception reaches the caller; the levels tidy up but do not swallow it.
    EXPECT_THROW(plot.change({"B", "T1", "T2"}, 0, true), std::runtime_error) << row.what;
    EXPECT_EQ(plot.log, row.log) << row.what;
    EXPECT_EQ(plot.info.entity(), entity("B")) << row.what << ": the host points at the plotted entity again";
    // The whole chain counts as entered, even T2 in the first row, which was never described. That
    // is why the end of the entity below ends T2 as well as T1 in both rows.
    EXPECT_EQ(plot.levels.savedChain().length(), 3) << row.what << ": the levels count as entered";
    EXPECT_FALSE(plot.levels.isEntityBegun()) << row.what;

    // The end of the entity ends each entered level once.
    plot.log.clear();
    // Lets the closing steps run without a failure, so the log shows what the end does after a
    // broken change.
    plot.steps.throwAt.clear();
    plot.finish();
    EXPECT_EQ(plot.log, Log({"touch B", "end T2", "end T1"})) << row.what;
  }
}

TEST_F(NestedEntityLevelsTest, AFailedEndStillEndsTheEntity) {
  Plot plot(_objects, entity("B"));
  plot.change({"B", "T1", "T2"}, 0, true);
  // The failure now comes in the first closing step, while the levels are in the middle of ending
  // the entity.
  plot.steps.throwAt = "end T2";
  EXPECT_THROW(plot.finish(), std::runtime_error);
  // Everything is reset although the end threw: a closing state or chain left behind would be
  // taken for part of the next entity.
  EXPECT_FALSE(plot.levels.isClosing());
  EXPECT_FALSE(plot.levels.isEntityBegun());
  EXPECT_EQ(plot.levels.savedChain().length(), 0);
  EXPECT_EQ(plot.info.entity(), entity("B"));

  // The next entity starts afresh.
  plot.log.clear();
  plot.steps.throwAt.clear();
  plot.levels.beginEntity();
  // kFirst, and a log with nothing but "describe U", show that neither T1 nor T2 was carried over
  // into the new entity.
  EXPECT_EQ(plot.change({"B", "U"}, 0, true), NestedChange::kFirst);
  EXPECT_EQ(plot.log, Log({"describe U"}));
}

}  // namespace
