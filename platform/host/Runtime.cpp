// Runtime objects, class records, dictionaries, the dynamic linker, services and reactor lists
// of the host stand-in.
#include "platform/host/Runtime.h"

#include <algorithm>
#include <memory>
#include <new>

#include "platform/host/RecycledBlocks.h"
#include "platform/host/sim/HostState.h"

using HostSim::detail::state;

// Gives each runtime class one record, made on the first call of its desc(), and builds derivation
// tests and extension lookups on these records. A class's desc() asks for its parent's record
// first, so records come into being from the root down. Dictionaries map names to objects and hold
// the registry through which classes and services are found. Reactor lists hand out iterators over
// a shared, counted snapshot, which a change to the list drops and the next iterator makes anew.
QxRxClass* QxRxObject::desc() {
  static QxRxClass* const record = qxrxRegisterClass(u"QxRxObject", nullptr);
  return record;
}
QxRxClass* QxRxObject::rxClass() const { return QxRxObject::desc(); }

namespace {
// Counts the changes of any class's extensions since the process began, from 1, so that a class
// can tell whether the answer it keeps still holds.
uint64_t g_extensionChanges = 1;
}  // namespace

QxRxObject* QxRxObject::queryX(const QxRxClass* protocolClass) const {
  // rxClass is virtual, so the search starts at the object's actual class, whatever type the
  // caller's pointer has.
  return rxClass()->nearestExtension(protocolClass);
}
QxRxObject* QxRxObject::x(const QxRxClass* protocolClass) const { return queryX(protocolClass); }
bool QxRxObject::derivesFrom(const QxRxClass* other) const { return rxClass()->isDerivedFrom(other); }
QxRxObject* QxRxObject::copyObject() const { return nullptr; }
bool QxRxObject::sameObjectAs(const QxRxObject* other) const { return this == other; }

QX_RX_DEFINE_MEMBERS(QxRxClass, QxRxObject, u"QxRxClass")

QxRxClass::QxRxClass(const QxWChar* name, QxRxClass* parent)
    : _name(HostSim::detail::textOrEmpty(name)), _parent(parent) {
  // The parent's line is copied once, here, so the parent's record must be complete first. A class
  // directly below the root gets a line of two records and so has depth 1, the index at which
  // isDerivedFrom looks for it.
  if (parent != nullptr) _lineage = parent->_lineage;
  _lineage.push_back(this);
}
QxRxClass::~QxRxClass() = default;

QxRxObject* QxRxClass::attachExtension(const QxRxClass* protocolClass, QxRxObject* extension) {
  QxRxObject* previous = detachExtension(protocolClass);
  // A null extension is not stored, so attaching null just detaches, and a null from extensionFor
  // means that there is no entry.
  if (extension != nullptr) _extensions[protocolClass] = extension;
  // Needed even after the detach above, which counts nothing when there was no entry. A
  // replacement counts twice, which does no harm because the counts are only compared for
  // equality.
  ++g_extensionChanges;
  return previous;
}
QxRxObject* QxRxClass::extensionFor(const QxRxClass* protocolClass) const {
  auto found = _extensions.find(protocolClass);
  return found == _extensions.end() ? nullptr : found->second;
}
QxRxObject* QxRxClass::detachExtension(const QxRxClass* protocolClass) {
  auto found = _extensions.find(protocolClass);
  if (found == _extensions.end()) return nullptr;
  QxRxObject* previous = found->second;
  _extensions.erase(found);
  ++g_extensionChanges;
  return previous;
}
QxRxObject* QxRxClass::nearestExtension(const QxRxClass* protocolClass) const {
  // A change on any class outdates every kept answer, since it may concern a parent: an answer
  // found at count 5 is looked up again once the count is 6. A null answer is kept too. A new
  // record holds count 0 while the counter starts at 1, so its first lookup walks the parents.
  if (_foundAtChange == g_extensionChanges && _askedProtocol == protocolClass) return _foundExtension;
  QxRxObject* extension = nullptr;
  for (const QxRxClass* c = this; c != nullptr && extension == nullptr; c = c->myParent())
    extension = c->extensionFor(protocolClass);
  _askedProtocol = protocolClass;
  _foundExtension = extension;
  _foundAtChange = g_extensionChanges;
  return extension;
}

