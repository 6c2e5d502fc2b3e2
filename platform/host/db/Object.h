// The base of every object of the host's drawing database, and the typed open by id. Objects
// belong to their database; a caller opens one by id, uses it and closes it again, and the
// stand-in counts the opens so that a test can see an object left open.
#ifndef PLATFORM_HOST_DB_OBJECT_H
#define PLATFORM_HOST_DB_OBJECT_H

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/Runtime.h"
#include "platform/host/db/ObjectId.h"

class QxDbField;

class QX_EXPORT QxDbObject : public QxRxObject {
  QX_RX_DECLARE_MEMBERS(QxDbObject);

 public:
  QxDbObject();
  ~QxDbObject() override;
  QxDbObject(const QxDbObject&) = delete;
  QxDbObject& operator=(const QxDbObject&) = delete;

  QxDbObjectId objectId() const { return _id; }
  QxDbHandle objectHandle() const { return _handle; }
  QxDbDatabase* database() const { return _id.database(); }
  bool isErased() const { return _erased; }
  bool isOpen() const { return _openCount > 0; }

  // Ends one open. eWasNotOpen when the object is not open (the stand-in counts the misuse).
  Drfx::ErrorStatus close();

  // Opens the field stored under the name (for example "TEXT") for the caller, who closes it.
  // eKeyNotFound when the object has no such field.
  Drfx::ErrorStatus getField(const QxWChar* propertyName, QxDbField*& field, QxDb::OpenMode mode) const;

  // The extended data that an application attached to the object under its registered name, as
  // one text owned by the object; null when that application attached none.
  const QxWChar* xData(const QxWChar* application) const;

  // Stand-in controls, used by the database and the drawing builder.
  void setField(const QxWChar* propertyName, QxDbObjectId fieldId);
  // A null text removes the application's data.
  void setXData(const QxWChar* application, const QxWChar* data);
  void setErased(bool erased) { _erased = erased; }

 private:
  friend class QxDbDatabase;
  friend Drfx::ErrorStatus qxdbOpenObjectOfClass(QxDbObject*&, QxDbObjectId, const QxRxClass*,
                                                 QxDb::OpenMode, bool);
  QxDbObjectId _id;
  QxDbHandle _handle;
  bool _erased = false;
  int32_t _openCount = 0;
  // Found by the caller's text as it is, without making a string of it.
  std::map<std::u16string, QxDbObjectId, std::less<>> _fields;
  // By application, in the order set: an object carries the data of one or two applications.
  std::vector<std::pair<std::u16string, std::u16string>> _xData;
};

// Opens the object of the id when it is of the class (or derives from it). eNullObjectId,
// eKeyNotFound (no such object), eWasErased (erased and openErased false) or
// eNotThatKindOfClass leave the pointer null and open nothing.
QX_EXPORT Drfx::ErrorStatus qxdbOpenObjectOfClass(QxDbObject*& object, QxDbObjectId id,
                                                  const QxRxClass* objectClass, QxDb::OpenMode mode,
                                                  bool openErased);

template <class T>
Drfx::ErrorStatus qxdbOpenObject(T*& object, QxDbObjectId id, QxDb::OpenMode mode, bool openErased = false) {
  QxDbObject* opened = nullptr;
  Drfx::ErrorStatus status = qxdbOpenObjectOfClass(opened, id, T::desc(), mode, openErased);
  object = static_cast<T*>(opened);
  return status;
}

#endif
