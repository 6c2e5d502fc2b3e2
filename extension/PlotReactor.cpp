// The plot reactor's steps at the start and the end of a plot.
#include "extension/PlotReactor.h"

#include "extension/DMMReactorManagerImp.h"
#include "extension/EndSheetData.h"
#include "extension/EntityReactor.h"
#include "extension/GuardedStep.h"
#include "extension/LayoutReactor.h"
#include "extension/RegistryAccess.h"
#include "extension/SystemVariables.h"

void PlotReactor::plotStarting(QxApPlot* plot) {
  LayoutReactor& layoutReactor = moduleLayoutReactor();
  if (plot != nullptr) plot->addLayoutReactor(&layoutReactor);
  runGuarded([&] { layoutReactor.setDrawingModified(sysVarInt(u"DBMOD") != 0); });
  ensureHyperlinkExtensionDefault();
}

void PlotReactor::plotFinished(QxApPlot* plot) {
  if (plot != nullptr) plot->removeLayoutReactor(&moduleLayoutReactor());
  runGuarded([] { moduleEndSheetData().endPlot(); });
  // The host's plot information and the driver's streams end with the plot: nothing the module
  // keeps points to them afterwards (a client publishing after the plot gives its own).
  moduleEntityReactor().endSheet();
  if (QxDMMReactorManagerImp* manager = QxDMMReactorManagerImp::existingInstance()) manager->forgetHostInformation();
}
