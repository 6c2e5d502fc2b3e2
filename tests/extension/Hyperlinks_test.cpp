// The hyperlinks that go with plotted entities, as the DWF driver's extension object receives
// them during whole sheets: an entity's own, those of the block references it sits in (outermost
// first), those of a text's fields, with the "Hyperlink Flags" option set before each; the block
// stacks with their pops; the extra hyperlink of a nested entity; and the small text class.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "extension/BlockStack.h"
#include "extension/Hyperlinks.h"
#include "platform/host/db/Fields.h"
#include "platform/host/sim/DrawingBuilder.h"
#include "platform/host/sim/HostSim.h"
#include "platform/host/sim/PlotEngine.h"
#include "tests/extension/PlotHarness.h"

namespace {

using plot_test::SheetSteps;

const std::vector<std::string> kHyperlinkCalls = {"beginHyperlinks", "addHyperlink", "endHyperlinks"};

class HyperlinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostSim::reset();
    QxDMMReactorManagerImp::instance().nodeCache()->clear();
  }
  void TearDown() override {
    HostSim::Counters counters = HostSim::counters();
    EXPECT_EQ(counters.openObjects, 0) << "an object was left open";
    EXPECT_EQ(counters.outBuffers, 0) << "a host text was not freed";
    EXPECT_EQ(counters.hyperlinkCollections, 0) << "a hyperlink collection was not deleted";
    EXPECT_EQ(counters.badDelBuffers, 0);
    EXPECT_EQ(counters.badCloses, 0);
  }

  // Plots the model layout (block contents expanded) and gives the hyperlink calls.
  std::vector<std::string> plot(HostSim::DrawingBuilder& drawing) {
    EntityReactor reactor;
    CEndSheetData record;
    SheetSteps sheetSteps(reactor, record);
    sheetSteps.omitHyperlinks = omitHyperlinks;
    HostSim::PlotEngine engine(drawing.database());
    engine.plotObject().addLayoutReactor(&sheetSteps);
    if (!hasFlagsOption) {
      engine.beginSheet = [](HostSim::PlotEngine& e) { e.pageDevice().option_table()->remove(u"Hyperlink Flags"); };
    }
    HostSim::SheetSetup sheet;
    sheet.layout = drawing.modelLayout();
    sheet.hasFilePointerOption = false;
    engine.plot({sheet});
    EXPECT_TRUE(engine.escapedExceptions().empty());
    EXPECT_EQ(reactor.hyperlinks().blockStackTop, nullptr) << "the end of the entities drops every block stack";
    touched = engine.info().touchedEntities();
    return engine.extension().lines(kHyperlinkCalls);
  }

  bool omitHyperlinks = false;
  bool hasFlagsOption = true;
  std::vector<QxDbEntity*> touched;
};

std::string link(const char* first, const char* second, const char* third, const char* flags) {
  return std::string("addHyperlink(\"") + first + "\", \"" + second + "\", \"" + third + "\") flags=" + flags;
}

const std::string kBegin = "beginHyperlinks()";
const std::string kEnd = "endHyperlinks()";

TEST_F(HyperlinksTest, ABlockReferencesHyperlinksGoWithEveryEntityInsideIt) {
  HostSim::DrawingBuilder drawing;
  QxDbBlockTableRecord* door = drawing.beginBlock(u"DOOR");
  QxDbLine* leaf = drawing.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(1, 0, 0));
  drawing.endBlock();
  QxDbBlockReference* insert = drawing.addBlockReference(door, QxGePoint3d(2, 2, 0));
  drawing.addHyperlink(insert, u"door.html", u"Door", u"D1", 4);
  drawing.addHyperlink(leaf, u"leaf.html", u"Leaf", u"", 1);
  drawing.addHyperlink(leaf, u"hinge.html", u"Hinge", u"", 2);
  // The block's hyperlink keeps its own flags when it goes with the leaf.
  EXPECT_EQ(plot(drawing), (std::vector<std::string>{
                               kBegin, link("door.html", "Door", "D1", "4"), kEnd,
                               kBegin, link("door.html", "Door", "D1", "4"), link("leaf.html", "Leaf", "", "1"),
                               link("hinge.html", "Hinge", "", "2"), kEnd,
                               // The block end is inside the block too.
                               kBegin, link("door.html", "Door", "D1", "4"), kEnd}));
  omitHyperlinks = true;
  EXPECT_EQ(plot(drawing), (std::vector<std::string>{kBegin, kEnd, kBegin, kEnd, kBegin, kEnd}));
}

