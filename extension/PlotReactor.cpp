// The plot reactor's steps at the start and the end of a plot.
#include "extension/PlotReactor.h"

#include "extension/EndSheetData.h"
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
}
