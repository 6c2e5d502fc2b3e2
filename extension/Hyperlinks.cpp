// The hyperlink emission and the small classes it works with.
#include "extension/Hyperlinks.h"

#include <cstring>
#include <limits>

#include "extension/BlockStack.h"
#include "extension/EntityKinds.h"
#include "extension/HostGuards.h"
#include "platform/host/db/Fields.h"
#include "platform/host/driver/ExtensionObject.h"
#include "platform/host/graphics/Options.h"
#include "platform/host/plot/PlotInfo.h"

using DWFCore::DWFWChar;

CWideString::CWideString(const DWFWChar* text) {
  if (text != nullptr) assign(text, static_cast<int64_t>(DWFCore::DWFWCharLength(text)));
}

CWideString::CWideString(const CWideString& other) { assign(other._buffer, other._length); }

CWideString& CWideString::operator=(const CWideString& other) {
  if (this != &other) {
    CWideString copy(other);
    std::swap(_buffer, copy._buffer);
    std::swap(_length, copy._length);
  }
  return *this;
}

CWideString::~CWideString() { delete[] _buffer; }

void CWideString::assign(const DWFWChar* text, int64_t length) {
  if (text == nullptr || length <= 0) return;
  auto units = static_cast<size_t>(length);
  _buffer = new DWFWChar[units + 1];
  std::memcpy(_buffer, text, units * sizeof(DWFWChar));
  _buffer[units] = 0;
  _length = length;
}

CWideString CWideString::Mid(int64_t start) const {
  if (start < 0) start = 0;
  CWideString tail;
  if (start < _length) tail.assign(_buffer + start, _length - start);
  return tail;
}

CHyperlinkDefinition::CHyperlinkDefinition(const DWFWChar* first, const DWFWChar* second, const DWFWChar* third,
                                           int32_t hyperlinkFlags)
    : _first(first), _second(second), _third(third), _hyperlinkFlags(hyperlinkFlags) {}

// The members go in reverse order, the third text first.
CHyperlinkDefinition::~CHyperlinkDefinition() = default;

CEasyHyperlinkCollection::~CEasyHyperlinkCollection() { release(); }

void CEasyHyperlinkCollection::release() {
  delete _collection;
  _collection = nullptr;
}

namespace {

QxDbEntityHyperlinkPE* hyperlinkExtensionOf(const QxDbEntity& entity) {
  QxRxObject* extension = entity.x(QxDbEntityHyperlinkPE::desc());
  if (extension == nullptr || !extension->rxClass()->isDerivedFrom(QxDbEntityHyperlinkPE::desc())) return nullptr;
  return static_cast<QxDbEntityHyperlinkPE*>(extension);
}

}  // namespace

QxDbEntityHyperlinkPE* HyperlinkExtensions::of(const QxDbEntity& entity) {
  const QxRxClass* rxClass = entity.rxClass();
  if (rxClass == nullptr) return hyperlinkExtensionOf(entity);
  if (QxDbEntityHyperlinkPE* const* kept = _classes.find(rxClass)) return *kept;
  QxDbEntityHyperlinkPE* extension = hyperlinkExtensionOf(entity);
  _classes.keep(rxClass, extension);
  return extension;
}

void HyperlinkExtensions::clear() { _classes.clear(); }

bool CEasyHyperlinkCollection::load(const QxDbEntity* entity) {
  release();
  if (entity == nullptr) return false;
  return load(entity, hyperlinkExtensionOf(*entity));
}

bool CEasyHyperlinkCollection::load(const QxDbEntity* entity, QxDbEntityHyperlinkPE* extension) {
  release();
  if (entity == nullptr || extension == nullptr) return false;
  QxDbHyperlinkCollection* collection = nullptr;
  Drfx::ErrorStatus status = extension->hyperlinkCollection(entity, collection, false, false);
  if (status != Drfx::eOk) {
    delete collection;
    return false;
  }
  _collection = collection;
  return _collection != nullptr;
}

void setHyperlinkFlags(VX_Option* option, int32_t flags) {
  if (option == nullptr) return;
  VX_Option_Value* value = VX_Option_Value::create_integer(flags);
  if (value == nullptr) return;
  option->set(value);
  value->release();
}

namespace {

// The device's "Hyperlink Flags" option, looked up when a hyperlink first needs it: most
// entities have no hyperlink, and each lookup searches the device's option table.
class FlagsOption {
 public:
  explicit FlagsOption(VX_Plot_Device* device) : _device(device) {}
  VX_Option* get() {
    if (!_lookedUp) {
      // Made once: every entity with a hyperlink asks for the option.
      static const VX_String kFlagsOptionName(u"Hyperlink Flags");
      _option = _device != nullptr ? _device->option_table()->find(kFlagsOptionName) : nullptr;
      _lookedUp = true;
    }
    return _option;
  }

