// The plot module under a client that calls the export API and the helper at odd moments and
// under a host whose calls fail: the plot module and the facilities publisher loaded as the host
// loads them, drawings plotted through the stand-in's DWF driver, several plots per process (each
// with a host plot engine of its own, whose objects go with it). Each scenario found by the random
// client below is a row of its own; the random client itself runs with a fixed seed (a few plots;
// DWF_RANDOM_CLIENT_PLOTS asks for more).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "dwf/package/Property.h"
#include "extension/DMMHelper.h"
#include "extension/DMMReactorManager.h"
#include "platform/host/sim/DemoDrawing.h"
#include "platform/host/sim/GeneratedDrawing.h"
#include "tests/platform/dmmclient/ClientHarness.h"

namespace {

using client_test::nodesPerDrawable;
using client_test::PlotRun;
using client_test::plotWithModules;
using client_test::ProbingClient;

// The demo drawing plotted once, with the client (when given) and a host fault (when named).
PlotRun plotDemo(ProbingClient* client, const char* faultOperation = nullptr, int32_t faultCall = 0,
                 const HostSim::DriverSettings& settings = HostSim::DriverSettings()) {
  HostSim::reset();
  HostSim::DemoDrawing::applyHostSettings();
  HostSim::DemoDrawing demo;
  return plotWithModules(demo, settings, client, [&](HostSim::PlotEngine&) {
    if (faultOperation != nullptr) HostSim::injectFault(faultOperation, faultCall);
  });
}

void expectNothingEscaped(const PlotRun& run) {
  for (const std::string& escaped : run.escaped) ADD_FAILURE() << "escaped: " << escaped;
}

// The entity information without a host object to forward to answers its failure values.
void expectNoHostEntity(QxDMMEntityReactorInfo* info) {
  EXPECT_EQ(info->entity(), nullptr);
  EXPECT_EQ(info->uniqueEntityId(), nullptr);
  DMMNodeRecord node;
  EXPECT_FALSE(info->currentNode(node, QxDbObjectIdArray()));
  EXPECT_FALSE(info->setCurrentNodeNumber(1, QxDbObjectIdArray()));
  EXPECT_EQ(info->forwardHostRequest(1, 2, 0), 0);
  EXPECT_FALSE(info->forwardStatus(0));
}

// The host's objects live for one plot (here they go with the plot's engine): between plots and
// at the next plot's first sheet, the information objects forward to none of them.
TEST(MisbehavingClient, HostInformationOfAnEarlierPlotIsForgotten) {
  expectNothingEscaped(plotDemo(nullptr));
  QxDMMReactorManager* manager = GetDMMReactorMgr();
  EXPECT_EQ(manager->sheetReactorInfo()->paperWidth(), 0.0);
  EXPECT_EQ(manager->sheetReactorInfo()->database(), nullptr);
  expectNoHostEntity(manager->entityReactorInfo());
  ProbingClient client;
  client.atBeginSheet = [&](QxDMMSheetReactorInfo*) { expectNoHostEntity(manager->entityReactorInfo()); };
  expectNothingEscaped(plotDemo(&client));
  EXPECT_EQ(client.beginSheets, 2);
}

// An option lookup that fails at a sheet's start or end is caught like every other host call:
// the sheet still gets its entity reactor (so its nodes) and its end-sheet notification, and what
// it collected is deleted when it cannot be handed over. Every lookup of the plot fails in turn.
TEST(MisbehavingClient, AFailingOptionLookupStaysInsideTheSheet) {
  ProbingClient baselineClient;
  const PlotRun baseline = plotDemo(&baselineClient);
  int notHandedOver = 0;
  for (int32_t call = 1; call < 40; ++call) {
    SCOPED_TRACE("lookup " + std::to_string(call));
    ProbingClient client;
    const PlotRun run = plotDemo(&client, "VX_Option_Table::find", call);
    if (HostSim::injectedFaultsThrown() == 0) break;
    expectNothingEscaped(run);
    EXPECT_EQ(client.endSheets, 2);
    EXPECT_EQ(client.beginEntities, baselineClient.beginEntities);
    ASSERT_EQ(run.sheets.size(), 2u);
    for (const HostSim::SheetOutput& sheet : run.sheets) {
      EXPECT_FALSE(sheet.trace.nodes.empty()) << sheet.fileName;
      notHandedOver += !sheet.endSheetDataHandedOver;
    }
  }
  EXPECT_GT(notHandedOver, 0) << "no lookup of \"End Sheet Data\" failed";

  // The first lookup after the begin-sheet notification is the sheet's "Omit Layers".
  ProbingClient client;
  client.atBeginSheet = [](QxDMMSheetReactorInfo*) { HostSim::injectFault("VX_Option_Table::find", 1); };
  const PlotRun run = plotDemo(&client);
  expectNothingEscaped(run);
  ASSERT_EQ(run.sheets.size(), baseline.sheets.size());
  for (size_t i = 0; i < run.sheets.size(); ++i)
    EXPECT_EQ(nodesPerDrawable(run.sheets[i].trace.lines), nodesPerDrawable(baseline.sheets[i].trace.lines));
}

// One failing host call while an entity starts loses that call's result only: every drawable
// carries the node it carries without the fault, and every entity gets its notifications.
TEST(MisbehavingClient, OneFailingHostCallLosesOnlyItsResult) {
  ProbingClient baselineClient;
  const PlotRun baseline = plotDemo(&baselineClient);
  ASSERT_EQ(baseline.sheets.size(), 2u);
  for (const char* operation : {"touched", "setArcOrCircle", "qxgiGetRegenBlockRefStack"}) {
    for (int32_t call = 1; call <= 16; ++call) {
      SCOPED_TRACE(std::string(operation) + " " + std::to_string(call));
      ProbingClient client;
      const PlotRun run = plotDemo(&client, operation, call);
      if (HostSim::injectedFaultsThrown() == 0) break;
      expectNothingEscaped(run);
      EXPECT_EQ(client.beginEntities, baselineClient.beginEntities);
      EXPECT_EQ(client.endEntities, baselineClient.endEntities);
      ASSERT_EQ(run.sheets.size(), 2u);
      for (size_t i = 0; i < run.sheets.size(); ++i)
        EXPECT_EQ(nodesPerDrawable(run.sheets[i].trace.lines), nodesPerDrawable(baseline.sheets[i].trace.lines));
    }
  }
}

// Whether the document has U+FFFD between the two texts, written as a character reference or in
// UTF-8.
bool carriesReplacement(const std::string& document, const std::string& before, const std::string& after) {
  return document.find(before + "&#xFFFD;" + after) != std::string::npos ||
         document.find(before + "\xEF\xBF\xBD" + after) != std::string::npos;
}

// Texts XML cannot carry, from a client: a lone surrogate in a page property and in a property
// value of a set. The driver takes both documents; the units arrive as U+FFFD.
TEST(MisbehavingClient, LoneSurrogatesArriveAsReplacementCharacters) {
  const DWFCore::DWFWChar loneHigh[] = {u'a', 0xD800, u'b', 0};
  const DWFCore::DWFWChar loneLow[] = {0xDC00, u'x', 0};
  DMMPropertySetRecord set;
  set.name = u"Odd";
  set.properties.append(DMMPropertyRecord(u"Mark", loneLow, nullptr, nullptr, nullptr));
  ProbingClient client;
  client.atBeginSheet = [&](QxDMMSheetReactorInfo* info) {
    DMMPropertyRecordArray properties;
    properties.append(DMMPropertyRecord(u"Lone", loneHigh, nullptr, nullptr, u"Review"));
    info->addPageProperties(properties);
  };
  client.atBeginEntity = [&](QxDMMEntityReactorInfo* info) {
    QxDbEntity* entity = info->entity();
    int32_t number = -1;
    if (entity == nullptr || !info->findNodeNumber(entity->objectId(), *info->blockRefPath(), number)) return;
    info->addPropertySet(&set);
    DMMNameListRecord names;
    DMMNameListEntry entry;
    entry.name = set.name;
    names.append(entry);
    info->attachPropertySets(&names, &number);
  };
  const PlotRun run = plotDemo(&client);
  expectNothingEscaped(run);
  ASSERT_EQ(run.sheets.size(), 2u);
  for (const HostSim::SheetOutput& sheet : run.sheets) {
    SCOPED_TRACE(sheet.fileName);
    EXPECT_TRUE(carriesReplacement(sheet.endSheet, "a", "b")) << sheet.endSheet;
    EXPECT_TRUE(carriesReplacement(sheet.objectDefinition, "\"", "x")) << sheet.objectDefinition;
  }
}

// A node name longer than a W2D reader takes is refused; one at the bound is taken. The stream
// keeps the publisher's names and reads back to its end.
TEST(MisbehavingClient, NodeNamesAreBoundedByWhatTheReaderTakes) {
  const std::u16string atBound(65536, u'n');
  const std::u16string beyond(65537, u'n');
  int named = 0;
  int refused = 0;
  const PlotRun baseline = plotDemo(nullptr);
  ProbingClient client;
  client.atBeginEntity = [&](QxDMMEntityReactorInfo* info) {
    QxDbEntity* entity = info->entity();
    int32_t number = -1;
    if (entity == nullptr || !info->findNodeNumber(entity->objectId(), *info->blockRefPath(), number)) return;
    const DMMNodeRecord* record = info->nodeRecord(number);
    ASSERT_NE(record, nullptr);
    const std::u16string name = record->name != nullptr ? record->name : u"";
    ++named;
    refused += !info->setNodeName(number, beyond.c_str());
    EXPECT_TRUE(info->setNodeName(number, atBound.c_str()));
    EXPECT_EQ(std::u16string(info->nodeRecord(number)->name).size(), atBound.size());
    EXPECT_TRUE(info->setNodeName(number, name.c_str()));
  };
  const PlotRun run = plotDemo(&client);
  expectNothingEscaped(run);
  EXPECT_GT(named, 0);
  EXPECT_EQ(refused, named);
  ASSERT_EQ(run.sheets.size(), baseline.sheets.size());
  for (size_t i = 0; i < run.sheets.size(); ++i) EXPECT_EQ(run.sheets[i].trace.lines, baseline.sheets[i].trace.lines);
}

// QxGlobalClearCache during a sheet: the end-sheet data the sheet has not handed over stays (the
// header's "Author" and the drawing's custom properties, the product text) and is handed over.
TEST(MisbehavingClient, ClearingTheCacheDuringASheetKeepsItsEndSheetData) {
  const PlotRun baseline = plotDemo(nullptr);
  ProbingClient client;
  client.atBeginEntity = [&](QxDMMEntityReactorInfo*) {
    if (client.beginEntities == 2) QxGlobalClearCache();
  };
  const PlotRun run = plotDemo(&client);
  expectNothingEscaped(run);
  ASSERT_EQ(run.sheets.size(), 2u);
  const std::string& endSheet = run.sheets[0].endSheet;
  const std::string& expected = baseline.sheets[0].endSheet;
  for (const char* kept : {"name=\"Author\"", "name=\"File Name\"", "name=\"Published By\""}) {
    EXPECT_NE(expected.find(kept), std::string::npos) << kept;
    EXPECT_NE(endSheet.find(kept), std::string::npos) << kept << " in " << endSheet;
  }
  EXPECT_EQ(endSheet.substr(0, endSheet.find('>')), expected.substr(0, expected.find('>')));
  EXPECT_EQ(run.sheets[1].endSheet, baseline.sheets[1].endSheet);
}

// This program checks dynamic types at its calls (the sanitizer's vptr check): the module's
// helper and a property the manager makes can be used, because their type information is
// exported with the module's other public types.
TEST(MisbehavingClient, AClientCheckingDynamicTypesUsesTheHelperAndProperties) {
  const DMMHelper* helper = GetDMMHelperObj();
  ASSERT_NE(helper, nullptr);
  helper->setCurrentObjectNode(-1);
  EXPECT_EQ(helper->entityReactorInfo(), GetDMMReactorMgr()->entityReactorInfo());
  DWFToolkit::DWFProperty* property =
      GetDMMReactorMgr()->makeProperty(DMMPropertyRecord(u"Width", u"0.9", u"float", u"m", u"Door"));
  ASSERT_NE(property, nullptr);
  delete property;
}

// A client that, at each of its notifications and between plots, does a few things chosen at
// random among what clients were seen to do: the helper's node choices, every question and node
// operation of the entity information, node names too long or with lone surrogates, property
// sets and page properties of such texts, plot information of its own made, passed on and
// destroyed, the cache cleared, notifications sent from inside notifications, and a further
// reactor added and removed while a notification is being sent.
class RandomClient : public QxDMMReactor {
 public:
  explicit RandomClient(uint32_t seed) : _random(seed) {}
  ~RandomClient() override {
    if (_extraAdded) QxGlobRemoveDMMReactor(&_extra);
  }
  RandomClient(const RandomClient&) = delete;
  RandomClient& operator=(const RandomClient&) = delete;

