// Symbol tables, their records and iterators, and layouts of the host stand-in.
#include "platform/host/db/Tables.h"

#include "platform/host/db/Database.h"
#include "platform/host/sim/HostState.h"

using HostSim::detail::state;
using HostSim::detail::textOrEmpty;

QX_RX_DEFINE_MEMBERS(QxDbSymbolTableRecord, QxDbObject, u"QxDbSymbolTableRecord")
QX_RX_DEFINE_MEMBERS(QxDbLayerTableRecord, QxDbSymbolTableRecord, u"QxDbLayerTableRecord")
QX_RX_DEFINE_MEMBERS(QxDbBlockTableRecord, QxDbSymbolTableRecord, u"QxDbBlockTableRecord")
QX_RX_DEFINE_MEMBERS(QxDbViewTableRecord, QxDbSymbolTableRecord, u"QxDbViewTableRecord")
QX_RX_DEFINE_MEMBERS(QxDbSymbolTable, QxDbObject, u"QxDbSymbolTable")
QX_RX_DEFINE_MEMBERS(QxDbViewTable, QxDbSymbolTable, u"QxDbViewTable")
QX_RX_DEFINE_MEMBERS(QxDbLayerTable, QxDbSymbolTable, u"QxDbLayerTable")
QX_RX_DEFINE_MEMBERS(QxDbBlockTable, QxDbSymbolTable, u"QxDbBlockTable")
QX_RX_DEFINE_MEMBERS(QxDbPlotSettings, QxDbObject, u"QxDbPlotSettings")
QX_RX_DEFINE_MEMBERS(QxDbLayout, QxDbPlotSettings, u"QxDbLayout")

Drfx::ErrorStatus QxDbSymbolTableRecord::getName(const QxWChar*& name) const {
  name = _name.c_str();
  return Drfx::eOk;
}
void QxDbSymbolTableRecord::setName(const QxWChar* name) { _name = textOrEmpty(name); }

Drfx::ErrorStatus QxDbSymbolTable::lookup(const QxWChar* name, QxDbObjectId& recordId) const {
  recordId.setNull();
  if (name == nullptr) return Drfx::eInvalidInput;
  for (QxDbObjectId id : _records) {
    auto* record = dynamic_cast<QxDbSymbolTableRecord*>(database()->objectAt(id));
    if (record != nullptr && !record->isErased() &&
        HostSim::detail::equalsIgnoringAsciiCase(record->nameText(), name)) {
      recordId = id;
      return Drfx::eOk;
    }
  }
  return Drfx::eKeyNotFound;
}

bool QxDbSymbolTable::has(const QxWChar* name) const {
  QxDbObjectId id;
  return lookup(name, id) == Drfx::eOk;
}

Drfx::ErrorStatus QxDbSymbolTable::newIterator(QxDbSymbolTableIterator*& iterator, bool atBeginning,
                                               bool skipDeleted) const {
  iterator = new QxDbSymbolTableIterator(_records, atBeginning, skipDeleted);
  return Drfx::eOk;
}

QxDbSymbolTableIterator::QxDbSymbolTableIterator(std::vector<QxDbObjectId> records, bool atBeginning,
                                                 bool skipDeleted)
    : _records(std::move(records)),
      _position(atBeginning ? 0 : static_cast<int64_t>(_records.size()) - 1),
      _skipDeleted(skipDeleted) {
  ++state().counters.tableIterators;
  if (_skipDeleted) skipErased(atBeginning);
}
QxDbSymbolTableIterator::~QxDbSymbolTableIterator() { --state().counters.tableIterators; }

bool QxDbSymbolTableIterator::done() const {
  return _position < 0 || _position >= static_cast<int64_t>(_records.size());
}

void QxDbSymbolTableIterator::step(bool forward, bool skipDeleted) {
  if (done()) return;
  _position += forward ? 1 : -1;
  if (skipDeleted) skipErased(forward);
}

void QxDbSymbolTableIterator::skipErased(bool forward) {
  while (!done()) {
    QxDbObjectId id = _records[static_cast<size_t>(_position)];
    QxDbObject* object = id.database() == nullptr ? nullptr : id.database()->objectAt(id);
    if (object != nullptr && !object->isErased()) return;
    _position += forward ? 1 : -1;
  }
}

Drfx::ErrorStatus QxDbSymbolTableIterator::currentRecordId(QxDbObjectId& id) const {
  if (done()) {
    id.setNull();
    return Drfx::eOutOfRange;
  }
  id = _records[static_cast<size_t>(_position)];
  return Drfx::eOk;
}

Drfx::ErrorStatus QxDbSymbolTableIterator::openRecord(QxDbSymbolTableRecord*& record, QxDb::OpenMode mode,
                                                     bool openErased) const {
  record = nullptr;
  QxDbObjectId id;
  Drfx::ErrorStatus status = currentRecordId(id);
  if (status != Drfx::eOk) return status;
  return qxdbOpenObject(record, id, mode, openErased);
}

QxDbViewTableIterator::~QxDbViewTableIterator() = default;

Drfx::ErrorStatus QxDbViewTableIterator::openRecord(QxDbViewTableRecord*& record, QxDb::OpenMode mode,
                                                   bool openErased) const {
  record = nullptr;
  QxDbObjectId id;
  Drfx::ErrorStatus status = currentRecordId(id);
  if (status != Drfx::eOk) return status;
  return qxdbOpenObject(record, id, mode, openErased);
}

Drfx::ErrorStatus QxDbViewTable::newIterator(QxDbViewTableIterator*& iterator, bool atBeginning,
                                             bool skipDeleted) const {
  iterator = new QxDbViewTableIterator(recordIds(), atBeginning, skipDeleted);
  return Drfx::eOk;
}

Drfx::ErrorStatus QxDbLayout::getLayoutName(const QxWChar*& name) const {
  name = _name.c_str();
  return Drfx::eOk;
}
void QxDbLayout::setLayoutName(const QxWChar* name) { _name = textOrEmpty(name); }

const QxWChar* qxdbGetReservedString(int32_t which, bool) {
  auto found = state().reservedStrings.find(which);
  return found == state().reservedStrings.end() ? u"" : found->second.c_str();
}
