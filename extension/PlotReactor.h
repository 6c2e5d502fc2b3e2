// The module's plot reactor: told by the host when a plot starts and ends, it registers the
// module's layout reactor with the plot for that time. It registers itself with the host's
// document manager while it lives (its host base does that).
#ifndef EXTENSION_PLOTREACTOR_H
#define EXTENSION_PLOTREACTOR_H

#include "platform/host/plot/Reactors.h"

class PlotReactor : public QxApSmartPlotReactor {
 public:
  PlotReactor() = default;
  ~PlotReactor() override = default;
  PlotReactor(const PlotReactor&) = delete;
  PlotReactor& operator=(const PlotReactor&) = delete;

  void plotStarting(QxApPlot* plot) override;
  void plotFinished(QxApPlot* plot) override;
};

#endif