  void onBeginSheet(QxDMMSheetReactorInfo* info) override { act(info, nullptr); }
  void onBeginEntity(QxDMMEntityReactorInfo* info) override { act(nullptr, info); }
  void onEndEntity(QxDMMEntityReactorInfo* info) override { act(nullptr, info); }
  void onEndSheet(QxDMMSheetReactorInfo* info) override { act(info, nullptr); }
  // What a client does outside the module's notifications (after a plot, between plots).
  void actOutside() { act(nullptr, nullptr); }

  int draw(int count) { return std::uniform_int_distribution<int>(0, count - 1)(_random); }

 private:
  std::u16string text() {
    switch (draw(6)) {
      case 0: return std::u16string(u"lone ") + char16_t(0xD800 + draw(0x400)) + u" high";
      case 1: return std::u16string(1, char16_t(0xDC00 + draw(0x400)));
      case 2: return u"pair \xD83D\xDE00";
      case 3: return std::u16string(70000, u'x');
      case 4: return u"Fire Safety";
      default: return u"n" + std::u16string(1, char16_t(u'0' + draw(10)));
    }
  }

  void act(QxDMMSheetReactorInfo* sheet, QxDMMEntityReactorInfo* entity) {
    QxDMMReactorManager* manager = GetDMMReactorMgr();
    if (sheet == nullptr) sheet = manager->sheetReactorInfo();
    if (entity == nullptr) entity = manager->entityReactorInfo();
    ++_depth;
    for (int step = draw(4); step > 0; --step) actOnce(*manager, *sheet, *entity);
    --_depth;
  }

