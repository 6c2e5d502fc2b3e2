// The drawing database, its summary information and Julian dates of the host stand-in.
#include "platform/host/db/Database.h"

#include <atomic>
#include <cmath>

#include "platform/host/sim/HostState.h"

using HostSim::detail::newOutBuffer;
using HostSim::detail::state;
using HostSim::detail::textOrEmpty;

QX_RX_DEFINE_MEMBERS(QxDbDatabase, QxRxObject, u"QxDbDatabase")

namespace {

std::atomic<uint64_t> g_lastDatabaseSerial{0};

}  // namespace

QxDbObjectId::QxDbObjectId(uint64_t value, QxDbDatabase* database)
    : _value(value), _database(database), _databaseSerial(database != nullptr ? database->serial() : 0) {}

QxDbDatabase::QxDbDatabase() : _serial(++g_lastDatabaseSerial) {
  _layerTable = create<QxDbLayerTable>()->objectId();
  _blockTable = create<QxDbBlockTable>()->objectId();
  _viewTable = create<QxDbViewTable>()->objectId();
  // Every drawing has the layer "0", on which block contents take their reference's layer.
  auto* zero = create<QxDbLayerTableRecord>();
  zero->setName(u"0");
  static_cast<QxDbSymbolTable*>(objectAt(_layerTable))->appendRecord(zero->objectId());
}

QxDbDatabase::~QxDbDatabase() = default;

Drfx::ErrorStatus QxDbDatabase::getFilename(const QxWChar*& name) const {
  if (!_hasFilename) {
    name = nullptr;
    return Drfx::eNotApplicable;
  }
  name = _filename.c_str();
  return Drfx::eOk;
}

Drfx::ErrorStatus QxDbDatabase::getFingerprintGuid(QxWChar*& guid) const {
  guid = nullptr;
  if (_fingerprintGuid.empty()) return Drfx::eNotApplicable;
  guid = newOutBuffer(_fingerprintGuid);
  return Drfx::eOk;
}

Drfx::ErrorStatus QxDbDatabase::getVersionGuid(QxWChar*& guid) const {
  guid = nullptr;
  if (_versionGuid.empty()) return Drfx::eNotApplicable;
  guid = newOutBuffer(_versionGuid);
  return Drfx::eOk;
}

Drfx::ErrorStatus QxDbDatabase::openLayerTable(QxDbLayerTable*& table, QxDb::OpenMode mode) const {
  return qxdbOpenObject(table, _layerTable, mode);
}
Drfx::ErrorStatus QxDbDatabase::openBlockTable(QxDbBlockTable*& table, QxDb::OpenMode mode) const {
  return qxdbOpenObject(table, _blockTable, mode);
}
Drfx::ErrorStatus QxDbDatabase::openViewTable(QxDbViewTable*& table, QxDb::OpenMode mode) const {
  return qxdbOpenObject(table, _viewTable, mode);
}

QxDbObjectId QxDbDatabase::addObject(QxDbObject* object) {
  QxDbObjectId id(_nextId++, this);
  object->_id = id;
  object->_handle = QxDbHandle(_nextHandle++);
  _objects.emplace_back(object);
  return id;
}

QxDbObject* QxDbDatabase::objectAt(QxDbObjectId id) const {
  // An id of another database, or of a database gone before this one was made at its address.
  if (id.isNull() || id.database() != this || id.databaseSerial() != _serial) return nullptr;
  const uint64_t value = id.asValue();
  return value == 0 || value > _objects.size() ? nullptr : _objects[value - 1].get();
}

void QxDbDatabase::setFilename(const QxWChar* name) {
  _hasFilename = name != nullptr;
  _filename = textOrEmpty(name);
}
void QxDbDatabase::setFingerprintGuid(const QxWChar* guid) { _fingerprintGuid = textOrEmpty(guid); }
void QxDbDatabase::setVersionGuid(const QxWChar* guid) { _versionGuid = textOrEmpty(guid); }

int32_t QxDbDatabase::openObjectCount() const {
  int32_t count = 0;
  for (const auto& object : _objects) count += object->_openCount;
  return count;
}

QxDbDatabaseSummaryInfo::QxDbDatabaseSummaryInfo(const QxDbSummaryData& data) : _data(data) {
  ++state().counters.summaryInfos;
}
QxDbDatabaseSummaryInfo::~QxDbDatabaseSummaryInfo() { --state().counters.summaryInfos; }

namespace {
Drfx::ErrorStatus giveText(const std::u16string& source, QxWChar*& text) {
  text = newOutBuffer(source);
  return Drfx::eOk;
}
}  // namespace

