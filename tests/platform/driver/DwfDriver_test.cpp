// The stand-in's DWF driver on the plot engine, plotting the demo drawing against a module
// stand-in that only logs its callbacks: the host's order of callbacks, a W2D stream per sheet
// that reads back through the toolkit's reading loop with every entity's graphics, the writer
// step's outputs in a folder (checked with Python's json and ElementTree), the file replaced
// after the first entity, streams written straight to files, and sheets without the option.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "dwf/package/ObjectDefinitionResource.h"
#include "dwf/package/XML.h"
#include "platform/driver/DwfDriver.h"
#include "platform/driver/EndSheetRecord.h"
#include "platform/host/sim/DemoDrawing.h"
#include "platform/host/sim/HostSim.h"

namespace {

using HostSim::DemoDrawing;
using HostSim::DriverSettings;
using HostSim::DwfDriver;
using HostSim::PlotEngine;
using HostSim::SheetOutput;

std::string name(const QxDbObject* object) {
  return std::string(object->rxClass() == QxDbLine::desc()          ? "QxDbLine"
                     : object->rxClass() == QxDbPolyline::desc()    ? "QxDbPolyline"
                     : object->rxClass() == QxDbText::desc()        ? "QxDbText"
                     : object->rxClass() == QxDbAttribute::desc()   ? "QxDbAttribute"
                     : object->rxClass() == QxDbCircle::desc()      ? "QxDbCircle"
                     : object->rxClass() == QxDbHatch::desc()       ? "QxDbHatch"
                     : object->rxClass() == QxDbMInsertBlock::desc() ? "QxDbMInsertBlock"
                     : object->rxClass() == QxDbBlockReference::desc() ? "QxDbBlockReference"
                     : object->rxClass() == QxDbMText::desc()       ? "QxDbMText"
                     : object->rxClass() == QxDbArc::desc()         ? "QxDbArc"
                                                                    : "?") +
         "#" + std::to_string(object->objectId().asValue());
}

std::string blockEnd(const QxDbBlockReference* reference) {
  return "QxDbBlockEnd#" + std::to_string(reference->blockEndId().asValue());
}

std::string path(const QxDbObject* reference) {
  return reference == nullptr ? "[]" : "[#" + std::to_string(reference->objectId().asValue()) + "]";
}

std::vector<std::string> entity(const std::string& what, const std::string& where) {
  return {"entityStarting " + what + " " + where, "entityFinished " + what + " " + where};
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs a Python script; its exit status (0 when every check passed).
int runPython(const std::string& script, const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / "check.py";
  std::ofstream(file) << script;
  const std::string command = "python3 '" + file.string() + "' '" + folder.string() + "'";
  return std::system(command.c_str());
}

// A page resource whose storage comes from a pool of one block: deleting one parks its block and
// the next one made takes that very block, so a new resource is certain to be where a deleted one
// was (as an allocator that reuses freed memory at once may place it).
class PooledResource final : public DWFToolkit::DWFObjectDefinitionResource {
 public:
  PooledResource()
      : DWFObjectDefinitionResource(u"PageObjectDefinition", DWFToolkit::DWFXMLVocabulary::kRoleObjectDefinition) {}
  static void* operator new(size_t size) {
    if (void* block = std::exchange(parked, nullptr)) return block;
    return ::operator new(size);
  }
  static void operator delete(void* block) {
    if (parked == nullptr) {
      parked = block;
    } else {
      ::operator delete(block);
    }
  }
  static void emptyPool() { ::operator delete(std::exchange(parked, nullptr)); }
  static inline void* parked = nullptr;
};

class DwfDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostSim::reset();
    DemoDrawing::applyHostSettings();
    _valuesBefore = HostSim::counters().optionValues;
    char folder[] = "/tmp/dwfdriver_test_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    _folder = folder;
  }
  void TearDown() override {
    std::filesystem::remove_all(_folder);
    EXPECT_EQ(HostSim::counters().openObjects, 0);
  }

