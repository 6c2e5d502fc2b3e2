// The host's drawing database: it owns its objects, gives out their ids and handles, and holds
// the symbol tables, the layouts, the file name, the two GUIDs and the summary information.
#ifndef PLATFORM_HOST_DB_DATABASE_H
#define PLATFORM_HOST_DB_DATABASE_H

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/db/Tables.h"

// The summary information the database keeps: seven standard texts in the order title,
// subject, author, keywords, comments, last saved by, revision; then custom (key, value) pairs.
struct QxDbSummaryData {
  std::u16string title;
  std::u16string subject;
  std::u16string author;
  std::u16string keywords;
  std::u16string comments;
  std::u16string lastSavedBy;
  std::u16string revisionNumber;
  std::vector<std::pair<std::u16string, std::u16string>> custom;
  // Indexes of custom entries the host fails to give (eOutOfRange, null texts), as a damaged
  // summary may.
  std::set<int32_t> unavailableCustom;
};

class QX_EXPORT QxDbDatabase : public QxRxObject {
  QX_RX_DECLARE_MEMBERS(QxDbDatabase);

 public:
  QxDbDatabase();
  ~QxDbDatabase() override;
  QxDbDatabase(const QxDbDatabase&) = delete;
  QxDbDatabase& operator=(const QxDbDatabase&) = delete;

  // The full path the drawing was saved under, owned by the database. eNotApplicable (and a
  // null name) for a drawing never saved.
  Drfx::ErrorStatus getFilename(const QxWChar*& name) const;
  // The GUID texts in brace form, returned as new buffers freed with qxutDelBuffer.
  // eNotApplicable when the database has none.
  Drfx::ErrorStatus getFingerprintGuid(QxWChar*& guid) const;
  Drfx::ErrorStatus getVersionGuid(QxWChar*& guid) const;

  QxDbObjectId layerTableId() const { return _layerTable; }
  QxDbObjectId blockTableId() const { return _blockTable; }
  QxDbObjectId viewTableId() const { return _viewTable; }
  // Open the table for the caller, who closes it.
  Drfx::ErrorStatus openLayerTable(QxDbLayerTable*& table, QxDb::OpenMode mode) const;
  Drfx::ErrorStatus openBlockTable(QxDbBlockTable*& table, QxDb::OpenMode mode) const;
  Drfx::ErrorStatus openViewTable(QxDbViewTable*& table, QxDb::OpenMode mode) const;
  // The layouts in tab order.
  const std::vector<QxDbObjectId>& layoutIds() const { return _layouts; }

  // Stand-in controls. addObject takes the object, gives it the next id and handle and returns
  // the id; create makes one of a class.
  QxDbObjectId addObject(QxDbObject* object);
  template <class T>
  T* create() {
    T* object = new T();
    addObject(object);
    return object;
  }
  // The object of an id of this database without opening it; null when there is none.
  QxDbObject* objectAt(QxDbObjectId id) const;
  void appendLayout(QxDbObjectId layout) { _layouts.push_back(layout); }
  void setFilename(const QxWChar* name);
  void setFingerprintGuid(const QxWChar* guid);
  void setVersionGuid(const QxWChar* guid);
  QxDbSummaryData& summary() { return _summary; }
  const QxDbSummaryData& summary() const { return _summary; }
  void setFailsSummaryInfo(bool fails) { _failsSummary = fails; }
  bool failsSummaryInfo() const { return _failsSummary; }
  // How many objects of this database are open now (each open counted).
  int32_t openObjectCount() const;
  // The database's number, given to no other database of the process (the first is 1).
  uint64_t serial() const { return _serial; }

 private:
  // Ids count from 1 in creation order; handles start at 0x1F so that their texts mix digits
  // and letters, which tests of the handle text can tell from the id.
  static constexpr uint64_t kFirstHandle = 0x1F;

  uint64_t _serial;
  // By id: the object of id value v at index v - 1.
  std::vector<std::unique_ptr<QxDbObject>> _objects;
  uint64_t _nextId = 1;
  uint64_t _nextHandle = kFirstHandle;
  QxDbObjectId _layerTable;
  QxDbObjectId _blockTable;
  QxDbObjectId _viewTable;
  std::vector<QxDbObjectId> _layouts;
  bool _hasFilename = false;
  std::u16string _filename;
  std::u16string _fingerprintGuid;
  std::u16string _versionGuid;
  QxDbSummaryData _summary;
  bool _failsSummary = false;
};

// The database's summary information as the host hands it out: a copy the caller deletes. Each
// text comes back through an out-parameter, to be freed with qxutDelBuffer.
class QX_EXPORT QxDbDatabaseSummaryInfo {
 public:
  explicit QxDbDatabaseSummaryInfo(const QxDbSummaryData& data);
  virtual ~QxDbDatabaseSummaryInfo();
  virtual Drfx::ErrorStatus title(QxWChar*& text) const;
  virtual Drfx::ErrorStatus subject(QxWChar*& text) const;
  virtual Drfx::ErrorStatus author(QxWChar*& text) const;
  virtual Drfx::ErrorStatus keywords(QxWChar*& text) const;
  virtual Drfx::ErrorStatus comments(QxWChar*& text) const;
  virtual Drfx::ErrorStatus lastSavedBy(QxWChar*& text) const;
  virtual Drfx::ErrorStatus revisionNumber(QxWChar*& text) const;
  virtual int32_t customEntryCount() const;
  // eOutOfRange for a bad index; the texts are then null.
  virtual Drfx::ErrorStatus customEntry(int32_t index, QxWChar*& key, QxWChar*& value) const;

 private:
  QxDbSummaryData _data;
};

// A new summary-information object of the database. eInvalidInput for a null database and
// eNotApplicable when the database refuses (stand-in switch); the out pointer is then null.
QX_EXPORT Drfx::ErrorStatus qxdbGetSummaryInfo(QxDbDatabase* database, QxDbDatabaseSummaryInfo*& info);

// A calendar date and time made from a Julian date (days since noon of 1 January 4713 BC,
// with the fraction of the day). JD 2440587.5 is 1970-01-01 00:00:00.
class QX_EXPORT QxDbDate {
 public:
  QxDbDate() = default;
  void setJulianFraction(double julianDate);
  int32_t year() const { return _year; }
  int32_t month() const { return _month; }
  int32_t day() const { return _day; }
  int32_t hour() const { return _hour; }
  int32_t minute() const { return _minute; }
  int32_t second() const { return _second; }
  int32_t millisecond() const { return _millisecond; }

 private:
  int32_t _year = 1970;
  int32_t _month = 1;
  int32_t _day = 1;
  int32_t _hour = 0;
  int32_t _minute = 0;
  int32_t _second = 0;
  int32_t _millisecond = 0;
};

#endif
