// The host's information objects of a plot: the sheet information (its operations in the host's
// declaration order, numbered by position), the entity information, and the host's own
// implementation of both, QxApPlotReactorInfoImp, whose answers tests program position by position.
#ifndef PLATFORM_HOST_PLOT_PLOTINFO_H
#define PLATFORM_HOST_PLOT_PLOTINFO_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/Geometry.h"
#include "platform/host/plot/Reactors.h"

class QxDbDatabase;
class QxDbEntity;
class VX_Plot_Device;
class EPlotExtensionObject;
// Host objects that modules only pass on by pointer: the plot logger and the navigation-tree node
// of a 3D DWF publication.
class QxPlPlotLogger;
class Qx3dDwfNavTreeNode;

struct QxApPlotReactorInfo {
  enum PlotStatus : int32_t { kNotPlotting = 0, kPlotting = 1, kPreviewing = 2, kPublishing = 3 };
};

// The sheet being plotted. Positions the module never asks are left out (their numbers are
// noted); answers documented as "configurable" are values the stand-in's tests set.
class QX_EXPORT QxApPlotSheetReactorInfo {
 public:
  virtual ~QxApPlotSheetReactorInfo();
  virtual QxDbDatabase* database() const = 0;                        // 1
  virtual VX_Plot_Device* pageDevice() const = 0;                    // 2: the first plot device
  virtual VX_Plot_Device* plotDevice() const = 0;                    // 3: the second plot device
  virtual int32_t outputKind() const = 0;                            // 4
  virtual bool isSheetSkipped() const = 0;                           // 5
  virtual Drfx::ErrorStatus addEntityReactor(QxApPlotEntityReactor* reactor) = 0;     // 6
  virtual Drfx::ErrorStatus removeEntityReactor(QxApPlotEntityReactor* reactor) = 0;  // 7
  virtual QxDbObjectId layoutId() const = 0;                         // 8
  virtual bool isPlottingToFile() const = 0;                         // 9
  virtual int32_t plotAreaKind() const = 0;                          // 10: 1 to 5
  virtual int32_t centeringKind() const = 0;                         // 11: 1 to 3
  virtual int32_t orientationKind() const = 0;                       // 12: 1 or 2
  virtual double scaleNumerator() const = 0;                         // 13
  virtual double scaleDenominator() const = 0;                       // 14
  virtual double paperWidth() const = 0;                             // 15
  virtual double paperHeight() const = 0;                            // 16
  virtual double printableLeft() const = 0;                          // 17
  virtual double printableBottom() const = 0;                        // 18
  virtual double printableRight() const = 0;                         // 19
  virtual double printableTop() const = 0;                           // 20
  virtual int32_t copyCount() const = 0;                             // 21
  virtual bool isScaledToFit() const = 0;                            // 22
  virtual bool isCentered() const = 0;                               // 23
  virtual bool plotsLineweights() const = 0;                         // 24
  virtual bool removesHiddenLines() const = 0;                       // 25
  virtual double viewWindowX1() const = 0;                           // 26: the current view window
  virtual double viewWindowY1() const = 0;                           // 27
  virtual double viewWindowX2() const = 0;                           // 28
  virtual double viewWindowY2() const = 0;                           // 29
  virtual double extentsMinX() const = 0;                            // 30
  virtual double extentsMinY() const = 0;                            // 31
  virtual double extentsMaxX() const = 0;                            // 32
  virtual double extentsMaxY() const = 0;                            // 33
  virtual double plotOriginX() const = 0;                            // 34
  virtual double plotOriginY() const = 0;                            // 35
  virtual double paperExtentX() const = 0;                           // 36
  virtual double paperExtentY() const = 0;                           // 37
  virtual double unitsPerInch() const = 0;                           // 38
  // 39 to 44: not used.
  virtual intptr_t plotSettingsHandle() const = 0;                   // 45
  virtual const QxWChar* deviceName() const = 0;                     // 46: may be null
  virtual const QxWChar* mediaName() const = 0;                      // 47: may be null
  virtual intptr_t styleSheetHandle() const = 0;                     // 48
  // 49 to 51: not used.
  virtual int32_t extentsKind() const = 0;                           // 52
  // 53, 54: not used.
  virtual const void* namedViewContext() const = 0;                  // 55
  // 56, 57: not used.
  virtual double sheetWindowX1() const = 0;                          // 58: the sheet window
  virtual double sheetWindowY1() const = 0;                          // 59
  virtual double sheetWindowX2() const = 0;                          // 60
  virtual double sheetWindowY2() const = 0;                          // 61
  virtual double dwfOriginX() const = 0;                             // 62
  virtual double dwfOriginY() const = 0;                             // 63
  virtual double dwfScaleX() const = 0;                              // 64
  virtual double dwfScaleY() const = 0;                              // 65
  virtual double dwfExtentX() const = 0;                             // 66
  virtual double dwfExtentY() const = 0;                             // 67
  virtual intptr_t plotterHandle() const = 0;                        // 68
  virtual intptr_t mediaHandle() const = 0;                          // 69
  // 70 to 75: not used.
  // Maps a drawing point to the sheet's DWF coordinates (x, then y).
  virtual Drfx::ErrorStatus toDwfPoint(const QxGePoint3d& point, int32_t& x, int32_t& y) const = 0;  // 76
  // 77 to 82: not used.
  virtual EPlotExtensionObject* extensionObject() const = 0;         // 83
};

