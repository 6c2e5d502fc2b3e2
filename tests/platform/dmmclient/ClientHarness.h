// What the tests of client modules misusing the plot module share: a second DMM client beside
// the facilities publisher that acts through hooks, one plot with both modules loaded through the
// stand-in's DWF driver, and a reading of a sheet's stream as a reader of it sees its nodes.
#ifndef TESTS_PLATFORM_DMMCLIENT_CLIENTHARNESS_H
#define TESTS_PLATFORM_DMMCLIENT_CLIENTHARNESS_H

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "extension/DMMReactorManager.h"
#include "platform/driver/DwfDriver.h"
#include "platform/host/sim/HostSim.h"
#include "platform/host/sim/PlotEngine.h"

namespace client_test {

// A client of the DMM API registered after the publisher (so it is called after the publisher gave
// the entity its node), acting through hooks and counting its notifications.
class ProbingClient : public QxDMMReactor {
 public:
  void onBeginSheet(QxDMMSheetReactorInfo* info) override {
    ++beginSheets;
    if (atBeginSheet) atBeginSheet(info);
  }
  void onBeginEntity(QxDMMEntityReactorInfo* info) override {
    ++beginEntities;
    if (atBeginEntity) atBeginEntity(info);
  }
  void onEndEntity(QxDMMEntityReactorInfo* info) override {
    ++endEntities;
    if (atEndEntity) atEndEntity(info);
  }
  void onEndSheet(QxDMMSheetReactorInfo* info) override {
    ++endSheets;
    if (atEndSheet) atEndSheet(info);
  }

  std::function<void(QxDMMSheetReactorInfo*)> atBeginSheet;
  std::function<void(QxDMMSheetReactorInfo*)> atEndSheet;
  std::function<void(QxDMMEntityReactorInfo*)> atBeginEntity;
  std::function<void(QxDMMEntityReactorInfo*)> atEndEntity;
  int beginSheets = 0;
  int beginEntities = 0;
  int endEntities = 0;
  int endSheets = 0;
};

// What one plot gave.
struct PlotRun {
  std::vector<HostSim::SheetOutput> sheets;
  std::vector<std::string> escaped;
};

// Plots the drawing (a DemoDrawing or a GeneratedDrawing, made after HostSim::reset and its host
// settings) with the plot module and the publisher loaded and, when given, the client registered;
// beforePlot runs once the modules are loaded, afterPlot while they still are. The driver's
// problems and the host's counters are checked here; what escaped is the caller's to judge.
template <class Drawing>
PlotRun plotWithModules(const Drawing& drawing, const HostSim::DriverSettings& settings, QxDMMReactor* client,
                        const std::function<void(HostSim::PlotEngine&)>& beforePlot = nullptr,
                        const std::function<void()>& afterPlot = nullptr) {
  PlotRun run;
  HostSim::PlotEngine engine(drawing.database());
  drawing.configure(engine);
  HostSim::DwfDriver driver(engine, settings);
  std::string reason;
  EXPECT_TRUE(engine.loadModule(EPLOTEXT_MODULE, &reason)) << reason;
  EXPECT_TRUE(engine.loadModule(FACILITIES_PUBLISHER_MODULE, &reason)) << reason;
  if (client != nullptr) {
    EXPECT_EQ(QxGlobAddDMMReactor(client), Drfx::eOk);
  }
  if (beforePlot) beforePlot(engine);
  engine.plot(drawing.sheets());
  if (afterPlot) afterPlot();
  if (client != nullptr) QxGlobRemoveDMMReactor(client);
  engine.unloadModules();
  run.escaped = engine.escapedExceptions();
  for (const HostSim::SheetOutput& sheet : driver.sheets()) {
    for (const std::string& problem : sheet.problems) ADD_FAILURE() << sheet.fileName << ": " << problem;
    EXPECT_TRUE(sheet.trace.reachedEnd) << sheet.trace.failure;
  }
  EXPECT_EQ(HostSim::counters().openObjects, 0);
  EXPECT_EQ(HostSim::counters().outBuffers, 0);
  run.sheets = driver.sheets();
  return run;
}

// For each drawable of a trace, the node number in effect and, once per number, the name the
// stream gives it: what a reader of the stream makes of the nodes, whatever the serials.
inline std::vector<std::string> nodesPerDrawable(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  std::string current = "0";
  for (const std::string& line : lines) {
    if (line.rfind("node ", 0) == 0) {
      const size_t quote = line.find('"');
      const std::string number = line.substr(5, line.find(' ', 5) - 5);
      if (quote != std::string::npos) out.push_back("name " + number + " " + line.substr(quote));
      current = number;
    } else if (line.rfind("fill ", 0) != 0) {
      out.push_back(current + ": " + line);
    }
  }
  return out;
}

}  // namespace client_test

#endif
