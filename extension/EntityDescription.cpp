// What the entity reactor tells the DWF driver's extension object about an entity: text and
// hatch ids, layers, hyperlinks and block stacks at its begin; the collected text, the end ids
// and the DMM end-entity notification at its end.
#include <string>
#include <string_view>

#include "extension/BlockStack.h"
#include "extension/DMMReactorManagerImp.h"
#include "extension/EntityReactor.h"
#include "extension/GuardedStep.h"
#include "extension/HostGuards.h"
#include "platform/host/db/Entities.h"
#include "platform/host/db/Tables.h"

namespace {

// The layer the driver treats as carrying hyperlink areas.
constexpr const QxWChar* kUrlLayerName = u"URLLAYER";
// The layer whose entities inside a block take the layer of the block reference.
constexpr const QxWChar* kLayerZeroName = u"0";
// The same names as views of known length, compared by length first.
constexpr std::u16string_view kUrlLayer = kUrlLayerName;
constexpr std::u16string_view kLayerZero = kLayerZeroName;

// ASCII letters compared without case; the layer names the driver knows are ASCII.
bool equalsIgnoringCase(const std::u16string& text, const QxWChar* other) {
  size_t i = 0;
  for (; i < text.size() && other[i] != 0; ++i) {
    char16_t a = text[i] >= u'a' && text[i] <= u'z' ? static_cast<char16_t>(text[i] - 32) : text[i];
    char16_t b = other[i] >= u'a' && other[i] <= u'z' ? static_cast<char16_t>(other[i] - 32) : other[i];
    if (a != b) return false;
  }
  // Both texts must end together; "URLLAYER1" stops the loop at index 8 with one unit left over
  // and does not match.
  return i == text.size() && other[i] == 0;
}

}  // namespace

size_t EntityReactor::LayerKeyHash::operator()(const LayerKey& key) const noexcept {
  return std::hash<uint64_t>()(key.value * 0x9E3779B97F4A7C15ull ^ key.serial);
}

// Looks in three places, cheapest first: the layer of the last answer, one slot picked by the
// hash, then the map. The slot and _lastLayer hold pointers into _layerNames, so the map's
// elements must keep their addresses, and both must be reset whenever an element they point to
// goes away.
EntityReactor::LayerAnswers* EntityReactor::keptLayer(const LayerKey& key) {
  if (_lastLayer != nullptr && key == _lastLayerKey) return _lastLayer;
  // The mask works as a remainder only if kLayerSlots is a power of two. Two keys may share a
  // slot; the full key comparison turns that into a miss, and the map's answer then replaces the
  // slot's content.
  LayerSlot& slot = _layerSlots[LayerKeyHash()(key) & (kLayerSlots - 1)];
  LayerAnswers* kept = slot.answers != nullptr && slot.key == key ? slot.answers : nullptr;
  if (kept == nullptr) {
    auto found = _layerNames.find(key);
    if (found == _layerNames.end()) return nullptr;
    kept = &found->second;
    slot = LayerSlot{key, kept};
  }
  _lastLayerKey = key;
  _lastLayer = kept;
  return kept;
}

const std::u16string& EntityReactor::layerNameOf(const QxDbEntity* entity) {
  LayerAnswers* kept = nullptr;
  return layerNameOf(entity, entity->layerId(), kept);
}

// The reference returned for a null id is to _unkeptLayerName, which the next call with a null id
// overwrites; kept stays null in that case. For other ids it refers to the answer held in
// _layerNames.
const std::u16string& EntityReactor::layerNameOf(const QxDbEntity* entity, const QxDbObjectId& layerId,
                                                 LayerAnswers*& kept) {
  // A null id names no layer record, so there is nothing to keep the answer under.
  const LayerKey key = keyOf(layerId);
  kept = nullptr;
  if (!layerId.isNull()) {
    kept = keptLayer(key);
    if (kept != nullptr) return kept->name;
  }
  HostResultText name(entity->layerName());
  if (layerId.isNull()) {
    _unkeptLayerName = name.text();
    return _unkeptLayerName;
  }
  LayerAnswers& made = _layerNames.try_emplace(key).first->second;
  try {
    made.name = name.text();
  } catch (...) {
    // An entry left behind with its name not filled in would be taken for a finished answer by the
    // next lookup. Erasing is possible because the key was just missed, so neither _lastLayer nor
    // a slot points to the entry yet.
    _layerNames.erase(key);
    throw;
  }
  _lastLayerKey = key;
  _lastLayer = &made;
  kept = &made;
  return made.name;
}

bool EntityReactor::ownLayerIsOn(const QxDbObjectId& layerId, LayerAnswers* kept) {
  if (kept != nullptr && kept->shown != LayerAnswers::kNotAsked) return kept->shown == LayerAnswers::kOn;
  OpenedObject<QxDbLayerTableRecord> ownLayer(layerId);
  // A layer that cannot be opened counts as not on, but this is not recorded, so the next entity
  // on it asks again.
  if (!ownLayer) return false;
  const bool on = !ownLayer->isOff();
  if (kept != nullptr) kept->shown = on ? LayerAnswers::kOn : LayerAnswers::kOff;
  return on;
}