QxRxClass* qxrxRegisterClass(const QxWChar* name, QxRxClass* parent) {
  auto& records = HostSim::detail::classRecords();
  for (QxRxClass* record : records) {
    // Names are compared by content, and a name already listed gives back its first record; the
    // parent passed this time is then ignored.
    if (record->name() == HostSim::detail::textOrEmpty(name)) return record;
  }
  // Class records live for the whole process: modules keep pointers to them in statics that
  // outlive any reset of the host state.
  QxRxClass* record = new QxRxClass(name, parent);
  records.push_back(record);
  if (HostSim::detail::stateReady()) {
    // A classCast here would call QxRxDictionary::desc(), whose static may be the very one being
    // initialised when that class is registered; dynamic_cast needs no record.
    auto* classes = dynamic_cast<QxRxDictionary*>(qxrxSysRegistry()->at(u"ClassDictionary"));
    if (classes != nullptr && !classes->has(record->name())) classes->put(record->name(), record);
  }
  return record;
}

void qxrxBuildClassHierarchy() { ++state().buildHierarchyCalls; }

QX_RX_DEFINE_MEMBERS(QxRxDictionary, QxRxObject, u"QxRxDictionary")

QxRxDictionary::QxRxDictionary(bool ownsEntries) : _ownsEntries(ownsEntries) {}
QxRxDictionary::~QxRxDictionary() {
  if (!_ownsEntries) return;
  for (auto& entry : _entries) delete entry.second;
}
QxRxObject* QxRxDictionary::at(const QxWChar* key) const {
  if (key == nullptr) return nullptr;
  auto found = _entries.find(key);
  return found == _entries.end() ? nullptr : found->second;
}
QxRxObject* QxRxDictionary::put(const QxWChar* key, QxRxObject* object) {
  if (key == nullptr) return nullptr;
  // Taken out first, so that the old entry reaches the caller and is not lost by overwriting. A
  // null object thus only removes the entry.
  QxRxObject* previous = remove(key);
  if (object != nullptr) _entries[key] = object;
  return previous;
}
QxRxObject* QxRxDictionary::remove(const QxWChar* key) {
  if (key == nullptr) return nullptr;
  auto found = _entries.find(key);
  if (found == _entries.end()) return nullptr;
  QxRxObject* removed = found->second;
  _entries.erase(found);
  return removed;
}
bool QxRxDictionary::has(const QxWChar* key) const { return at(key) != nullptr; }

QxRxDictionary* qxrxSysRegistry() { return state().sysRegistry.get(); }

QX_RX_DEFINE_MEMBERS(QxRxDynamicLinker, QxRxObject, u"QxRxDynamicLinker")

bool QxRxDynamicLinker::registerModuleHandle(void* appHandle) {
  // The 1 marks this operation and the 2 below the other one, so the list shows which was called
  // and in what order.
  state().linkerCalls.emplace_back(1, appHandle);
  return true;
}
bool QxRxDynamicLinker::registerModuleDocumentAware(void* appHandle) {
  state().linkerCalls.emplace_back(2, appHandle);
  return true;
}

QX_RX_DEFINE_MEMBERS(QxRxService, QxRxObject, u"QxRxService")

QxRxService* qxrxRegisterService(const QxWChar* serviceName) {
  if (serviceName == nullptr || qxrxSysRegistry() == nullptr) return nullptr;
  auto* services = dynamic_cast<QxRxDictionary*>(qxrxSysRegistry()->at(u"ServiceDictionary"));
  // With taken names turned away here, the put below replaces nothing and its result can be
  // ignored.
  if (services == nullptr || services->has(serviceName)) return nullptr;
  auto* service = new QxRxService();
  services->put(serviceName, service);
  return service;
}

QX_RX_DEFINE_MEMBERS(QxRxReactorIterator, QxRxObject, u"QxRxReactorIterator")

QxRxReactorIterator::Snapshot::Snapshot(const std::vector<QxRxObject*>& reactors) {
  static_assert(sizeof(Copy) % alignof(QxRxObject*) == 0, "the reactors follow the head aligned");
  const size_t count = reactors.size();
  // Head and reactors share one block: with 8-byte sizes and pointers, three reactors take 16 + 24
  // = 40 bytes. An empty list gets a block as well, so its snapshot tests true and is not made
  // again for each iterator.
  void* block = ::operator new(sizeof(Copy) + count * sizeof(QxRxObject*));
  // The one holder is the snapshot under construction.
  _copy = ::new (block) Copy{1, count};
  std::uninitialized_copy(reactors.begin(), reactors.end(), _copy->reactors());
}
void QxRxReactorIterator::Snapshot::release(Copy* copy) noexcept {
  copy->~Copy();
  ::operator delete(static_cast<void*>(copy));
}

