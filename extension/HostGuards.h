// Scope guards for what host calls hand the module: database objects opened for reading (closed
// on every path), texts returned through out-parameters (freed with qxutDelBuffer) and texts
// returned as results (freed with free). The host counts its objects and buffers, and a module
// callback must leave none behind, also when a step fails half-way.
#ifndef EXTENSION_HOSTGUARDS_H
#define EXTENSION_HOSTGUARDS_H

#include <cstdlib>

#include "platform/host/Output.h"
#include "platform/host/db/Object.h"

// A database object open for reading; closed when the guard goes.
template <class T>
class OpenedObject {
 public:
  OpenedObject() = default;
  // Opens the object of the id when it is of the class; empty otherwise.
  explicit OpenedObject(QxDbObjectId id) {
    T* object = nullptr;
    if (qxdbOpenObject(object, id, QxDb::kForRead) == Drfx::eOk) _object = object;
  }
  OpenedObject(const OpenedObject&) = delete;
  OpenedObject& operator=(const OpenedObject&) = delete;
  ~OpenedObject() {
    if (_object != nullptr) _object->close();
  }

  // Takes over an object that a host call opened for the caller.
  void adopt(T* object) {
    if (_object != nullptr) _object->close();
    _object = object;
  }
  T* get() const { return _object; }
  T* operator->() const { return _object; }
  T& operator*() const { return *_object; }
  explicit operator bool() const { return _object != nullptr; }

 private:
  T* _object = nullptr;
};

// A text the host handed out through an out-parameter.
class HostOutText {
 public:
  HostOutText() = default;
  HostOutText(const HostOutText&) = delete;
  HostOutText& operator=(const HostOutText&) = delete;
  ~HostOutText() {
    if (text != nullptr) qxutDelBuffer(text);
  }
  QxWChar* text = nullptr;
};

// A text the host returned as a result (allocated with malloc).
class HostResultText {
 public:
  explicit HostResultText(QxWChar* result) : _text(result) {}
  HostResultText(const HostResultText&) = delete;
  HostResultText& operator=(const HostResultText&) = delete;
  ~HostResultText() { std::free(_text); }
  const QxWChar* get() const { return _text; }
  // "" for a null result.
  const QxWChar* text() const { return _text != nullptr ? _text : u""; }

 private:
  QxWChar* _text;
};

#endif