  // Plots the demo's two sheets with a driver of the settings; the outputs per sheet.
  std::vector<SheetOutput> plot(DriverSettings settings, std::vector<std::string>* callbacks = nullptr,
                                std::vector<HostSim::SheetSetup> sheets = {}) {
    PlotEngine engine(_demo.database());
    _demo.configure(engine);
    std::vector<SheetOutput> outputs;
    {
      DwfDriver driver(engine, settings);
      std::string reason;
      EXPECT_TRUE(engine.loadModule(PLATFORM_RECORDING_MODULE, &reason)) << reason;
      engine.plot(sheets.empty() ? _demo.sheets() : sheets);
      engine.unloadModules();
      EXPECT_TRUE(engine.escapedExceptions().empty());
      outputs = driver.sheets();
    }
    if (callbacks != nullptr) *callbacks = engine.callbacks();
    return outputs;
  }

  DemoDrawing _demo;
  std::filesystem::path _folder;
  int32_t _valuesBefore = 0;
};

TEST_F(DwfDriverTest, TheDemoPlotCallsTheModuleInTheHostsOrder) {
  std::vector<std::string> callbacks;
  plot(DriverSettings(), &callbacks);
  const DemoDrawing::PaperEntities& p = _demo.paper();
  const DemoDrawing::ModelEntities& m = _demo.model();
  std::vector<std::string> expected = {"qxrxEntryPoint 1 libplatform_recording_module.so", "plotStarting",
                                       "layoutStarting A1", "layoutInfoReady A1", "sheetStarting A1",
                                       "entitiesStarting", "viewportStarting"};
  const auto add = [&](const std::vector<std::string>& lines) { expected.insert(expected.end(), lines.begin(), lines.end()); };
  add(entity(name(p.L1), "[]"));
  add(entity(name(p.B1), "[]"));
  add(entity(name(p.P1), path(p.B1)));
  add(entity(name(p.T1), path(p.B1)));
  add(entity(name(p.A1), "[]"));
  add(entity(blockEnd(p.B1), path(p.B1)));
  add(entity(name(p.T2), "[]"));
  add(entity(name(p.C1), "[]"));
  add(entity(name(p.H1), "[]"));
  add(entity(name(p.M1), "[]"));
  for (int instance = 0; instance < 2; ++instance) {
    add(entity(name(p.WP), path(p.M1)));
    add(entity(blockEnd(p.M1), path(p.M1)));
  }
  // The desk's contents are reported inside it, innermost last, marker 1 for its first content.
  expected.push_back("entityStarting " + name(p.B2) + " []");
  expected.push_back("nestedEntityChanged [" + name(p.B2) + " " + name(p.T3) + "] 1");
  expected.push_back("entityFinished " + name(p.B2) + " []");
  add(entity(blockEnd(p.B2), path(p.B2)));
  add(entity(name(p.MT1), "[]"));
  add(entity(name(p.L2), "[]"));
  add({"viewportFinished", "entitiesFinished", "sheetFinished A1", "layoutStarting Model", "layoutInfoReady Model",
       "sheetStarting Model", "entitiesStarting", "viewportStarting"});
  add(entity(name(m.grid), "[]"));
  add(entity(name(m.arc), "[]"));
  add(entity(name(m.level), "[]"));
  add({"viewportFinished", "entitiesFinished", "sheetFinished Model", "plotFinished",
       "qxrxEntryPoint 2 libplatform_recording_module.so"});
  EXPECT_EQ(callbacks, expected);
}

