// The entity reactor driven through whole sheets in the host's order: the object nodes it puts
// into a real W2D file before each entity's graphics, bytes in both stream forms against an
// encoder written in Python from the node forms alone; where it finds the stream and which
// node it goes back to; the DMM helper object; and DMM reactors that fail.
#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "extension/DMMHelper.h"
#include "platform/host/Variables.h"
#include "platform/host/db/Entities.h"
#include "platform/host/sim/DrawingBuilder.h"
#include "platform/host/sim/HostSim.h"
#include "platform/host/sim/PlotEngine.h"
#include "tests/extension/PlotHarness.h"
#include "tests/support/TestSupport.h"
#include "w2d/Polyline.h"

namespace {

using plot_test::callsOf;
using plot_test::firstPoint;
using plot_test::idText;
using plot_test::MemoryW2DFile;
using plot_test::NodeGivingReactor;
using plot_test::pathOf;
using plot_test::Registration;
using plot_test::secondPoint;
using plot_test::SheetSteps;

using EntityReactorTest = plot_test::PlotTest;

// The node forms, as a reader of the stream takes them: the first time a number with a name
// appears, "(Node n name)" (a line break first in ASCII streams; the name bare, single-quoted
// when it holds a blank or a special byte, or as wide text when it is not ASCII); after that the
// number alone, in ASCII "(Node n)", in binary 0x0E for one more than the last number written,
// 'n' and an int16 difference of at most 32767, else 'N' and the int32 number. Two-point
// polylines are 0x0C with int16 deltas (binary) or "L x,y x,y" after a nested line break.
const char* const kEncoder = R"(
import struct, sys
def token(s):
    if s == '' or s[0] == '"' or any(ord(c) <= 0x20 or c in "'(){}\\" for c in s):
        return b"'" + s.replace('\\', '\\\\').replace("'", "\\'").encode('ascii') + b"'"
    return s.encode('ascii')
def name(s, binary):
    if all(ord(c) <= 127 for c in s):
        return token(s)
    units = s.encode('utf-16-le')
    if binary:
        return b'{' + struct.pack('<i', len(units) // 2) + units + b'}'
    return b'"' + ''.join('%04X' % u for u in struct.unpack('<%dH' % (len(units) // 2), units)).encode() + b'"'
def encode(events, names, binary):
    out, last, named, base = b'', None, set(), (0, 0)
    for event in events:
        if event[0] == 'node':
            n = event[1]
            s = names.get(n, '')
            if s and n not in named:
                named.add(n)
                out += (b'' if binary else b'\r\n') + b'(Node %d ' % n + name(s, binary) + b')'
            elif not binary:
                out += b'\r\n(Node %d)' % n
            elif last is not None and n - last == 1:
                out += b'\x0e'
            elif last is not None and -32767 <= n - last <= 32767:
                out += b'n' + struct.pack('<h', n - last)
            else:
                out += b'N' + struct.pack('<i', n)
            last = n
        else:
            x0, y0, x1, y1 = event[1:]
            if binary:
                out += b'\x0c' + struct.pack('<hhhh', x0 - base[0], y0 - base[1], x1 - x0, y1 - y0)
                base = (x1, y1)
            else:
                out += b'\r\n   L %d,%d %d,%d' % (x0, y0, x1, y1)
    return out
exec(sys.stdin.read())
)";

// The binary streams of the event lists (Python lists of the encoder's events), as hex, from
// one run of the encoder.
std::vector<std::string> encodedBinaryRows(const std::vector<std::string>& eventLists, const std::string& names) {
  std::string input = "names = " + names + "\nfor events in [";
  for (const std::string& events : eventLists) input += events + ", ";
  input += "]:\n    print(encode(events, names, True).hex())\n";
  std::vector<std::string> lines = dwftest::pythonLines(kEncoder, input);
  lines.resize(eventLists.size());
  return lines;
}

std::string encodedBinary(const std::string& events, const std::string& names) {
  return encodedBinaryRows({events}, names)[0];
}

// A sheet of the model layout plotted through an entity reactor of the test's own, in the
// module's sheet steps; the test sets the engine's hooks before plotting.
struct OwnReactorSheet {
  explicit OwnReactorSheet(HostSim::DrawingBuilder& drawing) : model(drawing.modelLayout()), engine(drawing.database()) {
    engine.plotObject().addLayoutReactor(&sheetSteps);
  }
  void plot(WT_File* w2dFile) {
    HostSim::SheetSetup sheet;
    sheet.layout = model;
    sheet.w2dFile = w2dFile;
    engine.plot({sheet});
  }
  QxDbLayout* model;
  EntityReactor reactor;
  CEndSheetData record;
  SheetSteps sheetSteps{reactor, record};
  HostSim::PlotEngine engine;
};

TEST_F(EntityReactorTest, NodesGoIntoTheStreamBeforeEachEntitysGraphics) {
  HostSim::DrawingBuilder drawing(u"C:\\plans\\tower.dwg");
  QxDbBlockTableRecord* desk = drawing.beginBlock(u"DESK");
  QxDbLine* deskTop = drawing.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(1, 0, 0));
  QxDbLine* deskLeg = drawing.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(0, 1, 0));
  drawing.endBlock();
  QxDbBlockTableRecord* window = drawing.beginBlock(u"WINDOW");
  QxDbLine* pane = drawing.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(2, 0, 0));
  drawing.endBlock();
  QxDbLine* wall = drawing.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(9, 0, 0));
  QxDbText* door = drawing.addText(u"Door", QxGePoint3d(1, 1, 0));
  QxDbLine* doorFrame = drawing.addLine(QxGePoint3d(1, 1, 0), QxGePoint3d(2, 1, 0));
  QxDbCircle* column = drawing.addCircle(QxGePoint3d(5, 5, 0), 1.0);
  QxDbText* doorLabel = drawing.addText(u"D", QxGePoint3d(1, 2, 0));
  QxDbBlockReference* deskInsert = drawing.addBlockReference(desk, QxGePoint3d(3, 3, 0));
  QxDbAttribute* deskTag = drawing.addAttribute(deskInsert, u"TAG", u"Desk 1");
  QxDbMInsertBlock* windows = drawing.addMInsert(window, QxGePoint3d(6, 6, 0), 1, 2, 1.0, 1.0);
  QxDbHatch* floor = drawing.addHatch({QxGePoint3d(0, 0, 0), QxGePoint3d(4, 0, 0), QxGePoint3d(4, 4, 0)});
  QxDbLine* duct = drawing.addLine(QxGePoint3d(7, 0, 0), QxGePoint3d(7, 9, 0));
  QxDbMText* notes = drawing.addMText(u"Notes");
  QxDbLine* border = drawing.addLine(QxGePoint3d(0, 9, 0), QxGePoint3d(9, 9, 0));

