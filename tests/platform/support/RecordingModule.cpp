// A small module for the plot engine's and the driver's tests, built as the real module is (a
// shared library with hidden visibility and one exported entry point). Its reactors follow a
// plot and print what they are told on the host's command line, so a test can read it from the
// transcript; at each sheet's end it hands the writer an end-sheet record with only its product
// text, in the record's layout.
#include <string>

#include "platform/driver/EndSheetRecord.h"
#include "platform/host/Commands.h"
#include "platform/host/Output.h"
#include "platform/host/Variables.h"
#include "platform/host/db/Entities.h"
#include "platform/host/driver/ExtensionObject.h"
#include "platform/host/graphics/Options.h"
#include "platform/host/plot/PlotInfo.h"

namespace {

std::u16string number(int64_t value) {
  std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

void say(const std::u16string& line) { qxutPrintf(u"%ls\n", line.c_str()); }

// The record handed to the writer through "End Sheet Data": no properties, no page resource,
// no resource records.
const QxWChar kProductText[] = u"recording module";
HostSim::EndSheetRecordLayout g_endSheetData = {
    nullptr, nullptr, nullptr, nullptr, {kProductText, 16, 16}, {nullptr, 0, 0}, nullptr, nullptr, 0, 0, 8, 0};

class ModuleEntityReactor : public QxApPlotEntityReactor {
 public:
  void entityStarting(QxApPlotEntityReactorInfo* info) override {
    QxArray<QxDbObjectId> path;
    qxgiGetRegenBlockRefStack(path);
    say(u"start " + std::u16string(info->entity()->rxClass()->name()) + u" depth " + number(path.length()));
    if (std::u16string(info->entity()->rxClass()->name()) == u"QxDb3dSolid") throw 42;
  }
  void nestedEntityChanged(QxApPlotEntityReactorInfo*, const QxArray<QxRxObject*>& chain, int64_t marker,
                           bool) override {
    say(u"nested " + std::u16string(chain[chain.length() - 1]->rxClass()->name()) + u" marker " + number(marker));
  }
  void entityFinished(QxApPlotEntityReactorInfo* info) override {
    auto* imp = dynamic_cast<QxApPlotReactorInfoImp*>(info);
    if (imp != nullptr && *imp->collectedText() != 0) {
      say(u"text " + std::u16string(imp->collectedText()));
      imp->clearCollectedText();
    }
  }
};

class ModuleLayoutReactor : public QxApPlotLayoutReactor {
 public:
  void sheetStarting(QxApPlotSheetReactorInfo* info) override {
    EPlotExtensionObject* extension = info->extensionObject();
    if (extension == nullptr) return;
    extension->setColor(qxedGetRGB(0));
    info->addEntityReactor(&entities);
  }
  void sheetFinished(QxApPlotSheetReactorInfo* info) override {
    info->removeEntityReactor(&entities);
    VX_Option* option = info->pageDevice()->option_table()->find(u"End Sheet Data");
    if (option == nullptr) return;
    VX_Option_Value* value = VX_Option_Value::create_pointer(&g_endSheetData);
    option->set(value);
    value->release();
  }
  ModuleEntityReactor entities;
};

class ModulePlotReactor : public QxApSmartPlotReactor {
 public:
  void plotStarting(QxApPlot* plot) override { plot->addLayoutReactor(&layouts); }
  void plotFinished(QxApPlot* plot) override { plot->removeLayoutReactor(&layouts); }
  ModuleLayoutReactor layouts;
};

ModulePlotReactor* g_plotReactor = nullptr;

void helloCommand() { say(u"hello from the module"); }

QxEdCommandStack* commands() {
  return dynamic_cast<QxEdCommandStack*>(qxrxSysRegistry()->at(u"DRFX_REGISTERED_COMMANDS"));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t qxrxEntryPoint(int32_t message, void*) {
  if (message == 1 && g_plotReactor == nullptr) {
    g_plotReactor = new ModulePlotReactor();
    commands()->addCommand(u"PROBE", u"HELLO", u"hello", 0, helloCommand);
  } else if (message == 2) {
    commands()->removeGroup(u"PROBE");
    delete g_plotReactor;
    g_plotReactor = nullptr;
  }
  return 0;
}

extern "C" __attribute__((visibility("default"))) void* recordingModuleEndSheetData() { return &g_endSheetData; }
