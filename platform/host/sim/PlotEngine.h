// Drives whole plots the way the host does, so that a module's reactors can be tested through
// them: it loads and unloads modules through their entry point, calls the plot reactors, the
// layout reactors and the entity reactors in the host's order, sets up the sheet information,
// the plot devices with their options and the DWF driver's extension object, and hands each
// entity to a drawing hook where the driver would draw its graphics.
//
// Per sheet: layoutStarting, layoutInfoReady; the driver's begin of sheet; sheetStarting; unless
// the sheet is skipped, for the entity reactors registered then: entitiesStarting,
// viewportStarting, every top-level entity of the layout, entitiesFinished; sheetFinished; the
// writer hook. An entity: the host entity and the regeneration path are set, the collected text
// of a text is filled, entityStarting, the drawing hook, entityFinished. A block reference in
// expanded mode is followed by its block's contents (path plus the reference), its attributes
// (the reference's own path) and its block end (path plus the reference), once per instance of
// a multiple insert; in nested mode its contents are reported through nestedEntityChanged
// (innermost last, marker = 1 + the content's index) between its start and finish, followed by
// its block end. Every callback is wrapped: an exception that escapes it is recorded.
#ifndef PLATFORM_HOST_SIM_PLOTENGINE_H
#define PLATFORM_HOST_SIM_PLOTENGINE_H

#include <functional>
#include <string>
#include <vector>

#include "platform/host/db/Database.h"
#include "platform/host/db/Entities.h"
#include "platform/host/driver/RecordingExtensionObject.h"
#include "platform/host/graphics/Options.h"
#include "platform/host/plot/PlotInfo.h"

namespace HostSim {

// The messages of a module's entry point.
inline constexpr int32_t kLoadModuleMessage = 1;
inline constexpr int32_t kUnloadModuleMessage = 2;
typedef int32_t (*ModuleEntryPoint)(int32_t message, void* appHandle);

struct SheetSetup {
  QxDbLayout* layout = nullptr;
  int32_t rotationCode = 0;
  bool skipped = false;
  // Whether the driver offers its extension object for the sheet.
  bool offersExtensionObject = true;
  // Options of the page device. The W2D file pointer option holds the pointer given (a W2D file
  // of the test's own); with a null pointer the option exists without a value.
  bool hasFilePointerOption = true;
  void* w2dFile = nullptr;
  bool hasEndSheetDataOption = true;
  // The drawing hook is called for the entity only when this is set.
  bool drawsEntities = true;
};

class QX_EXPORT PlotEngine {
 public:
  enum class BlockMode { kExpanded, kNested };

  explicit PlotEngine(QxDbDatabase* database);
  ~PlotEngine();
  PlotEngine(const PlotEngine&) = delete;
  PlotEngine& operator=(const PlotEngine&) = delete;

  // Loads a module from a full path with dlopen and calls its entry point "qxrxEntryPoint" with
  // the load message; false (and a reason) when the library or the symbol is missing.
  bool loadModule(const std::string& path, std::string* reason = nullptr);
  // Calls the entry point with the unload message and closes the library.
  void unloadModule();
  // Calls an entry point directly (for a module linked into the test).
  static int32_t callEntryPoint(ModuleEntryPoint entry, int32_t message);

  VX_Plot_Device& pageDevice() { return _pageDevice; }
  VX_Plot_Device& plotDevice() { return _plotDevice; }
  RecordingExtensionObject& extension() { return _extension; }
  QxApPlotReactorInfoImp& info() { return _info; }
  QxApPlot& plotObject() { return _plot; }
  void setBlockMode(BlockMode mode) { _blockMode = mode; }

  // Called where the driver draws the entity's graphics.
  std::function<void(QxDbEntity*)> drawEntity;
  // Called after the driver's begin of sheet, before sheetStarting (to adjust the setup).
  std::function<void(PlotEngine&)> beginSheet;
  // The host's DWF writer: called after sheetFinished with the page device, whose "End Sheet
  // Data" option then holds what the module handed over; the option's value is cleared after.
  std::function<void(PlotEngine&)> writeSheet;

  // Runs one plot of the sheets; with none given, every layout of the drawing in tab order.
  void plot(std::vector<SheetSetup> sheets = {});

  // What the engine called, one line each, for example "entityStarting QxDbLine#12 [#3]".
  const std::vector<std::string>& callbacks() const { return _callbacks; }
  void clearCallbacks() { _callbacks.clear(); }
  // Callbacks left by an exception, with what it said where it could tell.
  const std::vector<std::string>& escapedExceptions() const { return _escaped; }

 private:
  template <class Call>
  void guarded(const std::string& line, Call call);
  void plotSheet(const SheetSetup& sheet);
  void plotEntity(QxDbEntity* entity, const QxArray<QxDbObjectId>& path, bool topLevel);
  void plotContents(QxDbBlockReference* reference, const QxArray<QxDbObjectId>& path);
  void nestContents(QxDbBlockReference* reference, std::vector<QxRxObject*> chain, bool topLevel);
  std::string describe(const QxDbObject* object) const;
  std::string describe(const QxArray<QxDbObjectId>& path) const;

  QxDbDatabase* _database;
  VX_Plot_Device _pageDevice;
  VX_Plot_Device _plotDevice;
  RecordingExtensionObject _extension;
  QxApPlotReactorInfoImp _info;
  QxApPlot _plot;
  QxApPlotLayoutInfo _layoutInfo;
  BlockMode _blockMode = BlockMode::kExpanded;
  const SheetSetup* _sheet = nullptr;
  std::vector<std::string> _callbacks;
  std::vector<std::string> _escaped;
  void* _module = nullptr;
  ModuleEntryPoint _entry = nullptr;
};

}  // namespace HostSim

#endif