  NodeGivingReactor client;
  client.nodes[door->objectId().asValue()] = {5, u"Door", {}};
  client.nodes[doorFrame->objectId().asValue()] = {5, u"", {}};
  client.nodes[doorLabel->objectId().asValue()] = {5, u"", {}};
  // The desk's attribute is looked up under its ordinary block reference: a null id.
  client.nodes[deskInsert->objectId().asValue()] = {9, u"Desk 1", {{deskTag->objectId(), pathOf({QxDbObjectId()})}}};
  client.nodes[deskTop->objectId().asValue()] = {12, u"Top", {}};
  client.nodes[windows->objectId().asValue()] = {6, u"Window W1", {}};
  client.nodes[pane->objectId().asValue()] = {7, u"Pane", {}};
  client.nodes[floor->objectId().asValue()] = {40000, u"", {}};
  client.nodes[duct->objectId().asValue()] = {40001, u"", {}};
  client.nodes[notes->objectId().asValue()] = {41000, u"Notizen \u00DC", {}};
  Registration registration(client);

  // What the entity reactor's rules give, in the order the entities are drawn: the number of
  // the node written before the entity's graphics, if any (0 is the saved node, the one in
  // force when the stream was found).
  struct Drawn {
    const char* what;
    QxDbEntity* entity;
    std::optional<int32_t> node;
  };
  const Drawn expected[] = {
      {"no node: the saved node, already in force", wall, std::nullopt},
      {"node 5, named at its first use", door, 5},
      {"node 5 again: nothing", doorFrame, std::nullopt},
      {"no node: the saved node is put back", column, 0},
      {"node 5 once more, with a new serial", doorLabel, 5},
      {"inside the desk, its own node 12 gives way to the desk's 9", deskTop, 9},
      {"inside the desk without a node: the saved node", deskLeg, 0},
      {"the desk's attribute, under a null insert", deskTag, 9},
      {"the first window pane takes the insert's 6", pane, 6},
      {"the second pane: after the block end, 6 with a new serial", pane, 6},
      {"40000 is too far from 6 for a difference", floor, 40000},
      {"one more", duct, 40001},
      {"a name beyond ASCII goes as wide text", notes, 41000},
      {"back to the saved node, too far for a difference", border, 0},
  };
  std::string events = "events = [";
  for (size_t i = 0; i < std::size(expected); ++i) {
    if (expected[i].node) events += "('node', " + std::to_string(*expected[i].node) + "), ";
    events += "('poly', " + std::to_string(firstPoint(static_cast<int>(i)).m_x) + ", " +
              std::to_string(firstPoint(static_cast<int>(i)).m_y) + ", " +
              std::to_string(secondPoint(static_cast<int>(i)).m_x) + ", " +
              std::to_string(secondPoint(static_cast<int>(i)).m_y) + "), ";
  }
  events += "]\nnames = {5: 'Door', 9: 'Desk 1', 12: 'Top', 6: 'Window W1', 7: 'Pane', 41000: 'Notizen \\u00dc'}\n";
  events += "print(encode(events, names, True).hex())\nprint(encode(events, names, False).hex())\n";
  const std::vector<std::string> bytes = dwftest::pythonLines(kEncoder, events);
  ASSERT_EQ(bytes.size(), 2u);

  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary ? "binary" : "ASCII");
    EntityReactor reactor;
    const Plotted plotted = plot(drawing, binary, reactor);
    ASSERT_EQ(plotted.drawn.size(), std::size(expected));
    for (size_t i = 0; i < plotted.drawn.size(); ++i)
      EXPECT_EQ(plotted.drawn[i], expected[i].entity->objectId()) << expected[i].what;
    EXPECT_EQ(dwftest::toHex(plotted.stream), bytes[binary ? 0 : 1]);
  }
  // One begin and one end notification for every entity plotted, block ends included.
  int begins = 0, ends = 0;
  for (const std::string& line : client.log) {
    begins += line.rfind("beginEntity", 0) == 0;
    ends += line.rfind("endEntity", 0) == 0;
  }
  EXPECT_EQ(begins, ends);
  EXPECT_EQ(begins, 2 * 19);
}

