// The entity reactor's callbacks, the W2D file lookup and the node marking.
#include "extension/EntityReactor.h"

#include "dwfcore/Core.h"
#include "extension/BlockStack.h"
#include "extension/DMMReactorManagerImp.h"
#include "extension/GuardedStep.h"
#include "platform/host/Variables.h"
#include "platform/host/db/Entities.h"
#include "platform/host/graphics/Options.h"
#include "w2d/stream/File.h"

EntityReactor::EntityReactor() = default;

EntityReactor::~EntityReactor() { CBlockStack::discardAll(_hyperlinks.blockStackTop); }

void EntityReactor::beginSheet(int16_t pdfShxValue) {
  forgetStream();
  forgetSheetAnswers();
  _kinds.clear();
  _pdfShxValue = pdfShxValue;
}

void EntityReactor::endSheet() {
  forgetStream();
  forgetSheetAnswers();
}

void EntityReactor::forgetSheetAnswers() {
  _layerNames.clear();
  _lastLayer = nullptr;
  for (LayerSlot& slot : _layerSlots) slot = LayerSlot();
  _hostInfo = nullptr;
  _hostInfoType = nullptr;
  _hostInfoImp = nullptr;
  _hyperlinks.extensions.clear();
}

void EntityReactor::forgetStream() {
  _w2dFile = nullptr;
  _fileOptionState = kFileOptionUnknown;
  _lastNodeNumber = 0;
  _secondLookupDone = false;
  _savedNodeTaken = false;
  _nodeLookup.reset();
}

void EntityReactor::touchHost(QxApPlotEntityReactorInfo* info) {
  if (info != nullptr) info->touched(true);
}

void EntityReactor::entitiesStarting(QxApPlotEntityReactorInfo* info) {
  (void)info;
  _cachedLayerId.setNull();
  _urlLayer = false;
}

void EntityReactor::entitiesFinished(QxApPlotEntityReactorInfo* info) {
  (void)info;
  if (!_hyperlinks.omitHyperlinks) runGuarded([&] { CBlockStack::discardAll(_hyperlinks.blockStackTop); });
}

void EntityReactor::viewportStarting(QxApPlotEntityReactorInfo* info) {
  runGuarded([&] {
    if (_extension == nullptr || info == nullptr) return;
    PlotTransform transform;
    buildPlotTransform(transform, info);
    _extension->setTransform(&transform, !info->isViewportClipped(), _unitsText.c_str(), 0);
  });
}

WT_File* EntityReactor::fileFromDevice(QxApPlotEntityReactorInfo* info, bool settlesState) {
  VX_Plot_Device* device = info->pageDevice();
  const VX_Option* option = device != nullptr ? device->option_table()->find(u"DWF WT_File Pointer") : nullptr;
  if (settlesState) _fileOptionState = option != nullptr ? kHasFileOption : kNoFileOption;
  if (option == nullptr || !option->has_value()) return nullptr;
  // The graphics system gives no pointer for a value of another kind, which names no file.
  return static_cast<WT_File*>(option->value()->as_pointer());
}

bool EntityReactor::lookUpW2DFile(QxApPlotEntityReactorInfo* info) {
  if (_fileOptionState == kNoFileOption) return false;
  if (_w2dFile == nullptr) {
    _secondLookupDone = false;
    _w2dFile = fileFromDevice(info, true);
    if (_w2dFile != nullptr && !_savedNodeTaken) {
      // The node in force when the stream is first met is what entities without a node of
      // their own go back to; a stream found again later in the sheet does not replace it.
      _savedNode = _w2dFile->current_rendition().get_object_node();
      _savedNodeTaken = true;
    }
  } else if (!_secondLookupDone) {
    // The driver may have replaced its stream once the sheet began drawing.
    WT_File* before = _w2dFile;
    _w2dFile = fileFromDevice(info, false);
    _secondLookupDone = true;
    if (_w2dFile != nullptr && _w2dFile != before) carryNodeOver();
  }
  return _w2dFile != nullptr;
}

void EntityReactor::carryNodeOver() {
  // The node in effect was put into the old stream's pending rendition, perhaps with no graphics
  // after it there (a block reference draws none of its own). The new stream gets it again,
  // under a serial of its own, so that the graphics that follow under that node carry it.
  const int32_t inEffect = _lastNodeNumber;
  _lastNodeNumber = 0;
  if (inEffect != 0) runGuarded([&] { putNode(inEffect); });
}

