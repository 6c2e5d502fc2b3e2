// The DMM entity information: forwarding to the host, the node operations on the node cache,
// and the unique entity id.
#include "extension/DMMEntityReactorInfoImp.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "extension/ObjectNodeCache.h"
#include "platform/host/Output.h"
#include "platform/host/db/Database.h"
#include "platform/host/db/Entities.h"
#include "platform/host/plot/PlotInfo.h"


namespace {

// A text the host handed out through an out-parameter, freed on every path.
struct HostOutText {
  QxWChar* text = nullptr;
  HostOutText() = default;
  HostOutText(const HostOutText&) = delete;
  HostOutText& operator=(const HostOutText&) = delete;
  ~HostOutText() {
    if (text != nullptr) qxutDelBuffer(text);
  }
};

// A database object opened for reading, closed on every path.
struct OpenedObject {
  QxDbObject* object = nullptr;
  OpenedObject() = default;
  OpenedObject(const OpenedObject&) = delete;
  OpenedObject& operator=(const OpenedObject&) = delete;
  ~OpenedObject() {
    if (object != nullptr) object->close();
  }
};

// The host writes a handle into a buffer of this size; 16 hexadecimal digits hold any handle.
constexpr size_t kHandleBufferUnits = 256;

}  // namespace

QxDMMEntityReactorInfoImp::QxDMMEntityReactorInfoImp() = default;
// The host information, node cache and plot logger are held as plain pointers, so destroying this
// object leaves them untouched; the manager that sets the cache drops this object before the
// cache.
QxDMMEntityReactorInfoImp::~QxDMMEntityReactorInfoImp() = default;

bool QxDMMEntityReactorInfoImp::forwardStatus(int32_t query) const {
  // Only an answer of 1 from the host counts as false: 0 or 2 gives true, and having no host gives
  // false.
  return _host != nullptr && _host->entityStatus(query) != 1;
}

QxWChar* QxDMMEntityReactorInfoImp::uniqueEntityId() const {
  try {
    QxDbEntity* current = _host != nullptr ? _host->entity() : nullptr;
    if (current == nullptr) return nullptr;
    // When no id can be formed the text is empty, and the caller then gets an allocated empty
    // string. Null is kept for no host, no current entity, or a failed allocation or exception.
    std::u16string text = uniqueEntityIdText(*current);
    // The extra unit is the terminator: 10 units of text take (10 + 1) * 2 = 22 bytes.
    size_t bytes = (text.size() + 1) * sizeof(QxWChar);
    // The local string dies on return, so the caller receives its own malloc block and has to
    // release it with free.
    auto* result = static_cast<QxWChar*>(std::malloc(bytes));
    if (result == nullptr) return nullptr;
    std::memcpy(result, text.c_str(), bytes);
    return result;
  } catch (...) {
    return nullptr;
  }
}

QxDbEntity* QxDMMEntityReactorInfoImp::entity() const { return _host != nullptr ? _host->entity() : nullptr; }

QxRxObject* QxDMMEntityReactorInfoImp::forwardIdQuery(QxRxObject*& result, int32_t kind, int32_t index) const {
  if (_host == nullptr) {
    // Cleared as well as returned, so that a caller reading only the out-parameter does not see a
    // stale pointer.
    result = nullptr;
    return nullptr;
  }
  _host->lookupObject(result, kind, index);
  return result;
}

bool QxDMMEntityReactorInfoImp::currentNode(DMMNodeRecord& node, QxDbObjectIdArray path) const {
  try {
    if (_host == nullptr || _cache == nullptr) return false;
    QxDbEntity* current = _host->entity();
    if (current == nullptr) return false;
    // A node is looked up by object id and block-reference path together; -1 means that the pair
    // has none.
    int32_t number = _cache->findNode(current->objectId(), path);
    if (number == -1) return false;
    const DMMNodeRecord* record = _cache->nodeRecord(number);
    if (record == nullptr) return false;
    // nodeRecord hands out pointers to the cache's records, so the caller's node may be that very
    // record; copying it onto itself is skipped.
    if (&node != record) node = *record;
    return true;
  } catch (...) {
    return false;
  }
}