 private:
  VX_Plot_Device* _device;
  VX_Option* _option = nullptr;
  bool _lookedUp = false;
};

// The hyperlink of a field, when it has one that can be fetched: the option is set to its
// flags and the hyperlink added. True when one was added.
bool addFieldHyperlink(const QxDbField& field, FlagsOption& flagsOption, EPlotExtensionObject& extension) {
  if (!field.hasHyperlink()) return false;
  HostOutText address, description, subLocation, displayString;
  int32_t flags = 0;
  if (field.getHyperlink(address.text, description.text, subLocation.text, displayString.text, flags) != Drfx::eOk)
    return false;
  setHyperlinkFlags(flagsOption.get(), flags);
  extension.addHyperlink(address.text, description.text, subLocation.text);
  return true;
}

// The hyperlinks of a text's "TEXT" field and of that field's children; their count.
int32_t addTextFieldHyperlinks(const QxDbEntity& entity, FlagsOption& flagsOption, EPlotExtensionObject& extension) {
  OpenedObject<QxDbField> field;
  QxDbField* opened = nullptr;
  if (entity.getField(u"TEXT", opened, QxDb::kForRead) != Drfx::eOk || opened == nullptr) return 0;
  field.adopt(opened);
  int32_t count = addFieldHyperlink(*field, flagsOption, extension) ? 1 : 0;
  // The children are looked at whether or not the field itself had a hyperlink.
  for (int32_t i = 0; i < field->childCount(); ++i) {
    OpenedObject<QxDbField> child;
    QxDbField* openedChild = nullptr;
    if (field->openChild(i, openedChild, QxDb::kForRead) != Drfx::eOk || openedChild == nullptr) continue;
    child.adopt(openedChild);
    if (addFieldHyperlink(*child, flagsOption, extension) && count < std::numeric_limits<int32_t>::max()) ++count;
  }
  return count;
}

void addLinkedHyperlinks(HyperlinkState& state, EPlotExtensionObject& extension, QxApPlotEntityReactorInfo* info,
                         const QxDbEntity& entity, const ExtraHyperlink* extra, uint32_t kinds) {
  CEasyHyperlinkCollection collection;
  collection.load(&entity, state.extensions.of(entity));
  FlagsOption flagsOption(info != nullptr ? info->plotDeviceObject() : nullptr);
  if (QxDbHyperlinkCollection* hyperlinks = collection.collection()) {
    int32_t count = hyperlinks->count();
    if ((count > 0 || state.hadHyperlinks) && info != nullptr) info->touched(true);
    if (state.blockStackTop != nullptr) CBlockStack::emitHyperlinks(state.blockStackTop, extension, flagsOption.get());
    for (int32_t i = 0; i < count; ++i) {
      const QxDbHyperlink* item = hyperlinks->item(i);
      if (item == nullptr) continue;
      setHyperlinkFlags(flagsOption.get(), item->flags());
      extension.addHyperlink(item->address(), item->description(), item->subLocation());
    }
    int32_t fieldCount = 0;
    bool hasExtra = extra != nullptr && extra->first != nullptr;
    if (count == 0 && !hasExtra && (kinds & kDerivesFromText) != 0)
      fieldCount = addTextFieldHyperlinks(entity, flagsOption, extension);
    state.hadHyperlinks = count > 0 || fieldCount > 0;
  }
  if (extra != nullptr && extra->first != nullptr) {
    setHyperlinkFlags(flagsOption.get(), extra->flags);
    // The host's sub-entity query gives address, sub-location, description; this order hands
    // the driver the same kind of text in each position as every other source.
    extension.addHyperlink(extra->first, extra->third, extra->second);
  }
}

}  // namespace

void emitHyperlinks(HyperlinkState& state, EPlotExtensionObject* extension, QxApPlotEntityReactorInfo* info,
                    const QxDbEntity* entity, const ExtraHyperlink* extra) {
  if (entity == nullptr || extension == nullptr) return;
  emitHyperlinks(state, extension, info, entity, extra, entityKindsOfClass(entity->rxClass()));
}

void emitHyperlinks(HyperlinkState& state, EPlotExtensionObject* extension, QxApPlotEntityReactorInfo* info,
                    const QxDbEntity* entity, const ExtraHyperlink* extra, uint32_t kinds) {
  if (entity == nullptr || extension == nullptr) return;
  if ((kinds & (kDerivesFrom3dPolylineVertex | kDerivesFromSequenceEnd)) != 0) return;
  extension->beginHyperlinks();
  if (!state.omitHyperlinks) {
    try {
      addLinkedHyperlinks(state, *extension, info, *entity, extra, kinds);
    } catch (...) {
      // A failed host call or allocation ends this entity's hyperlinks; the group still closes.
    }
  }
  extension->endHyperlinks();
}