TEST_F(HyperlinksTest, NestedBlocksGiveTheOutermostHyperlinksFirst) {
  HostSim::DrawingBuilder drawing;
  QxDbBlockTableRecord* inner = drawing.beginBlock(u"INNER");
  QxDbLine* line = drawing.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(1, 0, 0));
  drawing.endBlock();
  QxDbBlockTableRecord* outer = drawing.beginBlock(u"OUTER");
  QxDbBlockReference* innerInsert = drawing.addBlockReference(inner, QxGePoint3d(0, 0, 0));
  drawing.endBlock();
  QxDbBlockReference* outerInsert = drawing.addBlockReference(outer, QxGePoint3d(5, 5, 0));
  drawing.addHyperlink(outerInsert, u"outer", u"", u"", 1);
  drawing.addHyperlink(innerInsert, u"inner", u"", u"", 2);
  drawing.addHyperlink(line, u"own", u"", u"", 3);
  const std::string outerLink = link("outer", "", "", "1");
  const std::string innerLink = link("inner", "", "", "2");
  EXPECT_EQ(plot(drawing), (std::vector<std::string>{
                               kBegin, outerLink, kEnd,                                       // outer insert
                               kBegin, outerLink, innerLink, kEnd,                            // inner insert
                               kBegin, outerLink, innerLink, link("own", "", "", "3"), kEnd,  // the line
                               kBegin, outerLink, innerLink, kEnd,                            // inner block end
                               kBegin, outerLink, kEnd}));                                    // outer block end
}

TEST_F(HyperlinksTest, ATextWithoutHyperlinksHandsOnThoseOfItsFields) {
  struct Row {
    const char* what;
    bool ownHyperlink;
    bool topFieldHyperlink;
    bool fetchFails;
    std::vector<std::string> expected;
  };
  const std::string top = link("top", "Top", "", "5");
  const std::string first = link("first", "First", "", "6");
  const std::string second = link("second", "Second", "", "7");
  const Row rows[] = {
      {"two children with hyperlinks, the field itself without", false, false, false,
       {kBegin, first, second, kEnd}},
      {"the field and its children", false, true, false, {kBegin, top, first, second, kEnd}},
      {"a field hyperlink that cannot be fetched is skipped", false, true, true, {kBegin, first, second, kEnd}},
      {"a text with a hyperlink of its own", true, true, false, {kBegin, link("own", "", "", "1"), kEnd}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    HostSim::DrawingBuilder drawing;
    QxDbText* text = drawing.addText(u"Room 101", QxGePoint3d(0, 0, 0));
    if (row.ownHyperlink) drawing.addHyperlink(text, u"own", u"", u"", 1);
    QxDbField* field = drawing.addField(text);
    if (row.topFieldHyperlink) drawing.setFieldHyperlink(field, u"top", u"Top", u"", u"Room", 5);
    field->setFailsHyperlinkFetch(row.fetchFails);
    drawing.setFieldHyperlink(drawing.addChildField(field), u"first", u"First", u"", u"1", 6);
    drawing.addChildField(field);
    drawing.setFieldHyperlink(drawing.addChildField(field), u"second", u"Second", u"", u"2", 7);
    EXPECT_EQ(plot(drawing), row.expected);
  }
}

TEST_F(HyperlinksTest, EntitiesWithoutHyperlinksQueriesOrFlags) {
  HostSim::DrawingBuilder drawing;
  QxDbLine* linked = drawing.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(1, 0, 0));
  drawing.addHyperlink(linked, u"a", u"b", u"c", 9);
  QxDbLine* after = drawing.addLine(QxGePoint3d(0, 1, 0), QxGePoint3d(1, 1, 0));
  QxDbLine* later = drawing.addLine(QxGePoint3d(0, 2, 0), QxGePoint3d(1, 2, 0));
  QxDbLine* failing = drawing.addLine(QxGePoint3d(0, 3, 0), QxGePoint3d(1, 3, 0));
  failing->setFailsHyperlinkQuery(true);
  drawing.addHyperlink(failing, u"never", u"", u"", 1);
  drawing.addEntity<QxDb3dPolylineVertex>();
  drawing.addEntity<QxDbSequenceEnd>();
  // A vertex and a sequence end get no call at all; a failed query gives an empty group.
  const std::vector<std::string> expected = {kBegin, link("a", "b", "c", "9"), kEnd, kBegin, kEnd, kBegin, kEnd,
                                             kBegin, kEnd};
  EXPECT_EQ(plot(drawing), expected);
  // The entity after one with hyperlinks tells the host its output changed; the next does not.
  EXPECT_NE(std::find(touched.begin(), touched.end(), after), touched.end());
  EXPECT_EQ(std::find(touched.begin(), touched.end(), later), touched.end());
  // Without the option the hyperlinks still go out, with no flags set.
  hasFlagsOption = false;
  std::vector<std::string> withoutFlags = expected;
  withoutFlags[1] = link("a", "b", "c", "none");
  EXPECT_EQ(plot(drawing), withoutFlags);
}