// Every form of the stream holds the same objects; origins (binary only) draw nothing.
TEST_F(DwfDriverTest, EachSheetsStreamReadsBackThroughTheReadingLoop) {
  struct Row {
    const char* form;
    bool binary;
    bool compress;
  };
  const Row rows[] = {{"ASCII", false, false}, {"binary", true, false}, {"compressed binary", true, true}};
  std::vector<std::string> asciiLines;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.form);
    DriverSettings settings;
    settings.binary = row.binary;
    settings.compress = row.compress;
    const std::vector<SheetOutput> sheets = plot(settings);
    ASSERT_EQ(sheets.size(), 2u);
    const SheetOutput& paper = sheets[0];
    EXPECT_EQ(paper.name, u"A1");
    EXPECT_TRUE(paper.problems.empty()) << paper.problems.front();
    ASSERT_TRUE(paper.trace.reachedEnd) << paper.trace.failure;
    // Lines, the door leaf and the window pane twice; five texts (door tag, attribute, room,
    // desk, notes); the column; the hatch.
    EXPECT_EQ(paper.trace.drawables,
              (std::map<std::string, int32_t>{
                  {"WT_Outline_Ellipse", 1}, {"WT_Polygon", 1}, {"WT_Polyline", 5}, {"WT_Text", 5}}));
    std::vector<std::string> lines;
    for (const std::string& line : paper.trace.lines)
      if (line.rfind("origin", 0) != 0) lines.push_back(line);
    if (asciiLines.empty()) {
      asciiLines = lines;
      // The first line at the drawing's origin, the door leaf where the door is inserted (5, 0),
      // the column of radius 1.5 at (20, 10), all at 100 DWF units per drawing unit.
      ASSERT_GE(lines.size(), 3u);
      EXPECT_EQ(lines[0], "polyline 2 first 0,0");
      EXPECT_EQ(lines[1], "polyline 4 first 500,0");
      EXPECT_NE(std::find(lines.begin(), lines.end(), "outline_ellipse first 2000,1000 radii 150,150 angles 0,65536"),
                lines.end());
      // A text as text: its string at its insertion point (10, 10).
      EXPECT_NE(std::find(lines.begin(), lines.end(), "text first 1000,1000 \"Room 101\""), lines.end());
    } else {
      EXPECT_EQ(lines, asciiLines);
    }
    const SheetOutput& model = sheets[1];
    ASSERT_TRUE(model.trace.reachedEnd) << model.trace.failure;
    // The grid line, the text and the quarter arc.
    EXPECT_EQ(model.trace.drawables,
              (std::map<std::string, int32_t>{{"WT_Outline_Ellipse", 1}, {"WT_Polyline", 1}, {"WT_Text", 1}}));
    EXPECT_NE(std::find(model.trace.lines.begin(), model.trace.lines.end(),
                        "outline_ellipse first 1000,1000 radii 400,400 angles 0,16384"),
              model.trace.lines.end());
    // The module stand-in writes no nodes.
    EXPECT_TRUE(paper.trace.nodes.empty());
  }
}

// Without the call log the calls are counted but not kept; the streams are the same.
TEST_F(DwfDriverTest, WithoutTheCallLogCallsAreOnlyCounted) {
  DriverSettings logged;
  DriverSettings counted;
  counted.keepCallLog = false;
  const std::vector<SheetOutput> withLog = plot(logged);
  const std::vector<SheetOutput> withoutLog = plot(counted);
  ASSERT_EQ(withLog.size(), 2u);
  ASSERT_EQ(withoutLog.size(), 2u);
  for (size_t i = 0; i < withLog.size(); ++i) {
    EXPECT_GT(withLog[i].callCount, 0);
    EXPECT_EQ(withLog[i].callCount, static_cast<int64_t>(withLog[i].calls.size()));
    EXPECT_EQ(withoutLog[i].callCount, withLog[i].callCount);
    EXPECT_TRUE(withoutLog[i].calls.empty());
    EXPECT_EQ(withoutLog[i].w2d, withLog[i].w2d);
  }
}

