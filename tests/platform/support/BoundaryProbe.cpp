// The boundary probe library: host objects handled from a library with hidden visibility.
#include "tests/platform/support/BoundaryProbe.h"

namespace {
// Casts, opens and creates host objects from inside a separate library, where a dynamic_cast
// succeeds only if both sides agree on a class's type information.
class ProbeEntityReactor : public QxApPlotEntityReactor {
 public:
  void entityStarting(QxApPlotEntityReactorInfo*) override {}
};
}  // namespace

QxApPlotReactorInfoImp* probeImpOfEntityInfo(QxApPlotEntityReactorInfo* info) {
  return dynamic_cast<QxApPlotReactorInfoImp*>(info);
}
QxApPlotReactorInfoImp* probeImpOfSheetInfo(QxApPlotSheetReactorInfo* info) {
  return dynamic_cast<QxApPlotReactorInfoImp*>(info);
}
QxDbText* probeTextOf(QxRxObject* object) { return dynamic_cast<QxDbText*>(object); }

Drfx::ErrorStatus probeOpenAsText(QxDbObjectId id) {
  QxDbText* text = nullptr;
  Drfx::ErrorStatus status = qxdbOpenObject(text, id, QxDb::kForRead);
  // The object is closed only if the open delivered one; the status returned is that of the open.
  if (text != nullptr) text->close();
  return status;
}

QxRxObject* probeNewEntityReactor() { return new ProbeEntityReactor(); }
