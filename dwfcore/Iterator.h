// The iterator protocol of the DWF collections. Every container hands out new iterator objects
// that belong to the caller, who deletes them; the slot order of the operations below is shared
// by every implementation (restart, hasCurrent, advance, then the element access).
#ifndef DWFCORE_ITERATOR_H
#define DWFCORE_ITERATOR_H

#include "dwfcore/Core.h"

namespace DWFCore {

// Iterator over elements of type T that may be changed through it.
template <class T>
class DWFIterator : public virtual DWFCoreMemory {
 public:
  ~DWFIterator() override {}

  // Goes back to the first element.
  virtual void restart() = 0;
  virtual bool hasCurrent() = 0;
  // Moves to the next element when there is a current one; at the end it stays at the end.
  // Returns hasCurrent().
  virtual bool advance() = 0;
  virtual T& get() = 0;
};

// As DWFIterator, for elements that are read only.
template <class T>
class DWFConstIterator : public virtual DWFCoreMemory {
 public:
  ~DWFConstIterator() override {}

  virtual void restart() = 0;
  virtual bool hasCurrent() = 0;
  virtual bool advance() = 0;
  virtual const T& get() = 0;
};

// Iterator over key/value entries; get is replaced by key and value.
template <class K, class V>
class DWFKVIterator : public virtual DWFCoreMemory {
 public:
  ~DWFKVIterator() override {}

  virtual void restart() = 0;
  virtual bool hasCurrent() = 0;
  virtual bool advance() = 0;
  virtual K& key() = 0;
  virtual V& value() = 0;
};

// As DWFKVIterator, for entries that are read only.
template <class K, class V>
class DWFKVConstIterator : public virtual DWFCoreMemory {
 public:
  ~DWFKVConstIterator() override {}

  virtual void restart() = 0;
  virtual bool hasCurrent() = 0;
  virtual bool advance() = 0;
  virtual const K& key() = 0;
  virtual const V& value() = 0;
};

}  // namespace DWFCore

#endif
