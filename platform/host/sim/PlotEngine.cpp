// The plot engine of the host stand-in.
#include "platform/host/sim/PlotEngine.h"

#include <dlfcn.h>

#include <exception>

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

}  // namespace

PlotEngine::PlotEngine(QxDbDatabase* database)
    : _database(database), _pageDevice(u"DWF6 ePlot page"), _plotDevice(u"DWF6 ePlot") {
  _info.setDevices(&_pageDevice, &_plotDevice);
  _info.setDatabase(database);
  _extension.setHyperlinkFlagsDevice(&_pageDevice);
  const QxWChar* fileName = nullptr;
  if (database != nullptr && database->getFilename(fileName) == Drfx::eOk) _info.setDrawingText(fileName);
}

PlotEngine::~PlotEngine() {
  if (_module != nullptr) unloadModule();
}

bool PlotEngine::loadModule(const std::string& path, std::string* reason) {
  if (_module != nullptr) unloadModule();
  _module = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (_module == nullptr) {
    if (reason != nullptr) *reason = dlerror();
    return false;
  }
  _entry = reinterpret_cast<ModuleEntryPoint>(dlsym(_module, "qxrxEntryPoint"));
  if (_entry == nullptr) {
    if (reason != nullptr) *reason = "the module has no qxrxEntryPoint";
    dlclose(_module);
    _module = nullptr;
    return false;
  }
  guarded("qxrxEntryPoint 1", [&] { callEntryPoint(_entry, kLoadModuleMessage); });
  return true;
}

void PlotEngine::unloadModule() {
  if (_module == nullptr) return;
  guarded("qxrxEntryPoint 2", [&] { callEntryPoint(_entry, kUnloadModuleMessage); });
  dlclose(_module);
  _module = nullptr;
  _entry = nullptr;
}

int32_t PlotEngine::callEntryPoint(ModuleEntryPoint entry, int32_t message) {
  // The application handle the host passes: any value the module hands back to the linker.
  static int applicationHandle = 0;
  return entry(message, &applicationHandle);
}

template <class Call>
void PlotEngine::guarded(const std::string& line, Call call) {
  _callbacks.push_back(line);
  try {
    call();
  } catch (const std::exception& exception) {
    _escaped.push_back(line + ": " + exception.what());
  } catch (...) {
    _escaped.push_back(line);
  }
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
}

void PlotEngine::plotSheet(const SheetSetup& sheet) {
  _sheet = &sheet;
  const QxWChar* name = u"";
  if (sheet.layout != nullptr) sheet.layout->getLayoutName(name);
  std::string layoutName = ascii(name);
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
  _info.setLayoutId(_layoutInfo.layoutId(), false);
  _info.setSkipped(sheet.skipped);
  _info.setExtensionObject(sheet.offersExtensionObject ? &_extension : nullptr);
  _info.setEntity(nullptr, false);
  if (beginSheet) beginSheet(*this);

  layoutReactors = _plot.layoutReactors();
  for (auto* reactor : layoutReactors) {
    guarded("sheetStarting " + layoutName, [&] { reactor->sheetStarting(&_info); });
  }

  if (!sheet.skipped) {
    std::vector<QxApPlotEntityReactor*> entityReactors = _info.entityReactors();
    for (auto* reactor : entityReactors) guarded("entitiesStarting", [&] { reactor->entitiesStarting(&_info); });
    for (auto* reactor : entityReactors) guarded("viewportStarting", [&] { reactor->viewportStarting(&_info); });
    auto* block = sheet.layout == nullptr
                      ? nullptr
                      : dynamic_cast<QxDbBlockTableRecord*>(_database->objectAt(sheet.layout->blockId()));
    if (block != nullptr) {
      for (QxDbObjectId id : block->entityIds()) {
        auto* entity = dynamic_cast<QxDbEntity*>(_database->objectAt(id));
        if (entity != nullptr && !entity->isErased()) plotEntity(entity, QxArray<QxDbObjectId>(), true);
      }
    }
    for (auto* reactor : entityReactors) guarded("viewportFinished", [&] { reactor->viewportFinished(&_info); });
    for (auto* reactor : entityReactors) guarded("entitiesFinished", [&] { reactor->entitiesFinished(&_info); });
  }

  layoutReactors = _plot.layoutReactors();
  for (auto* reactor : layoutReactors) {
    guarded("sheetFinished " + layoutName, [&] { reactor->sheetFinished(&_info); });
  }
  if (writeSheet) writeSheet(*this);
  if (VX_Option* option = _pageDevice.option_table()->find(u"End Sheet Data")) option->set(nullptr);
  _info.setExtensionObject(nullptr);
  _sheet = nullptr;
}