void EntityReactor::putSavedNode() {
  _w2dFile->pending_rendition().modify_object_node() = _savedNode;
  _lastNodeNumber = 0;
}

bool EntityReactor::putNode(int32_t number) {
  const DMMNodeRecord* record = QxDMMReactorManagerImp::instance().nodeCache()->nodeRecord(number);
  if (record == nullptr) return false;
  // The node takes the file's next serial, so that the stream tells this use of the number from
  // an earlier one. Its name goes straight into the pending node: the same text, in the same
  // form, as a node made from the record and then copied, without making that node.
  const int32_t length = record->name != nullptr ? int32_t(DWFCore::DWFWCharLength(record->name)) : 0;
  const int32_t serial = _w2dFile->take_next_object_serial();
  WT_Object_Node& pending = _w2dFile->pending_rendition().modify_object_node();
  pending.set_serial(serial);
  pending.set_number(record->number);
  if (WT_Result::Enum result = pending.name().set_wide(length, record->name)) throw WT_Result(result);
  _lastNodeNumber = number;
  return true;
}

void EntityReactor::markNode(int32_t number, QxApPlotEntityReactorInfo* info, bool& hostTouched) {
  const bool changes = number == -1 ? _lastNodeNumber != 0 : number != _lastNodeNumber;
  if (!changes && number != -1) return;
  if (changes && !hostTouched) {
    hostTouched = true;
    // A host that fails to take the note still gets the node.
    runGuarded([&] { touchHost(info); });
  }
  // The saved node goes back also when it is in effect already: the pending rendition then
  // matches the current one and nothing is written.
  if (number == -1) {
    putSavedNode();
  } else {
    putNode(number);
  }
}

void EntityReactor::entityStarting(QxApPlotEntityReactorInfo* info) {
  // The steps keep their own failures; this catches what a host call outside them may throw.
  runGuarded([&] { startEntity(info); });
}

void EntityReactor::startEntity(QxApPlotEntityReactorInfo* info) {
  if (info == nullptr) return;
  _levels.beginEntity();
  _endEntitySent = false;
  QxDMMReactorManagerImp* manager = nullptr;
  if (!runGuarded([&] { manager = &QxDMMReactorManagerImp::instance(); })) return;
  QxDMMEntityReactorInfoImp* entityInfo = manager->entityInfo();
  CObjectNodeCache* cache = manager->nodeCache();
  entityInfo->setHostEntityInfo(info);
  entityInfo->clearTouched();
  // Each host call below is a step of its own: one that fails loses its own result only, so the
  // entity still gets its notification and its node. The path decides which node the entity has,
  // so a read that fails is made once more; a path the host cannot give at all leaves the entity
  // at the top level.
  // The path is read into storage kept from entity to entity, so that a nested entity's path
  // costs no allocation; an entity started while another one starts (no host does that) reads
  // into storage of its own.
  QxDbObjectIdArray ownPath;
  QxDbObjectIdArray& path = _startingEntity ? ownPath : _entityPath;
  const bool outermost = !_startingEntity;
  _startingEntity = true;
  struct EndOfStart {
    bool& starting;
    bool outermost;
    ~EndOfStart() {
      if (outermost) starting = false;
    }
  } endOfStart{_startingEntity, outermost};
  const auto readPath = [&] {
    if (qxgiGetRegenBlockRefStack(path) != Drfx::eOk) path.removeAll();
  };
  if (!runGuarded(readPath) && !runGuarded(readPath)) path.removeAll();
  runGuarded([&] { entityInfo->setBlockRefPath(path); });
  // The stream is looked up before the notification: a client may choose a node through the DMM
  // helper during it, and that node belongs in the stream the driver writes now, not in one the
  // driver has replaced (and perhaps deleted) since the last entity.
  bool hasFile = false;
  if (cache != nullptr) runGuarded([&] { hasFile = lookUpW2DFile(info); });
  runGuarded([&] { manager->SendOnBeginEntityNotification(); });
  bool hostTouched = false;
  if (entityInfo->isTouched()) {
    hostTouched = true;
    runGuarded([&] { touchHost(info); });
  }
  if (cache == nullptr) return;
  if (hasFile) {
    QxDbEntity* entity = nullptr;
    runGuarded([&] { entity = info->entity(); });
    if (entity != nullptr) {
      uint32_t kinds = 0;
      runGuarded([&] { kinds = _kinds.of(entity); });
      runGuarded([&] {
        if (EPlotExtensionObject* extension = info->extensionObject())
          extension->setArcOrCircle((kinds & (kDerivesFromArc | kDerivesFromCircle)) != 0);
      });
      int32_t number = -1;
      if (!runGuarded([&] { number = _nodeLookup.nodeFor(*cache, *entity, path, kinds); })) number = -1;
      runGuarded([&] { markNode(number, info, hostTouched); });
      // Nothing since changed the host's current entity or its class.
      describeEntity(info, entity, kinds, true);
      return;
    }
  }
  describeEntity(info, true);
}

