// The DMM and end-sheet steps of a sheet's begin and end.
#include "extension/SheetOutput.h"

#include "extension/DMMReactorManagerImp.h"
#include "extension/EndSheetData.h"
#include "extension/GuardedStep.h"
#include "platform/host/Variables.h"
#include "platform/host/graphics/Options.h"
#include "platform/host/plot/PlotInfo.h"

void beginSheetOutput(QxDMMReactorManagerImp& manager, CEndSheetData& record, QxApPlotSheetReactorInfo* info) {
  manager.sheetInfo()->setHostSheetInfo(info);
  runGuarded([&] { manager.nodeCache()->reset(); });
  manager.sheetInfo()->clearPageRecords();
  manager.SendOnBeginSheetNotification();
  runGuarded([&] { record.beginSheet(DrfxVersionInfo::releaseMarketVersion()); });
}

void finishSheetOutput(QxDMMReactorManagerImp& manager, CEndSheetData& record, QxApPlotSheetReactorInfo* info) {
  // A lookup that fails is an option not found: the sheet's notification and build still run,
  // and what it collected is deleted instead of handed over.
  VX_Option* option = nullptr;
  runGuarded([&] {
    VX_Plot_Device* device = info != nullptr ? info->pageDevice() : nullptr;
    option = device != nullptr ? device->option_table()->find(u"End Sheet Data") : nullptr;
  });
  if (option != nullptr) runGuarded([&] { record.addFileNameProperty(info); });
  manager.sheetInfo()->setHostSheetInfo(info);
  manager.SendOnEndSheetNotification();
  runGuarded([&] { manager.buildPageObjectDefinition(record); });
  runGuarded([&] { record.addSheetRecords(*manager.sheetInfo()); });
  runGuarded([&] { record.handOver(option); });
  // The host's information is the sheet's: it is not asked after the sheet.
  manager.forgetHostInformation();
}
