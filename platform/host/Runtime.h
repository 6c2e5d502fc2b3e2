// The host's runtime objects: the class records with their derivation tests and protocol
// extensions, dictionaries, the system registry, the dynamic linker, services, and the kernel
// services that hand out reactor lists.
#ifndef PLATFORM_HOST_RUNTIME_H
#define PLATFORM_HOST_RUNTIME_H

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/host/Export.h"

class QxRxClass;

// Declares the class record accessors of a runtime class; QX_RX_DEFINE_MEMBERS in one source
// file defines them and names the class and its parent.
#define QX_RX_DECLARE_MEMBERS(Class) \
 public:                             \
  static QxRxClass* desc();          \
  QxRxClass* rxClass() const override

#define QX_RX_DEFINE_MEMBERS(Class, Parent, Name)                                \
  QxRxClass* Class::desc() {                                                     \
    static QxRxClass* const record = qxrxRegisterClass(Name, Parent::desc());    \
    return record;                                                               \
  }                                                                              \
  QxRxClass* Class::rxClass() const { return Class::desc(); }

// Base of every host object. Its six runtime-object operations: the object's class, the two
// protocol-extension lookups, a derivation test, a copy and an identity test.
class QX_EXPORT QxRxObject {
 public:
  static QxRxClass* desc();
  // Inline, so that every host object's destruction ends without a call; the class's virtual
  // table and type information stay with rxClass in the host library.
  virtual ~QxRxObject() = default;
  virtual QxRxClass* rxClass() const;
  // The extension registered for the protocol class on the object's class or a parent of it
  // (the nearest wins); null when there is none. The caller checks the extension's own class.
  virtual QxRxObject* queryX(const QxRxClass* protocolClass) const;
  virtual QxRxObject* x(const QxRxClass* protocolClass) const;
  virtual bool derivesFrom(const QxRxClass* other) const;
  // Host objects are not copyable through the runtime; this gives null.
  virtual QxRxObject* copyObject() const;
  virtual bool sameObjectAs(const QxRxObject* other) const;
};

// A runtime class: its name, its parent and its protocol extensions. Class records live for the
// whole process.
class QX_EXPORT QxRxClass : public QxRxObject {
  QX_RX_DECLARE_MEMBERS(QxRxClass);

 public:
  QxRxClass(const QxWChar* name, QxRxClass* parent);
  ~QxRxClass() override;

  const QxWChar* name() const { return _name.c_str(); }
  QxRxClass* myParent() const { return _parent; }
  // True when this class is the other one or derives from it: one look at the other class's
  // depth in this class's line of ancestors.
  bool isDerivedFrom(const QxRxClass* other) const {
    if (other == nullptr) return false;
    const size_t depth = other->_lineage.size() - 1;
    return depth < _lineage.size() && _lineage[depth] == other;
  }

  // Extensions are not owned by the class. attachExtension and detachExtension return the extension replaced or removed.
  QxRxObject* attachExtension(const QxRxClass* protocolClass, QxRxObject* extension);
  QxRxObject* extensionFor(const QxRxClass* protocolClass) const;
  QxRxObject* detachExtension(const QxRxClass* protocolClass);
  // The extension for the protocol class on this class or the nearest parent that has one; null
  // when none has. The last answer is kept until any class's extensions change.
  QxRxObject* nearestExtension(const QxRxClass* protocolClass) const;

 private:
  std::u16string _name;
  QxRxClass* _parent;
  // The records from the root class down to this one, so that a derivation test is one look at
  // the other class's depth.
  std::vector<const QxRxClass*> _lineage;
  std::map<const QxRxClass*, QxRxObject*> _extensions;
  // The last nearestExtension answer, with the count of extension changes it was found at.
  mutable const QxRxClass* _askedProtocol = nullptr;
  mutable QxRxObject* _foundExtension = nullptr;
  mutable uint64_t _foundAtChange = 0;
};

// Makes the process-wide record of a class (once per name) and lists it for "ClassDictionary".
QX_EXPORT QxRxClass* qxrxRegisterClass(const QxWChar* name, QxRxClass* parent);

// Rebuilds the runtime class tree after a module added classes; the stand-in counts the calls.
QX_EXPORT void qxrxBuildClassHierarchy();

// A dictionary of runtime objects by name. An owning dictionary deletes its entries when it is
// destroyed; remove hands the removed entry to the caller either way.
class QX_EXPORT QxRxDictionary : public QxRxObject {
  QX_RX_DECLARE_MEMBERS(QxRxDictionary);

 public:
  explicit QxRxDictionary(bool ownsEntries = true);
  ~QxRxDictionary() override;
  QxRxDictionary(const QxRxDictionary&) = delete;
  QxRxDictionary& operator=(const QxRxDictionary&) = delete;

  QxRxObject* at(const QxWChar* key) const;
  // Stores the object under the key and returns the entry it replaced (now the caller's).
  QxRxObject* put(const QxWChar* key, QxRxObject* object);
  QxRxObject* remove(const QxWChar* key);
  bool has(const QxWChar* key) const;
  int32_t entryCount() const { return static_cast<int32_t>(_entries.size()); }

 private:
  bool _ownsEntries;
  std::map<std::u16string, QxRxObject*> _entries;
};

// The root dictionary of the host: "DynamicLinker", "DRFX_REGISTERED_COMMANDS",
// "ServiceDictionary" (holding "KernelServices") and "ClassDictionary".
QX_EXPORT QxRxDictionary* qxrxSysRegistry();