TEST_F(HyperlinksTest, TheExtraHyperlinkOfANestedEntityComesLast) {
  HostSim::DrawingBuilder drawing;
  QxDbText* text = drawing.addText(u"T", QxGePoint3d(0, 0, 0));
  drawing.setFieldHyperlink(drawing.addField(text), u"field", u"", u"", u"", 3);
  QxApPlotReactorInfoImp host;
  VX_Plot_Device device;
  VX_Option* flags = device.option_table()->add(u"Hyperlink Flags");
  host.setDevices(&device, &device);
  host.setEntity(text);
  RecordingExtensionObject extension;
  extension.setHyperlinkFlagsDevice(&device);
  HyperlinkState state;
  // The host's sub-entity query gives address, sub-location, description; the driver gets
  // address, description, sub-location. A text with an extra hyperlink does not hand on its
  // fields' hyperlinks.
  const ExtraHyperlink extra{u"address", u"sub-location", u"description", 12};
  emitHyperlinks(state, &extension, &host, text, &extra);
  EXPECT_EQ(extension.lines(), (std::vector<std::string>{kBegin, link("address", "description", "sub-location", "12"),
                                                         kEnd}));
  EXPECT_EQ(flags->value()->as_integer(), 12);
  EXPECT_FALSE(state.hadHyperlinks);
  extension.clear();
  emitHyperlinks(state, nullptr, &host, text, &extra);
  emitHyperlinks(state, &extension, &host, nullptr, &extra);
  EXPECT_TRUE(extension.lines().empty());
}

// A hyperlink protocol extension that gives every entity one fixed hyperlink.
class FixedHyperlinkExtension : public QxDbEntityHyperlinkPE {
 public:
  Drfx::ErrorStatus hyperlinkCollection(const QxDbObject*, QxDbHyperlinkCollection*& collection, bool,
                                        bool) override {
    collection = new QxDbHyperlinkCollection({QxDbHyperlinkData{u"fixed", u"", u"", 5}});
    return Drfx::eOk;
  }
};