int32_t QxDMMEntityReactorInfoImp::nextFreeNodeNumber() const {
  if (_cache == nullptr) return 0;
  // The search starts just above the largest number, so gaps below it are not reused. With 7 as
  // the largest and a record already at 8, the answer is 9. Testing against the maximum before the
  // increment keeps the number from overflowing; when nothing is left the answer is 0, which the
  // setters refuse.
  for (int32_t number = _cache->largestNumber(); number < std::numeric_limits<int32_t>::max();) {
    ++number;
    if (_cache->nodeRecord(number) == nullptr) return number;
  }
  return 0;
}

bool QxDMMEntityReactorInfoImp::findNodeNumber(QxDbObjectId id, QxDbObjectIdArray path, int32_t& number) const {
  try {
    if (_cache == nullptr) return false;
    int32_t found = _cache->findNode(id, path);
    if (found == -1) return false;
    // Written only on success, so the caller's number keeps its value when the lookup fails.
    number = found;
    return true;
  } catch (...) {
    return false;
  }
}

const DMMNodeRecord* QxDMMEntityReactorInfoImp::nodeRecord(int32_t number) const {
  if (_cache == nullptr || number < 1) return nullptr;
  return _cache->nodeRecord(number);
}

QxPlPlotLogger* QxDMMEntityReactorInfoImp::plotLogger() const { return _plotLogger; }

bool QxDMMEntityReactorInfoImp::setCurrentNodeNumber(int32_t number, QxDbObjectIdArray path) {
  try {
    if (_host == nullptr || _cache == nullptr || number < 1) return false;
    QxDbEntity* current = _host->entity();
    if (current == nullptr) return false;
    return giveNode(current->objectId(), path, number);
  } catch (...) {
    return false;
  }
}

bool QxDMMEntityReactorInfoImp::setNodeNumber(QxDbObjectId id, QxDbObjectIdArray path, int32_t number) {
  try {
    // A host is required here too, although the id comes from the caller and not from the host's
    // current entity.
    if (_host == nullptr || _cache == nullptr || number < 1) return false;
    return giveNode(id, path, number);
  } catch (...) {
    return false;
  }
}

bool QxDMMEntityReactorInfoImp::giveNode(QxDbObjectId id, const QxDbObjectIdArray& path, int32_t number) {
  // The first node given to an entity under a path stays.
  return _cache->giveNode(number, id, path);
}

bool QxDMMEntityReactorInfoImp::setNodeName(int32_t number, const QxWChar* name) {
  try {
    if (_cache == nullptr || number < 1) return false;
    // Counted only as far as the bound: a client's text need not end soon.
    size_t length = 0;
    while (name != nullptr && name[length] != 0 && length <= kLongestNodeName) ++length;
    // The count stops at 65537 at the latest, so a name of exactly 65536 units passes and a longer
    // one is refused without being read to its end. A null name counts as length 0 and goes on to
    // the cache as null.
    if (length > kLongestNodeName) return false;
    return _cache->setNodeName(number, name, length);
  } catch (...) {
    return false;
  }
}

bool QxDMMEntityReactorInfoImp::addPropertySet(const DMMPropertySetRecord* record) {
  try {
    return _cache != nullptr && _cache->addPropertySet(record);
  } catch (...) {
    // An invalid attribute (prefix, URI, name or value) or memory: the set is not stored.
    return false;
  }
}

bool QxDMMEntityReactorInfoImp::attachPropertySets(const DMMNameListRecord* names, const int32_t* number) {
  try {
    return _cache != nullptr && _cache->attachPropertySets(names, number);
  } catch (...) {
    return false;
  }
}

// Stays set until clearTouched is called.
void QxDMMEntityReactorInfoImp::markTouched() { _touched = true; }