// The entity being plotted. Positions 55 and 90 are the ones the module counts by number.
class QX_EXPORT QxApPlotEntityReactorInfo {
 public:
  virtual ~QxApPlotEntityReactorInfo();
  virtual QxDbEntity* entity() const = 0;
  virtual VX_Plot_Device* pageDevice() const = 0;
  virtual EPlotExtensionObject* extensionObject() const = 0;
  // Whether the viewport being plotted clips its contents.
  virtual bool isViewportClipped() const = 0;
  virtual int32_t offsetX() const = 0;
  virtual int32_t offsetY() const = 0;
  virtual int32_t entityStatus(int32_t query) const = 0;
  // Looks up a host object of the entity's plot; fills and returns the result.
  virtual QxRxObject* lookupObject(QxRxObject*& result, int32_t kind, int32_t index) const = 0;
  virtual int32_t hostRequest(int32_t request, int32_t argument, intptr_t data) = 0;
  // The device object whose options go with the entity's output (the "Hyperlink Flags").
  virtual VX_Plot_Device* plotDeviceObject() const = 0;              // 55
  // Tells the host that the module's output for the entity changed.
  virtual void touched(bool changed) = 0;                            // 90
};

// The host's own information object of a plot, both sheet and entity information.
class QX_EXPORT QxApPlotReactorInfoImp : public QxApPlotSheetReactorInfo, public QxApPlotEntityReactorInfo {
 public:
  // The highest position of the sheet information.
  static constexpr int kSheetPositions = 83;

  QxApPlotReactorInfoImp();
  ~QxApPlotReactorInfoImp() override;

  // Sheet information.
  QxDbDatabase* database() const override;
  VX_Plot_Device* pageDevice() const override;
  VX_Plot_Device* plotDevice() const override;
  int32_t outputKind() const override;
  bool isSheetSkipped() const override;
  Drfx::ErrorStatus addEntityReactor(QxApPlotEntityReactor* reactor) override;
  Drfx::ErrorStatus removeEntityReactor(QxApPlotEntityReactor* reactor) override;
  QxDbObjectId layoutId() const override;
  bool isPlottingToFile() const override;
  int32_t plotAreaKind() const override;
  int32_t centeringKind() const override;
  int32_t orientationKind() const override;
  double scaleNumerator() const override;
  double scaleDenominator() const override;
  double paperWidth() const override;
  double paperHeight() const override;
  double printableLeft() const override;
  double printableBottom() const override;
  double printableRight() const override;
  double printableTop() const override;
  int32_t copyCount() const override;
  bool isScaledToFit() const override;
  bool isCentered() const override;
  bool plotsLineweights() const override;
  bool removesHiddenLines() const override;
  double viewWindowX1() const override;
  double viewWindowY1() const override;
  double viewWindowX2() const override;
  double viewWindowY2() const override;
  double extentsMinX() const override;
  double extentsMinY() const override;
  double extentsMaxX() const override;
  double extentsMaxY() const override;
  double plotOriginX() const override;
  double plotOriginY() const override;
  double paperExtentX() const override;
  double paperExtentY() const override;
  double unitsPerInch() const override;
  intptr_t plotSettingsHandle() const override;
  const QxWChar* deviceName() const override;
  const QxWChar* mediaName() const override;
  intptr_t styleSheetHandle() const override;
  int32_t extentsKind() const override;
  const void* namedViewContext() const override;
  double sheetWindowX1() const override;
  double sheetWindowY1() const override;
  double sheetWindowX2() const override;
  double sheetWindowY2() const override;
  double dwfOriginX() const override;
  double dwfOriginY() const override;
  double dwfScaleX() const override;
  double dwfScaleY() const override;
  double dwfExtentX() const override;
  double dwfExtentY() const override;
  intptr_t plotterHandle() const override;
  intptr_t mediaHandle() const override;
  // x = round(dwfOriginX + dwfScaleX * point.x), likewise y, clamped to 32 bits.
  Drfx::ErrorStatus toDwfPoint(const QxGePoint3d& point, int32_t& x, int32_t& y) const override;
  EPlotExtensionObject* extensionObject() const override;

  // Entity information.
  QxDbEntity* entity() const override;
  bool isViewportClipped() const override;
  int32_t offsetX() const override;
  int32_t offsetY() const override;
  int32_t entityStatus(int32_t query) const override;
  QxRxObject* lookupObject(QxRxObject*& result, int32_t kind, int32_t index) const override;
  int32_t hostRequest(int32_t request, int32_t argument, intptr_t data) override;
  VX_Plot_Device* plotDeviceObject() const override;
  void touched(bool changed) override;