void PlotEngine::plotEntity(QxDbEntity* entity, const QxArray<QxDbObjectId>& path, bool topLevel) {
  _info.setEntity(entity, true);
  setRegenBlockRefStack(path);
  if (auto* text = dynamic_cast<QxDbText*>(entity)) {
    _info.setCollectedText(text->text());
  } else if (auto* mtext = dynamic_cast<QxDbMText*>(entity)) {
    _info.setCollectedText(mtext->contentsText().c_str());
  } else if (auto* leader = dynamic_cast<QxDbMLeader*>(entity)) {
    _info.setCollectedText(leader->text().c_str());
  } else {
    _info.clearCollectedText();
  }
  std::string line = describe(entity) + " " + describe(path);
  std::vector<QxApPlotEntityReactor*> reactors = _info.entityReactors();
  for (auto* reactor : reactors) guarded("entityStarting " + line, [&] { reactor->entityStarting(&_info); });

  auto* reference = dynamic_cast<QxDbBlockReference*>(entity);
  if (reference != nullptr && _blockMode == BlockMode::kNested) {
    nestContents(reference, {reference}, topLevel);
  } else if (reference == nullptr && !entity->derivesFrom(QxDbBlockEnd::desc()) && drawEntity && _sheet != nullptr &&
             _sheet->drawsEntities) {
    drawEntity(entity);
  }

  _info.setEntity(entity, true);
  setRegenBlockRefStack(path);
  reactors = _info.entityReactors();
  for (auto* reactor : reactors) guarded("entityFinished " + line, [&] { reactor->entityFinished(&_info); });
  if (reference == nullptr) return;

  QxArray<QxDbObjectId> inner = path;
  inner.append(reference->objectId());
  auto* end = dynamic_cast<QxDbEntity*>(_database->objectAt(reference->blockEndId()));
  if (_blockMode == BlockMode::kNested) {
    if (end != nullptr) plotEntity(end, inner, topLevel);
    return;
  }
  auto* insert = dynamic_cast<QxDbMInsertBlock*>(reference);
  int instances = insert == nullptr ? 1 : insert->rows() * insert->columns();
  for (int instance = 0; instance < instances; ++instance) {
    plotContents(reference, inner);
    for (QxDbObjectId id : reference->attributeIds()) {
      auto* attribute = dynamic_cast<QxDbEntity*>(_database->objectAt(id));
      if (attribute != nullptr && !attribute->isErased()) plotEntity(attribute, path, topLevel);
    }
    if (end != nullptr) plotEntity(end, inner, topLevel);
  }
}

void PlotEngine::plotContents(QxDbBlockReference* reference, const QxArray<QxDbObjectId>& path) {
  auto* block = dynamic_cast<QxDbBlockTableRecord*>(_database->objectAt(reference->blockId()));
  if (block == nullptr) return;
  for (QxDbObjectId id : block->entityIds()) {
    auto* entity = dynamic_cast<QxDbEntity*>(_database->objectAt(id));
    if (entity != nullptr && !entity->isErased()) plotEntity(entity, path, false);
  }
}

void PlotEngine::nestContents(QxDbBlockReference* reference, std::vector<QxRxObject*> chain, bool topLevel) {
  auto* block = dynamic_cast<QxDbBlockTableRecord*>(_database->objectAt(reference->blockId()));
  if (block == nullptr) return;
  int64_t marker = 0;
  for (QxDbObjectId id : block->entityIds()) {
    ++marker;
    auto* entity = dynamic_cast<QxDbEntity*>(_database->objectAt(id));
    if (entity == nullptr || entity->isErased()) continue;
    std::vector<QxRxObject*> nested = chain;
    nested.push_back(entity);
    QxArray<QxRxObject*> array;
    std::string line = "nestedEntityChanged [";
    for (size_t i = 0; i < nested.size(); ++i) {
      array.append(nested[i]);
      line += (i == 0 ? "" : " ") + describe(static_cast<QxDbObject*>(nested[i]));
    }
    line += "] " + std::to_string(marker);
    std::vector<QxApPlotEntityReactor*> reactors = _info.entityReactors();
    for (auto* reactor : reactors) {
      guarded(line, [&] { reactor->nestedEntityChanged(&_info, array, marker, topLevel); });
    }
    if (auto* innerReference = dynamic_cast<QxDbBlockReference*>(entity)) {
      nestContents(innerReference, nested, topLevel);
    } else if (drawEntity && _sheet != nullptr && _sheet->drawsEntities) {
      drawEntity(entity);
    }
  }
}

}  // namespace HostSim