int32_t QxDMMEntityReactorInfoImp::forwardHostRequest(int32_t request, int32_t argument, intptr_t data) {
  (void)request;
  // The host request the module forwards is always request 3, whatever the reactor asked.
  return _host != nullptr ? _host->hostRequest(3, argument, data) : 0;
}

bool QxDMMEntityReactorInfoImp::forwardToPublisher(intptr_t first, intptr_t second, intptr_t third) {
  try {
    // Fetched anew on each call, because Set3dDwfPublisher can replace or forget the publisher
    // between calls.
    Qx3dDwfPublisher* publisher = current3dDwfPublisher();
    return publisher != nullptr && publisher->forwardedRequest(first, second, third);
  } catch (...) {
    return false;
  }
}

bool QxDMMEntityReactorInfoImp::forwardToPublisherIfReady(intptr_t first, intptr_t second, intptr_t third) {
  try {
    Qx3dDwfPublisher* publisher = current3dDwfPublisher();
    // The order matters: the ready flag is read only once the publisher is known to exist, and one
    // that is not ready is not called.
    return publisher != nullptr && publisher->ready && publisher->forwardedReadyRequest(first, second, third);
  } catch (...) {
    return false;
  }
}

// The caller gets the member itself, so changes made through the pointer take effect here at once.
QxArray<int32_t>* QxDMMEntityReactorInfoImp::graphicIds() { return &_graphicIds; }

QxDbObjectIdArray* QxDMMEntityReactorInfoImp::blockRefPath() { return &_blockRefPath; }

void QxDMMEntityReactorInfoImp::setBlockRefPath(const QxDbObjectIdArray& path) {
  // blockRefPath gives out the member's address, so a client can pass the same array back.
  if (&path == &_blockRefPath) return;
  _blockRefPath = path;
}

void QxDMMEntityReactorInfoImp::setGraphicIds(const QxArray<int32_t>& ids) { _graphicIds = ids; }

std::u16string handleText(QxDbObjectId id) {
  OpenedObject opened;
  if (qxdbOpenObject(opened.object, id, QxDb::kForRead) != Drfx::eOk || opened.object == nullptr) {
    // Reset so that the destructor does not close an object whose opening failed.
    opened.object = nullptr;
    return std::u16string();
  }
  // Zero-filled, so the text is terminated even if the host writes nothing.
  QxWChar buffer[kHandleBufferUnits] = {};
  opened.object->objectHandle().getIntoAsciiBuffer(buffer, kHandleBufferUnits);
  std::u16string text = buffer;
  // The class must match exactly; a class derived from it gets no prefix. A block end with handle
  // 2A gives QxDbBlockEnd2A.
  if (opened.object->rxClass() == QxDbBlockEnd::desc()) text = u"QxDbBlockEnd" + text;
  return text;
}

std::u16string uniqueEntityIdText(const QxDbEntity& entity) {
  QxDbObjectId id = entity.objectId();
  QxDbObjectIdArray path;
  // Without a block-reference stack the entity is treated as not nested, and anything partly
  // filled in is dropped.
  if (qxgiGetRegenBlockRefStack(path) != Drfx::eOk) path.removeAll();
  QxDbDatabase* database = id.database();
  HostOutText guid;
  if (database == nullptr || database->getFingerprintGuid(guid.text) != Drfx::eOk) return std::u16string();
  std::u16string text = guid.text != nullptr ? guid.text : u"";
  // The id is the database GUID, each path handle followed by an underscore, then the entity's own
  // handle. For GUID G, path 1F and 2A, and entity 3B it is G1F_2A_3B; without a path it is G3B.
  for (int32_t i = 0; i < path.length(); ++i) {
    text += handleText(path[i]);
    text += u"_";
  }
  std::u16string own = handleText(id);
  // Without the entity's own handle the text would name only its database and path, so the whole
  // id is given up.
  if (own.empty()) return std::u16string();
  text += own;
  return text;
}
