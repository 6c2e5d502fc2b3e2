// What the entity reactor's, the hyperlinks' and the end of a sheet's tests share: a W2D file
// that writes into memory, a layout reactor that takes the module's sheet steps in the host's order (as the
// module's own layout reactor does), and a DMM reactor that gives entities the nodes, names and
// property sets a test lists, as a client module does during the begin-entity notification;
// and a fixture that plots the model layout through an entity reactor.
#ifndef TESTS_EXTENSION_PLOTHARNESS_H
#define TESTS_EXTENSION_PLOTHARNESS_H

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "extension/DMMReactorManagerImp.h"
#include "extension/EndSheetData.h"
#include "extension/EntityReactor.h"
#include "extension/SheetOutput.h"
#include "platform/host/graphics/Options.h"
#include "platform/host/plot/PlotInfo.h"
#include "platform/host/sim/DrawingBuilder.h"
#include "platform/host/sim/HostSim.h"
#include "platform/host/sim/PlotEngine.h"
#include "w2d/stream/File.h"
#include "w2d/Polyline.h"

namespace plot_test {

// A W2D file in write mode whose bytes collect in memory. The header written by the open is
// dropped, so that the bytes are those of what the plot wrote.
class MemoryW2DFile {
 public:
  explicit MemoryW2DFile(bool binary) {
    file.set_stream_handle(this);
    file.set_open_callback([](WT_File&) { return WT_Result::Result_Done; });
    file.set_write_callback([](WT_File& f, int32_t count, const void* data) {
      static_cast<MemoryW2DFile*>(f.stream_handle())->bytes.append(static_cast<const char*>(data), count);
      return WT_Result::Result_Done;
    });
    file.set_close_callback([](WT_File& f) {
      f.set_stream_handle(nullptr);
      return WT_Result::Result_Done;
    });
    file.heuristics().set_binary(binary);
    file.heuristics().set_allow_drawable_merging(false);
    file.set_file_mode(WT_File::Mode_Write);
    opened = file.open_file();
    bytes.clear();
  }
  // Writes what the file still holds back, and gives every byte written since the open.
  std::string take() {
    flushed = file.flush_held_drawable();
    return bytes;
  }

  // The bytes outlive the file, whose destructor closes the stream and writes its end.
  std::string bytes;
  WT_Result::Enum opened = WT_Result::Result_Done;
  WT_Result::Enum flushed = WT_Result::Result_Done;
  WT_File file;
};

// The module's layout reactor's share of a sheet, in its order: the DMM and end-sheet steps of
// the begin, the entity reactor's per-sheet settings and registration (only when the host offers
// an extension object), and the steps of the end.
class SheetSteps : public QxApPlotLayoutReactor {
 public:
  SheetSteps(EntityReactor& reactor, CEndSheetData& record) : _reactor(reactor), _record(record) {}

  void sheetStarting(QxApPlotSheetReactorInfo* info) override {
    beginSheetOutput(QxDMMReactorManagerImp::instance(), _record, info);
    _reactor.beginSheet(pdfShxValue);
    _extension = info->isSheetSkipped() ? nullptr : info->extensionObject();
    _reactor.setExtensionObject(_extension);
    if (_extension == nullptr) return;
    _reactor.setOmitLayers(omitLayers);
    _reactor.setOmitHyperlinks(omitHyperlinks);
    _reactor.setUnitsText(u"millimeters");
    info->addEntityReactor(&_reactor);
  }
  void sheetFinished(QxApPlotSheetReactorInfo* info) override {
    if (_extension != nullptr) info->removeEntityReactor(&_reactor);
    _extension = nullptr;
    _reactor.setExtensionObject(nullptr);
    _reactor.endSheet();
    finishSheetOutput(QxDMMReactorManagerImp::instance(), _record, info);
  }

  int16_t pdfShxValue = 1;
  bool omitLayers = false;
  bool omitHyperlinks = false;

 private:
  EntityReactor& _reactor;
  CEndSheetData& _record;
  EPlotExtensionObject* _extension = nullptr;
};

// A client module's DMM reactor: gives each listed entity its node under the entity's own
// block-reference path, with the node's name, and further keys of the same node (as a client
// does for attributes, which the module looks up under their insert). Every notification is
// logged, and a hook may act during the begin-entity notification.
class NodeGivingReactor : public QxDMMReactor {
 public:
  struct Node {
    int32_t number = -1;
    std::u16string name;
    std::vector<std::pair<QxDbObjectId, QxDbObjectIdArray>> furtherKeys;
  };