void EntityReactor::describeEntity(QxApPlotEntityReactorInfo* info, bool fromStart) {
  if (info == nullptr) return;
  QxDbEntity* entity = info->entity();
  if (entity == nullptr) return;
  uint32_t kinds = 0;
  runGuarded([&] { kinds = _kinds.of(entity); });
  describeEntity(info, entity, kinds, fromStart);
}

// A block reference is pushed last, so its own layer and hyperlinks are described while the stack
// still holds only what was there before it. If the kinds could not be determined they are 0, and
// the steps that depend on a kind do nothing.
void EntityReactor::describeEntity(QxApPlotEntityReactorInfo* info, QxDbEntity* entity, uint32_t kinds,
                                   bool fromStart) {
  runGuarded([&] { describeIds(info, entity, kinds); });
  runGuarded([&] { describeLayer(info, entity, kinds); });
  emitHyperlinks(_hyperlinks, _extension, info, entity, nullptr, kinds);
  runGuarded([&] {
    if ((kinds & kDerivesFromBlockReference) == 0) return;
    // endEntity() takes the stack down again: with topLevel set the pop comes at the block end
    // object, otherwise at the end of the block reference itself.
    bool pushes = fromStart ? (kinds & (kIsBlockReference | kIsMInsertBlock | kIsViewRepBlockReference)) != 0 : true;
    if (pushes)
      CBlockStack::push(_hyperlinks.blockStackTop, *static_cast<QxDbBlockReference*>(entity),
                        _hyperlinks.omitHyperlinks);
  });
}

// Object ids are opened under number 1 for the text kinds and 2 for hatches, and endEntity()
// closes them with the same numbers under the same conditions. A change to a condition here has to
// be made there too, or begins and ends no longer pair up.
void EntityReactor::describeIds(QxApPlotEntityReactorInfo* info, QxDbEntity* entity, uint32_t kinds) {
  const QxDbObjectId id = entity->objectId();
  if (_w2dFile != nullptr || _pdfShxValue == 1) {
    if ((kinds & kDerivesFromText) != 0) {
      touchHost(info);
      if (_extension != nullptr) _extension->beginObjectId(1, id, static_cast<QxDbText*>(entity)->text());
    } else if ((kinds & kDerivesFromMText) != 0) {
      HostResultText contents(static_cast<QxDbMText*>(entity)->contents());
      touchHost(info);
      if (_extension != nullptr) _extension->beginObjectId(1, id, contents.get());
    } else if ((kinds & kDerivesFromMLeader) != 0) {
      touchHost(info);
      if (_extension != nullptr) _extension->beginObjectId(1, id, u"");
    }
  }
  if ((kinds & kDerivesFromHatch) != 0) {
    touchHost(info);
    if (_extension != nullptr) _extension->beginObjectId(2, id, nullptr);
  }
}

void EntityReactor::describeLayer(QxApPlotEntityReactorInfo* info, QxDbEntity* entity, uint32_t kinds) {
  if (!_omitLayers) {
    reportLayer(info, entity, kinds);
    // The flag is set only after the leader's own layer was reported, since reportLayer() returns
    // at once while it is set.
    if ((kinds & kDerivesFromMLeader) != 0 && _levels.isEntityBegun() && static_cast<QxDbMLeader*>(entity)->contentType() == 1)
      _multileader = true;
    return;
  }
  // With layers omitted only the URL layer is reported, on entering it and on leaving it.
  const QxDbObjectId layerId = entity->layerId();
  if (layerId == _cachedLayerId) return;
  const std::u16string& name = layerNameOf(entity);
  if (equalsIgnoringCase(name, kUrlLayerName)) {
    touchHost(info);
    if (_extension != nullptr) _extension->setLayer(layerId, name.c_str());
    // Remembers that the URL layer was entered, so that the next other layer is reported once. For
    // layers A, URLLAYER, B, C the extension hears of URLLAYER and B only.
    _urlLayer = true;
  } else if (_urlLayer) {
    touchHost(info);
    if (_extension != nullptr) _extension->setLayer(layerId, name.c_str());
    _urlLayer = false;
  }
  _cachedLayerId = layerId;
}

void EntityReactor::reportLayer(QxApPlotEntityReactorInfo* info, QxDbEntity* entity) {
  if (entity == nullptr || _multileader) return;
  reportLayer(info, entity, _kinds.of(entity));
}

