// The plot engine of the host stand-in.
#include "platform/host/sim/PlotEngine.h"

#include <dlfcn.h>

#include <exception>
#include <type_traits>

#include "platform/host/db/Entities.h"
#include "platform/host/sim/HostSim.h"
#include "platform/host/sim/HostState.h"

namespace HostSim {

namespace {

std::string ascii(const std::u16string& text) {
  std::string out;
  for (char16_t unit : text) out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
  return out;
}

std::string className(const QxRxObject* object) { return ascii(object->rxClass()->name()); }

// Makes sure the option exists; its value, when any, is left for the test or the module.
void ensureOption(VX_Plot_Device& device, const QxWChar* name) { device.option_table()->add(name); }

std::string baseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

QxGeVector3d plus(const QxGeVector3d& a, const QxGePoint3d& b) { return QxGeVector3d(a.x + b.x, a.y + b.y, a.z + b.z); }

// Makes a view current for the lifetime of the scope and restores the one before; null keeps.
class CurrentViewScope {
 public:
  explicit CurrentViewScope(QxGsPlotView* view) : _globals(currentPlotGlobals()), _saved(_globals->currentPlotView) {
    if (view != nullptr) _globals->currentPlotView = view;
  }
  ~CurrentViewScope() { _globals->currentPlotView = _saved; }
  CurrentViewScope(const CurrentViewScope&) = delete;
  CurrentViewScope& operator=(const CurrentViewScope&) = delete;