  void onBeginSheet(QxDMMSheetReactorInfo*) override { log.push_back("beginSheet"); }
  void onBeginEntity(QxDMMEntityReactorInfo* info) override {
    QxDbEntity* entity = info->entity();
    log.push_back("beginEntity #" + std::to_string(entity != nullptr ? entity->objectId().asValue() : 0));
    if (entity == nullptr) return;
    auto found = nodes.find(entity->objectId().asValue());
    if (found != nodes.end()) {
      const Node& node = found->second;
      info->setCurrentNodeNumber(node.number, *info->blockRefPath());
      if (!node.name.empty()) info->setNodeName(node.number, node.name.c_str());
      for (const auto& [id, path] : node.furtherKeys) info->setNodeNumber(id, path, node.number);
    }
    if (duringBeginEntity) duringBeginEntity(info);
  }
  void onEndEntity(QxDMMEntityReactorInfo* info) override {
    QxDbEntity* entity = info->entity();
    log.push_back("endEntity #" + std::to_string(entity != nullptr ? entity->objectId().asValue() : 0));
  }
  void onEndSheet(QxDMMSheetReactorInfo*) override { log.push_back("endSheet"); }

  std::map<uint64_t, Node> nodes;
  std::function<void(QxDMMEntityReactorInfo*)> duringBeginEntity;
  std::vector<std::string> log;
};

// Registers a DMM reactor with the module's manager for the scope.
class Registration {
 public:
  explicit Registration(QxDMMReactor& reactor) : _reactor(reactor) {
    QxDMMReactorManagerImp::instance().addReactor(&_reactor);
  }
  ~Registration() { QxDMMReactorManagerImp::instance().removeReactor(&_reactor); }
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;

 private:
  QxDMMReactor& _reactor;
};

inline std::string idText(QxDbObjectId id) { return "#" + std::to_string(id.asValue()); }

// The points of the i-th drawing: apart from every other, so that no two polylines join.
inline WT_Logical_Point firstPoint(int i) { return WT_Logical_Point(100 * i, 7); }
inline WT_Logical_Point secondPoint(int i) { return WT_Logical_Point(100 * i + 50, 9 + i); }

inline QxDbObjectIdArray pathOf(std::initializer_list<QxDbObjectId> ids) {
  QxDbObjectIdArray path;
  for (QxDbObjectId id : ids) path.append(id);
  return path;
}

// The calls of the given operations among the extension object's calls.
inline std::vector<std::string> callsOf(const std::vector<std::string>& calls,
                                        const std::vector<std::string>& operations) {
  std::vector<std::string> out;
  for (const std::string& call : calls) {
    for (const std::string& operation : operations) {
      if (call.rfind(operation + "(", 0) == 0) out.push_back(call);
    }
  }
  return out;
}

// A sheet of the model layout plotted through the module's entity reactor, with the host's
// counters checked after each test.
class PlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostSim::reset();
    QxDMMReactorManagerImp::instance().nodeCache()->clear();
  }
  void TearDown() override {
    HostSim::Counters counters = HostSim::counters();
    EXPECT_EQ(counters.openObjects, 0) << "an object was left open";
    EXPECT_EQ(counters.outBuffers, 0) << "a host text was not freed";
    EXPECT_EQ(counters.badDelBuffers, 0);
    EXPECT_EQ(counters.badCloses, 0);
  }

  // What one plot of the model layout gave.
  struct Plotted {
    std::string stream;                // the W2D bytes after the header
    std::vector<QxDbObjectId> drawn;   // the entities drawn, in order
    std::vector<std::string> calls;    // the extension object's calls
  };

  // Plots the model layout into a fresh W2D file of the form; every drawn entity gets a
  // two-point polyline.
  Plotted plot(HostSim::DrawingBuilder& drawing, bool binary, EntityReactor& reactor) {
    Plotted plotted;
    MemoryW2DFile w2d(binary);
    EXPECT_EQ(w2d.opened, WT_Result::Result_Done);
    CEndSheetData record;
    SheetSteps sheetSteps(reactor, record);
    sheetSteps.omitLayers = omitLayers;
    HostSim::PlotEngine engine(drawing.database());
    engine.plotObject().addLayoutReactor(&sheetSteps);
    // The driver's begin of sheet has set the sheet's offsets; this one's are (100, 200).
    engine.beginSheet = [](HostSim::PlotEngine& e) { e.info().setOffsets(100, 200); };
    engine.drawEntity = [&](QxDbEntity* entity, const HostSim::EntityPlacement&) {
      const int i = static_cast<int>(plotted.drawn.size());
      const WT_Logical_Point points[2] = {firstPoint(i), secondPoint(i)};
      WT_Polyline line(2, points, true);
      EXPECT_EQ(line.emit(w2d.file), WT_Result::Result_Done);
      plotted.drawn.push_back(entity->objectId());
    };
    HostSim::SheetSetup sheet;
    sheet.layout = drawing.modelLayout();
    sheet.w2dFile = &w2d.file;
    engine.plot({sheet});
    EXPECT_TRUE(engine.escapedExceptions().empty());
    plotted.stream = w2d.take();
    EXPECT_EQ(w2d.flushed, WT_Result::Result_Done);
    plotted.calls = engine.extension().lines();
    return plotted;
  }

  bool omitLayers = false;
};

}  // namespace plot_test

#endif