TEST_F(HyperlinksTest, EachClassKeepsTheExtensionFoundForItUntilTheStateIsCleared) {
  HostSim::DrawingBuilder drawing;
  QxDbLine* line = drawing.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(1, 0, 0));
  drawing.addHyperlink(line, u"own", u"", u"", 1);
  QxDbCircle* circle = drawing.addCircle(QxGePoint3d(0, 0, 0), 1.0);
  QxApPlotReactorInfoImp host;
  host.setEntity(line);
  RecordingExtensionObject extension;
  HyperlinkState state;
  const auto emitted = [&](const QxDbEntity* entity) {
    extension.clear();
    emitHyperlinks(state, &extension, &host, entity);
    return extension.lines();
  };
  // Without a device there is no "Hyperlink Flags" option, and the calls carry no flags.
  const std::vector<std::string> own = {kBegin, "addHyperlink(\"own\", \"\", \"\")", kEnd};
  const std::vector<std::string> fixed = {kBegin, "addHyperlink(\"fixed\", \"\", \"\")", kEnd};
  const std::vector<std::string> none = {kBegin, kEnd};
  EXPECT_EQ(emitted(line), own);
  // Lines get an extension of their own; the one found for the class is kept until the clear
  // that the entity reactor makes at each sheet's begin and end.
  FixedHyperlinkExtension lineExtension;
  HostSim::attachExtension(QxDbLine::desc(), QxDbEntityHyperlinkPE::desc(), &lineExtension);
  EXPECT_EQ(emitted(line), own);
  state.extensions.clear();
  EXPECT_EQ(emitted(line), fixed);
  EXPECT_EQ(emitted(circle), none) << "other classes keep the host's extension";
  // An object of another class attached in place of the extension gives no collection.
  QxRxDictionary impostor;
  HostSim::attachExtension(QxDbLine::desc(), QxDbEntityHyperlinkPE::desc(), &impostor);
  state.extensions.clear();
  EXPECT_EQ(emitted(line), none);
  EXPECT_EQ(state.extensions.of(*line), nullptr);
  HostSim::attachExtension(QxDbLine::desc(), QxDbEntityHyperlinkPE::desc(), nullptr);
  state.extensions.clear();
  EXPECT_EQ(emitted(line), own);
}

TEST_F(HyperlinksTest, AMultipleInsertStaysForOnePopPerInstance) {
  HostSim::DrawingBuilder drawing;
  QxDbBlockTableRecord* block = drawing.beginBlock(u"B");
  drawing.endBlock();
  QxDbBlockReference* below = drawing.addBlockReference(block, QxGePoint3d(0, 0, 0));
  QxDbMInsertBlock* array = drawing.addMInsert(block, QxGePoint3d(0, 0, 0), 2, 3, 1.0, 1.0);
  CBlockStack* top = nullptr;
  CBlockStack::push(top, *below, false);
  CBlockStack* plain = top;
  CBlockStack::push(top, *array, false);
  ASSERT_NE(dynamic_cast<CMultipleBlockStack*>(top), nullptr);
  // Popping a stack that is not the top does nothing.
  plain->pop(top);
  for (int pop = 1; pop <= 5; ++pop) {
    top->pop(top);
    ASSERT_NE(top, plain) << "left after " << pop << " pops";
  }
  top->pop(top);
  EXPECT_EQ(top, plain) << "left with the sixth pop";
  CBlockStack::push(top, *below, true);
  EXPECT_EQ(top, plain) << "nothing is pushed while hyperlinks are omitted";
  CBlockStack::discardAll(top);
  EXPECT_EQ(top, nullptr);
}

TEST(WideStringTest, TailsAndCopies) {
  struct Row {
    const char16_t* text;
    int64_t start;
    const char16_t* tail;
  };
  const Row rows[] = {
      {u"hyperlink", 5, u"link"}, {u"hyperlink", 0, u"hyperlink"}, {u"hyperlink", -3, u"hyperlink"},
      {u"hyperlink", 9, u""},     {u"hyperlink", 40, u""},         {u"", 0, u""},
  };
  for (const Row& row : rows) {
    CWideString text(row.text);
    CWideString tail = text.Mid(row.start);
    EXPECT_EQ(std::u16string(tail.text()), row.tail);
    EXPECT_EQ(tail.buffer() == nullptr, row.tail[0] == 0) << "an empty text holds no buffer";
    CWideString copy = tail;
    EXPECT_EQ(std::u16string(copy.text()), row.tail);
    EXPECT_EQ(copy.length(), tail.length());
  }
  EXPECT_EQ(CWideString(nullptr).buffer(), nullptr);
}

}  // namespace