QxRxReactorIterator::QxRxReactorIterator(std::vector<QxRxObject*> reactors) : QxRxReactorIterator(Snapshot(reactors)) {}
// _items points into the shared block, not into the handle, so it stays valid for as long as
// _reactors holds the block. _reactors must be declared before _items and _count, which are read
// from it.
QxRxReactorIterator::QxRxReactorIterator(Snapshot reactors)
    : _reactors(std::move(reactors)), _items(_reactors.data()), _count(_reactors.size()) {
  ++state().counters.reactorIterators;
}
inline QxRxReactorIterator::QxRxReactorIterator(const Snapshot& reactors, Shared) noexcept
    : _reactors(reactors), _items(_reactors.data()), _count(_reactors.size()) {
  ++state().counters.reactorIterators;
}
QxRxReactorIterator::~QxRxReactorIterator() { --state().counters.reactorIterators; }
void* QxRxReactorIterator::operator new(std::size_t size) {
  return HostSim::detail::RecycledBlocks<QxRxReactorIterator>::take(size);
}
// The size is that of the object's actual class, as the destructor is virtual; a derived class of
// another size goes past the recycling list to the allocator.
void QxRxReactorIterator::operator delete(void* block, std::size_t size) noexcept {
  HostSim::detail::RecycledBlocks<QxRxReactorIterator>::give(block, size);
}
bool QxRxReactorIterator::done() const { return _next >= _count; }
QxRxObject* QxRxReactorIterator::reactor() const { return _next < _count ? _items[_next] : nullptr; }
void QxRxReactorIterator::step() {
  // The position stops at the count, so further steps after the end change nothing and reactor()
  // keeps giving null.
  if (_next < _count) ++_next;
}

QX_RX_DEFINE_MEMBERS(QxRxReactorList, QxRxObject, u"QxRxReactorList")

QxRxReactorList::QxRxReactorList() { ++state().counters.reactorLists; }
QxRxReactorList::~QxRxReactorList() { --state().counters.reactorLists; }
Drfx::ErrorStatus QxRxReactorList::addReactor(QxRxObject* reactor) {
  if (reactor == nullptr) return Drfx::eInvalidInput;
  if (hasReactor(reactor)) return Drfx::eDuplicateKey;
  _reactors.push_back(reactor);
  // Iterators made before keep walking the old copy.
  _snapshot.reset();
  return Drfx::eOk;
}
Drfx::ErrorStatus QxRxReactorList::removeReactor(QxRxObject* reactor) {
  auto found = std::find(_reactors.begin(), _reactors.end(), reactor);
  if (found == _reactors.end()) return Drfx::eKeyNotFound;
  _reactors.erase(found);
  // Drops only the list's own hold; a walk already begun keeps its copy and still yields the
  // removed reactor.
  _snapshot.reset();
  return Drfx::eOk;
}
QxRxReactorIterator* QxRxReactorList::newIterator() const {
  // The list is one holder and each iterator another: two live iterators on an unchanged list make
  // three.
  if (!_snapshot) _snapshot = QxRxReactorIterator::Snapshot(_reactors);
  // The block from the class's own recycling, as its operator new gives it; its operator delete
  // takes it back.
  void* block = HostSim::detail::RecycledBlocks<QxRxReactorIterator>::take(sizeof(QxRxReactorIterator));
  // The global form is needed because the class's own operator new hides placement new. The
  // constructor is noexcept, so the block cannot be lost between the two steps.
  return ::new (block) QxRxReactorIterator(_snapshot, QxRxReactorIterator::Shared());
}
bool QxRxReactorList::hasReactor(const QxRxObject* reactor) const {
  return std::find(_reactors.begin(), _reactors.end(), reactor) != _reactors.end();
}

QX_RX_DEFINE_MEMBERS(QxRxImpKernel, QxRxObject, u"QxRxImpKernel")

QxRxReactorList* QxRxImpKernel::newReactorList() { return new QxRxReactorList(); }