 private:
  QxApPlotGlobals* _globals;
  QxGsPlotView* _saved;
};

}  // namespace

QxApPlotGlobals* currentPlotGlobals() {
  QxApPlotGlobals* globals = qxApplicationServices()->plotGlobals();
  return globals != nullptr ? globals : qxDefaultPlotGlobals();
}

PlotEngine::PlotEngine(QxDbDatabase* database)
    : _database(database), _pageDevice(u"DWF6 ePlot page"), _plotDevice(u"DWF6 ePlot") {
  _info.setDevices(&_pageDevice, &_plotDevice);
  _info.setDatabase(database);
  _extension.setHyperlinkFlagsDevice(&_pageDevice);
  const QxWChar* fileName = nullptr;
  if (database != nullptr && database->getFilename(fileName) == Drfx::eOk) _info.setDrawingText(fileName);
}

PlotEngine::~PlotEngine() { unloadModules(); }

bool PlotEngine::loadModule(const std::string& path, std::string* reason) {
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (library == nullptr) {
    if (reason != nullptr) *reason = dlerror();
    return false;
  }
  // The module's own entry point: dlsym with the library's handle searches the library before
  // the libraries it depends on, so a client module finds its own and not the one it links.
  auto entry = reinterpret_cast<ModuleEntryPoint>(dlsym(library, "qxrxEntryPoint"));
  if (entry == nullptr) {
    if (reason != nullptr) *reason = "the module has no qxrxEntryPoint";
    dlclose(library);
    return false;
  }
  _modules.push_back({baseName(path), library, entry});
  guarded("qxrxEntryPoint 1 " + _modules.back().name, [&] { callEntryPoint(entry, kLoadModuleMessage); });
  return true;
}

void PlotEngine::unloadModule() {
  if (_modules.empty()) return;
  LoadedModule module = _modules.back();
  guarded("qxrxEntryPoint 2 " + module.name, [&] { callEntryPoint(module.entry, kUnloadModuleMessage); });
  _modules.pop_back();
  dlclose(module.library);
}

void PlotEngine::unloadModules() {
  while (!_modules.empty()) unloadModule();
}

int32_t PlotEngine::callEntryPoint(ModuleEntryPoint entry, int32_t message) {
  // The application handle the host passes: any value the module hands back to the linker.
  static int applicationHandle = 0;
  return entry(message, &applicationHandle);
}

namespace {

template <class Line>
std::string lineOf(const Line& line) {
  if constexpr (std::is_invocable_v<const Line&>) {
    return line();
  } else {
    return std::string(line);
  }
}

}  // namespace

template <class Line, class Call>
void PlotEngine::guarded(const Line& line, Call call) {
  if (_keepsCallbacks) _callbacks.push_back(lineOf(line));
  try {
    call();
  } catch (const std::exception& exception) {
    _escaped.push_back(lineOf(line) + ": " + exception.what());
  } catch (...) {
    _escaped.push_back(lineOf(line));
  }
}

template <class Line, class Call>
void PlotEngine::forEachEntityReactor(const Line& line, Call call) {
  const std::vector<QxApPlotEntityReactor*>& registered = _info.entityReactors();
  if (registered.size() == 1) {
    // A copy of one reactor is the reactor itself: the call reaches it even if it removes
    // itself, as from a copied list.
    QxApPlotEntityReactor* only = registered.front();
    guarded(line, [&] { call(only); });
    return;
  }
  if (_walksInProgress == _walkCopies.size()) _walkCopies.emplace_back();
  std::vector<QxApPlotEntityReactor*>& reactors = _walkCopies[_walksInProgress];
  reactors.assign(_info.entityReactors().begin(), _info.entityReactors().end());
  ++_walksInProgress;
  try {
    for (QxApPlotEntityReactor* reactor : reactors) guarded(line, [&] { call(reactor); });
  } catch (...) {
    --_walksInProgress;
    throw;
  }
  --_walksInProgress;
}

std::string PlotEngine::describe(const QxDbObject* object) const {
  if (object == nullptr) return "null";
  return className(object) + "#" + std::to_string(object->objectId().asValue());
}

std::string PlotEngine::describe(const QxArray<QxDbObjectId>& path) const {
  std::string out = "[";
  for (int32_t i = 0; i < path.length(); ++i) out += (i == 0 ? "#" : " #") + std::to_string(path[i].asValue());
  return out + "]";
}

PlotEngine::BlockMode PlotEngine::blockModeFor(const QxDbBlockReference* reference) const {
  auto found = _referenceModes.find(reference->objectId().asValue());
  return found == _referenceModes.end() ? _blockMode : found->second;
}

std::u16string PlotEngine::currentSheetName() const {
  if (_sheet == nullptr || _sheet->layout == nullptr) return u"";
  const QxWChar* name = u"";
  _sheet->layout->getLayoutName(name);
  return detail::textOrEmpty(name);
}

void PlotEngine::plot(std::vector<SheetSetup> sheets) {
  if (sheets.empty() && _database != nullptr) {
    for (QxDbObjectId id : _database->layoutIds()) {
      SheetSetup setup;
      setup.layout = static_cast<QxDbLayout*>(_database->objectAt(id));
      sheets.push_back(setup);
    }
  }
  std::vector<QxApPlotReactor*> reactors = qxDocManagerPtr()->plotReactors();
  for (QxApPlotReactor* reactor : reactors) guarded("plotStarting", [&] { reactor->plotStarting(&_plot); });
  for (const SheetSetup& sheet : sheets) plotSheet(sheet);
  reactors = qxDocManagerPtr()->plotReactors();
  for (QxApPlotReactor* reactor : reactors) guarded("plotFinished", [&] { reactor->plotFinished(&_plot); });
  if (endPlot) endPlot(*this);
}

void PlotEngine::setUpDevices(const SheetSetup& sheet) {
  for (const QxWChar* option : {u"Tab Name", u"CurrentDwg"}) {
    ensureOption(_pageDevice, option);
    ensureOption(_plotDevice, option);
  }
  ensureOption(_pageDevice, u"Hyperlink Flags");
  if (sheet.hasFilePointerOption) {
    VX_Option* option = _pageDevice.option_table()->add(u"DWF WT_File Pointer");
    VX_Option_Value* value = sheet.w2dFile == nullptr ? nullptr : VX_Option_Value::create_pointer(sheet.w2dFile);
    option->set(value);
    if (value != nullptr) value->release();
  } else {
    _pageDevice.option_table()->remove(u"DWF WT_File Pointer");
  }
  if (sheet.hasEndSheetDataOption) {
    _pageDevice.option_table()->add(u"End Sheet Data")->set(nullptr);
  } else {
    _pageDevice.option_table()->remove(u"End Sheet Data");
  }
}

void PlotEngine::plotSheet(const SheetSetup& sheet) {
  _sheet = &sheet;
  _entitiesPlotted = 0;
  std::string layoutName = ascii(currentSheetName());
  _layoutInfo.setLayoutId(sheet.layout == nullptr ? QxDbObjectId() : sheet.layout->objectId());
  _layoutInfo.setRotationCode(sheet.rotationCode);
  std::vector<QxApPlotLayoutReactor*> layoutReactors = _plot.layoutReactors();
  for (auto* reactor : layoutReactors) {
    guarded("layoutStarting " + layoutName, [&] { reactor->layoutStarting(&_layoutInfo); });
  }
  layoutReactors = _plot.layoutReactors();
  for (auto* reactor : layoutReactors) {
    guarded("layoutInfoReady " + layoutName, [&] { reactor->layoutInfoReady(&_layoutInfo); });
  }

  // The driver's begin of sheet.
  CurrentViewScope sheetView(sheet.plotView);
  setUpDevices(sheet);
  _info.setLayoutId(_layoutInfo.layoutId(), false);
  _info.setSkipped(sheet.skipped);
  _info.setExtensionObject(sheet.offersExtensionObject ? &_extension : nullptr);
  _info.setEntity(nullptr, false);
  _info.setOffsets(0, 0);
  _info.setViewportClipped(false);
  if (beginSheet) beginSheet(*this);

  layoutReactors = _plot.layoutReactors();
  for (auto* reactor : layoutReactors) {
    guarded("sheetStarting " + layoutName, [&] { reactor->sheetStarting(&_info); });
  }

  if (!sheet.skipped) {
    std::vector<QxApPlotEntityReactor*> entityReactors = _info.entityReactors();
    for (auto* reactor : entityReactors) guarded("entitiesStarting", [&] { reactor->entitiesStarting(&_info); });
    plotViewport(sheet.layout, entityReactors);
    for (const ViewportSetup& viewport : sheet.viewports) {
      CurrentViewScope viewportView(viewport.view);
      _info.setOffsets(viewport.offsetX, viewport.offsetY);
      _info.setViewportClipped(viewport.clipped);
      plotViewport(viewport.shows, entityReactors);
    }
    _info.setOffsets(0, 0);
    _info.setViewportClipped(false);
    for (auto* reactor : entityReactors) guarded("entitiesFinished", [&] { reactor->entitiesFinished(&_info); });
  }

  layoutReactors = _plot.layoutReactors();
  for (auto* reactor : layoutReactors) {
    guarded("sheetFinished " + layoutName, [&] { reactor->sheetFinished(&_info); });
  }
  if (writeSheet) writeSheet(*this);
  if (VX_Option* option = _pageDevice.option_table()->lookup(u"End Sheet Data")) option->set(nullptr);
  _info.setExtensionObject(nullptr);
  _info.setEntity(nullptr, false);
  _sheet = nullptr;
}

// The entity reactors are those registered when the sheet's entities began: the host asks its
// list once per sheet, so a reactor added or removed meanwhile changes nothing until the next.
void PlotEngine::plotViewport(QxDbLayout* layout, const std::vector<QxApPlotEntityReactor*>& reactors) {
  for (auto* reactor : reactors) guarded("viewportStarting", [&] { reactor->viewportStarting(&_info); });
  auto* block = layout == nullptr || _database == nullptr
                    ? nullptr
                    : classCast<QxDbBlockTableRecord>(_database->objectAt(layout->blockId()));
  if (block != nullptr) {
    for (QxDbObjectId id : block->entityIds()) {
      auto* entity = classCast<QxDbEntity>(_database->objectAt(id));
      if (entity != nullptr && !entity->isErased()) plotEntity(entity, QxArray<QxDbObjectId>(), true, QxGeVector3d());
    }
  }
  for (auto* reactor : reactors) guarded("viewportFinished", [&] { reactor->viewportFinished(&_info); });
}

void PlotEngine::draw(QxDbEntity* entity, const QxGeVector3d& offset, bool nested) {
  if (!drawEntity || _sheet == nullptr || !_sheet->drawsEntities) return;
  EntityPlacement placement;
  placement.offset = offset;
  placement.nested = nested;
  drawEntity(entity, placement);
}

bool PlotEngine::collectText(QxDbEntity* entity) {
  if (auto* text = classCast<QxDbText>(entity)) {
    _info.setCollectedText(text->text());
  } else if (auto* mtext = classCast<QxDbMText>(entity)) {
    _info.setCollectedText(mtext->contentsText().c_str());
  } else if (auto* leader = classCast<QxDbMLeader>(entity)) {
    _info.setCollectedText(leader->text().c_str());
  } else {
    return false;
  }
  return true;
}

void PlotEngine::plotEntity(QxDbEntity* entity, const QxArray<QxDbObjectId>& path, bool topLevel,
                            const QxGeVector3d& offset) {
  _info.setEntity(entity, true);
  setRegenBlockRefStack(path);
  if (!collectText(entity)) _info.clearCollectedText();
  ++_entitiesPlotted;
  // The entity's part of the calls' lines, made only when a line is.
  const auto line = [&] { return describe(entity) + " " + describe(path); };
  forEachEntityReactor([&] { return "entityStarting " + line(); },
                       [&](QxApPlotEntityReactor* reactor) { reactor->entityStarting(&_info); });

  auto* reference = classCast<QxDbBlockReference>(entity);
  const bool nestsContents = reference != nullptr && blockModeFor(reference) == BlockMode::kNested;
  if (nestsContents) {
    nestContents(reference, {reference}, topLevel, plus(offset, reference->position()));
  } else if (reference == nullptr && !entity->derivesFrom(QxDbBlockEnd::desc())) {
    draw(entity, offset, false);
  }

  _info.setEntity(entity, true);
  setRegenBlockRefStack(path);
  forEachEntityReactor([&] { return "entityFinished " + line(); },
                       [&](QxApPlotEntityReactor* reactor) { reactor->entityFinished(&_info); });
  if (entityPlotted) entityPlotted(*this, _entitiesPlotted);
  if (reference == nullptr) return;

  QxArray<QxDbObjectId> inner = path;
  inner.append(reference->objectId());
  auto* end = classCast<QxDbEntity>(_database->objectAt(reference->blockEndId()));
  if (nestsContents) {
    if (end != nullptr) plotEntity(end, inner, topLevel, offset);
    return;
  }
  auto* insert = classCast<QxDbMInsertBlock>(reference);
  const int32_t columns = insert == nullptr ? 1 : insert->columns();
  const int32_t instances = insert == nullptr ? 1 : insert->rows() * columns;
  for (int32_t instance = 0; instance < instances; ++instance) {
    QxGeVector3d at = plus(offset, reference->position());
    if (insert != nullptr) {
      at.x += (instance % columns) * insert->columnSpacing();
      at.y += (instance / columns) * insert->rowSpacing();
    }
    plotContents(reference, inner, at);
    for (QxDbObjectId id : reference->attributeIds()) {
      auto* attribute = classCast<QxDbEntity>(_database->objectAt(id));
      // Attributes carry their own position in the drawing, outside the block's coordinates.
      if (attribute != nullptr && !attribute->isErased()) plotEntity(attribute, path, topLevel, offset);
    }
    if (end != nullptr) plotEntity(end, inner, topLevel, offset);
  }
}

void PlotEngine::plotContents(QxDbBlockReference* reference, const QxArray<QxDbObjectId>& path,
                              const QxGeVector3d& offset) {
  auto* block = classCast<QxDbBlockTableRecord>(_database->objectAt(reference->blockId()));
  if (block == nullptr) return;
  for (QxDbObjectId id : block->entityIds()) {
    auto* entity = classCast<QxDbEntity>(_database->objectAt(id));
    if (entity != nullptr && !entity->isErased()) plotEntity(entity, path, false, offset);
  }
}

void PlotEngine::nestContents(QxDbBlockReference* reference, std::vector<QxRxObject*> chain, bool topLevel,
                              const QxGeVector3d& offset) {
  auto* block = classCast<QxDbBlockTableRecord>(_database->objectAt(reference->blockId()));
  if (block == nullptr) return;
  int64_t marker = 0;
  for (QxDbObjectId id : block->entityIds()) {
    ++marker;
    auto* entity = classCast<QxDbEntity>(_database->objectAt(id));
    if (entity == nullptr || entity->isErased()) continue;
    std::vector<QxRxObject*> nested = chain;
    nested.push_back(entity);
    QxArray<QxRxObject*> array;
    for (QxRxObject* object : nested) array.append(object);
    const auto line = [&] {
      std::string made = "nestedEntityChanged [";
      for (size_t i = 0; i < nested.size(); ++i) made += (i == 0 ? "" : " ") + describe(static_cast<QxDbObject*>(nested[i]));
      return made + "] " + std::to_string(marker);
    };
    forEachEntityReactor(line, [&](QxApPlotEntityReactor* reactor) {
      reactor->nestedEntityChanged(&_info, array, marker, topLevel);
    });
    if (auto* innerReference = classCast<QxDbBlockReference>(entity)) {
      nestContents(innerReference, nested, topLevel, plus(offset, innerReference->position()));
    } else {
      // Drawing a text inside the block collects its text, as drawing one at the top level does.
      collectText(entity);
      draw(entity, offset, true);
    }
  }
}

}  // namespace HostSim