Drfx::ErrorStatus QxDbDatabaseSummaryInfo::title(QxWChar*& text) const { return giveText(_data.title, text); }
Drfx::ErrorStatus QxDbDatabaseSummaryInfo::subject(QxWChar*& text) const { return giveText(_data.subject, text); }
Drfx::ErrorStatus QxDbDatabaseSummaryInfo::author(QxWChar*& text) const { return giveText(_data.author, text); }
Drfx::ErrorStatus QxDbDatabaseSummaryInfo::keywords(QxWChar*& text) const { return giveText(_data.keywords, text); }
Drfx::ErrorStatus QxDbDatabaseSummaryInfo::comments(QxWChar*& text) const { return giveText(_data.comments, text); }
Drfx::ErrorStatus QxDbDatabaseSummaryInfo::lastSavedBy(QxWChar*& text) const {
  return giveText(_data.lastSavedBy, text);
}
Drfx::ErrorStatus QxDbDatabaseSummaryInfo::revisionNumber(QxWChar*& text) const {
  return giveText(_data.revisionNumber, text);
}
int32_t QxDbDatabaseSummaryInfo::customEntryCount() const { return static_cast<int32_t>(_data.custom.size()); }

Drfx::ErrorStatus QxDbDatabaseSummaryInfo::customEntry(int32_t index, QxWChar*& key, QxWChar*& value) const {
  key = value = nullptr;
  if (index < 0 || index >= customEntryCount() || _data.unavailableCustom.count(index) != 0) return Drfx::eOutOfRange;
  const auto& entry = _data.custom[static_cast<size_t>(index)];
  key = newOutBuffer(entry.first);
  value = newOutBuffer(entry.second);
  return Drfx::eOk;
}

Drfx::ErrorStatus qxdbGetSummaryInfo(QxDbDatabase* database, QxDbDatabaseSummaryInfo*& info) {
  info = nullptr;
  if (database == nullptr) return Drfx::eInvalidInput;
  if (database->failsSummaryInfo()) return Drfx::eNotApplicable;
  info = new QxDbDatabaseSummaryInfo(database->summary());
  return Drfx::eOk;
}

void QxDbDate::setJulianFraction(double julianDate) {
  // Dates come from drawing data. Values that are not finite count as day 0, and the range is
  // cut to 0 to 10,000,000 days (about the year 22,700), far beyond any drawing's dates but
  // small enough that every step below stays exact in doubles and 32-bit fields.
  constexpr double kLastDay = 1e7;
  if (!std::isfinite(julianDate) || julianDate < 0.0) julianDate = 0.0;
  if (julianDate > kLastDay) julianDate = kLastDay;

  constexpr int64_t kMillisecondsPerDay = 86400000;
  double shifted = julianDate + 0.5;  // Julian days begin at noon; calendar days at midnight.
  int64_t day = static_cast<int64_t>(std::floor(shifted));
  int64_t milliseconds = std::llround((shifted - static_cast<double>(day)) * kMillisecondsPerDay);
  if (milliseconds >= kMillisecondsPerDay) {
    ++day;
    milliseconds -= kMillisecondsPerDay;
  }

  // The Julian-day-to-Gregorian conversion of the astronomical almanacs; 2299161 is the first
  // day of the Gregorian calendar (1582-10-15), before which the Julian calendar applies.
  int64_t a = day;
  if (day >= 2299161) {
    int64_t alpha = static_cast<int64_t>(std::floor((static_cast<double>(day) - 1867216.25) / 36524.25));
    a = day + 1 + alpha - alpha / 4;
  }
  int64_t b = a + 1524;
  int64_t c = static_cast<int64_t>(std::floor((static_cast<double>(b) - 122.1) / 365.25));
  int64_t d = static_cast<int64_t>(std::floor(365.25 * static_cast<double>(c)));
  int64_t e = static_cast<int64_t>(std::floor(static_cast<double>(b - d) / 30.6001));
  _day = static_cast<int32_t>(b - d - static_cast<int64_t>(std::floor(30.6001 * static_cast<double>(e))));
  _month = static_cast<int32_t>(e < 14 ? e - 1 : e - 13);
  _year = static_cast<int32_t>(_month > 2 ? c - 4716 : c - 4715);
  _hour = static_cast<int32_t>(milliseconds / 3600000);
  _minute = static_cast<int32_t>(milliseconds / 60000 % 60);
  _second = static_cast<int32_t>(milliseconds / 1000 % 60);
  _millisecond = static_cast<int32_t>(milliseconds % 1000);
}
