// Drives whole plots the way the host does, so that modules can be run and tested through them:
// it loads and unloads modules through their entry point, calls the plot reactors, the layout
// reactors and the entity reactors in the host's order, sets up the sheet information, the plot
// devices with their options, the current plot view and the DWF driver's extension object, and
// hands each entity to a drawing hook where the driver draws its graphics. The order of every
// call, and the choices the host leaves open, are written down in platform/README.md.
//
// Per sheet: layoutStarting, layoutInfoReady; the driver's begin of sheet; sheetStarting; unless
// the sheet is skipped, for the entity reactors registered then: entitiesStarting, then the
// layout's own viewport (viewportStarting, every top-level entity of the layout,
// viewportFinished) and each further viewport of the sheet (the same with the entities of the
// layout it shows), entitiesFinished; sheetFinished; the writer hook. An entity: the host entity
// and the regeneration path are set, the collected text of a text is filled, entityStarting, the
// drawing hook, entityFinished. A block reference in expanded mode is followed by its block's
// contents (path plus the reference), its attributes (the reference's own path) and its block end
// (path plus the reference), once per instance of a multiple insert; in nested mode its contents
// are reported through nestedEntityChanged (innermost last, marker = 1 + the content's index)
// between its start and finish, followed by its block end. Every callback is wrapped: an
// exception that escapes it is recorded.
#ifndef PLATFORM_HOST_SIM_PLOTENGINE_H
#define PLATFORM_HOST_SIM_PLOTENGINE_H

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/host/Variables.h"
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

// A further viewport of a sheet: a window of a paper layout onto another layout's entities.
struct ViewportSetup {
  // The layout whose entities the viewport shows (the model layout as a rule).
  QxDbLayout* shows = nullptr;
  // Made the current plot view while the viewport is plotted; null keeps the sheet's view.
  QxGsPlotView* view = nullptr;
  // The entity information's two integer offsets and viewport clipping during the viewport.
  int32_t offsetX = 0;
  int32_t offsetY = 0;
  bool clipped = false;
};

struct SheetSetup {
  QxDbLayout* layout = nullptr;
  int32_t rotationCode = 0;
  bool skipped = false;
  // Whether the driver offers its extension object for the sheet.
  bool offersExtensionObject = true;
  // Options of the page device. The W2D file pointer option holds the pointer given (a W2D file
  // of the test's own, or the driver's); with a null pointer the option exists without a value.
  bool hasFilePointerOption = true;
  void* w2dFile = nullptr;
  bool hasEndSheetDataOption = true;
  // The drawing hook is called for the entity only when this is set.
  bool drawsEntities = true;
  // Made the current plot view from the driver's begin of sheet to the sheet's end (the header
  // record's transform is computed from it); null keeps the view in force.
  QxGsPlotView* plotView = nullptr;
  // Viewports plotted after the layout's own one.
  std::vector<ViewportSetup> viewports;
};

// Where an entity's graphics go: the translation of the block references through which it is
// reached (their insertion points and, in a multiple insert, the place of the array instance).
struct EntityPlacement {
  QxGeVector3d offset;
  // Reported inside its block reference through nestedEntityChanged.
  bool nested = false;
};

class QX_EXPORT PlotEngine {
 public:
  enum class BlockMode { kExpanded, kNested };

  explicit PlotEngine(QxDbDatabase* database);
  // Unloads the modules still loaded, the last loaded first.
  ~PlotEngine();
  PlotEngine(const PlotEngine&) = delete;
  PlotEngine& operator=(const PlotEngine&) = delete;

  // Loads a module from a full path with dlopen and calls its entry point "qxrxEntryPoint" with
  // the load message; false (and a reason) when the library or the symbol is missing. Modules
  // stay loaded in the order they were loaded: a client module after the module it uses.
  bool loadModule(const std::string& path, std::string* reason = nullptr);
  // Calls the last loaded module's entry point with the unload message and closes its library.
  void unloadModule();
  // Unloads every module, the last loaded first, so that a client goes before what it uses.
  void unloadModules();
  size_t moduleCount() const { return _modules.size(); }
  // Calls an entry point directly (for a module linked into the test).
  static int32_t callEntryPoint(ModuleEntryPoint entry, int32_t message);