// The host's module loader. A module calls both operations with its application handle when it
// loads, the first one first; the stand-in records each call.
class QX_EXPORT QxRxDynamicLinker : public QxRxObject {
  QX_RX_DECLARE_MEMBERS(QxRxDynamicLinker);

 public:
  virtual bool registerModuleHandle(void* appHandle);
  virtual bool registerModuleDocumentAware(void* appHandle);
};

// The object the host makes for a registered service name.
class QX_EXPORT QxRxService : public QxRxObject {
  QX_RX_DECLARE_MEMBERS(QxRxService);
};

// Makes a service object and enters it in "ServiceDictionary" under the name; null when the name
// is taken or the dictionary is missing. The dictionary owns the object.
QX_EXPORT QxRxService* qxrxRegisterService(const QxWChar* serviceName);

// Walks the reactors of a list as they were when the iterator was made, so that a reactor may
// add or remove reactors while it is being called. Iterators of a list that has not changed
// share one copy of its reactors, and their blocks are handed out again once deleted, so that
// making one per notification costs no allocation.
class QX_EXPORT QxRxReactorIterator : public QxRxObject {
  QX_RX_DECLARE_MEMBERS(QxRxReactorIterator);

 public:
  // A list's reactors as they were at one moment, shared by the iterators that walk them and
  // freed with the last of its holders. A default one holds nothing and walks nothing. Its count
  // of holders is plain: the host is used by one thread at a time.
  class QX_EXPORT Snapshot {
   public:
    Snapshot() = default;
    explicit Snapshot(const std::vector<QxRxObject*>& reactors);
    Snapshot(const Snapshot& other) noexcept : _copy(other._copy) { hold(); }
    Snapshot(Snapshot&& other) noexcept : _copy(other._copy) { other._copy = nullptr; }
    Snapshot& operator=(const Snapshot& other) noexcept {
      Snapshot kept(other);
      std::swap(_copy, kept._copy);
      return *this;
    }
    Snapshot& operator=(Snapshot&& other) noexcept {
      std::swap(_copy, other._copy);
      return *this;
    }
    ~Snapshot() { reset(); }
    void reset() noexcept {
      if (_copy != nullptr && --_copy->holders == 0) release(_copy);
      _copy = nullptr;
    }
    explicit operator bool() const { return _copy != nullptr; }
    size_t size() const { return _copy == nullptr ? 0 : _copy->count; }
    QxRxObject* const* data() const { return _copy == nullptr ? nullptr : _copy->reactors(); }

   private:
    // The head of one block: the holders' count and the reactors' count, the reactors after it.
    struct Copy {
      size_t holders;
      size_t count;
      QxRxObject** reactors() { return reinterpret_cast<QxRxObject**>(this + 1); }
    };
    void hold() const noexcept {
      if (_copy != nullptr) ++_copy->holders;
    }
    static void release(Copy* copy) noexcept;
    Copy* _copy = nullptr;
  };

  explicit QxRxReactorIterator(std::vector<QxRxObject*> reactors);
  // Walks a copy that others may share; an empty one walks nothing.
  explicit QxRxReactorIterator(Snapshot reactors);
  ~QxRxReactorIterator() override;
  virtual bool done() const;
  virtual QxRxObject* reactor() const;
  virtual void step();

  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;

 private:
  friend class QxRxReactorList;
  // The list's own way of making one: joins the snapshot without a copy of the handle. Inline
  // in the source, its one user.
  struct Shared {};
  inline QxRxReactorIterator(const Snapshot& reactors, Shared) noexcept;

  Snapshot _reactors;
  // The snapshot's reactors and their count, read once.
  QxRxObject* const* _items;
  size_t _count;
  size_t _next = 0;
};

// An ordered list of reactors, which it does not own.
class QX_EXPORT QxRxReactorList : public QxRxObject {
  QX_RX_DECLARE_MEMBERS(QxRxReactorList);

 public:
  QxRxReactorList();
  ~QxRxReactorList() override;
  // eInvalidInput for null, eDuplicateKey for a reactor already listed.
  virtual Drfx::ErrorStatus addReactor(QxRxObject* reactor);
  // eKeyNotFound when the reactor is not listed.
  virtual Drfx::ErrorStatus removeReactor(QxRxObject* reactor);
  // A new iterator from the first reactor; the caller deletes it.
  virtual QxRxReactorIterator* newIterator() const;
  virtual bool hasReactor(const QxRxObject* reactor) const;

 private:
  std::vector<QxRxObject*> _reactors;
  // The copy that iterators walk, made by the first iterator after a change and shared by the
  // ones after it until the next change.
  mutable QxRxReactorIterator::Snapshot _snapshot;
};

namespace HostSim {

// The object as a T when its class record is T's own or derives from it, null otherwise: what
// dynamic_cast gives for host objects (their records follow the classes' derivation), by a walk
// up the record chain instead of a type-information search. T must have a record of its own.
template <class T, class From>
std::conditional_t<std::is_const_v<From>, const T*, T*> classCast(From* object) {
  if (object == nullptr || !object->rxClass()->isDerivedFrom(T::desc())) return nullptr;
  return static_cast<std::conditional_t<std::is_const_v<From>, const T*, T*>>(object);
}

}  // namespace HostSim

// The host's kernel services, found as "KernelServices" in "ServiceDictionary".
class QX_EXPORT QxRxImpKernel : public QxRxObject {
  QX_RX_DECLARE_MEMBERS(QxRxImpKernel);

 public:
  // A new, empty reactor list; the caller owns it.
  virtual QxRxReactorList* newReactorList();
};

#endif
