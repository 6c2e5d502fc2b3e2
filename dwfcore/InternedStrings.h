// DWFInternedStrings: the process-wide pool of shared DWFString values. A caller hands it a
// string and gets back the address of the one pooled copy of that value, so that the many
// objects holding the same text (property names, categories, types) share one string.
#ifndef DWFCORE_INTERNEDSTRINGS_H
#define DWFCORE_INTERNEDSTRINGS_H

#include <deque>
#include <set>

#include "dwfcore/Core.h"
#include "dwfcore/String.h"
#include "dwfcore/ThreadMutex.h"

namespace DWFCore {

class DWFInternedStrings {
 public:
  // The pool, built on the first call; concurrent first calls build it once. When building
  // fails the exception reaches the caller and the next call tries again.
  static DWFInternedStrings& instance();

  // The pooled string equal to value. The caller must neither change nor delete it; it stays
  // valid until the process ends (or an explicit purge). Pooled strings may be read from any
  // thread without a lock.
  const DWFString* insert(const DWFString& value);

  // Destroys the pool's contents. Nothing calls it at exit: the pool outlives every object that
  // can hold its strings, static ones included. A caller may purge when it knows that no pooled
  // string is held any more; pointers handed out earlier are invalid afterwards, and a later
  // insert throws DWFIllegalStateException.
  static void purge();

  DWFInternedStrings(const DWFInternedStrings&) = delete;
  DWFInternedStrings& operator=(const DWFInternedStrings&) = delete;

 private:
  struct ValueLess {
    bool operator()(const DWFString* left, const DWFString* right) const { return *left < *right; }
  };

  DWFInternedStrings();
  ~DWFInternedStrings();
  void purgeContents() noexcept;

  // Appending to a deque never moves its elements, so handed-out addresses stay valid.
  std::deque<DWFString> _storage;
  std::set<const DWFString*, ValueLess> _index;
  DWFThreadMutex* _lock;
};

}  // namespace DWFCore

#endif
