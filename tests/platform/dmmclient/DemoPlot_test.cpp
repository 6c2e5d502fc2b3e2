// The demo end to end: the plot module and the facilities publisher loaded as the host loads
// them, the demo drawing plotted through the stand-in's DWF driver in ASCII and binary form. The
// sheet A1 stream carries the nodes of the demo's table in order, each named the first time its
// number appears; the page object definition holds the adopted property sets, one object and one
// instance per node with sets (checked with Python's ElementTree and xmllint), and the model
// sheet hands over an object definition of its own (also when this program runs under an
// allocator that gives the first sheet's freed blocks to the second at once); the end-sheet data
// and the name options are what the module hands over; the unsaved drawing's message is printed
// at each sheet's begin, and the hyperlink-extension default lands in the user hive because the
// machine hive refuses writes. Skipped while the module has no entry point to load it by.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "platform/driver/DwfDriver.h"
#include "platform/host/sim/DemoDrawing.h"
#include "platform/host/sim/HostSim.h"
#include "platform/windows/WinSim.h"

namespace {

using HostSim::DemoDrawing;
using HostSim::DemoOptions;
using HostSim::DriverSettings;
using HostSim::DwfDriver;
using HostSim::PlotEngine;
using HostSim::SheetOutput;
using HostSim::W2dNodeUse;

// The module's registry key: the product's root key and the module's own name.
constexpr const char16_t* kModuleKey = u"Software\\Draftix\\R22\\Zembrax";

int runPython(const std::string& script, const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / "check.py";
  std::ofstream(file) << script;
  return std::system(("python3 '" + file.string() + "' '" + folder.string() + "'").c_str());
}

// The checks of the sheet's outputs that need a parser of their own.
const char* const kOutputChecks = R"(
import json, shutil, subprocess, sys, xml.etree.ElementTree as ET
out = sys.argv[1] + '/out/'
raw = open(out + 'A1.objdef.xml', 'rb').read()
assert not raw.startswith(b'<?xml') and b'>\n<' not in raw and b'> <' not in raw, raw[:80]
assert b'xmlns:demo="urn:example:eplot-demo"' in raw, raw[:200]
root = ET.fromstring(raw)
assert root.tag == 'PageObjectDefinition', root.tag
sets = [e.get('id') for e in root if e.tag == 'Properties']
assert sets == ['Door', 'Common', 'Room', 'Window'], sets
door = [e for e in root if e.tag == 'Properties' and e.get('id') == 'Door'][0]
assert door[0].get('{urn:example:eplot-demo}source') == 'door-schedule', door[0].attrib
objects = root.find('Objects')
ids = [o.get('id') for o in objects]
assert ids == ['1', '4', '6', '8'], ids
for o in objects:
    ref = o.find('Properties')
    assert len(ref.get('id')) == 22 and ref.get('refs').endswith(' '), ref.attrib
refs = {o.get('id'): o.find('Properties').get('refs') for o in objects}
assert refs == {'1': 'Door Common ', '4': 'Room ', '6': 'Window Common ', '8': 'Common '}, refs
instances = root.find('Instances')
assert [(i.get('object'), i.get('nodes')) for i in instances] == [(n, n) for n in ids]
assert all(len(i.get('id')) == 22 for i in instances)
if shutil.which('xmllint'):
    subprocess.run(['xmllint', '--noout', out + 'A1.objdef.xml'], check=True)
# The model sheet hands over an object definition of its own (its one node has no sets).
model = open(out + 'Model.objdef.xml', 'rb').read()
assert model == b'<PageObjectDefinition/>', model[:200]
end = ET.parse(out + 'A1.endsheet.xml').getroot()
props = [(p.get('name'), p.get('value'), p.get('category')) for p in end if p.tag == 'Property']
names = [p[0] for p in props]
assert names[0] == 'Author' and names[-3:] == ['File Name', 'Reviewed By', 'Published By'], names
assert props[-3] == ('File Name', 'tower.dwg', 'Draftix Drawing'), props[-3]
assert props[-2] == ('Reviewed By', 'QA', 'Review'), props[-2]
assert [r.attrib for r in end if r.tag == 'Resource'] == [
    {'first': 'facilities-schedule.csv', 'second': 'text/csv', 'third': 'Facilities schedule'}]
calls = [json.loads(line) for line in open(out + 'A1.calls.jsonl', encoding='utf-8')]
ops = [c['operation'] for c in calls]
# The driver asks the feedback object for the hyperlink extension as soon as it has it.
assert ops[:3] == ['setFeedback', 'readStringSetting', 'setColor'], ops[:12]
assert ops[3:5] == ['setRotation', 'setHeader'] and 'setTransform' in ops, ops[:12]
assert any(c['operation'] == 'addHyperlink' and 'hyperlinkFlags' in c for c in calls)
assert ops.count('beginObjectId') == ops.count('endObjectId'), ops
print('ok')
)";