TEST_F(EntityReactorTest, TheStreamIsTakenAtTheFirstAndSecondEntityAndThenKept) {
  HostSim::DrawingBuilder drawing(u"C:\\plans\\tower.dwg");
  QxDbLine* lines[3];
  for (int i = 0; i < 3; ++i) lines[i] = drawing.addLine(QxGePoint3d(0, i, 0), QxGePoint3d(9, i, 0));
  NodeGivingReactor client;
  for (int i = 0; i < 3; ++i) client.nodes[lines[i]->objectId().asValue()] = {i + 1, u"", {}};
  Registration registration(client);

  // The driver starts a second stream after the first entity and a third after the second.
  MemoryW2DFile first(true), second(true), third(true);
  OwnReactorSheet rig(drawing);
  EntityReactor& reactor = rig.reactor;
  HostSim::PlotEngine& engine = rig.engine;
  int drawn = 0;
  engine.drawEntity = [&](QxDbEntity*, const HostSim::EntityPlacement&) {
    WT_File& target = *reactor.w2dFile();
    const WT_Logical_Point points[2] = {firstPoint(drawn), secondPoint(drawn)};
    WT_Polyline line(2, points, true);
    EXPECT_EQ(line.emit(target), WT_Result::Result_Done);
    WT_File* next = ++drawn == 1 ? &second.file : &third.file;
    VX_Option_Value* value = VX_Option_Value::create_pointer(next);
    engine.pageDevice().option_table()->find(u"DWF WT_File Pointer")->set(value);
    value->release();
  };
  rig.plot(&first.file);
  EXPECT_TRUE(engine.escapedExceptions().empty());
  // The second stream carries the second and third entities; each stream counts its own nodes.
  const std::vector<std::string> expected = encodedBinaryRows(
      {"[('node', 1), ('poly', 0, 7, 50, 9)]",
       "[('node', 2), ('poly', 100, 7, 150, 10), ('node', 3), ('poly', 200, 7, 250, 11)]"},
      "{}");
  EXPECT_EQ(dwftest::toHex(first.take()), expected[0]);
  EXPECT_EQ(dwftest::toHex(second.take()), expected[1]);
  EXPECT_EQ(third.take(), "");
}

