// Object ids, handles and open modes of the host's drawing database.
#ifndef PLATFORM_HOST_DB_OBJECTID_H
#define PLATFORM_HOST_DB_OBJECTID_H

#include <cstddef>
#include <cstdint>

#include "platform/host/Export.h"

class QxDbDatabase;

namespace QxDb {
enum OpenMode : int32_t { kForRead = 0, kForWrite = 1 };
}

// Identifies an object of an open database for the session. Ids are ordered by their value, which
// the database gives out in creation order; the null id has the value 0.
//
// The id names its database twice: by address, to reach it, and by the database's serial number,
// which no other database of the process ever has. Ids compare by value and serial, so an id kept
// from a database that is gone never equals one of a new database made at the same address.
class QX_EXPORT QxDbObjectId {
 public:
  constexpr QxDbObjectId() = default;
  QxDbObjectId(uint64_t value, QxDbDatabase* database);

  static const QxDbObjectId kNull;

  constexpr bool isNull() const { return _value == 0; }
  constexpr void setNull() {
    _value = 0;
    _database = nullptr;
    _databaseSerial = 0;
  }
  constexpr uint64_t asValue() const { return _value; }
  constexpr QxDbDatabase* database() const { return _database; }
  constexpr uint64_t databaseSerial() const { return _databaseSerial; }

  constexpr bool operator==(const QxDbObjectId& other) const {
    return _value == other._value && (_value == 0 || _databaseSerial == other._databaseSerial);
  }
  constexpr bool operator!=(const QxDbObjectId& other) const { return !(*this == other); }
  constexpr bool operator<(const QxDbObjectId& other) const { return _value < other._value; }

 private:
  uint64_t _value = 0;
  QxDbDatabase* _database = nullptr;
  uint64_t _databaseSerial = 0;
};

inline constexpr QxDbObjectId QxDbObjectId::kNull{};

// The persistent handle of an object, unique in its database.
class QxDbHandle {
 public:
  constexpr QxDbHandle() = default;
  constexpr explicit QxDbHandle(uint64_t value) : _value(value) {}
  constexpr bool isNull() const { return _value == 0; }
  constexpr uint64_t value() const { return _value; }
  constexpr bool operator==(const QxDbHandle& other) const { return _value == other._value; }

  // Writes the handle as upper-case hexadecimal without leading zeros into the buffer (size in
  // units, terminator included). A buffer too small for the text receives the empty text.
  QX_EXPORT void getIntoAsciiBuffer(QxWChar* buffer, size_t size) const;

 private:
  uint64_t _value = 0;
};

#endif