// What a fault to inject names: the client's callback, or else a host operation.
struct Fault {
  const char* clientCallback = nullptr;
  const char* hostOperation = nullptr;
  int32_t call = 0;
};

// A change to the demo drawing made before it is plotted.
typedef std::function<void(DemoDrawing&)> DrawingChange;

// The nodes sheet A1 carries: each before the graphics of its entity, named at its number's first
// appearance; the saved node 0 comes back for the hatch and the last line.
const std::vector<W2dNodeUse> kSheetA1Nodes = {{1, "Door D1"}, {4, "Room 101"}, {5, "Column C1"},
                                               {0, ""},        {6, "Window W1"}, {6, ""},
                                               {8, "Desk 1"},  {9, "Notes"},     {0, ""}};

class DemoPlot : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/demoplot_test_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    _root = folder;
  }
  void TearDown() override { std::filesystem::remove_all(_root); }

  // Plots the demo with both modules loaded; false when the plot module does not load yet.
  bool plot(DriverSettings settings, const DemoOptions& options = DemoOptions(), const Fault& fault = Fault(),
            const DrawingChange& change = DrawingChange()) {
    HostSim::reset();
    DemoDrawing::applyHostSettings();
    WinSim::resetRegistry();
    WinSim::setStringValue(Win32::HKEY_LOCAL_MACHINE, kModuleKey, u"FileNotSavedMessage", u"Drawing not saved.");
    WinSim::setHiveWritable(Win32::HKEY_LOCAL_MACHINE, false);
    DemoDrawing demo(options);
    if (change) change(demo);
    PlotEngine engine(demo.database());
    demo.configure(engine);
    settings.outputFolder = (_root / "out").string();
    DwfDriver driver(engine, settings);
    std::string reason;
    if (!engine.loadModule(EPLOTEXT_MODULE, &reason)) {
      _reason = reason;
      return false;
    }
    EXPECT_TRUE(engine.loadModule(FACILITIES_PUBLISHER_MODULE, &reason)) << reason;
    if (fault.clientCallback != nullptr) {
      void* client = dlopen(FACILITIES_PUBLISHER_MODULE, RTLD_NOW | RTLD_NOLOAD);
      auto inject = reinterpret_cast<void (*)(const char*, int32_t)>(dlsym(client, "facilitiesPublisherInjectFault"));
      EXPECT_NE(inject, nullptr);
      if (inject != nullptr) inject(fault.clientCallback, fault.call);
      dlclose(client);
    }
    if (fault.hostOperation != nullptr) HostSim::injectFault(fault.hostOperation, fault.call);
    engine.plot(demo.sheets());
    engine.unloadModules();
    _escaped = engine.escapedExceptions();
    _sheets = driver.sheets();
    return true;
  }

  std::filesystem::path _root;
  std::string _reason;
  std::vector<std::string> _escaped;
  std::vector<SheetOutput> _sheets;
};