// The driver starts a new stream after the sheet's first entity, a block reference with a node
// of its own that draws nothing: the node still in effect goes into the new stream, so that the
// block's contents (which take the block's node) carry it there.
TEST_F(EntityReactorTest, AStreamReplacedAfterTheFirstEntityGetsTheNodeInEffect) {
  HostSim::DrawingBuilder drawing(u"C:\\plans\\tower.dwg");
  QxDbBlockTableRecord* block = drawing.beginBlock(u"DOOR");
  QxDbLine* leaf = drawing.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(1, 0, 0));
  drawing.addLine(QxGePoint3d(0, 1, 0), QxGePoint3d(1, 1, 0));
  drawing.endBlock();
  QxDbBlockReference* door = drawing.addBlockReference(block, QxGePoint3d(5, 5, 0));
  NodeGivingReactor client;
  client.nodes[door->objectId().asValue()] = {9, u"Door", {}};
  client.nodes[leaf->objectId().asValue()] = {12, u"Leaf", {}};
  Registration registration(client);
  MemoryW2DFile first(true), second(true);
  OwnReactorSheet rig(drawing);
  HostSim::PlotEngine& engine = rig.engine;
  int drawn = 0;
  engine.drawEntity = [&](QxDbEntity*, const HostSim::EntityPlacement&) {
    const WT_Logical_Point points[2] = {firstPoint(drawn), secondPoint(drawn)};
    ++drawn;
    WT_Polyline line(2, points, true);
    EXPECT_EQ(line.emit(second.file), WT_Result::Result_Done);
  };
  engine.entityPlotted = [&](HostSim::PlotEngine& e, int32_t count) {
    if (count != 1) return;
    VX_Option_Value* value = VX_Option_Value::create_pointer(&second.file);
    e.pageDevice().option_table()->find(u"DWF WT_File Pointer")->set(value);
    value->release();
  };
  rig.plot(&first.file);
  EXPECT_TRUE(engine.escapedExceptions().empty());
  ASSERT_EQ(drawn, 2);
  EXPECT_EQ(first.take(), "");
  EXPECT_EQ(dwftest::toHex(second.take()),
            encodedBinary("[('node', 9), ('poly', 0, 7, 50, 9), ('node', 0), ('poly', 100, 7, 150, 10)]",
                          "{9: 'Door'}"));
}

TEST_F(EntityReactorTest, TheSavedNodeIsTakenOncePerSheet) {
  // After the first entity the option holds no pointer (an integer value) and the second entity
  // finds no stream; at the third the stream is found again. The node in force then (the first
  // entity's) must not become the saved node: the third entity, which has no node, goes back to
  // the one in force when the sheet's stream was first found.
  HostSim::DrawingBuilder drawing(u"C:\\plans\\tower.dwg");
  QxDbLine* lines[3];
  for (int i = 0; i < 3; ++i) lines[i] = drawing.addLine(QxGePoint3d(0, i, 0), QxGePoint3d(9, i, 0));
  NodeGivingReactor client;
  client.nodes[lines[0]->objectId().asValue()] = {1, u"", {}};
  Registration registration(client);
  MemoryW2DFile w2d(true);
  OwnReactorSheet rig(drawing);
  HostSim::PlotEngine& engine = rig.engine;
  int drawn = 0;
  engine.drawEntity = [&](QxDbEntity*, const HostSim::EntityPlacement&) {
    const WT_Logical_Point points[2] = {firstPoint(drawn), secondPoint(drawn)};
    WT_Polyline line(2, points, true);
    EXPECT_EQ(line.emit(w2d.file), WT_Result::Result_Done);
    ++drawn;
    VX_Option_Value* value = drawn == 1 ? VX_Option_Value::create_integer(1) : VX_Option_Value::create_pointer(&w2d.file);
    engine.pageDevice().option_table()->find(u"DWF WT_File Pointer")->set(value);
    value->release();
  };
  rig.plot(&w2d.file);
  EXPECT_TRUE(engine.escapedExceptions().empty());
  EXPECT_EQ(dwftest::toHex(w2d.take()),
            encodedBinary("[('node', 1), ('poly', 0, 7, 50, 9), ('poly', 100, 7, 150, 10),"
                          " ('node', 0), ('poly', 200, 7, 250, 11)]",
                          "{}"));
}