TEST_F(DwfDriverTest, TheWriterStepWritesEachSheetsOutputsIntoTheFolder) {
  DriverSettings settings;
  settings.outputFolder = (_folder / "out").string();
  const std::vector<SheetOutput> sheets = plot(settings);
  ASSERT_EQ(sheets.size(), 2u);
  for (const char* sheet : {"A1", "Model"}) {
    SCOPED_TRACE(sheet);
    for (const char* suffix : {".w2d", ".trace.txt", ".endsheet.xml", ".calls.jsonl", ".options.txt"})
      EXPECT_TRUE(std::filesystem::exists(_folder / "out" / (std::string(sheet) + suffix))) << suffix;
    // The module stand-in hands over no page resource.
    EXPECT_FALSE(std::filesystem::exists(_folder / "out" / (std::string(sheet) + ".objdef.xml")));
  }
  EXPECT_EQ(readFile(_folder / "out" / "A1.w2d"), sheets[0].w2d);
  EXPECT_EQ(readFile(_folder / "out" / "A1.w2d").rfind("(W2D V06.01)", 0), 0u);
  const std::string trace = readFile(_folder / "out" / "A1.trace.txt");
  EXPECT_EQ(trace.substr(trace.size() - 4), "end\n");
  EXPECT_TRUE(sheets[0].endSheetDataHandedOver);
  // The recording module names no tab; the name options are the driver's, the record is there.
  EXPECT_EQ(readFile(_folder / "out" / "A1.options.txt"),
            "page Tab Name: no value\npage CurrentDwg: no value\nplot Tab Name: no value\n"
            "plot CurrentDwg: no value\npage End Sheet Data: pointer\n");
  const std::string script = R"(
import json, sys, xml.etree.ElementTree as ET
out = sys.argv[1] + '/out/'
for sheet in ('A1', 'Model'):
    calls = [json.loads(line) for line in open(out + sheet + '.calls.jsonl', encoding='utf-8')]
    ops = [c['operation'] for c in calls]
    # The driver's feedback object comes first in a real module; the stand-in only sets the colour.
    assert ops == ['setColor'], ops
    assert calls[0]['integers'] == [0] and calls[0]['line'] == 'setColor(0x000000)', calls[0]
    root = ET.parse(out + sheet + '.endsheet.xml').getroot()
    assert root.tag == 'EndSheetData', root.tag
    assert root.get('product') == 'recording module' and root.get('second') == '', root.attrib
    assert len(root) == 0
print('ok')
)";
  EXPECT_EQ(runPython(script, _folder), 0);
}

TEST_F(DwfDriverTest, TheFileCanBeReplacedBetweenTheFirstEntityAndTheSecond) {
  DriverSettings settings;
  settings.replaceFileAfterFirstEntity = true;
  settings.outputFolder = (_folder / "out").string();
  const std::vector<SheetOutput> sheets = plot(settings);
  ASSERT_EQ(sheets.size(), 2u);
  for (const SheetOutput& sheet : sheets) {
    SCOPED_TRACE(std::string(sheet.fileName));
    EXPECT_TRUE(sheet.problems.empty());
    ASSERT_TRUE(sheet.firstTrace.reachedEnd) << sheet.firstTrace.failure;
    ASSERT_TRUE(sheet.trace.reachedEnd) << sheet.trace.failure;
    // The first entity of each sheet is a line: its graphics alone are in the first file.
    EXPECT_EQ(sheet.firstTrace.drawables, (std::map<std::string, int32_t>{{"WT_Polyline", 1}}));
    EXPECT_TRUE(std::filesystem::exists(_folder / "out" / (sheet.fileName + ".first.w2d")));
  }
  EXPECT_EQ(sheets[0].trace.drawableCount, 11);
  EXPECT_EQ(sheets[1].trace.drawableCount, 2);
}

TEST_F(DwfDriverTest, StreamsCanBeWrittenStraightToTheirFiles) {
  DriverSettings settings;
  settings.outputFolder = (_folder / "out").string();
  settings.streamToFile = true;
  settings.binary = true;
  const std::vector<SheetOutput> sheets = plot(settings);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(readFile(_folder / "out" / "A1.w2d"), sheets[0].w2d);
  EXPECT_TRUE(sheets[0].trace.reachedEnd) << sheets[0].trace.failure;
  EXPECT_EQ(sheets[0].trace.drawableCount, 12);
  PlotEngine other(nullptr);
  DriverSettings withoutFolder;
  withoutFolder.streamToFile = true;
  EXPECT_THROW(DwfDriver(other, withoutFolder), std::invalid_argument);
}