// The client reads an entity's data item by item: items without '=' and unknown keys are
// skipped, the last "node" item names the node, every "sets" item adds its names (empty ones and
// unknown ones skipped); what it read reaches the stream's node and the page's object definition.
TEST_F(DemoPlot, TheClientReadsEveryItemOfAnEntitysData) {
  struct Row {
    const char16_t* data;
    const char* node;
    const char* refs;
  };
  const Row rows[] = {
      {u"node=Line L2", "Line L2", nullptr},
      {u"node=Line L2;sets=Door", "Line L2", "Door "},
      {u"junk;node=First;sets=,Door,,Room,;x=1;node=Line L2;nodes=y;sets=Common", "Line L2", "Door Room Common "},
      {u"sets=Window;node=a=b", "a=b", "Window "},
      {u"node=;sets=Door,Door", "", "Door Door "},
      {u"nodeLine L2;sets=Door", nullptr, nullptr},
      // Names the publisher does not know, some of a known name's length and first unit.
      {u"node=Line L2;sets=Dorr,Roomy,Room,Comm,Windows", "Line L2", "Room "},
      {u"node=Line L2;sets=Nope", "Line L2", nullptr},
      // A name ends at ';' as at ','; a set's name as another key's value is no set.
      {u"sets=Roo,Room;x=Door;sets=Window,;node=N", "N", "Room Window "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.data, row.data + std::char_traits<char16_t>::length(row.data)));
    const DrawingChange change = [&](DemoDrawing& demo) {
      demo.paper().L2->setXData(u"FACILITIES", row.data);
    };
    if (!plot(DriverSettings(), DemoOptions(), Fault(), change))
      GTEST_SKIP() << "the plot module does not load yet: " << _reason;
    ASSERT_EQ(_sheets.size(), 2u);
    // The last line of sheet A1 gets the next node after the demo's nine.
    std::vector<W2dNodeUse> nodes = kSheetA1Nodes;
    if (row.node != nullptr) nodes.back() = W2dNodeUse{10, row.node};
    EXPECT_EQ(_sheets[0].trace.nodes, nodes);
    const std::string& document = _sheets[0].objectDefinition;
    const size_t object = document.find("<Object id=\"10\">");
    if (row.refs == nullptr) {
      EXPECT_EQ(object, std::string::npos);
      continue;
    }
    ASSERT_NE(object, std::string::npos);
    const size_t refs = document.find(" refs=\"", object);
    ASSERT_NE(refs, std::string::npos);
    EXPECT_EQ(document.substr(refs + 7, document.find('"', refs + 7) - refs - 7), row.refs);
  }
}

TEST_F(DemoPlot, TheDemoPlotsWithNodesObjectsAndEndSheetData) {
  struct Row {
    const char* form;
    bool binary;
    bool compress;
  };
  const Row rows[] = {{"ASCII", false, false}, {"compressed binary", true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.form);
    DriverSettings settings;
    settings.binary = row.binary;
    settings.compress = row.compress;
    if (!plot(settings)) GTEST_SKIP() << "the plot module does not load yet: " << _reason;
    for (const std::string& escaped : _escaped) ADD_FAILURE() << escaped;
    ASSERT_EQ(_sheets.size(), 2u);
    for (const SheetOutput& sheet : _sheets) {
      for (const std::string& problem : sheet.problems) ADD_FAILURE() << sheet.fileName << ": " << problem;
      EXPECT_TRUE(sheet.trace.reachedEnd) << sheet.trace.failure;
    }
    EXPECT_EQ(_sheets[0].trace.nodes, kSheetA1Nodes);
    EXPECT_EQ(_sheets[0].trace.drawableCount, 12);
    // Each sheet numbers its nodes from 1.
    EXPECT_EQ(_sheets[1].trace.nodes, (std::vector<W2dNodeUse>{{1, "Level 1"}}));
    EXPECT_EQ(_sheets[0].options.substr(0, _sheets[0].options.find('\n')), "page Tab Name: string \"A1\"");
    EXPECT_EQ(_sheets[1].options.substr(0, _sheets[1].options.find('\n')), "page Tab Name: string \"Model\"");
    EXPECT_NE(_sheets[0].options.find("page CurrentDwg: string \"C:\\\\projects\\\\tower\\\\tower.dwg\""),
              std::string::npos)
        << _sheets[0].options;
    EXPECT_EQ(runPython(kOutputChecks, _root), 0);
    EXPECT_EQ(HostSim::transcript(), u"Drawing not saved.\r\nDrawing not saved.\r\n");
    const std::optional<WinSim::RawValue> extension =
        WinSim::rawValue(Win32::HKEY_CURRENT_USER, std::u16string(kModuleKey) + u"\\Hyperlink Extensions", u".dwf");
    ASSERT_TRUE(extension.has_value()) << WinSim::dumpRegistry();
    const std::u16string expectedText = u"%1?namedview=%2";
    EXPECT_EQ(extension->bytes.size(), 2 * (expectedText.size() + 1));
    EXPECT_EQ(WinSim::openKeyCount(), 0);
    EXPECT_EQ(HostSim::counters().openObjects, 0);
    EXPECT_EQ(HostSim::counters().outBuffers, 0);
  }
}