void EntityReactor::entityFinished(QxApPlotEntityReactorInfo* info) {
  if (info == nullptr) return;
  // The levels still open inside the entity are ended before the entity itself.
  runGuarded([&] { _levels.finishEntity(info, *this); });
  _multileader = false;
  runGuarded([&] { endEntity(info, true); });
}

void EntityReactor::nestedEntityChanged(QxApPlotEntityReactorInfo* info, const QxArray<QxRxObject*>& chain,
                                        int64_t marker, bool topLevel) {
  runGuarded([&] { _levels.change(info, chain, marker, topLevel, *this); });
}

void EntityReactor::emitEntityHyperlinks(QxApPlotEntityReactorInfo* info, QxDbEntity* entity,
                                         const ExtraHyperlink* extra) {
  uint32_t kinds = 0;
  runGuarded([&] { kinds = _kinds.of(entity); });
  emitHyperlinks(_hyperlinks, _extension, info, entity, extra, kinds);
}

void EntityReactor::setCurrentObjectNode(int32_t number) {
  runGuarded([&] {
    QxDMMReactorManagerImp& manager = QxDMMReactorManagerImp::instance();
    if (manager.nodeCache() == nullptr || _w2dFile == nullptr) return;
    bool hostTouched = false;
    markNode(number, manager.entityInfo()->hostEntityInfo(), hostTouched);
  });
}

EntityReactor& moduleEntityReactor() {
  static EntityReactor reactor;
  return reactor;
}

void buildPlotTransform(PlotTransform& transform, const QxApPlotEntityReactorInfo* info) {
  transform = PlotTransform();
  QxApplicationServices* services = qxApplicationServices();
  QxApPlotGlobals* globals = services != nullptr ? services->plotGlobals() : nullptr;
  if (globals == nullptr) globals = qxDefaultPlotGlobals();
  const QxGsPlotView* view = globals != nullptr ? globals->currentPlotView : nullptr;
  transform.view = view;
  if (view == nullptr) return;
  const QxGeVector3d axes[3] = {view->transformVector(QxGeVector3d(1, 0, 0)),
                                view->transformVector(QxGeVector3d(0, 1, 0)),
                                view->transformVector(QxGeVector3d(0, 0, 1))};
  const QxGePoint3d origin = view->transformPoint(QxGePoint3d(0, 0, 0), true);
  const double sx = view->scaleX();
  const double sy = view->scaleY();
  const double cx = view->centerX();
  const double cy = view->centerY();
  const double ox = info != nullptr ? static_cast<double>(info->offsetX()) : 0.0;
  const double oy = info != nullptr ? static_cast<double>(info->offsetY()) : 0.0;
  for (int row = 0; row < 3; ++row) {
    transform.matrix[row][0] = axes[row].x * sx;
    transform.matrix[row][1] = axes[row].y * sy;
    transform.matrix[row][2] = axes[row].z;
    transform.matrix[row][3] = 0.0;
  }
  transform.matrix[3][0] = ox + (origin.x - cx) * sx;
  transform.matrix[3][1] = oy + (origin.y - cy) * sy;
  transform.matrix[3][2] = origin.z;
  transform.matrix[3][3] = 1.0;
}

bool isViewRepBlockReferenceClass(const QxRxClass* rxClass) {
  // Class records live for the whole process, so the class found once stays valid.
  static const QxRxClass* viewRepClass = nullptr;
  if (viewRepClass == nullptr) {
    QxRxDictionary* registry = qxrxSysRegistry();
    QxRxObject* classes = registry != nullptr ? registry->at(u"ClassDictionary") : nullptr;
    if (classes != nullptr && classes->rxClass()->isDerivedFrom(QxRxDictionary::desc())) {
      QxRxObject* found = static_cast<QxRxDictionary*>(classes)->at(u"QxDbViewRepBlockReference");
      if (found != nullptr && found->rxClass()->isDerivedFrom(QxRxClass::desc()))
        viewRepClass = static_cast<const QxRxClass*>(found);
    }
  }
  return viewRepClass != nullptr && rxClass == viewRepClass;
}