void EntityReactor::reportLayer(QxApPlotEntityReactorInfo* info, QxDbEntity* entity, uint32_t kinds) {
  if (entity == nullptr || _multileader) return;
  // _blockLayer says the last layer worked out came from a block reference. An attribute on layer
  // "0" then keeps that layer, and returning before the flag is reset lets the attributes after it
  // do the same.
  if (_blockLayer && (kinds & kDerivesFromAttribute) != 0 && layerNameOf(entity) == kLayerZero) return;
  QxDbObjectId layerId = entity->layerId();
  _blockLayer = false;
  if (layerId == _cachedLayerId) return;
  touchHost(info);
  // The entity's own layer, whatever layer the block stacks below report it on.
  const QxDbObjectId ownLayerId = layerId;
  LayerAnswers* ownLayer = nullptr;
  const std::u16string* name = &layerNameOf(entity, ownLayerId, ownLayer);
  std::u16string referenceLayerName;
  if (_hyperlinks.blockStackTop != nullptr && *name == kLayerZero) {
    // An entity on layer "0" inside a block is drawn on the layer of the block reference, or of
    // the innermost enclosing one that is not on "0" itself.
    for (const CBlockStack* stack = _hyperlinks.blockStackTop; stack != nullptr; stack = stack->next()) {
      OpenedObject<QxDbBlockReference> reference(stack->blockReferenceId());
      if (!reference) continue;
      layerId = reference->layerId();
      OpenedObject<QxDbSymbolTableRecord> layer(layerId);
      const QxWChar* layerName = nullptr;
      if (!layer || layer->getName(layerName) != Drfx::eOk || layerName == nullptr) continue;
      // Copied because name is used after the loop, when the layer record opened for this pass is
      // out of scope.
      referenceLayerName = layerName;
      name = &referenceLayerName;
      // For an entity on "0" in a reference on "0", itself inside a reference on "Walls", the
      // first pass goes on outward and the second stops with "Walls".
      if (*name != kLayerZero) {
        _blockLayer = true;
        break;
      }
    }
  }
  if (_extension != nullptr) {
    // The entity's own layer decides whether the layer is reported, even when the one reported is
    // a block reference's. Entering and leaving the URL layer is reported regardless of that
    // answer.
    if (ownLayerIsOn(ownLayerId, ownLayer)) _extension->setLayer(layerId, name->c_str());
    if (*name == kUrlLayer) {
      _extension->setLayer(layerId, name->c_str());
      _urlLayer = true;
    } else if (_urlLayer) {
      _extension->setLayer(layerId, name->c_str());
      _urlLayer = false;
    }
  }
  // This may be the block reference's layer and not the entity's own. The next entity on "0" in
  // that block then differs from it and is worked out anew, while one directly on the reference's
  // layer returns early.
  _cachedLayerId = layerId;
}

// Keeps the result of the dynamic_cast, a null one included, for as long as the same object comes
// in. The type is compared as well because another object may later stand at the same address. The
// info must not be null, as typeid would throw.
QxApPlotReactorInfoImp* EntityReactor::hostImplementation(QxApPlotEntityReactorInfo* info) {
  const std::type_info* type = &typeid(*info);
  if (info != _hostInfo || type != _hostInfoType) {
    _hostInfoImp = dynamic_cast<QxApPlotReactorInfoImp*>(info);
    _hostInfo = info;
    _hostInfoType = type;
  }
  return _hostInfoImp;
}

void EntityReactor::endEntity(QxApPlotEntityReactorInfo* info, bool topLevel) {
  if (info == nullptr) return;
  QxDbEntity* entity = info->entity();
  uint32_t kinds = 0;
  runGuarded([&] { kinds = _kinds.of(entity); });
  runGuarded([&] {
    if (entity == nullptr || _hyperlinks.omitHyperlinks || _hyperlinks.blockStackTop == nullptr) return;
    bool pops = (kinds & (topLevel ? kIsBlockEnd : kDerivesFromBlockReference)) != 0;
    if (pops) _hyperlinks.blockStackTop->pop(_hyperlinks.blockStackTop);
  });
  QxApPlotReactorInfoImp* host = hostImplementation(info);
  runGuarded([&] {
    if (entity == nullptr || _extension == nullptr) return;
    const QxDbObjectId id = entity->objectId();
    if ((_w2dFile != nullptr || _pdfShxValue == 1) &&
        (kinds & (kDerivesFromText | kDerivesFromMText | kDerivesFromMLeader)) != 0) {
      // The collected text is passed on before the id is closed, so it arrives while the object is
      // still open.
      if (host != nullptr) _extension->setObjectText(host->collectedText());
      _extension->endObjectId(1, id);
    }
  });
  // Done outside the step above, so text collected for this entity does not carry over to the next
  // one even when there was no extension to take it.
  if (host != nullptr) host->clearCollectedText();
  runGuarded([&] {
    if (entity != nullptr && _extension != nullptr && (kinds & kDerivesFromHatch) != 0)
      _extension->endObjectId(2, entity->objectId());
  });
  // One end-entity notification per entity, matching its one begin-entity notification.
  if (!topLevel || _endEntitySent) return;
  _endEntitySent = true;
  runGuarded([&] {
    QxDMMReactorManagerImp& manager = QxDMMReactorManagerImp::instance();
    QxDMMEntityReactorInfoImp* entityInfo = manager.entityInfo();
    entityInfo->setHostEntityInfo(info);
    // Cleared just before sending, so that isTouched() below tells only what happened during this
    // notification; a touch is then passed on to the host's info.
    entityInfo->clearTouched();
    manager.SendOnEndEntityNotification();
    if (entityInfo->isTouched()) touchHost(info);
  });
}
