// Database objects, their typed open and close, and handle texts of the host stand-in.
#include "platform/host/db/Object.h"

#include <algorithm>

#include "platform/host/db/Database.h"
#include "platform/host/db/Fields.h"
#include "platform/host/sim/HostState.h"

using HostSim::detail::state;

void QxDbHandle::getIntoAsciiBuffer(QxWChar* buffer, size_t size) const {
  if (buffer == nullptr || size == 0) return;
  // 16 hexadecimal digits hold any 64-bit handle.
  QxWChar digits[16];
  size_t count = 0;
  uint64_t value = _value;
  do {
    unsigned digit = static_cast<unsigned>(value & 0xF);
    digits[count++] = static_cast<QxWChar>(digit < 10 ? u'0' + digit : u'A' + digit - 10);
    value >>= 4;
  } while (value != 0);
  if (count + 1 > size) {
    buffer[0] = 0;
    return;
  }
  for (size_t i = 0; i < count; ++i) buffer[i] = digits[count - 1 - i];
  buffer[count] = 0;
}

QX_RX_DEFINE_MEMBERS(QxDbObject, QxRxObject, u"QxDbObject")

QxDbObject::QxDbObject() = default;
QxDbObject::~QxDbObject() { state().counters.openObjects -= _openCount; }

Drfx::ErrorStatus QxDbObject::close() {
  if (_openCount <= 0) {
    ++state().counters.badCloses;
    return Drfx::eWasNotOpen;
  }
  --_openCount;
  --state().counters.openObjects;
  return Drfx::eOk;
}

Drfx::ErrorStatus QxDbObject::getField(const QxWChar* propertyName, QxDbField*& field, QxDb::OpenMode mode) const {
  field = nullptr;
  if (propertyName == nullptr) return Drfx::eInvalidInput;
  auto found = _fields.find(std::u16string_view(propertyName));
  if (found == _fields.end()) return Drfx::eKeyNotFound;
  return qxdbOpenObject(field, found->second, mode);
}

namespace {
// Whether the terminated text is the name, compared unit by unit as far as the first difference,
// without measuring the text first. A name holds no zero unit, so a unit of the text that
// matched is not its end and the next one may be read: two units a step.
bool namesAs(const QxWChar* text, const std::u16string& name) {
  const QxWChar* unit = name.data();
  const size_t length = name.size();
  size_t i = 0;
  for (; i + 2 <= length; i += 2) {
    if (text[i] != unit[i] || text[i + 1] != unit[i + 1]) return false;
  }
  if (i < length) {
    if (text[i] != unit[i]) return false;
    ++i;
  }
  return text[i] == 0;
}
}  // namespace

const QxWChar* QxDbObject::xData(const QxWChar* application) const {
  if (application == nullptr) return nullptr;
  for (const auto& entry : _xData) {
    if (namesAs(application, entry.first)) return entry.second.c_str();
  }
  return nullptr;
}

void QxDbObject::setXData(const QxWChar* application, const QxWChar* data) {
  if (application == nullptr) return;
  const std::u16string_view named(application);
  auto found = std::find_if(_xData.begin(), _xData.end(), [&](const auto& entry) { return entry.first == named; });
  if (data == nullptr) {
    if (found != _xData.end()) _xData.erase(found);
  } else if (found != _xData.end()) {
    found->second = data;
  } else {
    _xData.emplace_back(named, data);
  }
}

void QxDbObject::setField(const QxWChar* propertyName, QxDbObjectId fieldId) {
  if (propertyName == nullptr) return;
  if (fieldId.isNull()) {
    _fields.erase(propertyName);
  } else {
    _fields[propertyName] = fieldId;
  }
}

Drfx::ErrorStatus qxdbOpenObjectOfClass(QxDbObject*& object, QxDbObjectId id, const QxRxClass* objectClass,
                                        QxDb::OpenMode, bool openErased) {
  object = nullptr;
  HostSim::detail::faultPoint("qxdbOpenObject");
  if (id.isNull()) return Drfx::eNullObjectId;
  if (id.database() == nullptr) return Drfx::eNoDatabase;
  QxDbObject* found = id.database()->objectAt(id);
  if (found == nullptr) return Drfx::eKeyNotFound;
  if (found->isErased() && !openErased) return Drfx::eWasErased;
  if (objectClass != nullptr && !found->derivesFrom(objectClass)) return Drfx::eNotThatKindOfClass;
  ++found->_openCount;
  ++state().counters.openObjects;
  object = found;
  return Drfx::eOk;
}
