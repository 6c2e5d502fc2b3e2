// The symbol tables of the host's drawing database (layers, blocks, named views) with their
// records and iterators, and the layouts with their plot settings.
#ifndef PLATFORM_HOST_DB_TABLES_H
#define PLATFORM_HOST_DB_TABLES_H

#include <string>
#include <vector>

#include "platform/host/Geometry.h"
#include "platform/host/db/Object.h"

class QX_EXPORT QxDbSymbolTableRecord : public QxDbObject {
  QX_RX_DECLARE_MEMBERS(QxDbSymbolTableRecord);

 public:
  // The record's name, owned by the record and valid while the database lives.
  Drfx::ErrorStatus getName(const QxWChar*& name) const;
  void setName(const QxWChar* name);
  const std::u16string& nameText() const { return _name; }

 private:
  std::u16string _name;
};

class QX_EXPORT QxDbLayerTableRecord : public QxDbSymbolTableRecord {
  QX_RX_DECLARE_MEMBERS(QxDbLayerTableRecord);

 public:
  bool isOff() const { return _off; }
  void setIsOff(bool off) { _off = off; }

 private:
  bool _off = false;
};

// A block definition: its name and the entities it holds, in drawing order.
class QX_EXPORT QxDbBlockTableRecord : public QxDbSymbolTableRecord {
  QX_RX_DECLARE_MEMBERS(QxDbBlockTableRecord);

 public:
  const std::vector<QxDbObjectId>& entityIds() const { return _entities; }
  void appendEntity(QxDbObjectId entity) { _entities.push_back(entity); }

 private:
  std::vector<QxDbObjectId> _entities;
};

class QX_EXPORT QxDbViewTableRecord : public QxDbSymbolTableRecord {
  QX_RX_DECLARE_MEMBERS(QxDbViewTableRecord);

 public:
  QxGePoint2d center() const { return _center; }
  double width() const { return _width; }
  double height() const { return _height; }
  QxGeVector3d direction() const { return _direction; }
  double twist() const { return _twist; }
  bool isPaperSpace() const { return _paperSpace; }

  void setCenter(const QxGePoint2d& center) { _center = center; }
  void setWidth(double width) { _width = width; }
  void setHeight(double height) { _height = height; }
  void setDirection(const QxGeVector3d& direction) { _direction = direction; }
  void setTwist(double twist) { _twist = twist; }
  void setPaperSpace(bool paperSpace) { _paperSpace = paperSpace; }

 private:
  QxGePoint2d _center;
  double _width = 0.0;
  double _height = 0.0;
  QxGeVector3d _direction{0.0, 0.0, 1.0};
  double _twist = 0.0;
  bool _paperSpace = false;
};

class QxDbSymbolTableIterator;

// A table of named records, in the order they were added.
class QX_EXPORT QxDbSymbolTable : public QxDbObject {
  QX_RX_DECLARE_MEMBERS(QxDbSymbolTable);

 public:
  // The id of the record of that name (compared ignoring ASCII case, erased records skipped).
  Drfx::ErrorStatus lookup(const QxWChar* name, QxDbObjectId& recordId) const;
  bool has(const QxWChar* name) const;
  // A new iterator over the records; the caller deletes it.
  Drfx::ErrorStatus newIterator(QxDbSymbolTableIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;

  const std::vector<QxDbObjectId>& recordIds() const { return _records; }
  void appendRecord(QxDbObjectId record) { _records.push_back(record); }

 private:
  std::vector<QxDbObjectId> _records;
};

class QX_EXPORT QxDbSymbolTableIterator {
 public:
  QxDbSymbolTableIterator(std::vector<QxDbObjectId> records, bool atBeginning, bool skipDeleted);
  virtual ~QxDbSymbolTableIterator();
  QxDbSymbolTableIterator(const QxDbSymbolTableIterator&) = delete;
  QxDbSymbolTableIterator& operator=(const QxDbSymbolTableIterator&) = delete;

  virtual bool done() const;
  virtual void step(bool forward = true, bool skipDeleted = true);
  virtual Drfx::ErrorStatus currentRecordId(QxDbObjectId& id) const;
  // Opens the current record for the caller, who closes it.
  virtual Drfx::ErrorStatus openRecord(QxDbSymbolTableRecord*& record, QxDb::OpenMode mode,
                                      bool openErased = false) const;

 private:
  void skipErased(bool forward);
  std::vector<QxDbObjectId> _records;
  int64_t _position;
  bool _skipDeleted;
};

class QX_EXPORT QxDbViewTableIterator : public QxDbSymbolTableIterator {
 public:
  using QxDbSymbolTableIterator::QxDbSymbolTableIterator;
  using QxDbSymbolTableIterator::openRecord;
  ~QxDbViewTableIterator() override;
  Drfx::ErrorStatus openRecord(QxDbViewTableRecord*& record, QxDb::OpenMode mode,
                              bool openErased = false) const;
};

class QX_EXPORT QxDbViewTable : public QxDbSymbolTable {
  QX_RX_DECLARE_MEMBERS(QxDbViewTable);

 public:
  using QxDbSymbolTable::newIterator;
  Drfx::ErrorStatus newIterator(QxDbViewTableIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;
};

class QX_EXPORT QxDbLayerTable : public QxDbSymbolTable {
  QX_RX_DECLARE_MEMBERS(QxDbLayerTable);
};

class QX_EXPORT QxDbBlockTable : public QxDbSymbolTable {
  QX_RX_DECLARE_MEMBERS(QxDbBlockTable);
};

class QX_EXPORT QxDbPlotSettings : public QxDbObject {
  QX_RX_DECLARE_MEMBERS(QxDbPlotSettings);

 public:
  // True for the model layout's settings.
  bool modelType() const { return _model; }
  void setModelType(bool model) { _model = model; }

 private:
  bool _model = false;
};

// A layout: its name and the block of its top-level entities.
class QX_EXPORT QxDbLayout : public QxDbPlotSettings {
  QX_RX_DECLARE_MEMBERS(QxDbLayout);

 public:
  Drfx::ErrorStatus getLayoutName(const QxWChar*& name) const;
  void setLayoutName(const QxWChar* name);
  // The block table record that holds the layout's entities.
  QxDbObjectId blockId() const { return _block; }
  void setBlockId(QxDbObjectId block) { _block = block; }

 private:
  std::u16string _name;
  QxDbObjectId _block;
};

// One of the host's reserved names; 10 is the name of the model layout. Unknown ids give "".
QX_EXPORT const QxWChar* qxdbGetReservedString(int32_t which, bool localized);

#endif
