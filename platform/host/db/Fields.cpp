// Fields and the hyperlink protocol extensions of the host stand-in.
#include "platform/host/db/Fields.h"

#include "platform/host/RecycledBlocks.h"
#include "platform/host/sim/HostState.h"

using HostSim::detail::newOutBuffer;
using HostSim::detail::state;

QX_RX_DEFINE_MEMBERS(QxDbField, QxDbObject, u"QxDbField")
QX_RX_DEFINE_MEMBERS(QxDbEntityHyperlinkPE, QxRxObject, u"QxDbEntityHyperlinkPE")
QX_RX_DEFINE_MEMBERS(QxDbSubHyperlink, QxRxObject, u"QxDbSubHyperlink")

Drfx::ErrorStatus QxDbField::getHyperlink(QxWChar*& address, QxWChar*& description, QxWChar*& subLocation,
                                          QxWChar*& displayString, int32_t& flags) const {
  address = description = subLocation = displayString = nullptr;
  flags = 0;
  if (!_hasHyperlink || _failsFetch) return Drfx::eKeyNotFound;
  address = newOutBuffer(_hyperlink.address);
  description = newOutBuffer(_hyperlink.description);
  subLocation = newOutBuffer(_hyperlink.subLocation);
  displayString = newOutBuffer(_displayString);
  flags = _hyperlink.flags;
  return Drfx::eOk;
}

Drfx::ErrorStatus QxDbField::openChild(int32_t index, QxDbField*& child, QxDb::OpenMode mode) const {
  child = nullptr;
  if (index < 0 || index >= childCount()) return Drfx::eOutOfRange;
  return qxdbOpenObject(child, _children[static_cast<size_t>(index)], mode);
}

void QxDbField::setHyperlink(const QxDbHyperlinkData& hyperlink, const QxWChar* displayString) {
  _hasHyperlink = true;
  _hyperlink = hyperlink;
  _displayString = HostSim::detail::textOrEmpty(displayString);
}

QxDbHyperlink::QxDbHyperlink(QxDbHyperlinkData data) : _data(std::move(data)) {}
QxDbHyperlink::~QxDbHyperlink() = default;
const QxWChar* QxDbHyperlink::address() const { return _data.address.c_str(); }
const QxWChar* QxDbHyperlink::description() const { return _data.description.c_str(); }
const QxWChar* QxDbHyperlink::subLocation() const { return _data.subLocation.c_str(); }
int32_t QxDbHyperlink::flags() const { return _data.flags; }

inline QxDbHyperlinkCollection::QxDbHyperlinkCollection(const std::vector<QxDbHyperlinkData>& hyperlinks, Made) {
  // Most entities have none.
  if (!hyperlinks.empty()) copyItems(hyperlinks);
  // Counted once it is whole, since only a whole one is ever deleted.
  ++state().counters.hyperlinkCollections;
}
void QxDbHyperlinkCollection::copyItems(const std::vector<QxDbHyperlinkData>& hyperlinks) {
  _items.reserve(hyperlinks.size());
  try {
    for (const auto& hyperlink : hyperlinks) _items.push_back(new QxDbHyperlink(hyperlink));
  } catch (...) {
    for (QxDbHyperlink* item : _items) delete item;
    throw;
  }
}
QxDbHyperlinkCollection::QxDbHyperlinkCollection(const std::vector<QxDbHyperlinkData>& hyperlinks)
    : QxDbHyperlinkCollection(hyperlinks, Made()) {}
QxDbHyperlinkCollection::~QxDbHyperlinkCollection() {
  for (QxDbHyperlink* item : _items) delete item;
  --state().counters.hyperlinkCollections;
}
void* QxDbHyperlinkCollection::operator new(std::size_t size) {
  return HostSim::detail::RecycledBlocks<QxDbHyperlinkCollection>::take(size);
}
void QxDbHyperlinkCollection::operator delete(void* block, std::size_t size) noexcept {
  HostSim::detail::RecycledBlocks<QxDbHyperlinkCollection>::give(block, size);
}
int32_t QxDbHyperlinkCollection::count() const { return static_cast<int32_t>(_items.size()); }
QxDbHyperlink* QxDbHyperlinkCollection::item(int32_t index) const {
  if (index < 0 || index >= count()) return nullptr;
  return _items[static_cast<size_t>(index)];
}

Drfx::ErrorStatus QxDbEntityHyperlinkPE::hyperlinkCollection(const QxDbObject* object,
                                                                QxDbHyperlinkCollection*& collection, bool, bool) {
  collection = nullptr;
  const QxDbEntity* entity = HostSim::classCast<QxDbEntity>(object);
  if (entity == nullptr) return Drfx::eNotThatKindOfClass;
  if (entity->failsHyperlinkQuery()) return Drfx::eNotApplicable;
  // The block from the class's own recycling, as its operator new gives it; its operator delete
  // takes it back, also when making the items fails.
  void* block = HostSim::detail::RecycledBlocks<QxDbHyperlinkCollection>::take(sizeof(QxDbHyperlinkCollection));
  try {
    collection = ::new (block) QxDbHyperlinkCollection(entity->hyperlinks(), QxDbHyperlinkCollection::Made());
  } catch (...) {
    HostSim::detail::RecycledBlocks<QxDbHyperlinkCollection>::give(block, sizeof(QxDbHyperlinkCollection));
    throw;
  }
  return Drfx::eOk;
}

bool QxDbSubHyperlink::hasHyperlink(const QxDbEntity* entity, int64_t marker, const QxDbSubHyperlinkContext&) {
  return entity != nullptr && entity->subHyperlinks().count(marker) != 0;
}

Drfx::ErrorStatus QxDbSubHyperlink::getHyperlink(const QxDbEntity* entity, int64_t marker,
                                                 const QxDbSubHyperlinkContext&, QxWChar*& address,
                                                 QxWChar*& subLocation, QxWChar*& description, int32_t& flags) {
  address = subLocation = description = nullptr;
  flags = 0;
  if (entity == nullptr) return Drfx::eInvalidInput;
  auto found = entity->subHyperlinks().find(marker);
  if (found == entity->subHyperlinks().end()) return Drfx::eKeyNotFound;
  address = newOutBuffer(found->second.address);
  subLocation = newOutBuffer(found->second.subLocation);
  description = newOutBuffer(found->second.description);
  flags = found->second.flags;
  return Drfx::eOk;
}