  QxDbDatabase* database() const { return _database; }
  VX_Plot_Device& pageDevice() { return _pageDevice; }
  VX_Plot_Device& plotDevice() { return _plotDevice; }
  RecordingExtensionObject& extension() { return _extension; }
  QxApPlotReactorInfoImp& info() { return _info; }
  QxApPlot& plotObject() { return _plot; }
  // The mode of every block reference, and of one block reference over that (the host expands
  // some kinds of reference and reports the contents of others as nested objects).
  void setBlockMode(BlockMode mode) { _blockMode = mode; }
  void setBlockMode(QxDbObjectId reference, BlockMode mode) { _referenceModes[reference.asValue()] = mode; }
  BlockMode blockModeFor(const QxDbBlockReference* reference) const;

  // The sheet being plotted and its layout's name (the reserved name is not applied); null and
  // "" between sheets.
  const SheetSetup* currentSheet() const { return _sheet; }
  std::u16string currentSheetName() const;
  // Entities begun in the current sheet so far, nested contents not counted.
  int32_t entitiesPlotted() const { return _entitiesPlotted; }

  // Called where the driver draws the entity's graphics.
  std::function<void(QxDbEntity*, const EntityPlacement&)> drawEntity;
  // Called after the driver's begin of sheet, before sheetStarting (to adjust the setup).
  std::function<void(PlotEngine&)> beginSheet;
  // Called after each entity's entityFinished (block contents included) with the number of
  // entities begun in the sheet so far: between the first and the second entity it gives 1.
  std::function<void(PlotEngine&, int32_t)> entityPlotted;
  // The host's DWF writer: called after sheetFinished with the page device, whose "End Sheet
  // Data" option then holds what the module handed over; the option's value is cleared after.
  std::function<void(PlotEngine&)> writeSheet;
  // Called after every plot reactor's plotFinished, while the modules are still loaded.
  std::function<void(PlotEngine&)> endPlot;

  // Runs one plot of the sheets; with none given, every layout of the drawing in tab order.
  void plot(std::vector<SheetSetup> sheets = {});

  // What the engine called, one line each, for example "entityStarting QxDbLine#12 [#3]".
  const std::vector<std::string>& callbacks() const { return _callbacks; }
  void clearCallbacks() { _callbacks.clear(); }
  // Whether callbacks() lists every call (the default). Without, nothing is listed and a call's
  // line is made only when an exception escapes it, as long plots that only measure want it.
  void setKeepsCallbacks(bool keeps) { _keepsCallbacks = keeps; }
  bool keepsCallbacks() const { return _keepsCallbacks; }
  // Callbacks left by an exception, with what it said where it could tell.
  const std::vector<std::string>& escapedExceptions() const { return _escaped; }

 private:
  struct LoadedModule {
    std::string name;
    void* library = nullptr;
    ModuleEntryPoint entry = nullptr;
  };

  // Calls a reactor, recording the call's line (a text, or a function that makes it) and an
  // exception that escapes it.
  template <class Line, class Call>
  void guarded(const Line& line, Call call);
  // Calls each entity reactor registered now, walking a copy of the list (reused from walk to
  // walk), so that a reactor that adds or removes reactors changes the next walk only.
  template <class Line, class Call>
  void forEachEntityReactor(const Line& line, Call call);
  void plotSheet(const SheetSetup& sheet);
  void setUpDevices(const SheetSetup& sheet);
  void plotViewport(QxDbLayout* layout, const std::vector<QxApPlotEntityReactor*>& reactors);
  void plotEntity(QxDbEntity* entity, const QxArray<QxDbObjectId>& path, bool topLevel,
                  const QxGeVector3d& offset);
  void plotContents(QxDbBlockReference* reference, const QxArray<QxDbObjectId>& path, const QxGeVector3d& offset);
  // Makes the text of a text, multiline text or multileader the collected text; false for
  // other entities.
  bool collectText(QxDbEntity* entity);
  void nestContents(QxDbBlockReference* reference, std::vector<QxRxObject*> chain, bool topLevel,
                    const QxGeVector3d& offset);
  void draw(QxDbEntity* entity, const QxGeVector3d& offset, bool nested);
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
  std::map<uint64_t, BlockMode> _referenceModes;
  const SheetSetup* _sheet = nullptr;
  int32_t _entitiesPlotted = 0;
  std::vector<std::string> _callbacks;
  bool _keepsCallbacks = true;
  std::vector<std::string> _escaped;
  // Copies of the entity reactor list, one per walk in progress.
  std::deque<std::vector<QxApPlotEntityReactor*>> _walkCopies;
  size_t _walksInProgress = 0;
  std::vector<LoadedModule> _modules;
};

// The plot globals the host keeps its current plot view in: the application services' when they
// have some, else the host's own.
QX_EXPORT QxApPlotGlobals* currentPlotGlobals();

}  // namespace HostSim

#endif