TEST_F(DwfDriverTest, ASheetWithoutTheFilePointerOptionGetsNoStream) {
  std::vector<HostSim::SheetSetup> sheets = _demo.sheets();
  sheets[0].hasFilePointerOption = false;
  DriverSettings settings;
  settings.omitLayers = true;
  const std::vector<SheetOutput> outputs = plot(settings, nullptr, sheets);
  ASSERT_EQ(outputs.size(), 2u);
  EXPECT_TRUE(outputs[0].w2d.empty());
  EXPECT_TRUE(outputs[0].trace.lines.empty());
  EXPECT_TRUE(outputs[0].problems.empty());
  EXPECT_TRUE(outputs[1].trace.reachedEnd);
}

// The writer step keys its guard against a page resource handed over twice on the resource it
// still keeps, not on an address: four sheets, whose records hand over a resource, the same live
// one again (refused, neither read nor deleted), a new one, and a new one made in the block of the
// first (deleted by then). Every new resource is written and deleted once (the sanitizer and
// the leak check see to that).
TEST_F(DwfDriverTest, OnlyARecordHandingTheKeptResourceOverAgainIsRefused) {
  std::vector<HostSim::SheetSetup> sheets = _demo.sheets();
  sheets.push_back(sheets[0]);
  sheets.push_back(sheets[1]);
  PlotEngine engine(_demo.database());
  _demo.configure(engine);
  HostSim::EndSheetRecordLayout record = {};
  std::vector<DWFToolkit::DWFObjectDefinitionResource*> handedOver;
  std::vector<SheetOutput> outputs;
  {
    DwfDriver driver(engine);
    const auto driverStep = engine.writeSheet;
    size_t sheet = 0;
    // The test is the module here: it fills the record and hands it over before the writer step.
    engine.writeSheet = [&](PlotEngine& plotting) {
      if (sheet != 1) record.pageResource = new PooledResource;
      handedOver.push_back(record.pageResource);
      ++sheet;
      VX_Option_Value* value = VX_Option_Value::create_pointer(&record);
      plotting.pageDevice().option_table()->lookup(u"End Sheet Data")->set(value);
      value->release();
      driverStep(plotting);
    };
    engine.plot(sheets);
    outputs = driver.sheets();
  }
  PooledResource::emptyPool();
  ASSERT_EQ(outputs.size(), 4u);
  ASSERT_EQ(handedOver.size(), 4u);
  EXPECT_EQ(handedOver[1], handedOver[0]);
  EXPECT_NE(handedOver[2], handedOver[0]);
  // The first one was deleted when the third was taken, and the fourth took its block.
  EXPECT_EQ(handedOver[3], handedOver[0]);
  for (size_t i : {0u, 2u, 3u}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(outputs[i].problems.empty()) << outputs[i].problems.front();
    EXPECT_EQ(outputs[i].objectDefinition, "<PageObjectDefinition/>");
  }
  EXPECT_EQ(outputs[1].problems, std::vector<std::string>{"the page resource of an earlier sheet was handed over again"});
  EXPECT_TRUE(outputs[1].objectDefinition.empty());
  EXPECT_TRUE(outputs[1].endSheetDataHandedOver);
  EXPECT_FALSE(engine.endPlot);
}