TEST_F(EntityReactorTest, TheDMMHelperSetsTheCurrentNode) {
  HostSim::DrawingBuilder drawing(u"C:\\plans\\tower.dwg");
  QxDbLine* lines[4];
  for (int i = 0; i < 4; ++i) lines[i] = drawing.addLine(QxGePoint3d(0, i, 0), QxGePoint3d(9, i, 0));
  NodeGivingReactor client;
  client.nodes[lines[0]->objectId().asValue()] = {4, u"Four", {}};
  client.nodes[lines[2]->objectId().asValue()] = {8, u"Eight", {}};
  const DMMHelper* helper = GetDMMHelperObj();
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(helper->entityReactorInfo(), QxDMMReactorManagerImp::instance().entityReactorInfo());
  size_t touchesBefore = 0;
  QxApPlotReactorInfoImp* host = nullptr;
  client.duringBeginEntity = [&](QxDMMEntityReactorInfo* info) {
    QxDbEntity* entity = info->entity();
    if (entity == lines[1]) {
      // Back to the saved node: the first call tells the host, the second finds it in effect.
      touchesBefore = host->touchedEntities().size();
      helper->setCurrentObjectNode(-1);
      EXPECT_EQ(host->touchedEntities().size(), touchesBefore + 1);
      helper->setCurrentObjectNode(-1);
      EXPECT_EQ(host->touchedEntities().size(), touchesBefore + 1);
    } else if (entity == lines[2]) {
      helper->setCurrentObjectNode(8);
    } else if (entity == lines[3]) {
      // A number without a node record puts nothing in.
      helper->setCurrentObjectNode(77);
    }
  };
  Registration registration(client);
  MemoryW2DFile w2d(true);
  EntityReactor& reactor = moduleEntityReactor();
  CEndSheetData record;
  SheetSteps sheetSteps(reactor, record);
  HostSim::PlotEngine engine(drawing.database());
  host = &engine.info();
  engine.plotObject().addLayoutReactor(&sheetSteps);
  int drawn = 0;
  engine.drawEntity = [&](QxDbEntity*, const HostSim::EntityPlacement&) {
    const WT_Logical_Point points[2] = {firstPoint(drawn), secondPoint(drawn)};
    ++drawn;
    WT_Polyline line(2, points, true);
    EXPECT_EQ(line.emit(w2d.file), WT_Result::Result_Done);
  };
  HostSim::SheetSetup sheet;
  sheet.layout = drawing.modelLayout();
  sheet.w2dFile = &w2d.file;
  engine.plot({sheet});
  EXPECT_TRUE(engine.escapedExceptions().empty());
  EXPECT_EQ(dwftest::toHex(w2d.take()),
            encodedBinary("[('node', 4), ('poly', 0, 7, 50, 9), ('node', 0), ('poly', 100, 7, 150, 10),"
                          " ('node', 8), ('poly', 200, 7, 250, 11), ('node', 0), ('poly', 300, 7, 350, 12)]",
                          "{4: 'Four', 8: 'Eight'}"));
  // The sheet's end forgot the stream and the node put last; without a stream the helper writes
  // nothing.
  EXPECT_EQ(reactor.w2dFile(), nullptr);
  EXPECT_EQ(reactor.lastNodeNumber(), 0);
  const std::string before = w2d.take();
  helper->setCurrentObjectNode(8);
  helper->setCurrentObjectNode(-1);
  EXPECT_EQ(reactor.lastNodeNumber(), 0);
  EXPECT_EQ(w2d.take(), before);
}