  void actOnce(QxDMMReactorManager& manager, QxDMMSheetReactorInfo& sheet, QxDMMEntityReactorInfo& entity) {
    const int32_t number = draw(12) - 1;
    switch (draw(13)) {
      case 0:
        GetDMMHelperObj()->setCurrentObjectNode(number);
        break;
      case 1: {
        (void)entity.entity();
        std::free(entity.uniqueEntityId());
        DMMNodeRecord node;
        (void)entity.currentNode(node, *entity.blockRefPath());
        (void)entity.forwardStatus(number);
        QxRxObject* found = nullptr;
        (void)entity.forwardIdQuery(found, 1, 0);
        (void)entity.forwardHostRequest(number, 1, 0);
        (void)entity.nextFreeNodeNumber();
        break;
      }
      case 2:
        (void)entity.setCurrentNodeNumber(number, *entity.blockRefPath());
        break;
      case 3:
        (void)entity.setNodeName(number, text().c_str());
        break;
      case 4: {
        const std::u16string name = text();
        const std::u16string value = text();
        DMMPropertySetRecord set;
        set.name = name.c_str();
        set.properties.append(DMMPropertyRecord(value.c_str(), value.c_str(), nullptr, value.c_str(), u"Random"));
        (void)entity.addPropertySet(&set);
        DMMNameListRecord names;
        DMMNameListEntry item;
        item.name = set.name;
        names.append(item);
        (void)entity.attachPropertySets(&names, &number);
        break;
      }
      case 5: {
        (void)sheet.paperWidth();
        (void)sheet.database();
        (void)sheet.layoutId();
        (void)sheet.deviceName();
        const std::u16string value = text();
        DMMPropertyRecordArray properties;
        properties.append(DMMPropertyRecord(u"Random", value.c_str(), nullptr, nullptr, value.c_str()));
        sheet.addPageProperties(properties);
        break;
      }
      case 6:
        if (draw(3) == 0) QxGlobalClearCache();
        break;
      case 7: {
        QxApPlotEntityReactorInfo* own = QxDMMReactorManagerInfoWrapper::CreatePlotReactorInfo();
        QxDMMReactorManagerInfoWrapper::SetEntity(own, entity.entity());
        QxDMMReactorManagerInfoWrapper::setEntityReactorInfo(own);
        if (draw(2) == 0) QxDMMReactorManagerInfoWrapper::setSheetReactorInfo(dynamic_cast<QxApPlotSheetReactorInfo*>(own));
        (void)entity.entity();
        QxDMMReactorManagerInfoWrapper::DestroyPlotReactorInfo(own);
        break;
      }
      case 8:
        if (_extraAdded) {
          QxGlobRemoveDMMReactor(&_extra);
        } else {
          QxGlobAddDMMReactor(&_extra);
        }
        _extraAdded = !_extraAdded;
        break;
      case 9:
        if (_depth > 1) break;
        if (draw(2) == 0) {
          QxDMMReactorManagerWrapper::SendOnBeginEntityNotification();
          QxDMMReactorManagerWrapper::SendOnEndEntityNotification();
        } else {
          QxDMMReactorManagerWrapper::SendOnEndSheetNotification();
        }
        break;
      case 10: {
        QxDbObjectIdArray path;
        if (draw(2) == 0) path.append(QxDbObjectId());
        QxDMMReactorManagerInfoWrapper::setEntityBlockRefPath(path);
        break;
      }
      case 11:
        QxDMMReactorManagerInfoWrapper::setPublishingTo3DDwf(draw(2) == 0);
        break;
      default: {
        int32_t found = -1;
        QxDbEntity* current = entity.entity();
        if (current != nullptr) (void)entity.findNodeNumber(current->objectId(), *entity.blockRefPath(), found);
        (void)entity.nodeRecord(found);
        (void)manager.isBuildingObjectDefinitions();
        break;
      }
    }
  }

