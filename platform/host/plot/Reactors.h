// The host's plot events: the document manager with its plot reactors, the plot object that
// takes layout reactors, the layout information, and the reactor base classes of the three
// levels (plot, layout and sheet, entity). Every callback has an empty default.
#ifndef PLATFORM_HOST_PLOT_REACTORS_H
#define PLATFORM_HOST_PLOT_REACTORS_H

#include <string>
#include <vector>

#include "platform/host/Array.h"
#include "platform/host/Runtime.h"
#include "platform/host/db/ObjectId.h"

class QxApPlot;
class QxApPlotLayoutInfo;
class QxApPlotSheetReactorInfo;
class QxApPlotEntityReactorInfo;

class QX_EXPORT QxApPlotReactor : public QxRxObject {
  QX_RX_DECLARE_MEMBERS(QxApPlotReactor);

 public:
  virtual void plotStarting(QxApPlot* plot);
  virtual void plotFinished(QxApPlot* plot);
  virtual void plotCancelled(QxApPlot* plot);
  virtual void previewStarting(QxApPlot* plot);
  virtual void previewFinished(QxApPlot* plot);
  virtual void deviceChanged(QxApPlot* plot);
  virtual void jobQueued(QxApPlot* plot);
  virtual void jobSpooled(QxApPlot* plot);
  virtual void pageSetupStarting(QxApPlot* plot);
  virtual void pageSetupFinished(QxApPlot* plot);
  virtual void settingsChanged(QxApPlot* plot);
  virtual void errorRaised(QxApPlot* plot);
};

// A plot reactor that registers itself with the document manager while it exists.
class QX_EXPORT QxApSmartPlotReactor : public QxApPlotReactor {
  QX_RX_DECLARE_MEMBERS(QxApSmartPlotReactor);

 public:
  QxApSmartPlotReactor();
  ~QxApSmartPlotReactor() override;
};

class QX_EXPORT QxApDocManager {
 public:
  QxApDocManager();
  virtual ~QxApDocManager();
  // The name of the current document (the drawing's file name as the host shows it).
  virtual const QxWChar* currentDocumentName() const;

  Drfx::ErrorStatus addPlotReactor(QxApPlotReactor* reactor);
  Drfx::ErrorStatus removePlotReactor(QxApPlotReactor* reactor);
  const std::vector<QxApPlotReactor*>& plotReactors() const { return _reactors; }
  void setCurrentDocumentName(const QxWChar* name);

 private:
  std::u16string _documentName;
  std::vector<QxApPlotReactor*> _reactors;
};

QX_EXPORT QxApDocManager* qxDocManagerPtr();
// eDuplicateKey for a reactor already registered, eKeyNotFound for one that is not,
// eInvalidInput for null arguments.
QX_EXPORT Drfx::ErrorStatus qxAddPlotReactor(QxApDocManager* manager, QxApPlotReactor* reactor);
QX_EXPORT Drfx::ErrorStatus qxRemovePlotReactor(QxApDocManager* manager, QxApPlotReactor* reactor);

class QX_EXPORT QxApPlotLayoutReactor : public QxRxObject {
  QX_RX_DECLARE_MEMBERS(QxApPlotLayoutReactor);

 public:
  virtual void layoutStarting(QxApPlotLayoutInfo* info);
  virtual void layoutCancelled(QxApPlotLayoutInfo* info);
  virtual void layoutInfoReady(QxApPlotLayoutInfo* info);
  virtual void layoutConfigured(QxApPlotLayoutInfo* info);
  virtual void sheetStarting(QxApPlotSheetReactorInfo* info);
  virtual void sheetFinished(QxApPlotSheetReactorInfo* info);
};

// One plot job: it calls its layout reactors for each layout and sheet.
class QX_EXPORT QxApPlot {
 public:
  QxApPlot();
  virtual ~QxApPlot();
  // eDuplicateKey, eKeyNotFound and eInvalidInput as for plot reactors.
  virtual Drfx::ErrorStatus addLayoutReactor(QxApPlotLayoutReactor* reactor);
  virtual Drfx::ErrorStatus removeLayoutReactor(QxApPlotLayoutReactor* reactor);
  const std::vector<QxApPlotLayoutReactor*>& layoutReactors() const { return _reactors; }

 private:
  std::vector<QxApPlotLayoutReactor*> _reactors;
};

// What the host knows of the layout being plotted.
class QX_EXPORT QxApPlotLayoutInfo {
 public:
  QxApPlotLayoutInfo();
  virtual ~QxApPlotLayoutInfo();
  virtual QxDbObjectId layoutId() const;
  // The plot rotation: 0 to 3 quarter turns as a rule; the host may give other codes.
  virtual int32_t rotationCode() const;

  void setLayoutId(QxDbObjectId id) { _layoutId = id; }
  void setRotationCode(int32_t code) { _rotation = code; }

 private:
  QxDbObjectId _layoutId;
  int32_t _rotation = 0;
};

class QX_EXPORT QxApPlotEntityReactor : public QxRxObject {
  QX_RX_DECLARE_MEMBERS(QxApPlotEntityReactor);

 public:
  virtual void entitiesStarting(QxApPlotEntityReactorInfo* info);
  virtual void entitiesFinished(QxApPlotEntityReactorInfo* info);
  virtual void viewportStarting(QxApPlotEntityReactorInfo* info);
  virtual void viewportFinished(QxApPlotEntityReactorInfo* info);
  virtual void entityStarting(QxApPlotEntityReactorInfo* info);
  virtual void entityFinished(QxApPlotEntityReactorInfo* info);
  // The nesting path of the object being drawn inside the current entity changed: the chain
  // holds it innermost last, with its sub-entity marker.
  virtual void nestedEntityChanged(QxApPlotEntityReactorInfo* info, const QxArray<QxRxObject*>& chain,
                                   int64_t marker, bool topLevel);
};

// The block references through which the entity being plotted is reached, outermost first.
QX_EXPORT Drfx::ErrorStatus qxgiGetRegenBlockRefStack(QxArray<QxDbObjectId>& path);

#endif