// Kept or only passed through, the page document is the same bytes: kept in the outputs, or
// written into the folder in pieces (a document several pieces long) and counted.
TEST_F(DwfDriverTest, ThePageDocumentIsKeptOrPassedThroughWhole) {
  const auto run = [&](bool keep, bool toFolder) {
    DriverSettings settings;
    settings.keepObjectDefinition = keep;
    if (toFolder) settings.outputFolder = (_folder / (keep ? "kept" : "passed")).string();
    PlotEngine engine(_demo.database());
    _demo.configure(engine);
    HostSim::EndSheetRecordLayout record = {};
    std::vector<SheetOutput> outputs;
    {
      DwfDriver driver(engine, settings);
      const auto driverStep = engine.writeSheet;
      engine.writeSheet = [&](PlotEngine& plotting) {
        auto* resource = new DWFToolkit::DWFObjectDefinitionResource(
            u"PageObjectDefinition", DWFToolkit::DWFXMLVocabulary::kRoleObjectDefinition);
        // Enough declarations for a document of several read pieces.
        for (int i = 0; i < 3000; ++i) {
          const std::string number = std::to_string(i);
          const std::u16string prefix = u"p" + std::u16string(number.begin(), number.end());
          resource->addNamespace(prefix.c_str(), u"urn:example:a-namespace-long-enough-to-fill-the-pieces");
        }
        record.pageResource = resource;
        VX_Option_Value* value = VX_Option_Value::create_pointer(&record);
        plotting.pageDevice().option_table()->lookup(u"End Sheet Data")->set(value);
        value->release();
        driverStep(plotting);
      };
      engine.plot(_demo.sheets());
      outputs = driver.sheets();
    }
    return outputs;
  };
  const std::vector<SheetOutput> kept = run(true, true);
  ASSERT_EQ(kept.size(), 2u);
  const std::string& document = kept[0].objectDefinition;
  EXPECT_GT(document.size(), 200000u);
  EXPECT_EQ(document.rfind("<PageObjectDefinition xmlns:p0=\"urn:example:", 0), 0u);
  EXPECT_EQ(document.substr(document.size() - 2), "/>");
  for (bool toFolder : {false, true}) {
    SCOPED_TRACE(toFolder);
    const std::vector<SheetOutput> passed = run(false, toFolder);
    ASSERT_EQ(passed.size(), 2u);
    for (size_t i = 0; i < passed.size(); ++i) {
      EXPECT_TRUE(passed[i].problems.empty()) << passed[i].problems.front();
      EXPECT_TRUE(passed[i].objectDefinition.empty());
      EXPECT_EQ(passed[i].objectDefinitionBytes, kept[i].objectDefinition.size());
      EXPECT_EQ(kept[i].objectDefinitionBytes, kept[i].objectDefinition.size());
      EXPECT_EQ(passed[i].endSheet, kept[i].endSheet);
      EXPECT_EQ(passed[i].w2d, kept[i].w2d);
      const std::filesystem::path file = _folder / "passed" / (kept[i].fileName + ".objdef.xml");
      EXPECT_EQ(std::filesystem::exists(file), toFolder);
      if (toFolder) {
        EXPECT_EQ(readFile(file), kept[i].objectDefinition);
        EXPECT_EQ(readFile(_folder / "kept" / (kept[i].fileName + ".objdef.xml")), kept[i].objectDefinition);
      }
    }
  }
}

TEST_F(DwfDriverTest, TheDriverSetsTheOmitOptionsAndLeavesNoPointerToAStreamBehind) {
  PlotEngine engine(_demo.database());
  DriverSettings settings;
  settings.omitHyperlinks = true;
  {
    DwfDriver driver(engine, settings);
    engine.plot(_demo.sheets());
  }
  const VX_Option_Table* options = engine.pageDevice().option_table();
  ASSERT_NE(options->find(u"Omit Layers"), nullptr);
  EXPECT_EQ(options->find(u"Omit Layers")->value()->as_byte(), 0);
  EXPECT_EQ(options->find(u"Omit Hyperlinks")->value()->as_byte(), 1);
  ASSERT_NE(options->find(u"DWF WT_File Pointer"), nullptr);
  EXPECT_FALSE(options->find(u"DWF WT_File Pointer")->has_value());
  EXPECT_FALSE(engine.beginSheet);
  EXPECT_FALSE(engine.drawEntity);
}

}  // namespace