  std::mt19937 _random;
  ProbingClient _extra;
  bool _extraAdded = false;
  int _depth = 0;
};

// Plots of the demo and of generated drawings, each from a new host engine with the modules
// loaded anew, a random client calling in, random driver settings and, in most plots, a host
// fault. Nothing escapes into the host, every stream reads back to its end, the driver takes every
// document it is handed, and no host resource is left.
TEST(MisbehavingClient, ARandomClientUnderHostFaults) {
  int plots = 4;
  if (const char* asked = std::getenv("DWF_RANDOM_CLIENT_PLOTS")) plots = std::max(1, std::atoi(asked));
  const char* const faults[] = {"qxdbOpenObject", "qxgiGetRegenBlockRefStack", "qxedGetVar", "touched",
                                "VX_Option_Table::find", "setArcOrCircle", "beginObjectId", "setLayer",
                                "addHyperlink", "setHeader"};
  RandomClient client(20261229);
  for (int plot = 0; plot < plots; ++plot) {
    SCOPED_TRACE("plot " + std::to_string(plot));
    HostSim::reset();
    HostSim::DriverSettings settings;
    settings.binary = client.draw(2) == 0;
    settings.compress = settings.binary && client.draw(2) == 0;
    settings.replaceFileAfterFirstEntity = client.draw(2) == 0;
    settings.omitLayers = client.draw(4) == 0;
    settings.omitHyperlinks = client.draw(4) == 0;
    const char* fault = client.draw(4) != 0 ? faults[client.draw(std::size(faults))] : nullptr;
    const int32_t faultCall = client.draw(40) + 1;
    const auto prepare = [&](HostSim::PlotEngine&) {
      if (fault != nullptr) HostSim::injectFault(fault, faultCall);
    };
    const auto afterPlot = [&] {
      client.actOutside();
      client.actOutside();
    };
    PlotRun run;
    if (plot % 2 == 0) {
      HostSim::DemoDrawing::applyHostSettings();
      HostSim::DemoDrawing drawing;
      run = plotWithModules(drawing, settings, &client, prepare, afterPlot);
    } else {
      HostSim::GeneratedDrawing::applyHostSettings();
      HostSim::GeneratedDrawing drawing(20 + client.draw(200));
      run = plotWithModules(drawing, settings, &client, prepare, afterPlot);
    }
    expectNothingEscaped(run);
    EXPECT_FALSE(run.sheets.empty());
    client.actOutside();
  }
}

}  // namespace