TEST_F(EntityReactorTest, AttributesAreLookedUpUnderTheirInsert) {
  // The host plots a top-level block reference's attributes with an empty path; the module looks
  // them up under a path of the multiple insert they belong to, or of a null id after an
  // ordinary block reference. A node given under the attribute's own path is not used.
  HostSim::DrawingBuilder drawing(u"C:\\plans\\tower.dwg");
  QxDbBlockTableRecord* empty = drawing.beginBlock(u"EMPTY");
  drawing.endBlock();
  QxDbBlockReference* plain = drawing.addBlockReference(empty, QxGePoint3d(1, 1, 0));
  QxDbAttribute* plainTag = drawing.addAttribute(plain, u"TAG", u"P");
  QxDbMInsertBlock* array = drawing.addMInsert(empty, QxGePoint3d(2, 2, 0), 1, 1, 1.0, 1.0);
  QxDbAttribute* arrayTag = drawing.addAttribute(array, u"TAG", u"A");
  drawing.addLine(QxGePoint3d(0, 9, 0), QxGePoint3d(9, 9, 0));
  NodeGivingReactor client;
  client.nodes[plainTag->objectId().asValue()] = {13, u"", {{plainTag->objectId(), pathOf({QxDbObjectId()})}}};
  client.nodes[arrayTag->objectId().asValue()] = {15, u"", {}};
  client.duringBeginEntity = [&](QxDMMEntityReactorInfo* info) {
    if (info->entity() == array) info->setNodeNumber(arrayTag->objectId(), pathOf({array->objectId()}), 14);
  };
  Registration registration(client);
  EntityReactor reactor;
  const Plotted plotted = plot(drawing, true, reactor);
  ASSERT_EQ(plotted.drawn.size(), 3u);
  EXPECT_EQ(dwftest::toHex(plotted.stream),
            encodedBinary("[('node', 13), ('poly', 0, 7, 50, 9), ('node', 14), ('poly', 100, 7, 150, 10),"
                          " ('node', 0), ('poly', 200, 7, 250, 11)]",
                          "{}"));
}

// A client reactor that fails in every notification after giving the entity its node.
class FailingReactor : public NodeGivingReactor {
 public:
  void onBeginSheet(QxDMMSheetReactorInfo* info) override {
    NodeGivingReactor::onBeginSheet(info);
    throw std::runtime_error("begin sheet");
  }
  void onBeginEntity(QxDMMEntityReactorInfo* info) override {
    NodeGivingReactor::onBeginEntity(info);
    throw 42;
  }
  void onEndEntity(QxDMMEntityReactorInfo* info) override {
    NodeGivingReactor::onEndEntity(info);
    throw WT_Result(WT_Result::Result_No_Memory);
  }
  void onEndSheet(QxDMMSheetReactorInfo* info) override {
    NodeGivingReactor::onEndSheet(info);
    throw std::bad_alloc();
  }
};

TEST_F(EntityReactorTest, AFailingReactorEndsItsNotificationAndNothingElse) {
  HostSim::DrawingBuilder drawing(u"C:\\plans\\tower.dwg");
  QxDbLine* line = drawing.addLine(QxGePoint3d(0, 0, 0), QxGePoint3d(9, 0, 0));
  FailingReactor failing;
  failing.nodes[line->objectId().asValue()] = {2, u"Two", {}};
  NodeGivingReactor after;
  Registration first(failing);
  Registration second(after);
  EntityReactor reactor;
  const Plotted plotted = plot(drawing, true, reactor);
  // The reactor after the failing one hears nothing; the entity still gets its node.
  EXPECT_EQ(after.log, std::vector<std::string>());
  EXPECT_EQ(failing.log.size(), 4u);
  EXPECT_EQ(dwftest::toHex(plotted.stream), encodedBinary("[('node', 2), ('poly', 0, 7, 50, 9)]", "{2: 'Two'}"));
  EXPECT_EQ(HostSim::counters().reactorIterators, 0) << "every notification's iterator was deleted";
}

}  // namespace