// The module takes the W2D file at the first entity and again at the second: after the driver
// replaced it, every node goes into the sheet's stream, none into the first entity's.
TEST_F(DemoPlot, TheModuleFollowsTheFileReplacedAfterTheFirstEntity) {
  DriverSettings settings;
  settings.replaceFileAfterFirstEntity = true;
  if (!plot(settings)) GTEST_SKIP() << "the plot module does not load yet: " << _reason;
  EXPECT_TRUE(_escaped.empty());
  ASSERT_EQ(_sheets.size(), 2u);
  EXPECT_TRUE(_sheets[0].firstTrace.nodes.empty());
  EXPECT_EQ(_sheets[0].firstTrace.drawableCount, 1);
  EXPECT_EQ(_sheets[0].trace.nodes, kSheetA1Nodes);
  EXPECT_EQ(_sheets[1].trace.nodes, (std::vector<W2dNodeUse>{{1, "Level 1"}}));
}

TEST_F(DemoPlot, AWideNodeNameIsWrittenAndReadBackWhole) {
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "ASCII");
    DriverSettings settings;
    settings.binary = binary;
    DemoOptions options;
    options.wideNodeName = true;
    if (!plot(settings, options)) GTEST_SKIP() << "the plot module does not load yet: " << _reason;
    ASSERT_EQ(_sheets.size(), 2u);
    std::vector<W2dNodeUse> expected = kSheetA1Nodes;
    expected[7].name = "Notizen \xC3\x9C";
    EXPECT_EQ(_sheets[0].trace.nodes, expected);
  }
}

// Faults thrown by the client's reactor or by the host under the module's feet: nothing
// escapes into the host, and the sheet's stream is still whole.
TEST_F(DemoPlot, InjectedFaultsStayInsideTheModule) {
  const Fault faults[] = {
      {"onBeginEntity", nullptr, 3},
      {"onEndSheet", nullptr, 1},
      {nullptr, "touched", 2},
      {nullptr, "qxdbOpenObject", 4},
      {nullptr, "addHyperlink", 1},
      {nullptr, "VX_Option_Table::find", 3},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.clientCallback != nullptr ? fault.clientCallback : fault.hostOperation);
    if (!plot(DriverSettings(), DemoOptions(), fault)) GTEST_SKIP() << "the plot module does not load yet: " << _reason;
    for (const std::string& escaped : _escaped) ADD_FAILURE() << "escaped: " << escaped;
    if (fault.hostOperation != nullptr) {
      EXPECT_EQ(HostSim::injectedFaultsThrown(), 1);
    }
    ASSERT_EQ(_sheets.size(), 2u);
    for (const SheetOutput& sheet : _sheets) EXPECT_TRUE(sheet.trace.reachedEnd) << sheet.trace.failure;
    EXPECT_EQ(_sheets[0].trace.drawableCount, 12);
    EXPECT_EQ(HostSim::counters().openObjects, 0);
  }
}

}  // namespace
