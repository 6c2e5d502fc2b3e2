// The records and base classes of the DWF driver's extension-object interface.
#include "platform/host/driver/ExtensionObject.h"

#include "platform/host/sim/HostState.h"

QxApPlotExtensionHeader::~QxApPlotExtensionHeader() = default;

QxApNamedViewEntry::QxApNamedViewEntry(const QxWChar* drawingText, const QxWChar* viewName, bool modelView)
    : _drawingText(HostSim::detail::textOrEmpty(drawingText)),
      _viewName(HostSim::detail::textOrEmpty(viewName)),
      _modelView(modelView) {}

QxApPlotFeedbackObject::~QxApPlotFeedbackObject() = default;
void QxApPlotFeedbackObject::beginProgress() {}
void QxApPlotFeedbackObject::updateProgress() {}
void QxApPlotFeedbackObject::endProgress() {}
bool QxApPlotFeedbackObject::readStringSetting(const QxWChar*, const QxWChar*, QxWChar*, int32_t) { return false; }
bool QxApPlotFeedbackObject::readDwordSetting(const QxWChar*, const QxWChar*, uint32_t*) { return false; }

EPlotExtensionObject::EPlotExtensionObject(const QxWChar* name) : _name(name) {}
EPlotExtensionObject::~EPlotExtensionObject() = default;