  // The host's own operations of the implementation.
  // The text the host collected while drawing the current text entity; "" when none.
  const QxWChar* collectedText() const { return _collectedText.c_str(); }
  void clearCollectedText() { _collectedText.clear(); }
  // Stores the current entity and clears the flag that accompanies it.
  void setEntity(QxDbEntity* entity);
  bool entityFlag() const { return _entityFlag; }
  void setPlotStatus(QxApPlotReactorInfo::PlotStatus status) { _plotStatus = status; }
  QxApPlotReactorInfo::PlotStatus plotStatus() const { return _plotStatus; }
  void setLayoutId(QxDbObjectId id, bool flag);
  bool layoutIdFlag() const { return _layoutIdFlag; }
  // The drawing's text for the named-view list (the drawing's full path in the stand-in).
  virtual const QxWChar* drawingText() const;

  // Stand-in controls. Each position's answer is set by its kind; a position of another kind is
  // refused with std::invalid_argument, so a test cannot program a position it does not mean.
  void setSheetReal(int position, double value);
  void setSheetInt(int position, int32_t value);
  void setSheetBool(int position, bool value);
  void setSheetValue(int position, intptr_t value);
  // A null text makes the position answer null.
  void setSheetText(int position, const QxWChar* text);
  // How often the sheet operation at the position was asked.
  int32_t sheetCallCount(int position) const;
  void resetSheetCallCounts();

  void setDatabase(QxDbDatabase* database) { _database = database; }
  void setDevices(VX_Plot_Device* pageDevice, VX_Plot_Device* plotDevice);
  // The entity information's device of position 55; defaults to the page device when unset.
  void setEntityPlotDevice(VX_Plot_Device* device) { _entityPlotDevice = device; }
  void setSkipped(bool skipped) { _skipped = skipped; }
  void setExtensionObject(EPlotExtensionObject* extension) { _extension = extension; }
  void setNamedViewContext(const void* context) { _namedViewContext = context; }
  void setEntity(QxDbEntity* entity, bool flag);
  void setCollectedText(const QxWChar* text);
  void setViewportClipped(bool clipped) { _viewportClipped = clipped; }
  void setOffsets(int32_t x, int32_t y);
  void setEntityStatus(int32_t status) { _entityStatus = status; }
  void setDrawingText(const QxWChar* text);
  void setDwfMapping(double originX, double originY, double scaleX, double scaleY);
  // The mapping of position 76 for the driver's own drawing: the same point without counting a
  // call, so that the counts show only what a module asked.
  void mapToDwf(const QxGePoint3d& point, int32_t& x, int32_t& y) const;
  const std::vector<QxApPlotEntityReactor*>& entityReactors() const { return _entityReactors; }
  // Every touched(true) call, with the entity current at the time.
  const std::vector<QxDbEntity*>& touchedEntities() const { return _touched; }
  void clearTouched() { _touched.clear(); }
  // Whether touchedEntities() lists the calls (the default); without, they are only counted,
  // as long plots that only measure want it.
  void setKeepsTouchedEntities(bool keeps) { _keepsTouched = keeps; }
  // Every touched(true) call since the object was made, listed or not.
  int64_t touchedCount() const { return _touchedCount; }
  // The last arguments of hostRequest.
  std::array<intptr_t, 3> lastHostRequest() const { return _lastHostRequest; }

 private:
  enum class Kind { kNone, kReal, kInt, kBool, kValue, kText };
  static Kind kindOf(int position);
  void count(int position) const;
  // touched when a fault waits or the entities are listed.
  void touchedChecked(bool changed);
  void check(int position, Kind kind) const;

  std::array<double, kSheetPositions + 1> _reals{};
  std::array<int32_t, kSheetPositions + 1> _ints{};
  std::array<bool, kSheetPositions + 1> _bools{};
  std::array<intptr_t, kSheetPositions + 1> _values{};
  std::array<std::u16string, kSheetPositions + 1> _texts{};
  std::array<bool, kSheetPositions + 1> _hasText{};
  mutable std::array<int32_t, kSheetPositions + 1> _calls{};

  QxDbDatabase* _database = nullptr;
  VX_Plot_Device* _pageDevice = nullptr;
  VX_Plot_Device* _plotDevice = nullptr;
  VX_Plot_Device* _entityPlotDevice = nullptr;
  bool _skipped = false;
  EPlotExtensionObject* _extension = nullptr;
  const void* _namedViewContext;
  std::vector<QxApPlotEntityReactor*> _entityReactors;
  QxDbObjectId _layoutId;
  bool _layoutIdFlag = false;

  QxDbEntity* _entity = nullptr;
  bool _entityFlag = false;
  std::u16string _collectedText;
  QxApPlotReactorInfo::PlotStatus _plotStatus = QxApPlotReactorInfo::kNotPlotting;
  bool _viewportClipped = false;
  int32_t _offsetX = 0;
  int32_t _offsetY = 0;
  int32_t _entityStatus = 0;
  std::array<intptr_t, 3> _lastHostRequest{};
  std::u16string _drawingText;
  std::vector<QxDbEntity*> _touched;
  bool _keepsTouched = true;
  int64_t _touchedCount = 0;
};

// A new plot information object of the host's own implementation; deleted by the caller.
QX_EXPORT QxApPlotEntityReactorInfo* createPlotReactorInfo();

#endif
